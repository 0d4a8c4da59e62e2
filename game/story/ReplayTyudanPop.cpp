/*
 * Wires the two buttons of the quit dialog and turns their presses into results once per step. The
 * handlers leave a code in buttonFlg, and play_loop takes it: cancel closes the dialog here, while
 * OK only raises notifyParentOK and leaves the rest to the owner.
 */
#include "game/story/ReplayTyudanPop.h"

#include <string>
#include <utility>

#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"

namespace game {

ReplayTyudanPop::ReplayTyudanPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    dialogMC = child<rt::Container>("mc_dialog");
    haikeiMC = child<rt::Container>("mc_haikei");
    if (!dialogMC) {
        logError("ReplayTyudanPop() @ no child \"mc_dialog\"");
        return;
    }
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("ReplayTyudanPop() @ fewer than 18 frames");
    }
    const auto ok = dialogMC->child<rt::Container>("mc_ok");
    const auto cancel = dialogMC->child<rt::Container>("mc_cancel");
    if (!ok || !cancel) logError("ReplayTyudanPop() @ no \"mc_ok\" or \"mc_cancel\"");
    Main* m = Main::getInstance();
    if (cancel) {
        addCloseButton(cancel, closeHandler(), 0.9);
        if (m && m->buttonManager) m->buttonManager->changeSoundEfect(cancel, "SE_BUTTON");
    }
    if (!ok || !m || !m->buttonManager) return;
    // The handler captures `this`, so it also holds a weak reference to alive_. Once the dialog is
    // destroyed the token has expired, and a late press does nothing.
    std::weak_ptr<bool> alive = alive_;
    m->buttonManager->addEventListenerDownUp(ok, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_OK;
    }, 1);
    m->buttonManager->changeSoundEfect(ok, "SE_BUTTON");
}

void ReplayTyudanPop::play_loop() {
    // The exchange clears the code as it is read, so one press is not handled again in the next
    // step.
    switch (std::exchange(buttonFlg, 0)) {
    case BUTTON_CLOSE: closeCommon(); break;
    case BUTTON_OK: notifyParentOK = 1; break;
    default: break;
    }
}

} // namespace game
