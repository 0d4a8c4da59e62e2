/*
 * Draws one upgrade or floor-unlock offer, steps through its levels and turns button taps into
 * requests for the owner. The button handlers only store a code in buttonFlg; play_loop takes it
 * on its next tick, then changes the looked-at level and redraws, or writes pro->changeRefacility
 * and notifyParentRelease. setData has to run before a redraw means anything, because refreshData
 * works from the fields it loads out of the save and the tables. While tutorialflg is 1,
 * tutorialStage runs at the end of the tick and overrides what the redraw left on the release
 * button.
 */
#include "game/facility/UpdateCheckPop.h"

#include <string>
#include <utility>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Lightness.h"
#include "game/util/McUtil.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace fp = facility_parts;

namespace {
constexpr std::int32_t kFloorUnlockBase = 100;
// One above the top level, so that a slot at its maximum can still step to the face showLook draws
// for it. With a maximum of 10, the looked-at level may reach 11.
constexpr std::int32_t kLookedAtMax = Pro::UPGRADE_LEVEL_MAX + 1;
constexpr std::string_view kCloseSound = "SE_SLIDE_CLOSE";
constexpr std::string_view kHelpCloseSound = "SE_BUTTON";

// These two slots start from the look in use instead of the next level, and setForUpgrade blanks
// their price and next bonus.
bool isFollowerFloor(std::int32_t no) { return no == 13 || no == 18; }

// Caption frames and release-button frames.
constexpr int kCaptionBuy = 1, kCaptionLook = 2, kCaptionCounterLook = 3, kCaptionInUse = 4;
constexpr int kReleaseBuy = 1, kReleaseLook = 2;
} // namespace

UpdateCheckPop::UpdateCheckPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = fp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    upgradePlace = fp::require<rt::TextField>(d, "text_upgradePlace", CLASS_NAME);
    kyoukamaeName = fp::require<rt::TextField>(d, "text_kyoukamaeName", CLASS_NAME);
    kyoukagoName = fp::require<rt::TextField>(d, "text_kyoukagoName", CLASS_NAME);
    kyoukamaeImage = fp::require<rt::Container>(d, "mc_kyoukamaeImage", CLASS_NAME);
    kyoukagoImage = fp::require<rt::Container>(d, "mc_kyoukagoImage", CLASS_NAME);
    nowRankIcon = fp::require<rt::Container>(d, "mc_nowRankIcon", CLASS_NAME);
    nextRankIcon = fp::require<rt::Container>(d, "mc_nextRankIcon", CLASS_NAME);
    nowmaxRankIcon = fp::require<rt::Container>(d, "mc_nowmaxRankIcon", CLASS_NAME);
    nowImageIcon = fp::require<rt::Clip>(d, "mc_nowImageIcon", CLASS_NAME);
    imageString = fp::require<rt::Clip>(d, "mc_imageString", CLASS_NAME);
    releaseButton = fp::require<rt::Clip>(d, "mc_releaseButton", CLASS_NAME);
    beforeButton = fp::require<rt::Clip>(d, "mc_beforeButton", CLASS_NAME);
    afterButton = fp::require<rt::Clip>(d, "mc_afterButton", CLASS_NAME);
    floorUnlock = fp::require<rt::Clip>(d, "mc_floorUnlock", CLASS_NAME);
    VipRoom = fp::require<rt::Clip>(d, "mc_VipRoom", CLASS_NAME);
    closePopButton = fp::require<rt::Clip>(d, "mc_closePopButton", CLASS_NAME);
    setumeiButton = fp::require<rt::Clip>(d, "mc_setumeiButton", CLASS_NAME);
    helpUI = fp::require<rt::Clip>(d, "mc_helpUI", CLASS_NAME);
    tutorialFade = fp::require<rt::Clip>(d, "mc_tutorial_fade", CLASS_NAME);
    updatetutorial = fp::require<rt::Clip>(d, "mc_updatetutorial", CLASS_NAME);
    tapIcon = fp::require<rt::Clip>(d, "mc_tapIcon", CLASS_NAME);
    tapIcon2 = fp::require<rt::Clip>(d, "mc_tapIcon2", CLASS_NAME);
    price = fp::CoinTexts::of(d, "text_gold", "text_silver", "text_bronze", CLASS_NAME);
    vipPrice = fp::CoinTexts::of(VipRoom.get(), "text_gold", "text_silver", "text_bronze", CLASS_NAME);
    bonusNow = fp::CoinTexts::of(d, "text_bonusNow_G", "text_bonusNow_S", "text_bonusNow_B", CLASS_NAME);
    bonusNext = fp::CoinTexts::of(d, "text_bonusNext_G", "text_bonusNext_S", "text_bonusNext_B", CLASS_NAME);
    for (const auto* group : {&price, &vipPrice, &bonusNow, &bonusNext}) {
        group->show(0);
        for (const auto& f : {group->gold, group->silver, group->bronze}) {
            if (f) McUtil::disableTap(f);
        }
    }
    for (const auto& holder : {kyoukamaeImage, kyoukagoImage, nowRankIcon, nextRankIcon, nowmaxRankIcon})
        fp::preparePicture(holder);
    // Both callbacks are tied to fixed frames, so they are registered only when the clip is long
    // enough to reach the later one.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("UpdateCheckPop() @ fewer than 30 frames");
    }
    fp::setText(kyoukamaeName, "");
    fp::setText(kyoukagoName, "");
    for (const auto& part : {floorUnlock, tutorialFade, updatetutorial, tapIcon, tapIcon2}) fp::setVisible(part, false);
    Main* m = fp::root();
    // Without Main or its button manager the parts stay bound and can still be drawn, but no
    // button is wired.
    if (!m || !m->buttonManager) return;
    if (closePopButton) {
        addCloseButton(closePopButton, closeHandler(), 0.9);
        m->buttonManager->changeSoundEfect(closePopButton, std::string(kCloseSound));
    }
    // The handlers capture this, and the button manager may hold them longer than the pop-up
    // lives. alive_ dies with the pop-up, so an expired weak pointer stops a late tap from
    // touching freed memory.
    std::weak_ptr<bool> alive = alive_;
    const std::pair<std::shared_ptr<rt::Clip>, std::int32_t> buttons[] = {
        {releaseButton, BUTTON_UPGRADE}, {afterButton, BUTTON_AFTER}, {beforeButton, BUTTON_BEFORE},
        {setumeiButton, BUTTON_HELP}};
    for (const auto& [button, code] : buttons) {
        if (!button) continue;
        // Nothing is acted on here. The code waits for play_loop, so of two taps within one tick
        // the later one wins.
        m->buttonManager->addEventListenerDownUp(button, [this, alive, code = code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        }, 0.9);
    }
}

void UpdateCheckPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    Main* m = fp::root();
    const bool tutorial = m && m->saveDataManager && m->saveDataManager->ReFacilityTutorialFlg() != 0;
    // One switch for the whole pop-up, so that nothing inside (the dimmed release above all)
    // is woken; the first step switches it on again.
    if (tutorial) setChildrenInputEnabled(false);
    else McUtil::enableTap(helpUI);
    // Also puts the close button's sound back to the sliding one, in case the help was showing
    // last time.
    setHelpShown(false);
    // In this class VipRoom is hidden only here and shown only by setForFloorUnlock, so setData
    // for the top floor has to follow this call or its face is lost.
    fp::setVisible(VipRoom, false);
}

// Samples the tutorial state once per opening. play_loop goes by this copy, so tutorialStage
// cannot start before the opening has ended, and a later change in the save does not stop it
// midway.
void UpdateCheckPop::openEnd() {
    BasePop::openEnd();
    Main* m = fp::root();
    tutorialflg = m && m->saveDataManager && m->saveDataManager->ReFacilityTutorialFlg() != 0 ? 1 : 0;
}

void UpdateCheckPop::popClose() { closeCommon(); }

// Takes a fresh snapshot of levels, cost, money and bonus, then draws it. The fields do not follow
// the save by themselves, so call it again after a purchase or a change of money. If a manager is
// missing, the previous snapshot stays as it was.
void UpdateCheckPop::setData(std::int32_t no, bool keepSelect) {
    Main* m = fp::root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    selectNo_ = no;
    // A number above 100 means a floor: 103 is floor 3, while 100 itself would be taken as a slot.
    isSelectedFloorUnlock_ = no > kFloorUnlockBase;
    if (isSelectedFloorUnlock_) {
        // Floors have no levels. refreshData then raises selectedLevel_ from 0 to 1, so 1 is what
        // an unlock request writes to changeRefacility.
        currentLevel_ = nextLevel_ = currentUsingLevel_ = selectedLevel_ = 0;
        isLevelMax_ = false;
        upgradeCost_ = pro.getShopUpgradeCost(no);
        addedBonus_ = pro.getSetsubiBonus(no);
    } else {
        currentLevel_ = save.upgradeShop(no);
        nextLevel_ = currentLevel_ + 1;
        isLevelMax_ = currentLevel_ >= Pro::UPGRADE_LEVEL_MAX;
        currentUsingLevel_ = save.upgradeShopImage(no);
        // With keepSelect the level the player had stepped to survives a reload; otherwise the
        // check starts on the level that could be bought next.
        if (!keepSelect) selectedLevel_ = nextLevel_;
        upgradeCost_ = pro.getShopUpgradeCost(no, nextLevel_);
        addedBonus_ = pro.getSetsubiBonus(no, nextLevel_);
        // Stands after the keepSelect line on purpose: for these slots the look in use wins even
        // when the caller asked to keep the selection.
        if (isFollowerFloor(no)) selectedLevel_ = currentUsingLevel_;
    }
    // Money equal to the cost is enough: 500 - 500 gives 0, which is not below 0. Widening before
    // the subtraction keeps it from overflowing 32 bits.
    isNoMoney_ = static_cast<std::int64_t>(m->dataTable->getNowMoney()) - upgradeCost_ < 0;
    beforeBonus_ = static_cast<std::int32_t>(save.upgradeBonus());
    // The sum is made in 64 bits and then clamped, so a huge bonus stops at the int32 limit
    // instead of wrapping to a negative number.
    afterBonus_ = rt::clampToInt32(static_cast<std::int64_t>(beforeBonus_) + addedBonus_);
    refreshData();
}

// The arrow cases in play_loop add or subtract 1 without a check; this is where the result is
// brought back into 1 to kLookedAtMax before anything is drawn from it.
void UpdateCheckPop::refreshData() {
    if (selectedLevel_ > kLookedAtMax) selectedLevel_ = kLookedAtMax;
    if (selectedLevel_ < 1) selectedLevel_ = 1;
    if (isSelectedFloorUnlock_) setForFloorUnlock();
    else setForUpgrade();
}

// The VIP face has its own coin texts. Both sets are filled each time, so the caller need not know
// which face is showing.
void UpdateCheckPop::showPrice(std::int64_t value) {
    price.show(value);
    vipPrice.show(value);
}

void UpdateCheckPop::setRelease(bool usable) { fp::setUsable(releaseButton, usable); }

// Fills one side of the comparison, name and picture, for a level of the current slot. A type not
// listed below leaves both strings empty.
void UpdateCheckPop::showLook(std::int32_t level, const std::shared_ptr<rt::TextField>& name,
                              const std::shared_ptr<rt::Container>& holder) {
    Main* m = fp::root();
    if (!m || !m->dataTable) return;
    Tables& t = *m->dataTable;
    std::string text, picture;
    if (level > Pro::UPGRADE_LEVEL_MAX) {
        text = "レベル最大";
        picture = "upgrade_MAX";
    } else {
        const std::string type = t.getUpgradeType(selectNo_);
        if (type == "floor") {
            text = t.getFloorName(level);
            // Floor and table pictures carry a suffix on top of the table's tag; the other types
            // use the tag as it is.
            picture = t.getFloorTag(level) + "_Icon";
        } else if (type == "counter") {
            text = t.getCounterName(level);
            picture = t.getCounterTag(level);
        } else if (type == "counter_front") {
            text = t.getCounter_frontName(level);
            picture = t.getCounter_frontTag(level);
        } else if (type == "kitchen") {
            text = t.getKitchenName(level);
            picture = t.getKitchenTag(level);
        } else if (type == "tableALL") {
            text = t.getTableALLName(level);
            picture = t.getTableALLTag(level) + "_ALL";
        }
    }
    fp::setText(name, text);
    fp::showPicture(holder, picture, fp::PICTURE_SIDE);
}

// Draws the look in use on one side and the looked-at level on the other, then sets the release
// button from how the two relate. With level 4 owned and look 2 in use, level 5 offers a purchase,
// level 2 is marked as in use and cannot be released, and levels 1, 3 and 4 can be put in use.
void UpdateCheckPop::setForUpgrade() {
    Main* m = fp::root();
    if (!m || !m->dataTable) return;
    fp::setText(upgradePlace, m->dataTable->getUpgradeName(selectNo_));
    showPrice(upgradeCost_);
    bonusNow.show(beforeBonus_);
    if (isLevelMax_) bonusNext.showText("-");
    else bonusNext.show(afterBonus_);
    fp::setVisible(floorUnlock, false);

    showLook(currentUsingLevel_, kyoukamaeName, kyoukamaeImage);
    fp::showPicture(nowRankIcon, "rankIcon_" + std::to_string(currentUsingLevel_));
    // The rank icon belongs to the look in use only while that look is also the highest level
    // owned.
    fp::setVisible(nowRankIcon, currentUsingLevel_ == currentLevel_);
    showLook(selectedLevel_, kyoukagoName, kyoukagoImage);
    fp::showPicture(nextRankIcon, "rankIcon_" + std::to_string(selectedLevel_));
    fp::setVisible(nextRankIcon, selectedLevel_ > currentLevel_);
    fp::showPicture(nowmaxRankIcon, "top_rankIcon_" + std::to_string(currentLevel_));

    const std::string type = m->dataTable->getUpgradeType(selectNo_);
    // This test has to come first: any level above the owned one is a purchase, whatever look is
    // in use.
    if (selectedLevel_ > currentLevel_) {
        if (imageString) imageString->stopAt(kCaptionBuy);
        if (releaseButton) releaseButton->stopAt(kReleaseBuy);
        const bool usable = !isLevelMax_ && !isNoMoney_;
        fp::setVisible(imageString, usable);
        setRelease(usable);
    } else if (selectedLevel_ == currentUsingLevel_) {
        if (imageString) imageString->stopAt(kCaptionInUse);
        fp::setVisible(imageString, false);
        if (releaseButton) releaseButton->stopAt(kReleaseLook);
        setRelease(false);
    } else {
        if (imageString) imageString->stopAt(type == "counter" ? kCaptionCounterLook : kCaptionLook);
        fp::setVisible(imageString, true);
        if (releaseButton) releaseButton->stopAt(kReleaseLook);
        setRelease(true);
    }
    fp::setVisible(nowImageIcon, selectedLevel_ == currentUsingLevel_);
    fp::setVisible(beforeButton, selectedLevel_ > 1);
    // The upper arrow goes as far as the next level, one past what is owned. With 4 owned it shows
    // on 1 to 4 and disappears on 5.
    fp::setVisible(afterButton, selectedLevel_ < nextLevel_);
    // Runs last because it overrides the arrow, price and bonus set above. The arrow now stops at
    // the owned level, so stepping cannot lead to a purchase.
    if (isFollowerFloor(selectNo_)) {
        fp::setVisible(afterButton, selectedLevel_ < currentLevel_);
        showPrice(0);
        bonusNow.show(beforeBonus_);
        bonusNext.showText("-");
    }
}

// Draws a floor row. Only the floor number, its state in the save, the cost and the bonuses matter
// here; the level fields play no part.
void UpdateCheckPop::setForFloorUnlock() {
    Main* m = fp::root();
    if (!m || !m->saveDataManager) return;
    const std::int32_t floorNo = selectNo_ - kFloorUnlockBase;
    const bool unlocked = m->saveDataManager->getFloorStat(floorNo) != 0;
    if (floorNo == Pro::FLOOR_MAX) {
        fp::setVisible(VipRoom, true);
        if (floorUnlock) floorUnlock->stopAt(unlocked ? 2 : 1);
        // The top floor shows this clip only once it is open, while other floors show it in both
        // states and differ by frame alone.
        fp::setVisible(floorUnlock, unlocked);
    } else {
        fp::setText(upgradePlace, "フロア " + std::to_string(floorNo));
        fp::setText(kyoukamaeName, "");
        fp::setText(kyoukagoName, "");
        if (floorUnlock) floorUnlock->stopAt(unlocked ? 2 : 1);
        fp::setVisible(floorUnlock, true);
    }
    showPrice(upgradeCost_);
    bonusNow.show(beforeBonus_);
    if (unlocked) bonusNext.showText("-");
    else bonusNext.show(afterBonus_);
    if (imageString) imageString->stopAt(kCaptionBuy);
    if (releaseButton) releaseButton->stopAt(kReleaseBuy);
    const bool usable = !unlocked && !isNoMoney_;
    fp::setVisible(imageString, usable);
    setRelease(usable);
    // The unlock face has no levels to step through.
    fp::setVisible(beforeButton, false);
    fp::setVisible(afterButton, false);
    fp::setVisible(nowImageIcon, false);
    fp::setVisible(nowRankIcon, false);
    fp::setVisible(nextRankIcon, false);
}

// One button closes either the help or the whole pop-up, so its sound is switched together with
// the help.
void UpdateCheckPop::setHelpShown(bool shown) {
    fp::setVisible(helpUI, shown);
    Main* m = fp::root();
    if (m && m->buttonManager && closePopButton)
        m->buttonManager->changeSoundEfect(closePopButton, std::string(shown ? kHelpCloseSound : kCloseSound));
}

// Handles at most one tap per tick. Reading the code and clearing it before the switch keeps a tap
// from being carried out twice.
void UpdateCheckPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    // Lifts the input block that popOpen sets during the tutorial.
    setChildrenInputEnabled(true);
    Main* m = fp::root();
    switch (code) {
    case BUTTON_CLOSE:
        // The first close tap after a request moves the tutorial to its last stage, even if that
        // tap only closes the help.
        if (tutorialFlg2 == 1) {
            tutorialFlg2 = 0;
            tutorialClose = 1;
        }
        if (helpUI && helpUI->visible()) {
            setHelpShown(false);
        } else {
            // Only this button path clears the number; popClose itself does not. UpdateResultPop
            // reads the same number when it opens.
            if (m && m->pro) m->pro->updateObjectNumber = 0;
            popClose();
        }
        break;
    case BUTTON_UPGRADE:
        if (!m || !m->pro || !m->saveDataManager) break;
        if (isSelectedFloorUnlock_) {
            m->pro->changeRefacility = selectedLevel_;
            notifyParentRelease = RELEASE_BUY;
            tutorialFlg2 = 1;
        } else {
            // The owned level is read again from the save instead of from currentLevel_. With 4
            // owned, a selected 3 or 4 is applied and saved at once, while 5 only raises a request
            // and takes no money here.
            const std::int32_t owned = m->saveDataManager->upgradeShop(selectNo_);
            m->pro->changeRefacility = selectedLevel_;
            if (owned >= m->pro->changeRefacility) {
                m->saveDataManager->changeShopImage(selectNo_, m->pro->changeRefacility);
                m->saveDataManager->upgradeDataSave();
                notifyParentRelease = RELEASE_LOOK;
            } else {
                notifyParentRelease = RELEASE_BUY;
                tutorialFlg2 = 1;
            }
        }
        break;
    case BUTTON_AFTER:
        ++selectedLevel_;
        refreshData();
        break;
    case BUTTON_BEFORE:
        --selectedLevel_;
        refreshData();
        break;
    case BUTTON_HELP: setHelpShown(true); break;
    default: break;
    }
    // Has to follow the switch, since a redraw there resets the release button that the tutorial
    // stage needs enabled.
    if (tutorialflg == 1) tutorialStage();
}

void UpdateCheckPop::bringToTop(const std::shared_ptr<rt::Node>& node) {
    if (node && dialogMC && dialogMC->getChildIndex(node.get()) >= 0)
        dialogMC->setChildIndex(node.get(), dialogMC->numChildren() - 1);
}

// Places the node directly under the fade without moving it needlessly. With the fade at 5, a node
// at 8 goes to 5 and pushes the fade to 6; a node at 2 goes to 4, because taking it out first
// lowers the fade by one. At 4 it already fits and stays.
void UpdateCheckPop::putBelowFade(const std::shared_ptr<rt::Node>& node) {
    if (!node || !tutorialFade || !dialogMC) return;
    const int fade = dialogMC->getChildIndex(tutorialFade.get());
    const int at = dialogMC->getChildIndex(node.get());
    if (fade < 0 || at < 0) return;
    if (at > fade) dialogMC->setChildIndex(node.get(), fade);
    else if (at < fade - 1) dialogMC->setChildIndex(node.get(), fade - 1);
}

// Runs each tick, so every branch must be harmless when repeated. The stage follows from two
// fields: both 0 points to the release button, tutorialFlg2 at 1 points to the close button, and
// tutorialClose at 1 after that clears the guidance.
void UpdateCheckPop::tutorialStage() {
    McUtil::disableTap(helpUI);
    if (tutorialFlg2 == 0 && tutorialClose == 0) {
        for (const auto& part : {tutorialFade, tapIcon, updatetutorial}) fp::setVisible(part, true);
        setRelease(true);
        bringToTop(releaseButton);
    } else if (tutorialFlg2 == 1) {
        fp::setVisible(tutorialFade, true);
        fp::setVisible(tapIcon2, true);
        fp::setVisible(tapIcon, false);
        fp::setVisible(updatetutorial, false);
        fp::setUsable(closePopButton, true);
        bringToTop(closePopButton);
        // The release button was lifted over the fade in the stage before and has to go back under
        // it, or it would still stand out beside the close button.
        putBelowFade(releaseButton);
    } else {
        for (const auto& part : {tutorialFade, tapIcon, tapIcon2, updatetutorial}) fp::setVisible(part, false);
        putBelowFade(closePopButton);
        putBelowFade(releaseButton);
    }
}

} // namespace game
