#pragma once
// Full-screen dialog telling the player that a server request failed, with a retry and/or a
// title button. Its owner steps the fades through playLoop once per frame tick.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/BaseMovieClipClass.h"
#include "game/shell/IFDisposable.h"
#include "game/util/Fade.h"

namespace game {

class ErrorPop : public BaseMovieClipClass, public IFDisposable {
public:
    static constexpr std::string_view VERSION = "1.0.0";
    static constexpr std::string_view CLASS_NAME = "ErrorPop";

    static constexpr std::string_view ERR_RETRY_OR_TITLE = "retry_or_title";
    static constexpr std::string_view ERR_GO_TITLE = "go_title";
    static constexpr std::string_view ERR_REBOOT = "reboot";
    static constexpr std::string_view ERR_UNEXPECTED = "unexpected_error";
    static constexpr std::string_view BTN_RETRY = "btn:retry";
    static constexpr std::string_view BTN_TITLE = "btn:title";

    // The button chosen (none when closed without one) and the data given to show.
    using ClosedCallback = std::function<void(const std::optional<std::string>& selectedBtn, const std::any& data)>;

    explicit ErrorPop(std::uint32_t fadeDuration = 3, bool debugLog = false);
    ~ErrorPop() override;
    ErrorPop(const ErrorPop&) = delete;
    ErrorPop& operator=(const ErrorPop&) = delete;

    // An unknown error label is a programming error (std::invalid_argument).
    void show(std::string_view error, ClosedCallback closedCallback, std::any data = {});
    void close(std::optional<std::string> selectedBtn = std::nullopt);
    void playLoop();
    void dispose() override;

    bool isShown() const { return _isShown; }
    bool isDisposed() const { return disposed_; }

private:
    void onFadeOutComplete();
    void listenRelease(const std::shared_ptr<rt::Node>& button, std::string_view value);

    std::shared_ptr<rt::Container> bg;
    std::shared_ptr<rt::Clip> pop;
    std::shared_ptr<rt::Node> retryBtn, titleBtn, centerTitleBtn;
    Fade fade{false};
    double bgAlpha = 1;
    double popAlpha = 1;
    std::uint32_t fadeDuration;
    bool _isShown = false;
    bool disposed_ = false;
    std::any data;
    std::optional<std::string> selectedBtn;
    ClosedCallback closedCallback;
    std::vector<std::pair<std::weak_ptr<rt::Node>, std::uint64_t>> listeners;
};

} // namespace game
