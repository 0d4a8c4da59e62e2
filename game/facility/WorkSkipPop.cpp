/*
 * Turns a tap on either button into a notice for the parent, in two stages. The listeners only
 * store a code in buttonFlg; play_loop later reads it and sets one of the two notify fields.
 * Opening and closing go through the base class's common steps.
 */
#include "game/facility/WorkSkipPop.h"

#include <string>
#include <utility>

#include "game/data/SaveDataManager.h"
#include "game/facility/FacilityParts.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"

namespace game {

namespace fp = facility_parts;

WorkSkipPop::WorkSkipPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = fp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    okButton = fp::require<rt::Clip>(dialogMC.get(), "mc_okButton", CLASS_NAME);
    cancelButton = fp::require<rt::Clip>(dialogMC.get(), "mc_cancelButton", CLASS_NAME);
    // Both frame actions are attached only if the clip reaches the later of the two frames.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("WorkSkipPop() @ fewer than 18 frames");
    }
    Main* m = fp::root();
    if (!m || !m->buttonManager) return;
    // The listeners capture this, so they first check a token that dies with the pop-up.
    std::weak_ptr<bool> alive = alive_;
    for (const auto& [button, code] : {std::pair{okButton, BUTTON_OK}, std::pair{cancelButton, BUTTON_CANCEL}}) {
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive, code = code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        }, 0.9, CLICK_KEY);
    }
}

void WorkSkipPop::popOpen() {
    openCommon();
    // Usable again first, because an earlier opening may have disabled it.
    fp::setUsable(cancelButton, true);
    Main* m = fp::root();
    if (m && m->saveDataManager && m->saveDataManager->MainTutorialFlg() != 0) fp::setUsable(cancelButton, false);
}

void WorkSkipPop::play_loop() {
    if (!isDisp() || isPlaying()) return;
    const std::int32_t code = buttonFlg;
    // Cleared once read, so one tap is reported once. The early return above leaves a code stored
    // while the clip plays for a later frame.
    buttonFlg = 0;
    if (code == BUTTON_OK) notifyParentSkip = 1;
    else if (code == BUTTON_CANCEL) notifyParentCancel = 2;
}

void WorkSkipPop::popClose() { closeCommon(); }

} // namespace game
