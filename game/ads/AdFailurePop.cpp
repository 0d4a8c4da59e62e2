/*
 * Shows a notice over a backdrop and turns a press of its close button into the closing animation.
 * The press is only recorded in buttonFlg, and play_loop acts on it at its next run.
 */
#include "game/ads/AdFailurePop.h"

#include <string>
#include <utility>

namespace game {

AdFailurePop::AdFailurePop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    // The opening stops on the frame before POP_CLOSE, so the label must lie beyond frame 1.
    if (const int close = frameOfLabel("POP_CLOSE"); close > 1) {
        onFrame(close - 1, [this] { openEnd(); });
        onFrame(frameCount(), [this] { frameEnd(); });
    }
    haikeiMC = child<rt::Container>("mc_haikei");
    dialogMC = child<rt::Container>("mc_dialog");
    if (auto close = dialogMC ? dialogMC->child<rt::Container>("mc_closeButton") : nullptr)
        addCloseButton(close, closeHandler(), 0.9);
    else
        logError("AdFailurePop() @ no close button");
}

void AdFailurePop::popOpen(std::function<void()> closedCallback) {
    if (isDisp()) return;
    setCallBackFunction(std::move(closedCallback));
    openCommon();
    // Drawn around its own origin.
    setPosition(320, 560);
}

void AdFailurePop::play_loop() {
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_CLOSE) closeCommon();
}

} // namespace game
