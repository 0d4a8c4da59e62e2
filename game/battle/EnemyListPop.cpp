/*
 * Lists the monsters of the selected area in a scrolling column and turns a tap into the chosen
 * opponent. popOpen refreshes the rows from Pro's lists; rows and scroller are created the first
 * time and reused afterwards. On each play_loop call the scroller moves first, then the rows are
 * polled for taps. The choice goes into Pro's selectBattleEnemy and BattleEnemyLevel and into
 * selectEnemy. The tutorial adds its own button with a fixed monster, which takes the same route.
 */
#include "game/battle/EnemyListPop.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/ads/AdManager.h"
#include "game/battle/BattleParts.h"
#include "game/battle/EnemyList.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/util/MyScroll.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {

EnemyListPop::EnemyListPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    container_ = battle_parts::require<rt::Container>(d, "mc_container", CLASS_NAME);
    mask_ = battle_parts::require<rt::Node>(d, "mc_mask", CLASS_NAME);
    if (container_) {
        if (const auto dummy = battle_parts::findChild(container_.get(), "dummy")) dummy->removeFromParent();
        topSpacer_ = battle_parts::require<rt::Container>(container_.get(), "dummyTopdiff", CLASS_NAME);
        bottomSpacer_ = battle_parts::require<rt::Container>(container_.get(), "dummyUnderdiff", CLASS_NAME);
    }
    // The spacers only take up room at the ends of the column, so they must not catch input.
    for (const auto& spacer : {topSpacer_, bottomSpacer_}) Tutility::toEnabled(spacer, false);
    mapMoveButton_ = battle_parts::require<rt::Clip>(d, "mc_mapMoveButton", CLASS_NAME);
    popNameUI_ = battle_parts::require<rt::Clip>(d, "mc_popNameUI", CLASS_NAME);
    nekoUI_ = battle_parts::require<rt::Clip>(popNameUI_.get(), "mc_nekoUI", CLASS_NAME);
    titleText_ = battle_parts::require<rt::TextField>(popNameUI_.get(), "text_Name", CLASS_NAME);
    tutorial_ = battle_parts::require<rt::Clip>(d, "mc_enemyListTutorial", CLASS_NAME);
    tapUI_ = battle_parts::require<rt::Clip>(tutorial_.get(), "mc_tapUI", CLASS_NAME);
    tutorialButton_ = battle_parts::require<EnemyList>(tutorial_.get(), "mc_tutorialButton", CLASS_NAME);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("EnemyListPop() @ fewer than 18 frames");
    }
    battle_parts::preparePicture(nekoUI_);
    if (tutorial_) tutorial_->setVisible(false);
    if (tutorialButton_) {
        tutorialButton_->_init();
        // The tutorial's monster is fixed, so this row is filled once here and not by
        // enemyListRefresh.
        tutorialButton_->_reload(SaveDataManager::getBattleTutorialEnemyNo(), SaveDataManager::getBattleTutorialEnemyLevel());
    }
    Main* m = battle_parts::root();
    if (!m) return;
    std::weak_ptr<bool> alive = alive_;
    if (mapMoveButton_ && m->buttonManager) {
        m->buttonManager->addEventListenerDownUp(mapMoveButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) buttonFlg = BUTTON_MOVE_MAP;
        }, 0.9);
    }
    touch_.listen(battle_parts::handleOf(this, alive_));
}

EnemyListPop::~EnemyListPop() {
    // The scroller exists only after the first refresh that got as far as creating it.
    if (scroll_) scroll_->_remove();
}

// Rows are numbered from 1; a number out of range gives null, as does a row not built yet.
std::shared_ptr<EnemyList> EnemyListPop::row(std::int32_t i) const {
    return i >= 1 && i <= Pro::MAP_ENEMY_MAX ? rows_[static_cast<std::size_t>(i)] : nullptr;
}

void EnemyListPop::popOpen() {
    openCommon();
    Main* m = battle_parts::root();
    if (m && m->adManager) m->adManager->showFooter();
    enemyListRefresh();
    // Without save data the flag is 0 and the list opens in its ordinary form.
    tutorialflg = m && m->saveDataManager ? m->saveDataManager->battleTutorialFlg() : 0;
    if (tutorialflg != 0 && tutorial_) tutorial_->setVisible(true);
}

// Stops the scroller but keeps it; enemyListRefresh starts it again at the next opening.
void EnemyListPop::popClose() {
    closeCommon();
    if (scroll_) scroll_->_stop();
}

void EnemyListPop::openEnd() {
    BasePop::openEnd();
    if (Main* m = battle_parts::root(); m && m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
}

// Stacks top spacer, rows and bottom spacer downwards. Positions refer to middles: a 40 high top
// spacer goes to y 20, and the first row lies ROW_HALF_PITCH below the spacer's lower edge at 40.
// Each further row is ROW_STEP lower.
void EnemyListPop::buildRows() {
    if (!container_) return;
    const double topHeight = topSpacer_ ? topSpacer_->height() : 0;
    if (topSpacer_) topSpacer_->setY(topHeight / 2);
    double y = topHeight + ROW_HALF_PITCH;
    for (std::int32_t i = 1; i <= Pro::MAP_ENEMY_MAX; ++i, y += ROW_STEP) {
        auto r = rt::make<EnemyList>();
        r->setPosition(0, y);
        container_->addChild(r);
        r->_init();
        r->setIndex(i);
        rows_[static_cast<std::size_t>(i)] = r;
    }
    // The bottom spacer is placed from the last row's real height, so its upper edge meets that
    // row's lower edge.
    const auto& last = rows_[static_cast<std::size_t>(Pro::MAP_ENEMY_MAX)];
    if (bottomSpacer_)
        bottomSpacer_->setY(last->y() + last->height() / 2 + bottomSpacer_->height() / 2);
}

void EnemyListPop::enemyListRefresh() {
    Main* m = battle_parts::root();
    if (!m || !m->pro || !m->dataTable) return;
    Pro& pro = *m->pro;
    const std::int32_t n = pro.selectMap;
    if (!pro.enemyDataLists) pro.refreshEnemyLists();
    // Stays empty when the area has no list; the refresh then goes on, logs the shortage and
    // empties every row.
    std::vector<Pro::EnemyLevel> entries;
    if (pro.enemyDataLists) {
        if (const auto it = pro.enemyDataLists->find(n); it != pro.enemyDataLists->end()) entries = it->second;
    }
    battle_parts::showPicture(nekoUI_, "enemy_List");
    if (titleText_) titleText_->setText(std::to_string(m->dataTable->getMapNo(n)) + "-" + m->dataTable->getMapName(n));
    // Row 1 stands for the whole set: if it is missing, none has been built.
    const bool first = !rows_[1];
    if (first) buildRows();
    if (entries.size() < static_cast<std::size_t>(Pro::MAP_ENEMY_MAX))
        logError("enemyListRefresh() @ area " + std::to_string(n) + " holds " + std::to_string(entries.size()) +
                 " monsters: the other rows stay empty");
    for (std::int32_t i = 1; i <= Pro::MAP_ENEMY_MAX; ++i) {
        const auto& r = rows_[static_cast<std::size_t>(i)];
        if (!r) continue;
        // Drops a tap left from an earlier showing, which play_loop would otherwise take as a new
        // choice.
        r->notifyParentDetailOpen = 0;
        // Rows count from 1 and entries from 0. With three entries, rows 1 to 3 take entries 0 to
        // 2 and the rest are emptied.
        if (static_cast<std::size_t>(i) <= entries.size()) r->_reload(entries[i - 1].no, entries[i - 1].level);
        else r->showEmpty();
    }
    if (!container_) return;
    if (mask_) container_->setMask(mask_);
    // Comes after buildRows, so the rows are already in the container when the scroller first
    // checks its size.
    if (first) {
        scroll_ = MyScroll::create(container_);
        scroll_->checkMySize();
        scroll_->OrderDepth(1);
    }
    // Needed at every opening, because popClose stops the scroller.
    scroll_->_start();
}

void EnemyListPop::ScrollReset() {
    if (!scroll_) return;
    scroll_->checkMySize();
    scroll_->OrderDepth(1);
}

void EnemyListPop::play_loop() {
    std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (scroll_) scroll_->play_loop();
    Main* m = battle_parts::root();
    Pro* pro = m ? m->pro.get() : nullptr;
    for (std::int32_t i = 1; i <= Pro::MAP_ENEMY_MAX; ++i) {
        const auto& r = rows_[static_cast<std::size_t>(i)];
        // A row signals a tap with its monster's number, so 0 means nothing happened.
        if (!r || r->notifyParentDetailOpen <= 0) continue;
        // A press that wasTap rejects, or one on an empty row, selects nothing. The signal is
        // cleared below either way, so it cannot count on a later call.
        if (touch_.wasTap(scroll_.get()) && !r->empty()) {
            selectEnemy = r->enemyNo();
            if (pro) {
                // Level and number are written together; they are the pair the start card and the
                // result window work from.
                pro->BattleEnemyLevel = r->level();
                pro->selectBattleEnemy = r->enemyNo();
            }
            battle_parts::playSE("SE_BUTTON");
        }
        r->notifyParentDetailOpen = 0;
    }
    // Replaces any code already read, so the tutorial's choice wins over the map button pressed in
    // the same pass.
    if (tutorial_ && tutorial_->visible() && tutorialButton_ && tutorialButton_->notifyParentDetailOpen > 0) {
        code = BUTTON_TUTORIAL;
        tutorialButton_->notifyParentDetailOpen = 0;
    }
    switch (code) {
    case BUTTON_MOVE_MAP:
        notifyParentMap = BUTTON_MOVE_MAP;
        break;
    case BUTTON_TUTORIAL:
        if (tapUI_) tapUI_->setVisible(false);
        // The tutorial monster can be picked once; switching the button off keeps a second tap
        // from repeating the choice.
        Tutility::toEnabled(tutorialButton_, false);
        selectEnemy = SaveDataManager::getBattleTutorialEnemyNo();
        if (pro) {
            pro->BattleEnemyLevel = SaveDataManager::getBattleTutorialEnemyLevel();
            pro->selectBattleEnemy = selectEnemy;
        }
        battle_parts::playSE("SE_BUTTON");
        break;
    case BUTTON_TUTORIALCLOSE:
        if (tutorial_) tutorial_->setVisible(false);
        battle_parts::playSE("SE_BUTTON");
        break;
    default:
        break;
    }
}

// Picks an opponent without the player, by rules tried in order until one finds a monster: never
// defeated, then on the priority list and not too strong, then within the level range, then
// nearest in level. An unknown or empty area leaves Pro's choice as it was.
void EnemyListPop::DebugEnemySelect(std::int32_t mapNo, const std::vector<std::int32_t>& highPriorityEnemyIds,
                                    std::int32_t targetLevelDiffUpper) {
    Main* m = battle_parts::root();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    if (!pro.enemyDataLists) pro.refreshEnemyLists();
    const auto it = pro.enemyDataLists->find(mapNo);
    if (it == pro.enemyDataLists->end() || it->second.empty()) return;
    std::vector<Pro::EnemyLevel> entries = it->second;
    // Strongest first, so each rule that takes the first match takes the highest level that fits.
    // Equal levels keep their order in the list. The sort works on a copy, leaving Pro's list as
    // it is.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.level > b.level; });
    const std::int32_t c = m->saveDataManager->getCatLevel();
    const SaveDataManager& save = *m->saveDataManager;
    // Returns a pointer into entries, so it is valid only inside this call and while the vector is
    // unchanged.
    const auto pick = [&](auto&& test) -> const Pro::EnemyLevel* {
        for (const auto& e : entries)
            if (test(e)) return &e;
        return nullptr;
    };
    // No level limit here: an undefeated monster is taken however strong it is.
    const Pro::EnemyLevel* chosen = pick([&](const auto& e) { return save.knockDownCount(e.no) == 0; });
    if (!chosen)
        chosen = pick([&](const auto& e) {
            return std::find(highPriorityEnemyIds.begin(), highPriorityEnemyIds.end(), e.no) != highPriorityEnemyIds.end() &&
                   e.level <= c + targetLevelDiffUpper;
        });
    // With a level 10 cat and an upper difference of 3, this accepts levels 10 to 13.
    if (!chosen) chosen = pick([&](const auto& e) { return e.level >= c && e.level <= c + targetLevelDiffUpper; });
    if (!chosen) {
        chosen = &entries.front();
        // The strict comparison keeps the earlier entry on a tie: for a level 10 cat, 12 and 8 are
        // equally near and 12 stays, as it was sorted first.
        for (const auto& e : entries)
            if (std::abs(e.level - c) < std::abs(chosen->level - c)) chosen = &e;
    }
    pro.selectBattleEnemy = chosen->no;
    pro.BattleEnemyLevel = chosen->level;
}

} // namespace game
