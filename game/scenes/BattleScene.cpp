/*
 * Runs the battle scene as a state machine: map, enemy list, start card, cut-in, fight, then a win
 * or lose card that leads back to the list, into the fight again or out to MainScene. play_loop
 * runs the header and level bar first, then the overlays, and reaches the current state only if no
 * overlay blocks it. The pops do not change the state themselves; they raise flags, which the
 * loops here read and clear. _start has to bind the parts before any of this works, and most steps
 * tolerate a part that was not found.
 */
#include "game/scenes/BattleScene.h"

#include <string>

#include "game/ads/AdFailurePop.h"
#include "game/ads/AdManager.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattleParts.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/LevelUIPop.h"
#include "game/battle/MapPop.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/scenes/MainScene.h"
#include "game/shell/Main.h"
#include "game/shell/Log.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/hud/Header.h"
#include "game/menu/MenuPop.h"
#include "game/ranking/RankingPop.h"
#include "game/util/Tutility.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

namespace {
Main* root() { return Main::getInstance(); }
} // namespace

BattleScene::BattleScene() : SceneShell(CLASS_NAME) {}

void BattleScene::_start() {
    hookLoop();
    parts_.header = battle_parts::require<Header>(this, "mc_header", CLASS_NAME);
    parts_.adDummy = battle_parts::require<rt::Clip>(this, "mc_adDummy", CLASS_NAME);
    parts_.levelBar = battle_parts::require<LevelUIPop>(this, "mc_nekoLevelbar", CLASS_NAME);
    parts_.menu = battle_parts::require<MenuPop>(this, "pop_menuPop", CLASS_NAME);
    parts_.fight = battle_parts::require<BattlePop>(this, "mc_battlePop2", CLASS_NAME);
    parts_.map = battle_parts::require<MapPop>(this, "pop_map", CLASS_NAME);
    parts_.enemyList = battle_parts::require<EnemyListPop>(this, "pop_enemyList", CLASS_NAME);
    parts_.startCard = battle_parts::require<BattleStartPop>(this, "pop_battleStart", CLASS_NAME);
    parts_.cutIn = battle_parts::require<BattleCutInPop>(this, "pop_battleCutIn", CLASS_NAME);
    parts_.win = battle_parts::require<BattleResultWin>(this, "pop_battleResultWin", CLASS_NAME);
    parts_.lose = battle_parts::require<BattleResultLose>(this, "pop_battleResultLose", CLASS_NAME);
    Tutility::toEnabled(parts_.adDummy, true);
    // Hiding comes before the check for the game state, so the cards are out of sight even when
    // _start gives up early.
    if (parts_.cutIn) parts_.cutIn->setVisible(false);
    if (parts_.win) parts_.win->setVisible(false);
    if (parts_.lose) parts_.lose->setVisible(false);
    // Their clear backdrops would take every press before they are first opened.
    for (BasePop* pop : {static_cast<BasePop*>(parts_.menu.get()), static_cast<BasePop*>(parts_.enemyList.get()),
                         static_cast<BasePop*>(parts_.startCard.get()), static_cast<BasePop*>(parts_.levelBar.get())})
        if (pop) pop->setVisible(false);
    Main* m = root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) {
        Log::logError(CLASS_NAME, "_start() @ no root with its game state");
        return;
    }
    // The enemy lists are refreshed before the map opens, so the map does not open on lists from
    // before.
    m->pro->refreshEnemyLists();
    if (parts_.map) parts_.map->popOpen();
    if (m->adManager) {
        m->adManager->setHouchiOn(true);
        m->adManager->setChudanFukkiOn(true);
        m->adManager->showFooter();
    }
    // The stage's rate only: the root's fps is the life-cycle's business.
    rt::Runtime::current().stage().setFrameRate(FRAME_RATE);
    if (parts_.header) parts_.header->setVisible(true);
    if (parts_.fight) parts_.fight->popClose();
    SaveDataManager& save = *m->saveDataManager;
    tutorialflg = save.battleTutorialFlg();
    sceneStat_ = STAT_MAP;
    // During the battle tutorial the footer shown above is closed again and the header's ranking
    // is hidden.
    if (tutorialflg != 0) {
        if (m->adManager) m->adManager->closeFooter();
        if (parts_.header) parts_.header->RankingVisible(false);
    }
    save.addToPlayData();
    if (parts_.header) parts_.header->tutorialTips("NULL");
    m->pro->nekolevel = save.getCatLevel();
    m->dataTable->loadSaveData();
    if (parts_.header) {
        parts_.header->dayCountUpdate();
        parts_.header->rankingUpdate();
    }
}

// Remembers just one state back. STAT_DELAY relies on it to know where it came from, so states
// should be changed through here and not by writing sceneStat_.
void BattleScene::changeSceneStat(std::int32_t stat) {
    oldSceneStat_ = sceneStat_;
    sceneStat_ = stat;
}

// Tells the menu and ranking code whether the rectangle ad should return when they close; it is
// wanted only over the win card.
bool BattleScene::resultShown() const { return parts_.win && parts_.win->stat() > 0; }

void BattleScene::play_loop() {
    SceneShell::play_loop();
    Main* m = root();
    if (!m || !m->saveDataManager || sceneStat_ == STAT_END) return;
    m->saveDataManager->timeUpdate();
    uiLoop();
    // While an overlay is up the state does not advance, yet the clock, header and level bar above
    // have already had their frame.
    if (!popLoop()) return;
    stateLoop();
}

void BattleScene::uiLoop() {
    Main* m = root();
    Header* header = parts_.header.get();
    if (header) header->play_loop();
    // The request is cleared only when there is a menu to take it. One button both opens and
    // closes: the menu's stat decides which.
    if (header && header->notifyParentMenu > 0 && parts_.menu) {
        header->notifyParentMenu = 0;
        if (parts_.menu->stat() > 0) {
            parts_.menu->popClose();
            header->changeMenuButton(false);
            if (resultShown() && m && m->adManager) m->adManager->showRectan();
        } else {
            parts_.menu->popOpen();
            header->changeMenuButton(true);
            if (m && m->adManager) m->adManager->closeRectan();
        }
    }
    if (header && header->notifyParentRank > 0) {
        header->notifyParentRank = 0;
        if (parts_.ranking && parts_.ranking->stat() > 0) {
            // Open or still closing: a second press changes nothing.
        } else {
            battle_parts::playSE("SE_BUTTON");
            header->changeRankingButton(false);
            // Built on the first press and kept for later ones; each popOpen refills it.
            if (!parts_.ranking) {
                parts_.ranking = rt::make<RankingPop>();
                // Inserted at the header's own index, so it takes the header's place in the stack
                // instead of going on top of everything.
                if (header->parent() == this) addChildAt(parts_.ranking, getChildIndex(header));
                else addChild(parts_.ranking);
            }
            parts_.ranking->popOpen();
            if (m && m->adManager) m->adManager->closeRectan();
        }
    }
    if (parts_.levelBar) parts_.levelBar->play_loop();
}

// Returns true only when the state may run. The ad failure pop comes first and holds back the menu
// and ranking too; an open menu still lets the ranking have its frame but stops the state.
bool BattleScene::popLoop() {
    Main* m = root();
    if (parts_.adFailure && parts_.adFailure->stat() > 0) {
        parts_.adFailure->play_loop();
        return false;
    }
    // Sampled before the menu's own frame, so the state stays blocked in the very frame the menu
    // closes and a press there cannot reach the scene as well.
    const bool menuShown = parts_.menu && parts_.menu->stat() > 0;
    if (menuShown) {
        parts_.menu->play_loop();
        if (parts_.header) parts_.header->changeMenuButtonActive(!parts_.menu->popActiveFlg);
    }
    if (parts_.ranking && parts_.ranking->stat() > 0) {
        parts_.ranking->play_loop();
        // The ranking only reports that it is closing. The header's button comes back at once,
        // while the state stays blocked until the ranking's stat drops to 0.
        if (parts_.ranking->closeFlg != 0) {
            parts_.ranking->closeFlg = 0;
            if (parts_.header) parts_.header->changeRankingButton(true);
            if (resultShown() && m && m->adManager) m->adManager->showRectan();
        }
        return false;
    }
    return !menuShown;
}

// Called every frame of the map and enemy list states, so popOpen and Init are repeated there. In
// the tutorial the bar is not opened, but Init still runs.
void BattleScene::levelBarForBrowsing() {
    if (!parts_.levelBar) return;
    if (tutorialflg == 0) parts_.levelBar->popOpen();
    parts_.levelBar->Init();
}

// The shift is relative and adds up, so each move by adjY needs its opposite. It goes down by adjY
// when the cut-in starts and back by the same amount on returning to the enemy list from a win or
// a defeat. Retrying the fight leaves it alone, as the battle layout stays.
void BattleScene::moveAdDummy(double dy) {
    if (parts_.adDummy) parts_.adDummy->setY(parts_.adDummy->y() + dy);
}

void BattleScene::saveBattle() {
    Main* m = root();
    if (!m || !m->saveDataManager) return;
    m->saveDataManager->battleDataSave();
    m->log("debug", "バトルデータセーブ");
}

void BattleScene::stateLoop() {
    Main* m = root();
    if (!m || !m->pro || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    SoundMaster* sound = m->soundMaster.get();
    switch (sceneStat_) {
    case STAT_MAP: {
        levelBarForBrowsing();
        MapPop* map = parts_.map.get();
        if (!map) break;
        if (map->stat() > 0) map->play_loop();
        // Leaving for MainScene takes precedence over a stage chosen in the same frame.
        if (map->notifyParentMove() != 0) {
            map->setNotifyParentMove(0);
            if (m->sceneController) m->sceneController->toScene<MainScene>();
        } else if (map->notifyParentWarpStageNo > 0) {
            // The stage number serves here only as a signal. The map itself is not closed, which
            // is why going back from the list needs no popOpen for it.
            map->notifyParentWarpStageNo = 0;
            if (parts_.enemyList) {
                parts_.enemyList->popOpen();
                parts_.enemyList->ScrollReset();
            }
            changeSceneStat(STAT_ENEMY_LIST);
        }
        break;
    }
    case STAT_ENEMY_LIST: {
        levelBarForBrowsing();
        EnemyListPop* list = parts_.enemyList.get();
        if (!list) break;
        list->play_loop();
        if (list->notifyParentMap != 0) {
            list->notifyParentMap = 0;
            list->popClose();
            changeSceneStat(STAT_MAP);
        } else if (list->selectEnemy > 0) {
            // The list stays open under the start card, so cancelling the card can return to it
            // without opening it again. The fight gets its start parameters now, before it is
            // shown.
            list->selectEnemy = 0;
            if (parts_.startCard) parts_.startCard->popOpen();
            if (parts_.fight) parts_.fight->setStartParameter();
            changeSceneStat(STAT_BATTLE_START);
            battle_parts::playSE("SE_BUTTON");
        }
        break;
    }
    // Takes several frames. Pressing start closes the browsing pops and opens the fight, but the
    // state waits here until the card's stat reaches 0. The card's end flag then tells a started
    // battle from a cancelled one.
    case STAT_BATTLE_START: {
        BattleStartPop* card = parts_.startCard.get();
        if (!card) break;
        if (card->stat() > 0) {
            card->play_loop();
            if (card->battleStart != 0) {
                card->battleStart = 0;
                if (parts_.map) parts_.map->popClose();
                card->popClose();
                if (parts_.enemyList) parts_.enemyList->popClose();
                if (parts_.levelBar) parts_.levelBar->popClose();
                if (parts_.fight) parts_.fight->popOpen();
            }
        } else if (card->popCloseEndFlg) {
            // Closed after a start: the flag is consumed, the layout shifts to battle and the
            // cut-in plays. The fight is already open behind it but gets no frames until
            // STAT_BATTLE.
            card->popCloseEndFlg = false;
            if (m->adManager) m->adManager->setHouchiOn(false);
            moveAdDummy(m->adjY);
            if (parts_.cutIn) {
                parts_.cutIn->Init();
                parts_.cutIn->setVisible(true);
                parts_.cutIn->playFrom("CUT_IN_START");
            }
            changeSceneStat(STAT_BATTLE_START_CUT_IN);
            if (sound) sound->playBGM("BGM_BATTLE");
        } else {
            // Closed without the end flag, so the player backed out: only the fight is put away,
            // as the list was never closed.
            if (parts_.fight) parts_.fight->popClose();
            changeSceneStat(STAT_ENEMY_LIST);
        }
        break;
    }
    case STAT_BATTLE_START_CUT_IN: {
        BattleCutInPop* cutIn = parts_.cutIn.get();
        if (!cutIn) break;
        cutIn->play_loop();
        // The cut-in's end is recognised by its timeline label, so renaming that label in the clip
        // would leave the scene stuck in this state.
        if (cutIn->frameLabel() == "CUT_IN_CLOSE_END") {
            cutIn->setVisible(false);
            cutIn->stopAt(1);
            if (parts_.adDummy) parts_.adDummy->stopAt("BATTLE_SCENE");
            changeSceneStat(STAT_BATTLE);
            if (sound) sound->stopSE(std::string(BattleCutInPop::SOUND));
        }
        break;
    }
    case STAT_BATTLE: {
        BattlePop* fight = parts_.fight.get();
        if (!fight || !fight->visible()) break;
        // The hint is chosen anew each frame: a hit wins over a bad, and the general hint shows
        // when neither flag is set.
        if (tutorialflg != 0 && parts_.header)
            parts_.header->tutorialTips(fight->hitFlg != 0   ? "BATTLE_TUTORIAL_HIT"
                                        : fight->badFlg != 0 ? "BATTLE_TUTORIAL_BAD"
                                                             : "BATTLE_TUTORIAL");
        fight->play_loop();
        if (fight->notifyParentBattleEnd() != 0) fightEnded();
        break;
    }
    case STAT_RESULT_WIN: {
        BattleResultWin* win = parts_.win.get();
        if (!win) break;
        if (win->isDisp()) {
            // The saved tutorial flag is cleared only after the win card reports its tutorial
            // animation finished. The defeat branch does not touch it, so a lost tutorial battle
            // leaves it set.
            if (win->tutorialAnimEnd != 0) {
                win->tutorialAnimEnd = 0;
                save.setBattleTutorialFlg(0);
            }
            // The level bar's end flag is handed over before the card's frame, so the card can
            // react to it in the same frame.
            win->nekoLevelAnimFlg(parts_.levelBar ? parts_.levelBar->animEndFlg : 0);
            win->play_loop();
        }
        // Once the card's own timeline has stopped, the experience is advanced every frame and the
        // card's texts follow it.
        if (!win->isPlaying() && parts_.levelBar) {
            parts_.levelBar->getExpUI();
            parts_.levelBar->plusLevelPoint();
            win->TextSet();
        }
        const std::int32_t move = win->notifyParentMove();
        if (move > 0) {
            if (move == BattleResultWin::BUTTON_MOVE_MAIN) {
                if (parts_.fight) parts_.fight->popClose();
                if (sound) sound->stopFadeBGM(1000);
                // Saved before the scene is switched, while this scene is still the current one.
                saveBattle();
                if (m->sceneController) m->sceneController->toScene<MainScene>();
            } else if (move == BattleResultWin::BUTTON_MOVE_LIST) {
                if (parts_.fight) parts_.fight->popClose();
                // The list and map were closed when the battle started, so both have to be opened
                // again here.
                if (parts_.enemyList) parts_.enemyList->popOpen();
                if (parts_.map) parts_.map->popOpen();
                moveAdDummy(-m->adjY);
                saveBattle();
                changeSceneStat(STAT_ENEMY_LIST);
            }
            win->setNotifyParentMove(0);
            win->popClose();
            // Undoes the hiding done by openWin.
            if (parts_.adDummy) parts_.adDummy->setVisible(true);
        }
        break;
    }
    case STAT_RESULT_LOSE: {
        BattleResultLose* lose = parts_.lose.get();
        if (!lose) break;
        lose->play_loop();
        // At most one answer is handled per frame, with giving up first, then the reward, then a
        // failed ad.
        if (lose->notifyParentGiveUp() > 0) {
            lose->setNotifyParentGiveUp(0);
            lose->popClose();
            if (parts_.enemyList) parts_.enemyList->popOpen();
            if (parts_.map) parts_.map->popOpen();
            if (parts_.fight) parts_.fight->popClose();
            if (sound) {
                // openLose lowered or raised this track's default to the defeat volume. Both ways
                // out of the card set it back, or the next battle would start at that volume.
                sound->changeDefaultBgmVol("BGM_BATTLE", BATTLE_BGM_VOLUME);
                sound->playFadeBGM("BGM_DAY_LOOP", 1000);
            }
            changeSceneStat(STAT_ENEMY_LIST);
            moveAdDummy(-m->adjY);
        } else if (lose->notifyParentReward() > 0) {
            // Resumes the same fight: it is neither closed nor given new start parameters, so only
            // its reward state changes. The retry is counted in the save.
            lose->setNotifyParentReward(0);
            lose->popClose();
            if (parts_.fight) parts_.fight->rewardStatSet();
            if (sound) sound->changeDefaultBgmVol("BGM_BATTLE", BATTLE_BGM_VOLUME);
            changeSceneStat(STAT_BATTLE);
            save.addLogCntRetry(1);
        } else if (lose->notifyParentAdFailure() != 0) {
            lose->setNotifyParentAdFailure(0);
            // The state and the lose card stay as they are. From the next frame popLoop runs only
            // this pop, and when it is gone the player can answer the card again.
            parts_.adFailure = rt::make<AdFailurePop>();
            addChild(parts_.adFailure);
            std::weak_ptr<bool> alive = alive_;
            // The callback may come after the scene is gone, hence the weak token. The local
            // pointer keeps the pop alive while it is detached and removed, though the member is
            // already empty.
            parts_.adFailure->popOpen([this, alive] {
                if (alive.expired() || !parts_.adFailure) return;
                const auto gone = parts_.adFailure;
                parts_.adFailure.reset();
                gone->removeFromParent();
                gone->remove();
            });
        }
        break;
    }
    case STAT_DELAY:
        // Waits two seconds' worth of frames: 60 at 30 fps, or 48 when fps is not set and 24
        // stands in. The counter is not reset here; fightEnded does that.
        if (++sceneDelayCnt >= 2 * (m->fps > 0 ? m->fps : 24)) {
            if (oldSceneStat_ == STAT_BATTLE && parts_.fight) {
                if (parts_.fight->winChara == 1) openWin();
                else openLose();
            } else {
                // The argument is passed by value, so it survives changeSceneStat overwriting
                // oldSceneStat_ with the delay state.
                changeSceneStat(oldSceneStat_);
            }
        }
        break;
    default:
        break;
    }
}

void BattleScene::openWin() {
    Main* m = root();
    // Consumes the outcome, so a caller must read winChara before calling this.
    if (parts_.fight) parts_.fight->winChara = 0;
    if (parts_.levelBar) parts_.levelBar->popOpen();
    if (parts_.win) {
        parts_.win->setVisible(true);
        parts_.win->popOpen();
    }
    if (m && m->adManager) m->adManager->closeFooter();
    // Stays hidden until a button on the win card leaves the result.
    if (parts_.adDummy) parts_.adDummy->setVisible(false);
    changeSceneStat(STAT_RESULT_WIN);
    if (m && m->soundMaster) m->soundMaster->playBGM("BGM_RESULT");
}

void BattleScene::openLose() {
    Main* m = root();
    if (parts_.fight) parts_.fight->winChara = 0;
    if (parts_.lose) {
        parts_.lose->setVisible(true);
        parts_.lose->popOpen();
    }
    if (m && m->soundMaster) {
        // The music is interrupted, given its new default volume and then resumed, so the defeat
        // is heard over the same battle track at another level.
        m->soundMaster->chudanBGM();
        m->soundMaster->changeDefaultBgmVol("BGM_BATTLE", DEFEAT_BGM_VOLUME);
        m->soundMaster->rePlayBGM();
    }
    changeSceneStat(STAT_RESULT_LOSE);
}

// Needs parts_.fight, which its caller has checked. An outcome other than 1 or 2 opens no card,
// but the end signal is still cleared and the scene stays in the battle state.
void BattleScene::fightEnded() {
    Main* m = root();
    BattlePop& fight = *parts_.fight;
    if (fight.winChara == 1) {
        const bool tutorial = m && m->saveDataManager && m->saveDataManager->battleTutorialFlg() != 0;
        openWin();
        if (tutorial && parts_.header) parts_.header->tutorialTips("NULL");
        // Refreshed only after a win, as a defeat does not call for new lists.
        if (m && m->pro) m->pro->refreshEnemyLists();
    } else if (fight.winChara == 2) {
        openLose();
    }
    sceneDelayCnt = 0;
    // Must be cleared: after a reward the scene returns to STAT_BATTLE with the same fight, and a
    // leftover signal would end it again at once.
    fight.setNotifyParentBattleEnd(0);
    if (m && m->pro) m->pro->battleFlg = 1;
}

void BattleScene::_remove() {
    if (Main* m = root(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
}

void BattleScene::_delete() {
    // Nothing of its own to free; the controller takes it off the root.
}

// Pauses the scene. Unlike _remove it keeps the clicks, because _fukki only hooks the loop and
// shows the footer again.
void BattleScene::_taiki() {
    if (Main* m = root(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
}

void BattleScene::_fukki() {
    hookLoop();
    if (Main* m = root(); m && m->adManager) m->adManager->showFooter();
}

// Makes just the parts DebugAuto needs, without adding them to the scene; _start is not required
// for it.
void BattleScene::DebugInit() {
    parts_.map = rt::make<MapPop>();
    parts_.enemyList = rt::make<EnemyListPop>();
    parts_.win = rt::make<BattleResultWin>();
    parts_.levelBar = rt::make<LevelUIPop>();
}

void BattleScene::DebugMapUnlock() {
    if (parts_.map) parts_.map->DebugMapUnlock();
}

// Plays one battle without showing it. The order matters: the lists are refreshed, an area is
// picked from them, then an enemy in that area, and only then are the win and the level-up booked.
// False means nothing was booked.
bool BattleScene::DebugAuto(const std::vector<std::int32_t>& highPriorityEnemyIds, std::int32_t targetLevelDiffUpper) {
    Main* m = root();
    if (!m || !m->pro || !parts_.map || !parts_.enemyList || !parts_.win || !parts_.levelBar) return false;
    m->pro->refreshEnemyLists();
    m->pro->selectMap = parts_.map->DebugMapAuto(targetLevelDiffUpper);
    // Else the win would book the enemy of the battle before.
    const auto& lists = m->pro->enemyDataLists;
    // Without lists, area is just an empty iterator; the test below checks lists first, so it is
    // not compared or followed.
    const auto area = lists ? lists->find(m->pro->selectMap) : decltype(lists->end()){};
    if (!lists || area == lists->end() || area->second.empty()) {
        Log::logError(CLASS_NAME, "DebugAuto() @ area " + std::to_string(m->pro->selectMap) + " has no enemy; no battle");
        return false;
    }
    parts_.enemyList->DebugEnemySelect(m->pro->selectMap, highPriorityEnemyIds, targetLevelDiffUpper);
    parts_.win->DebugEnemySelect();
    parts_.levelBar->DebuglevelUp();
    return true;
}

} // namespace game
