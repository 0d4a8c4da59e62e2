/*
 * Plays the refit animation and, as soon as its opening ends, carries out what was chosen in the
 * list: opening a floor, buying the next level or changing to a look already owned. popOpen reads
 * the key from Pro::updateObjectNumber and picks the animation's start and speed; openEnd calls
 * buy, which checks everything before it changes anything. play_loop moves the dialog forward by
 * hand until it rests at CLOSE_ANIM_START, where the close button comes alive. upgradeFlg holds
 * whether a purchase went through.
 */
#include "game/facility/ShopUpdateAnimMC.h"

#include <algorithm>
#include <string>

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/facility/FacilityParts.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/util/McUtil.h"

namespace game {

namespace fp = facility_parts;

namespace {
constexpr std::string_view kSePlay = "SE_PLAY";
constexpr std::string_view kCloseAnimStart = "CLOSE_ANIM_START";
constexpr std::string_view kJingle = "SE_SHOP_UPDATE";
constexpr std::int32_t kFloorUnlockBase = 100;
// The floors of floors 2 and 3, which take slot 1's levels and looks.
constexpr std::int32_t kFollowerFloors[] = {13, 18};
} // namespace

ShopUpdateAnimMC::ShopUpdateAnimMC() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialog = fp::require<rt::Clip>(this, "mc_dialog", CLASS_NAME);
    dialogMC = dialog;
    arrowR = fp::require<rt::Clip>(dialog.get(), "mc_arrow_R", CLASS_NAME);
    arrowL = fp::require<rt::Clip>(dialog.get(), "mc_arrow_L", CLASS_NAME);
    animCloseButton = fp::require<rt::Clip>(dialog.get(), "mc_animCloseButton", CLASS_NAME);
    animClose = fp::require<rt::Clip>(animCloseButton.get(), "mc_closeButton", CLASS_NAME);
    closeButton = animClose;
    adDummy = fp::require<rt::Node>(dialog.get(), "adDummy", CLASS_NAME);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("ShopUpdateAnimMC() @ fewer than 24 frames");
    }
    if (dialog) {
        // A frame number of 0 or less means the label is missing; play_loop finds its sound and
        // its resting place by these two labels.
        if (dialog->frameOfLabel(kSePlay) <= 0 || dialog->frameOfLabel(kCloseAnimStart) <= 0)
            logError("ShopUpdateAnimMC() @ the dialog lacks \"SE_PLAY\" or \"CLOSE_ANIM_START\"");
        else
            dialog->stopAt(kCloseAnimStart);
    }
    Main* m = fp::root();
    if (!m || !m->myClickManager || !closeButton) return;
    m->myClickManager->addEventListener(closeButton, closeHandler());
    m->myClickManager->setDownMeido(closeButton, 0);
}

// Chooses between the full and the short animation. With level 3 owned, look 2 is a change of
// look: it starts at frame 2 and runs at double speed. Look 4 is a purchase and runs from frame 1
// at single speed. An unlock key is ruled out first, since it is no slot number whose level could
// be asked for.
void ShopUpdateAnimMC::popOpen() {
    if (isDisp()) return;
    openCommon();
    if (dialog) dialog->stopAt(1);
    for (const auto& arrow : {arrowR, arrowL}) {
        if (arrow) arrow->playFrom(1);
    }
    Main* m = fp::root();
    selectNo = m && m->pro ? m->pro->updateObjectNumber : 0;
    isSelectedFloorUnlock = selectNo > kFloorUnlockBase;
    animSpeed = 1;
    if (!isSelectedFloorUnlock && m && m->pro && m->saveDataManager &&
        m->pro->changeRefacility <= m->saveDataManager->upgradeShop(selectNo)) {
        if (dialog) dialog->stopAt(2);
        animSpeed = 2;
    }
    McUtil::disableTap(closeButton);
}

// The labels are matched by exact frame. At double speed from frame 2 only even frames are
// visited, so both labels must lie on even frames or the short animation would step over them.
void ShopUpdateAnimMC::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (!isDisp() || !dialog) return;
    const int frame = dialog->frame();
    const bool resting = frame == dialog->frameOfLabel(kCloseAnimStart);
    // The close button takes taps only at rest; a request from before is dropped.
    if (code == BUTTON_CLOSE && resting) popClose();
    if (frame == dialog->frameOfLabel(kSePlay)) {
        fp::playSE("SE_PA");
        advance();
    } else if (resting) {
        McUtil::enableTap(closeButton);
        for (const auto& arrow : {arrowR, arrowL}) {
            if (arrow) arrow->stopAt(1);
        }
    } else {
        advance();
    }
}

// Stops at the last frame instead of running past it. The caller must have checked dialog.
void ShopUpdateAnimMC::advance() { dialog->stopAt(std::min(dialog->frame() + animSpeed, dialog->frameCount())); }

void ShopUpdateAnimMC::openEnd() {
    BasePop::openEnd();
    fp::playSE(std::string(kJingle));
    Main* m = fp::root();
    if (m && m->adManager) m->adManager->showRectan(adDummy);
    buy();
}

// Logs the reason and reports no purchase; it is called before money, levels or looks have been
// touched.
bool ShopUpdateAnimMC::refuse(const std::string& why) {
    logError("openEnd() @ " + std::to_string(selectNo) + " not bought: " + why);
    upgradeFlg = false;
    return false;
}

// Three cases in turn: a key above 100 opens a floor, a look within the owned level is applied
// free of charge, and anything else buys one level. Each successful case stores the upgrade group
// once, after its last change, so the parts of a purchase are saved together.
void ShopUpdateAnimMC::buy() {
    Main* m = fp::root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) {
        refuse("no game state");
        return;
    }
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    Tables& tables = *m->dataTable;
    if (isSelectedFloorUnlock) {
        const std::int32_t floorNo = selectNo - kFloorUnlockBase;
        if (floorNo < 2 || floorNo > Pro::FLOOR_MAX) {
            refuse("no such floor");
            return;
        }
        if (save.getFloorStat(floorNo) != 0) {
            refuse("the floor is open already");
            return;
        }
        const std::int32_t price = pro.getShopUpgradeCost(selectNo);
        const std::int32_t bonus = pro.getSetsubiBonus(selectNo);
        if (price < 0 || tables.getNowMoney() < price) {
            refuse("the money does not pay " + std::to_string(price));
            return;
        }
        // The argument is a change and not a balance, hence the minus sign.
        tables.setMoney(-static_cast<std::int64_t>(price));
        save.addLogUseMoney(price);
        save.setFloorStat(floorNo);
        save.SetsetubiBonus(bonus);
        save.upgradeDataSave();
        upgradeFlg = true;
        return;
    }
    if (selectNo < 1 || selectNo > Pro::UPGRADE_MAX) {
        refuse("no such slot");
        return;
    }
    const std::int32_t owned = save.upgradeShop(selectNo);
    const std::int32_t next = owned + 1;
    const std::string type = tables.getUpgradeType(selectNo);
    // Owning level 3 and asking for look 2 ends here without payment; asking for look 4 goes on to
    // the purchase. The test for a follower floor comes later, so slots 13 and 18 can still change
    // their look.
    if (owned >= pro.changeRefacility) {
        if (pro.changeRefacility < 1) {
            refuse("no look " + std::to_string(pro.changeRefacility));
            return;
        }
        save.changeShopImage(selectNo, pro.changeRefacility);
        save.upgradeDataSave();
        upgradeFlg = false;
        return;
    }
    if (selectNo == kFollowerFloors[0] || selectNo == kFollowerFloors[1]) {
        refuse("a follower floor rises with slot 1 only");
        return;
    }
    if (next > Pro::UPGRADE_LEVEL_MAX) {
        refuse("the slot is at the highest level");
        return;
    }
    // The purchase is for the level after the owned one, whatever higher look was asked for: with
    // 3 owned it is priced as level 4.
    const std::int32_t price = pro.getShopUpgradeCost(selectNo, next);
    const std::int32_t bonus = pro.getSetsubiBonus(selectNo, next);
    if (price < 0 || bonus < 0 || tables.getNowMoney() < price) {
        refuse("the money does not pay " + std::to_string(price));
        return;
    }
    save.SetupgradeShop(selectNo);
    save.changeShopImage(selectNo, next);
    // Floors 2 and 3 rise with slot 1 and take the same look, for the one price paid below; this
    // keeps the three levels in step.
    if (type == "floor") {
        for (const std::int32_t follower : kFollowerFloors) {
            save.SetupgradeShop(follower);
            save.changeShopImage(follower, next);
        }
    }
    tables.setMoney(-static_cast<std::int64_t>(price));
    save.addLogUseMoney(price);
    save.SetsetubiBonus(bonus);
    save.upgradeDataSave();
    upgradeFlg = true;
}

// Ends what openEnd started: the jingle, which may still be playing, and the ad rectangle.
void ShopUpdateAnimMC::popClose() {
    closeCommon();
    Main* m = fp::root();
    if (m && m->soundMaster) m->soundMaster->stopSE(std::string(kJingle));
    if (m && m->adManager) m->adManager->closeRectan();
}

} // namespace game
