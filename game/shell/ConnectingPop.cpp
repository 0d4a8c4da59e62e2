/*
 * Fades a busy indicator in after a wait and out again on close, both stepped by playLoop. show
 * makes the clips visible and schedules fadeIn; close cancels that schedule, fades out and ends in
 * onFadeOutComplete, which hides the clips and runs the callback. _isShown tells a late completion
 * that a new show has overtaken it.
 */
#include "game/shell/ConnectingPop.h"

#include <string>
#include <utility>

#include "game/shell/DialogParts.h"

namespace game {

ConnectingPop::ConnectingPop(std::uint32_t waitForFadeIn, std::uint32_t fadeDuration, bool debugLog)
    : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME), debugLog),
      waitForFadeIn(waitForFadeIn), fadeDuration(fadeDuration) {
    logDebug("Version " + std::string(VERSION));
    bg = dialog_parts::requireClip(*this, "bg", CLASS_NAME);
    pop = dialog_parts::requireClip(*this, "pop", CLASS_NAME);
    animation = dialog_parts::requireClip(*pop, "animation", CLASS_NAME);
    // The opacities drawn in the editor are kept as fade-in targets before the clips are set to 0.
    bgAlpha = bg->alpha();
    popAlpha = pop->alpha();
    bg->setVisible(false);
    bg->setAlpha(0);
    pop->setVisible(false);
    pop->setAlpha(0);
    animation->stop();
}

void ConnectingPop::show() {
    if (disposed_) {
        logError("show() @ already disposed");
        return;
    }
    _isShown = true;
    // Stays nonzero from the first show until close, even after the fade-in has run, so a repeated
    // show does not restart it.
    if (fadeInDelayId != 0) return;
    logDebug("show()");
    animation->setVisible(true);
    animation->playFrom("start");
    bg->setVisible(true);
    pop->setVisible(true);
    fadeInDelayId = delay.newProcess(waitForFadeIn, [this] { fadeIn(); });
}

void ConnectingPop::fadeIn() {
    fade.fadeIn(bg, fadeDuration, 0, bgAlpha);
    fade.fadeIn(pop, fadeDuration, 0, popAlpha);
}

void ConnectingPop::close() {
    if (disposed_) return;
    _isShown = false;
    logDebug("close()");
    if (fadeInDelayId != 0) {
        delay.removeProcesses({fadeInDelayId});
        fadeInDelayId = 0;
    }
    // Starting from the current alpha avoids a jump when close comes in the middle of a fade-in.
    fade.fadeOut(bg, fadeDuration, bg->alpha(), 0);
    fade.fadeOut(pop, fadeDuration, pop->alpha(), 0, [this] { onFadeOutComplete(); });
}

void ConnectingPop::onFadeOutComplete() {
    if (_isShown) return;
    animation->stop();
    bg->setVisible(false);
    pop->setVisible(false);
    Callback callback = std::exchange(closeCallback, nullptr);
    if (callback) callback();
}

void ConnectingPop::setBgColor(std::uint32_t color, double alpha) {
    bgAlpha = alpha;
    bg->removeChildren();
    bg->graphics().clear();
    bg->graphics().beginFill(color, 1);
    // The fill itself is opaque; the opacity comes from bgAlpha, which the next fadeIn takes as
    // its target.
    bg->graphics().drawRect(0, 0, 500, 500);
    bg->graphics().endFill();
}

void ConnectingPop::playLoop() {
    fade.playLoop();
    delay.playLoop();
}

void ConnectingPop::dispose() {
    if (disposed_) return;
    disposed_ = true;
    logDebug("dispose()");
    fade.dispose();
    delay.dispose();
    fadeInDelayId = 0;
    closeCallback = nullptr;
}

} // namespace game
