/*
 * Shows an error dialog whose buttons depend on the error label, and reports the player's choice
 * once the dialog has faded out. A release on a button calls close with that button's value; close
 * stores it and starts the fade-out, and onFadeOutComplete hides the dialog and runs the callback
 * given to show. The fades advance only through playLoop, so without it no choice is reported.
 */
#include "game/shell/ErrorPop.h"

#include <stdexcept>

#include "game/shell/DialogParts.h"

namespace game {

ErrorPop::ErrorPop(std::uint32_t fadeDuration, bool debugLog)
    : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME), debugLog),
      fadeDuration(fadeDuration) {
    bg = dialog_parts::requireClip(*this, "bg", CLASS_NAME);
    pop = dialog_parts::requireClip(*this, "pop", CLASS_NAME);
    bgAlpha = bg->alpha();
    popAlpha = pop->alpha();
    retryBtn = pop->getChildByName("retryBtn");
    titleBtn = pop->getChildByName("titleBtn");
    centerTitleBtn = pop->getChildByName("centerTitleBtn");
    // A missing button is only logged: later uses check the pointer, so the dialog still opens
    // without it.
    if (!retryBtn || !titleBtn || !centerTitleBtn) logError("ErrorPop() @ a button of \"pop\" is missing");
    listenRelease(retryBtn, BTN_RETRY);
    listenRelease(titleBtn, BTN_TITLE);
    listenRelease(centerTitleBtn, BTN_TITLE);

    setVisible(false);
    bg->setVisible(false);
    bg->setAlpha(0);
    pop->setVisible(false);
    pop->setAlpha(0);
}

ErrorPop::~ErrorPop() {
    // The handlers capture a bare this, so they must be gone before the dialog is, in case
    // something else keeps a button alive.
    for (const auto& [button, id] : listeners) {
        if (auto b = button.lock()) b->removeListener(id);
    }
}

void ErrorPop::listenRelease(const std::shared_ptr<rt::Node>& button, std::string_view value) {
    if (!button) return;
    // The button takes the presses on its own art and label.
    if (auto* c = dynamic_cast<rt::Container*>(button.get())) c->setChildrenInputEnabled(false);
    const std::uint64_t id =
        button->addListener(rt::EventType::PointerUp, [this, v = std::string(value)](rt::Event&) { close(v); });
    listeners.emplace_back(button, id);
}

void ErrorPop::show(std::string_view error, ClosedCallback callback, std::any showData) {
    if (disposed_) {
        logError("show() @ already disposed");
        return;
    }
    // The label is checked before any member changes, so a throw leaves the dialog as it was.
    // ERR_GO_TITLE keeps withRetry false and shows centerTitleBtn alone; ERR_RETRY_OR_TITLE shows
    // retryBtn and titleBtn instead.
    bool withRetry = false;
    if (error == ERR_RETRY_OR_TITLE) withRetry = true;
    else if (error != ERR_GO_TITLE && error != ERR_REBOOT && error != ERR_UNEXPECTED)
        throw std::invalid_argument("未実装のエラーラベル: " + std::string(error));

    _isShown = true;
    closedCallback = std::move(callback);
    data = std::move(showData);
    logDebug("show() @ " + std::string(error));

    pop->stopAt(error);
    if (titleBtn) titleBtn->setVisible(withRetry);
    if (retryBtn) retryBtn->setVisible(withRetry);
    if (centerTitleBtn) centerTitleBtn->setVisible(!withRetry);

    setVisible(true);
    bg->setVisible(true);
    pop->setVisible(true);
    fade.fadeIn(bg, fadeDuration, 0, bgAlpha);
    fade.fadeIn(pop, fadeDuration, 0, popAlpha);
}

void ErrorPop::close(std::optional<std::string> button) {
    if (disposed_) return;
    _isShown = false;
    // If close runs again before the fade-out ends, the later choice replaces this one and is what
    // the callback gets.
    selectedBtn = std::move(button);
    logDebug("close() @ " + selectedBtn.value_or("(none)"));
    fade.fadeOut(bg, fadeDuration, bg->alpha(), 0);
    fade.fadeOut(pop, fadeDuration, pop->alpha(), 0, [this] { onFadeOutComplete(); });
}

void ErrorPop::onFadeOutComplete() {
    // show was called during the fade-out, so the dialog stays up and the new callback waits for
    // the next close.
    if (_isShown) return;
    setVisible(false);
    // Taken out first: the callback may show the dialog again or dispose it, and a second
    // completion (a close during a close) must not report again.
    ClosedCallback callback = std::exchange(closedCallback, nullptr);
    const std::any reported = std::exchange(data, std::any{});
    if (callback) callback(selectedBtn, reported);
}

void ErrorPop::playLoop() { fade.playLoop(); }

void ErrorPop::dispose() {
    if (disposed_) return;
    disposed_ = true;
    logDebug("dispose()");
    fade.dispose();
    for (const auto& [button, id] : listeners) {
        if (auto b = button.lock()) b->removeListener(id);
    }
    // With the callback dropped below, a dialog disposed while open or fading out never reports a
    // choice.
    listeners.clear();
    data.reset();
    closedCallback = nullptr;
}

} // namespace game
