/*
 * Presents the outcome of a finished upgrade or unlock, saves it and lets the player close only
 * after the animation. popOpen fills the texts from the save and pro->updateObjectNumber, so the
 * purchase must already be stored and that number still set. openEnd then starts the dialog's
 * movement; play_loop waits for its MOVE_END label, starts the effect clips, and fades in the
 * close button once confetti and cracker have both come to rest.
 */
#include "game/facility/UpdateResultPop.h"

#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "runtime/display/TextField.h"

namespace game {

namespace fp = facility_parts;

namespace {
constexpr std::int32_t kFloorUnlockBase = 100;
// Alpha gained per tick: from 0 the close button takes five ticks to become opaque.
constexpr double kFadeStep = 0.2;

// The picture of a slot's look at a level, by its type.
std::string lookPicture(const std::string& type, std::int32_t level) {
    const std::string l = std::to_string(level);
    // Level 3 gives floor_3_Icon here and table_3_ALL below; other types use their own name, as in
    // kitchen_3.
    if (type == "floor") return "floor_" + l + "_Icon";
    if (type == "tableALL") return "table_" + l + "_ALL";
    return type + "_" + l;
}
} // namespace

UpdateResultPop::UpdateResultPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialog = fp::require<rt::Clip>(this, "mc_dialog", CLASS_NAME);
    dialogMC = dialog;
    confettiAnim = fp::require<rt::Clip>(dialog.get(), "mc_confettiAnim", CLASS_NAME);
    crackerAnim = fp::require<rt::Clip>(dialog.get(), "mc_crackerAnim", CLASS_NAME);
    resultClose = fp::require<rt::Clip>(dialog.get(), "mc_resultClose", CLASS_NAME);
    const auto data = fp::require<rt::Clip>(dialog.get(), "mc_dataContainer", CLASS_NAME);
    upgradePlace = fp::require<rt::TextField>(data.get(), "text_upgradePlace", CLASS_NAME);
    kyoukagoImage = fp::require<rt::Container>(data.get(), "mc_kyoukagoImage", CLASS_NAME);
    VIPsetumei = fp::require<rt::Clip>(data.get(), "mc_VIPsetumei", CLASS_NAME);
    upGradeData = fp::require<rt::Clip>(data.get(), "mc_upGradeData", CLASS_NAME);
    const auto upGradeDataAnim = fp::require<rt::Clip>(upGradeData.get(), "mc_upGradeDataAnim", CLASS_NAME);
    bonusNow_ = fp::CoinTexts::of(data.get(), "text_bonusNow_G", "text_bonusNow_S", "text_bonusNow_B", CLASS_NAME);
    bonusNext_ = fp::CoinTexts::of(upGradeDataAnim.get(), "text_bonusNext_G", "text_bonusNext_S", "text_bonusNext_B",
                                   CLASS_NAME);
    fp::preparePicture(kyoukagoImage);
    bonusNow_.show(0);
    bonusNext_.show(0);
    for (const auto& f : {bonusNow_.gold, bonusNow_.silver, bonusNow_.bronze, bonusNext_.gold, bonusNext_.silver,
                          bonusNext_.bronze}) {
        if (f) McUtil::disableTap(f);
    }
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("UpdateResultPop() @ fewer than 19 frames");
    }
    if (resultClose) addCloseButton(resultClose, closeHandler(), 0.9);
}

void UpdateResultPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    // Rewinds what the last showing left on its end frame. Otherwise restsOnEnd would hold from
    // the first tick and the close button would appear before the animation.
    for (const auto& clip : {dialog, confettiAnim, crackerAnim}) {
        if (clip) clip->stopAt(1);
    }
    if (upGradeData) upGradeData->stopAt(2);
    // Untappable and transparent until play_loop has faded it in.
    McUtil::disableTap(resultClose);
    if (resultClose) resultClose->setAlpha(0);
    fp::setVisible(VIPsetumei, false);

    Main* m = fp::root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) return;
    SaveDataManager& save = *m->saveDataManager;
    const std::int32_t number = m->pro->updateObjectNumber;
    std::int32_t added = 0;
    std::string picture;
    if (number > kFloorUnlockBase) {
        const std::int32_t floorNo = number - kFloorUnlockBase;
        added = m->pro->getSetsubiBonus(number);
        if (floorNo == Pro::FLOOR_MAX) {
            fp::setText(upgradePlace, "VIPフロア");
            fp::setVisible(VIPsetumei, true);
        } else {
            fp::setText(upgradePlace, "フロア " + std::to_string(floorNo));
        }
        picture = "upgrade_Floor";
    } else {
        // The save already holds the raised level, so this asks for the bonus of the level just
        // reached. After going from 3 to 4 it reads 4, the same level the check used as its next
        // one.
        const std::int32_t level = save.upgradeShop(number);
        added = m->pro->getSetsubiBonus(number, level);
        fp::setText(upgradePlace, m->dataTable->getUpgradeName(number));
        picture = lookPicture(m->dataTable->getUpgradeType(number), level);
    }
    const std::int64_t after = static_cast<std::int64_t>(save.upgradeBonus());
    bonusNext_.show(after);
    // The old total is worked back from the new one: a stored bonus of 120 with 20 added shows 100
    // and 120. Were the purchase not stored yet, both numbers would be too low.
    bonusNow_.show(after - added);
    fp::showPicture(kyoukagoImage, picture, fp::PICTURE_SIDE);
}

void UpdateResultPop::openEnd() {
    BasePop::openEnd();
    if (dialog) dialog->playFrom("MOVE_ANIM");
    fp::setVisible(confettiAnim, true);
    fp::setVisible(crackerAnim, true);
    // The save is made when the opening ends, so it does not depend on the player closing the
    // pop-up.
    if (Main* m = fp::root(); m && m->saveDataManager) m->saveDataManager->upgradeDataSave();
}

// The label alone is not enough, since a clip may still be playing as it passes it. A null clip
// counts as not at rest.
bool UpdateResultPop::restsOnEnd(const std::shared_ptr<rt::Clip>& clip) {
    return clip && clip->frameLabel() == "ANIM_END" && !clip->isPlaying();
}

void UpdateResultPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    // The code was cleared above in any case, so a close code that arrives before both clips rest
    // is dropped, not kept for later.
    if (restsOnEnd(confettiAnim) && restsOnEnd(crackerAnim)) {
        if (resultClose && resultClose->alpha() < 1) {
            resultClose->setAlpha(resultClose->alpha() + kFadeStep);
        }
        if (resultClose && resultClose->alpha() >= 1) {
            resultClose->setAlpha(1);
            McUtil::enableTap(resultClose);
        }
        if (code == BUTTON_CLOSE) popClose();
    }
    if (dialog && dialog->frameLabel() == "MOVE_END") {
        for (const auto& clip : {confettiAnim, crackerAnim, upGradeData}) {
            if (clip) clip->playFrom("ANIM_START");
        }
        // Takes the dialog off MOVE_END; if it stayed there, the three clips would restart on
        // every tick and never reach their end.
        dialog->stopAt(1);
    }
}

void UpdateResultPop::popClose() { closeCommon(); }

} // namespace game
