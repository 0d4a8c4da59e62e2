#pragma once
// Fades the alpha of display objects over a number of frame steps along the quadratic
// ease-out and calls back one step after the end alpha is reached. Standalone (it steps itself
// at every frame tick until dispose) or stepped by its owner through playLoop. One fade per
// object: a new fade of an object first runs the old fade's callback and replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BaseClass.h"
#include "game/shell/IFDisposable.h"
#include "game/util/FadeProcess.h"
#include "game/util/TickHook.h"
#include "runtime/display/Node.h"

namespace game {

class Fade : public BaseClass, public IFDisposable {
public:
    static constexpr std::string_view VERSION = "1.0.1";
    using Callback = std::function<void()>;

    explicit Fade(bool standalone = true, bool debugLog = false);
    ~Fade() override;
    Fade(const Fade&) = delete;
    Fade& operator=(const Fade&) = delete;

    // The alpha is set to startAlpha at once and the id returned; a duration of 0 sets the end
    // alpha, runs the callback at once and returns 0. A null object throws.
    std::uint32_t fadeIn(const std::shared_ptr<rt::Node>& object, std::uint32_t duration = 10, double startAlpha = 0,
                         double endAlpha = 1, Callback callback = nullptr);
    std::uint32_t fadeOut(const std::shared_ptr<rt::Node>& object, std::uint32_t duration = 10, double startAlpha = 1,
                          double endAlpha = 0, Callback callback = nullptr);
    // One step; does nothing after dispose.
    void playLoop();
    void dispose() override;

    bool isDisposed() const { return disposed_; }
    std::size_t processCount() const;

private:
    std::uint32_t start(std::string_view operation, bool isFadeOut, const std::shared_ptr<rt::Node>& object,
                        std::uint32_t duration, double startAlpha, double endAlpha, Callback callback);
    FadeProcess* running(const rt::Node* object);
    void dropDone();

    std::unique_ptr<TickHook> ticker_;
    std::vector<FadeProcess> _processList;
    bool disposed_ = false;
    bool stepping_ = false;
    // Copied by a step so it can tell when a callback destroyed this instance.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
