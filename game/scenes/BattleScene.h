#pragma once
// The hunting screen: one state machine leads from the area map through the enemy list, the
// start card and the cut-in into the fight and on to the victory or the defeat, while the
// header, the menu, the ranking list and the cat's level bar are stepped around it. Everything
// runs at 30 frames a second while the scene is shown; the main scene sets 24 again.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/scenes/SceneShell.h"

namespace game {

class AdFailurePop;
class BattleCutInPop;
class BattlePop;
class BattleResultLose;
class BattleResultWin;
class BattleStartPop;
class EnemyListPop;
class Header;
class LevelUIPop;
class MapPop;
class MenuPop;
class RankingPop;

class BattleScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "BattleScene";
    static constexpr std::int32_t STAT_END = 0;
    static constexpr std::int32_t STAT_MAP = 1;
    static constexpr std::int32_t STAT_ENEMY_LIST = 2;
    static constexpr std::int32_t STAT_BATTLE_START = 3;
    static constexpr std::int32_t STAT_BATTLE_START_CUT_IN = 4;
    static constexpr std::int32_t STAT_BATTLE = 5;
    static constexpr std::int32_t STAT_RESULT_WIN = 6;
    static constexpr std::int32_t STAT_RESULT_LOSE = 7;
    static constexpr std::int32_t STAT_DELAY = 8;
    static constexpr double FRAME_RATE = 30;
    static constexpr double BATTLE_BGM_VOLUME = 0.2;
    static constexpr double DEFEAT_BGM_VOLUME = 0.15;

    // Keeps only the root: the debugger makes one that is never started or shown.
    BattleScene();

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;

    // Balance debugger only (a debug build); nothing in the game calls them.
    void DebugInit();
    void DebugMapUnlock();
    // False when no battle was booked (an area without enemies).
    bool DebugAuto(const std::vector<std::int32_t>& highPriorityEnemyIds, std::int32_t targetLevelDiffUpper = 0);

    std::int32_t sceneStat() const { return sceneStat_; }
    std::int32_t oldSceneStat() const { return oldSceneStat_; }

    struct Parts {
        std::shared_ptr<Header> header;
        std::shared_ptr<rt::Clip> adDummy;
        std::shared_ptr<LevelUIPop> levelBar;
        std::shared_ptr<MenuPop> menu;
        std::shared_ptr<BattlePop> fight;
        std::shared_ptr<MapPop> map;
        std::shared_ptr<EnemyListPop> enemyList;
        std::shared_ptr<BattleStartPop> startCard;
        std::shared_ptr<BattleCutInPop> cutIn;
        std::shared_ptr<BattleResultWin> win;
        std::shared_ptr<BattleResultLose> lose;
        std::shared_ptr<RankingPop> ranking;
        std::shared_ptr<AdFailurePop> adFailure;
    };
    const Parts& parts() const { return parts_; }

private:
    void changeSceneStat(std::int32_t stat);
    void uiLoop();
    // False while a modal pop-up holds the frame.
    bool popLoop();
    void stateLoop();
    void fightEnded();
    void openWin();
    void openLose();
    void saveBattle();
    void levelBarForBrowsing();
    void moveAdDummy(double dy);
    bool resultShown() const;

    Parts parts_;
    std::int32_t sceneStat_ = STAT_END;
    std::int32_t oldSceneStat_ = STAT_END;
    std::int32_t sceneDelayCnt = 0;
    std::int32_t tutorialflg = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
