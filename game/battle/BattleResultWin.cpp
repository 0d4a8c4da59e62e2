/*
 * Books a won battle into the save data and then shows it. popOpen does all the booking and fills
 * in the texts before the result panel moves, so what is displayed has already been stored. After
 * that, repeated play_loop calls carry the window on: they hold the panel on frame 2 until
 * nekoLevelFlg becomes 1, let it play, and accept buttons once it rests on RESULT_ANIM_END. Button
 * listeners leave a code in buttonFlg, and play_loop turns that code into notifyParentMove_ for
 * the owner to read.
 */
#include "game/battle/BattleResultWin.h"

#include "game/ads/AdManager.h"
#include "game/battle/BattleAnim.h"
#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
// Passed to meidoChange for a button that cannot be used; 0 puts the normal look back.
constexpr double kDimmed = -0.5;
}

BattleResultWin::BattleResultWin() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    itemList_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_resultItemList", CLASS_NAME);
    const auto itemName = battle_parts::require<rt::Container>(itemList_.get(), "mc_ItemName1", CLASS_NAME);
    const auto itemCount = battle_parts::require<rt::Container>(itemList_.get(), "mc_itemCount1", CLASS_NAME);
    itemText_ = battle_parts::require<rt::TextField>(itemName.get(), "item", CLASS_NAME);
    countText_ = battle_parts::require<rt::TextField>(itemCount.get(), "text_itemCount", CLASS_NAME);
    newBadge_ = battle_parts::require<rt::Clip>(itemList_.get(), "mc_newItemUI_1", CLASS_NAME);
    categoryIcon_ = battle_parts::require<rt::Container>(itemList_.get(), "mc_categoryIcon", CLASS_NAME);
    nekoText_ = battle_parts::require<rt::TextField>(itemList_.get(), "text_neko", CLASS_NAME);
    mainButton_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_mainMoveButton", CLASS_NAME);
    listButton_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_listMoveButton", CLASS_NAME);
    mapNameHolder_ = battle_parts::require<rt::Container>(listButton_.get(), "mc_mapName", CLASS_NAME);
    guide_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_battleResultTutorial_2", CLASS_NAME);
    adDummy_ = battle_parts::require<rt::Clip>(dialogMC.get(), "adDummy", CLASS_NAME);
    // The scripts sit on frames 24 and 40, so they are attached when the clip has at least 40
    // frames. A shorter clip is logged, and neither openEnd nor frameEnd is hooked to it.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("BattleResultWin() @ fewer than 40 frames");
    }
    for (const auto& field : {itemText_, countText_, nekoText_})
        if (field) field->setText("");
    if (newBadge_) newBadge_->setVisible(false);
    if (guide_) guide_->setVisible(false);
    battle_parts::preparePicture(categoryIcon_);
    battle_parts::preparePicture(mapNameHolder_);
    Main* m = battle_parts::root();
    // The managers hold the listeners apart from this window. The lambdas capture a weak_ptr to
    // alive_, which expires with the window, so a late event returns before it touches a destroyed
    // `this`.
    std::weak_ptr<bool> alive = alive_;
    if (mainButton_ && m && m->buttonManager) {
        // The listener records the press and nothing more; play_loop decides whether it counts.
        m->buttonManager->addEventListenerDownUp(mainButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) buttonFlg = BUTTON_MOVE_MAIN;
        }, 0.9);
    }
    if (listButton_ && m && m->myClickManager) {
        m->myClickManager->addEventListener(listButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) buttonFlg = BUTTON_MOVE_LIST;
        });
    }
    if (mainButton_) mainButton_->stopAt(1);
}

void BattleResultWin::setButtonsUsable(bool on) {
    for (const auto& button : {mainButton_, listButton_}) {
        meidoChange(button, on ? 0 : kDimmed);
        Tutility::toEnabled(button, on);
    }
}

// The tutorial's fixed number takes precedence over the enemy's level and rank. Returns 0 when the
// game data is not there. popOpen calls this once and reuses the result, so the amount booked and
// the amount shown agree.
std::int32_t BattleResultWin::calcDropItem() const {
    const Main* m = battle_parts::root();
    if (!m || !m->saveDataManager || !m->pro || !m->dataTable) return 0;
    if (m->saveDataManager->battleTutorialFlg() != 0) return SaveDataManager::getTutorialBattleDropItemNum();
    const std::int32_t no = m->pro->selectBattleEnemy;
    return BattleAnim::dropCount(m->pro->BattleEnemyLevel, m->dataTable->getEnemyIsBoss(no),
                                 m->dataTable->getEnemyIsSubBoss(no));
}

std::int32_t BattleResultWin::calcExp() const {
    const Main* m = battle_parts::root();
    if (!m || !m->saveDataManager || !m->pro || !m->dataTable) return 0;
    // Tested before the level cap, so the tutorial grants its own experience whatever the cat's
    // level.
    if (m->saveDataManager->battleTutorialFlg() != 0) return m->saveDataManager->getBattleTutorialExp();
    // A cat at the top level gains nothing, which keeps its points from growing further.
    if (m->saveDataManager->getCatLevel() >= Pro::CAT_LEVEL_MAX) return 0;
    return m->dataTable->getEnemyExp(m->pro->BattleEnemyLevel);
}

// Walks up from the given level and stops at the first one whose threshold lies above the points.
// If the table gave 100 for level 5 and 180 for level 6, 150 points from level 5 would give 6;
// exactly 100 points also leave level 5, as the test is strict. One win can climb several levels.
// A start below 1 counts as 1, and without the table the level comes back unchanged.
std::int32_t BattleResultWin::levelFor(std::int32_t level, std::int32_t points) {
    const Main* m = battle_parts::root();
    if (!m || !m->dataTable) return level;
    for (std::int32_t l = std::max(level, 1); l < Pro::CAT_LEVEL_MAX; ++l)
        if (m->dataTable->getNextLevelPoint(l) > points) return l;
    return Pro::CAT_LEVEL_MAX;
}

// Needs the root, save data, Pro and table to exist; both callers check this first. The points
// must already be added, as the new level is worked out from them. Afterwards Pro's nekolevel
// holds the level before the win and the save data the level after it: a climb from 7 to 9 leaves
// 7 and 9 until popClose brings them together.
void BattleResultWin::bookLevel() {
    Main* m = battle_parts::root();
    SaveDataManager& save = *m->saveDataManager;
    const std::int32_t before = save.getCatLevel();
    m->pro->nekolevel = before;
    save.SetCatLevel(levelFor(before, save.getCatLevelPoint()));
}

void BattleResultWin::popOpen() {
    Main* m = battle_parts::root();
    if (!m || !m->saveDataManager || !m->pro || !m->dataTable) return;
    // A second call while the window is up would book the same win again.
    if (isDisp()) return;
    SaveDataManager& save = *m->saveDataManager;
    Pro& pro = *m->pro;
    Tables& tables = *m->dataTable;
    openCommon();
    setButtonsUsable(false);
    // Kept as a copy, so play_loop and openEnd follow the look chosen here even if the saved flag
    // changes while the window is open.
    tutorialflg = save.battleTutorialFlg();
    save.knockDownCountUp(pro.selectBattleEnemy);
    const std::int32_t item = tables.getEnemyDropItemTag(pro.selectBattleEnemy);
    const std::int32_t count = calcDropItem();
    save.changedInventoryItem(item, count);
    // The returned flag serves twice: it shows the badge below and picks the remark in TextSet.
    newItemFlg_ = save.itemFlgUpdate(item);
    const std::int32_t exp = calcExp();
    save.addCatLevelPoint(exp);
    pro.getExpNum = exp;
    battle_parts::showPicture(categoryIcon_, "item_" + std::to_string(item));
    battle_parts::showPicture(mapNameHolder_, "mapName_" + std::to_string(pro.selectMap) + "_Button");
    if (itemText_) itemText_->setText(tables.getIngredientsName(item) + " × " + std::to_string(count));
    // Read after the drop was added, so the total includes it.
    if (countText_) countText_->setText(std::to_string(save.InventoryItemNum(item)));
    if (newBadge_) newBadge_->setVisible(newItemFlg_);
    // Frame 2 is the waiting position; play_loop starts the reveal only from there.
    if (itemList_) itemList_->stopAt(2);
    if (tutorialflg != 0) {
        if (listButton_) {
            listButton_->stopAt(2);
            listButton_->setVisible(false);
        }
        if (mainButton_) {
            mainButton_->stopAt(2);
            mainButton_->setX(TUTORIAL_SHOP_BUTTON_X);
        }
        if (guide_) guide_->setVisible(true);
    } else if (listButton_) {
        listButton_->stopAt(1);
    }
    if (nekoText_) nekoText_->setText("");
    tutorialAnimEnd = 0;
    nekoLevelFlg = 0;
    // Must follow addCatLevelPoint and precede the save below, or the new level would miss this
    // win's points or the stored data.
    bookLevel();
    save.battleDataSave();
}

void BattleResultWin::play_loop() {
    // Read and cleared on every call, even while the panel is still moving, so an early press is
    // dropped instead of taking effect later.
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    // The frame test makes this fire once: after playFrom(3) the panel is no longer on frame 2,
    // although nekoLevelFlg stays 1.
    if (nekoLevelFlg == 1 && itemList_ && itemList_->frame() == 2) itemList_->playFrom(3);
    if (!itemList_ || itemList_->frameLabel() != "RESULT_ANIM_END") return;
    setButtonsUsable(true);
    // Has to come after setButtonsUsable(true), which has just enabled both buttons; the tutorial
    // offers only the way to the shop.
    if (tutorialflg != 0 && guide_ && guide_->visible()) {
        meidoChange(listButton_, kDimmed);
        Tutility::toEnabled(listButton_, false);
    }
    if (code == BUTTON_MOVE_MAIN) {
        notifyParentMove_ = BUTTON_MOVE_MAIN;
    } else if (code == BUTTON_MOVE_LIST) {
        notifyParentMove_ = BUTTON_MOVE_LIST;
        battle_parts::playSE("SE_BUTTON");
    }
}

// Chooses one of four remarks from two flags, level-up and new ingredient. The text is blank from
// popOpen until this runs, and levelUPFlg must be set by then, because it is read here once.
void BattleResultWin::TextSet() {
    const Main* m = battle_parts::root();
    if (!nekoText_ || !m || !m->pro) return;
    const bool up = m->pro->levelUPFlg;
    const char* remark = up ? (newItemFlg_ ? "レベルアップしたにゃ！\n新食材もゲット！営業するにゃ？"
                                           : "レベルアップしたにゃ！\n吾輩の力がみなぎるにゃ～♪")
                            : (newItemFlg_ ? "新しい食材ゲットだにゃ！\n店に戻って営業するにゃん！！！"
                                           : "モンスターを倒したにゃ！！\n食材は集まったかにゃあ？");
    nekoText_->setText(remark);
}

void BattleResultWin::popClose() {
    closeCommon();
    Main* m = battle_parts::root();
    if (!m) return;
    // Ends the split made by bookLevel: from here Pro also carries the new level.
    if (m->pro && m->saveDataManager) m->pro->nekolevel = m->saveDataManager->getCatLevel();
    if (m->adManager) m->adManager->closeRectan();
}

// Runs at frame 24. In the tutorial it reports the end of the opening through tutorialAnimEnd and
// shows no advertisement; otherwise the rectangle goes up with adDummy_ as its anchor, and
// popClose takes it down.
void BattleResultWin::openEnd() {
    BasePop::openEnd();
    if (tutorialflg != 0) {
        tutorialAnimEnd = 1;
        return;
    }
    if (Main* m = battle_parts::root(); m && m->adManager) m->adManager->showRectan(adDummy_);
}

// Follows popOpen's booking steps but calls itemFlgFalse where popOpen calls itemFlgUpdate, and
// skips battleDataSave. There is no isDisp guard, so each call books one more win.
void BattleResultWin::DebugEnemySelect() {
    Main* m = battle_parts::root();
    if (!m || !m->saveDataManager || !m->pro || !m->dataTable) return;
    SaveDataManager& save = *m->saveDataManager;
    Pro& pro = *m->pro;
    save.knockDownCountUp(pro.selectBattleEnemy);
    const std::int32_t item = m->dataTable->getEnemyDropItemTag(pro.selectBattleEnemy);
    save.itemFlgFalse(item);
    save.changedInventoryItem(item, calcDropItem());
    const std::int32_t exp = calcExp();
    save.addCatLevelPoint(exp);
    pro.getExpNum = exp;
    bookLevel();
}

} // namespace game
