/*
 * Runs the area map: choosing an open area, and looking at and buying a locked one. Tap handlers
 * only leave a code in buttonFlg or a number on the area button; play_loop picks these up, so the
 * work happens in the step and not inside the event. The parent learns of the results through
 * notifyParentMove_ and notifyParentWarpStageNo. setupButtons derives each button's look from the
 * saved unlocks, and so has to run again after a purchase.
 */
#include "game/battle/MapPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/battle/MapIconMC.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/services/SysUtil.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
// The dimmed pair marks a purchase that is refused for now.
constexpr double kOkDimmed = -0.6;
constexpr double kOkDimmedPressed = -0.8;
constexpr double kPressed = -0.3;
// These double as the frame numbers of mc_talktype that hold each line.
constexpr std::int32_t kTalkLocked = 1;
constexpr std::int32_t kTalkMoney = 2;
constexpr std::int32_t kTalkLast = 3;
} // namespace

MapPop::MapPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    tutorial_ = battle_parts::require<rt::Clip>(d, "mc_mapTutorial", CLASS_NAME);
    // Area n sits at index n, so the area number needs no shift; index 0 gets no button.
    for (std::int32_t n = 1; n <= MAP_MAX; ++n)
        buttons_[static_cast<std::size_t>(n)] = battle_parts::require<MapIconMC>(d, "mc_mapbutton" + std::to_string(n), CLASS_NAME);
    popNameUI_ = battle_parts::require<rt::Clip>(d, "mc_popNameUI", CLASS_NAME);
    nekoUI_ = battle_parts::require<rt::Clip>(popNameUI_.get(), "mc_nekoUI", CLASS_NAME);
    titleText_ = battle_parts::require<rt::TextField>(popNameUI_.get(), "text_Name", CLASS_NAME);
    backButton_ = battle_parts::require<rt::Clip>(d, "mc_mainMoveButton", CLASS_NAME);
    unLockPop_ = battle_parts::require<rt::Clip>(d, "mc_unLockPop", CLASS_NAME);
    const rt::Container* u = unLockPop_.get();
    okButton_ = battle_parts::require<rt::Clip>(u, "mc_okButton", CLASS_NAME);
    cancelButton_ = battle_parts::require<rt::Clip>(u, "mc_cancelButton", CLASS_NAME);
    zyoukenText_ = battle_parts::require<rt::TextField>(u, "text_kaihouzyouken", CLASS_NAME);
    coinAll_ = battle_parts::require<rt::Clip>(u, "mc_coinALL", CLASS_NAME);
    // Ordered gold, silver, bronze, as showUnlockPanel fills them; the numbers in the child names
    // do not follow that order.
    coinPictures_ = {battle_parts::require<rt::Container>(coinAll_.get(), "mc_money_3", CLASS_NAME),
                     battle_parts::require<rt::Container>(coinAll_.get(), "mc_money", CLASS_NAME),
                     battle_parts::require<rt::Container>(coinAll_.get(), "mc_money_2", CLASS_NAME)};
    coinTexts_ = {battle_parts::require<rt::TextField>(coinAll_.get(), "text_money_3", CLASS_NAME),
                  battle_parts::require<rt::TextField>(coinAll_.get(), "text_money", CLASS_NAME),
                  battle_parts::require<rt::TextField>(coinAll_.get(), "text_money_2", CLASS_NAME)};
    nekoTalk_ = battle_parts::require<rt::Clip>(u, "mc_nekoTalk", CLASS_NAME);
    talkType_ = battle_parts::require<rt::Clip>(nekoTalk_.get(), "mc_talktype", CLASS_NAME);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("MapPop() @ fewer than 18 frames");
    }
    for (const auto& quiet : {std::static_pointer_cast<rt::Node>(zyoukenText_), std::static_pointer_cast<rt::Node>(nekoTalk_)})
        Tutility::toEnabled(quiet, false);
    if (nekoTalk_) nekoTalk_->setVisible(false);
    if (tutorial_) tutorial_->setVisible(false);
    if (unLockPop_) unLockPop_->setVisible(false);
    for (const auto& holder : coinPictures_) battle_parts::preparePicture(holder);
    battle_parts::preparePicture(nekoUI_);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    // The handlers hold a bare this, so they check the weak flag first and do nothing once the map
    // is gone.
    std::weak_ptr<bool> alive = alive_;
    for (const auto& [button, code] : {std::pair{okButton_, BUTTON_OK}, std::pair{cancelButton_, BUTTON_CANCEL},
                                       std::pair{backButton_, BUTTON_MOVE_MAIN}}) {
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive, code = code](rt::Event&) {
            // Just one code is kept: a second tap before the next step replaces the first.
            if (!alive.expired()) buttonFlg = code;
        }, 0.9);
    }
}

std::int32_t MapPop::money() const {
    const Main* m = battle_parts::root();
    return m && m->saveDataManager ? m->saveDataManager->money() : 0;
}

std::array<std::string, 3> MapPop::priceTexts() const {
    std::array<std::string, 3> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = coinTexts_[i] ? coinTexts_[i]->text() : std::string();
    return out;
}

void MapPop::popOpen() {
    Main* m = battle_parts::root();
    openCommon();
    tutorialflg = m && m->saveDataManager ? m->saveDataManager->battleTutorialFlg() : 0;
    if (unLockPop_) unLockPop_->setVisible(false);
    if (tutorialflg != 0 && tutorial_ && dialogMC) {
        tutorial_->setVisible(true);
        const auto& first = buttons_[1];
        if (first && first->parent() == dialogMC.get())
            dialogMC->setChildIndex(first.get(), dialogMC->getChildIndex(tutorial_.get()));
    } else if (tutorial_) {
        tutorial_->setVisible(false);
    }
    if (titleText_) titleText_->setText("食材集め バトル");
    battle_parts::showPicture(nekoUI_, "map_UI");
    setupButtons();
}

void MapPop::openEnd() {
    BasePop::openEnd();
    if (Main* m = battle_parts::root(); m && m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
}

// With areas 1 and 2 unlocked, both are shown open, area 3 is locked and may carry the buy mark,
// and area 4 onwards is locked without it.
void MapPop::setupButtons() {
    Main* m = battle_parts::root();
    if (!m || !m->saveDataManager || !m->pro) return;
    const SaveDataManager& save = *m->saveDataManager;
    for (std::int32_t i = 1; i <= MAP_MAX; ++i) {
        const auto& b = buttons_[static_cast<std::size_t>(i)];
        if (!b) continue;
        // An area whose unlock is still animating is already unlocked in the save, but takes the
        // locked branch so that its panel stays visible until the move ends.
        if (save.isMapUnlook(i) && !b->unLockFlg) b->_init(i, MapIconMC::INIT_UNLOCKED);
        else if (save.isMapUnlook(i - 1)) b->_init(i, MapIconMC::INIT_LOCKED, m->pro->MapUnlockFlg());
        else b->_init(i, MapIconMC::INIT_LOCKED);
    }
}

// Changes the look only: a dimmed button still takes taps, and play_loop answers them with a talk
// line.
void MapPop::setOkButton(bool plain) {
    Main* m = battle_parts::root();
    if (!okButton_ || !m || !m->myClickManager) return;
    m->myClickManager->setDefaultMeido(okButton_, plain ? 0 : kOkDimmed);
    m->myClickManager->setDownMeido(okButton_, plain ? kPressed : kOkDimmedPressed);
}

void MapPop::showTalk(std::int32_t line, bool held) {
    if (!nekoTalk_) return;
    if (talkType_) talkType_->stopAt(line);
    nekoTalk_->setVisible(true);
    // A held line stays on ANIM_LOOP; a played one runs on until play_loop sees ANIM_END and hides
    // it.
    if (held) nekoTalk_->stopAt("ANIM_LOOP");
    else if (line == kTalkLast) nekoTalk_->playFrom("ANIM_START_3");
    else nekoTalk_->playFrom("ANIM_START");
}

void MapPop::showUnlockPanel(std::int32_t n) {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable || !m->saveDataManager) return;
    const std::int32_t p = m->dataTable->getMapUnLockMoney(n);
    // Each coin is worth 1000 of the next: a price of 1234567 shows 1 gold, 234 silver and 567
    // bronze.
    const std::array<std::int32_t, 3> coins = {p / 1000000, p % 1000000 / 1000, p % 1000};
    static const std::array<const char*, 3> kCoins = {"coin_GOLD", "coin_SILVER", "coin_BRONZE"};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        battle_parts::showPicture(coinPictures_[i], kCoins[i]);
        if (coinTexts_[i]) coinTexts_[i]->setText(std::to_string(coins[i]));
    }
    setOkButton(true);
    mapUnLockFlg_ = true;
    unLockMap_ = n;
    if (zyoukenText_) zyoukenText_->setVisible(false);
    if (nekoTalk_) nekoTalk_->setVisible(false);
    // Subtracted in 64 bits so that the difference cannot overflow; money equal to the price is
    // enough.
    isEnoughMoney_ = static_cast<std::int64_t>(money()) - p >= 0;
    isMapUnlock_ = m->saveDataManager->isMapUnlook(n - 1);
    if (!isEnoughMoney_ || !isMapUnlock_) {
        setOkButton(false);
        mapUnLockFlg_ = false;
        // The unopened area before this one outranks missing money: only that case shows the
        // condition text, which names area n - 1.
        if (!isMapUnlock_) {
            mapTalk_ = kTalkLocked;
            showTalk(kTalkLocked, true);
            if (zyoukenText_) {
                zyoukenText_->setText("マップ" + std::to_string(n - 1) + "が解放されていません");
                zyoukenText_->setVisible(true);
            }
        } else {
            mapTalk_ = kTalkMoney;
            showTalk(kTalkMoney, true);
        }
    }
    // Shown last, when the price, the button look and the talk line are already those of this
    // area.
    if (unLockPop_) unLockPop_->setVisible(true);
}

// Checks neither the money nor the area before: play_loop calls it only while mapUnLockFlg_ from
// showUnlockPanel is set.
void MapPop::buy(std::int32_t n) {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    if (unLockPop_) unLockPop_->setVisible(false);
    const std::int32_t price = m->dataTable->getMapUnLockMoney(n);
    save.setMoney(-static_cast<std::int64_t>(price));
    save.addLogUseMoney(price);
    // Has to precede setupButtons: it raises unLockFlg, without which the refresh would take the
    // area as open and hide the panel before it swings.
    if (const auto& b = buttons_[static_cast<std::size_t>(n)]) b->unlock();
    // Recorded before the refresh, so that the next area already finds its predecessor unlocked
    // and can get the buy mark.
    save.setMapUnlook(n);
    setupButtons();
    save.battleDataSave();
    SysUtil::sendEventUnique("UnlockMap", n);
    m->dataTable->loadSaveData();
}

void MapPop::play_loop() {
    // Taps made while the timeline is moving are not lost: their codes wait until it stops.
    if (_stat == 0 || isPlaying()) return;
    const std::int32_t code = buttonFlg;
    // Cleared at once, so one tap acts in one step only.
    buttonFlg = 0;
    if (code == BUTTON_OK) {
        if (mapUnLockFlg_) {
            buy(unLockMap_);
        } else {
            setOkButton(false);
            if (mapTalk_ == kTalkLast) mapTalk_ = 0;
            if (!isMapUnlock_) {
                ++mapTalk_;
                showTalk(mapTalk_, false);
            } else if (!isEnoughMoney_) {
                showTalk(kTalkMoney, false);
            }
        }
    } else if (code == BUTTON_CANCEL) {
        if (unLockPop_) unLockPop_->setVisible(false);
    } else if (code == BUTTON_MOVE_MAIN) {
        notifyParentMove_ = BUTTON_MOVE_MAIN;
    }
    if (nekoTalk_ && nekoTalk_->frameLabel() == "ANIM_END") nekoTalk_->setVisible(false);
    for (std::int32_t n = 1; n <= MAP_MAX; ++n) {
        const auto& b = buttons_[static_cast<std::size_t>(n)];
        if (!b || b->notifyParentDetailOpen <= 0) continue;
        if (!b->lockFlg()) {
            // The choice is stored before the parent is notified, so it is in place when the
            // parent reacts.
            if (Main* m = battle_parts::root(); m && m->pro) m->pro->selectMap = n;
            notifyParentWarpStageNo = n;
        } else {
            showUnlockPanel(n);
        }
        b->notifyParentDetailOpen = 0;
        battle_parts::playSE("SE_BUTTON");
        // One area is handled per step; another button tapped in the same frame keeps its number
        // for the next one.
        break;
    }
    // Drives the unlock animations, and comes after the tap handling so that a purchase made above
    // is stepped in the same call.
    for (const auto& b : buttons_)
        if (b) b->Icon_Anim();
}

// Buys at most one area per call: the lowest locked one. If the money is short it returns without
// trying a later, perhaps cheaper area. It updates the save but no buttons.
void MapPop::DebugMapUnlock() {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    for (std::int32_t n = 1; n <= MAP_MAX; ++n) {
        if (save.isMapUnlook(n)) continue;
        const std::int32_t p = m->dataTable->getMapUnLockMoney(n);
        if (static_cast<std::int64_t>(save.money()) - p >= 0) {
            save.setMoney(-static_cast<std::int64_t>(p));
            save.addLogUseMoney(p);
            save.setMapUnlook(n);
            save.battleDataSave();
            m->dataTable->loadSaveData();
        }
        return;
    }
}

// Picks the highest unlocked area whose enemy levels overlap the range from the cat's level to
// that level plus the allowance. For a cat at 20 and an allowance of 5, enemies of 24 to 30 fit,
// while 26 to 40 start too high.
std::int32_t MapPop::DebugMapAuto(std::int32_t targetLevelDiffUpper) {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable || !m->saveDataManager) return 1;
    const std::int32_t cat = m->saveDataManager->getCatLevel();
    std::int32_t highest = 0;
    for (std::int32_t n = MAP_MAX; n >= 1; --n) {
        if (!m->saveDataManager->isMapUnlook(n)) continue;
        if (highest == 0) highest = n;
        if (m->dataTable->getMapEnemyMinLevel(n) <= cat + targetLevelDiffUpper && m->dataTable->getMapEnemyMaxLevel(n) >= cat)
            return n;
    }
    // With no fitting area the highest unlocked one is used, and area 1 if none is unlocked.
    return highest > 0 ? highest : 1;
}

} // namespace game
