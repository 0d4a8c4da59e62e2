/*
 * Asks a question with two buttons and passes the answer on through two report fields. The
 * handlers store a code, and `play_loop` turns it into `notifyParentOpen` or `notifyParentClose`;
 * the pop doesn't close itself on either answer.
 */
#include "game/opening/TyudanPop.h"

#include <string>

#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"

namespace game {

TyudanPop::TyudanPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    if (frameCount() >= OPEN_END_FRAME) onFrame(OPEN_END_FRAME, [this] { openEnd(); });
    if (frameCount() >= FRAME_END_FRAME) onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    if (frameCount() < FRAME_END_FRAME) logError("TyudanPop() @ the clip has too few frames for its scripts");
    dialogMC = child<rt::Container>("mc_dialog");
    haikeiMC = child<rt::Container>("mc_haikei");
    const auto open = dialogMC ? dialogMC->child<rt::Container>("mc_OpenButton") : nullptr;
    const auto no = dialogMC ? dialogMC->child<rt::Container>("mc_CloseButton") : nullptr;
    if (!open || !no) {
        logError("TyudanPop() @ a button is missing");
        return;
    }
    if (!main || !main->buttonManager) return;
    // Lets a handler that outlives the pop notice this before it uses `this`.
    std::weak_ptr<bool> alive = alive_;
    main->buttonManager->addEventListenerDownUp(open, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_OPEN;
    }, 0.9);
    main->buttonManager->addEventListenerDownUp(no, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_CLOSE;
    }, 0.9);
}

void TyudanPop::play_loop() {
    // `buttonFlg` holds a single code, so if both buttons are pressed between two loops the later
    // press counts and just one report is set.
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_OPEN) notifyParentOpen = 1;
    else if (flg == BUTTON_CLOSE) notifyParentClose = BUTTON_CLOSE;
}

} // namespace game
