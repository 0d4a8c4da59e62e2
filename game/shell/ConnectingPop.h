#pragma once
// Full-screen busy indicator shown while a server request is under way. It fades in after an
// optional wait (so quick requests show nothing) and its owner steps it through playLoop once
// per frame tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"
#include "game/shell/IFDisposable.h"
#include "game/util/Delay.h"
#include "game/util/Fade.h"

namespace game {

class ConnectingPop : public BaseMovieClipClass, public IFDisposable {
public:
    static constexpr std::string_view VERSION = "1.0.1";
    static constexpr std::string_view CLASS_NAME = "ConnectingPop";
    using Callback = std::function<void()>;

    explicit ConnectingPop(std::uint32_t waitForFadeIn = 0, std::uint32_t fadeDuration = 7, bool debugLog = false);
    ConnectingPop(const ConnectingPop&) = delete;
    ConnectingPop& operator=(const ConnectingPop&) = delete;

    void show();
    void close();
    // Runs once after the next fade-out; set again for every close.
    void setCloseCallback(Callback callback) { closeCallback = std::move(callback); }
    // 0xRRGGBB behind the indicator at the given opacity.
    void setBgColor(std::uint32_t color = 0, double alpha = 0.5);
    // One step of the fades, then one of the delays.
    void playLoop();
    void dispose() override;

    bool isShown() const { return _isShown; }
    bool isDisposed() const { return disposed_; }
    // The delay of the fade-in; 0 when none was scheduled since the last close.
    std::uint32_t delayedFadeInId() const { return fadeInDelayId; }

private:
    void fadeIn();
    void onFadeOutComplete();

    std::shared_ptr<rt::Clip> bg;
    std::shared_ptr<rt::Clip> pop;
    std::shared_ptr<rt::Clip> animation;
    Fade fade{false};
    Delay delay{false};
    double bgAlpha = 1;
    double popAlpha = 1;
    std::uint32_t fadeInDelayId = 0;
    std::uint32_t waitForFadeIn;
    std::uint32_t fadeDuration;
    bool _isShown = false;
    bool disposed_ = false;
    Callback closeCallback;
};

} // namespace game
