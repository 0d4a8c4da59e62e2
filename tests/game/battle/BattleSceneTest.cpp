// The hunting scene under the controller, driven by presses on its pop-ups' buttons: the
// battle tutorial to its shop button, and later hunts out by the map's back button.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/scenes/BattleScene.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

class BattleSceneTest : public BattleFixture {
protected:
    std::shared_ptr<BattleScene> hunt() {
        controller().toScene<BattleScene>();
        EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<BattleScene>(); }, 200));
        EXPECT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        battle = std::dynamic_pointer_cast<BattleScene>(controller().getStartScene());
        EXPECT_TRUE(battle);
        return battle;
    }
    const BattleScene::Parts& p() const { return battle->parts(); }
    bool untilState(std::int32_t state, int limit = 400) {
        return tickUntil([&] { return battle->sceneStat() == state; }, limit);
    }
    bool untilStill(const BasePop& pop) {
        return tickUntil([&] { return !pop.isPlaying(); }, 100);
    }
    // From the map to the fight: area 1, the row (or the guided row), the start button, and the
    // cut-in's prompt once shown.
    void toFight(bool tutorial) {
        ASSERT_TRUE(untilStill(*p().map));
        tap(p().map->button(1));
        ASSERT_TRUE(untilState(BattleScene::STAT_ENEMY_LIST));
        ASSERT_TRUE(untilStill(*p().enemyList));
        tap(tutorial ? p().enemyList->guidedRow()->button() : p().enemyList->row(1)->button());
        ASSERT_TRUE(untilState(BattleScene::STAT_BATTLE_START));
        ASSERT_TRUE(untilStill(*p().startCard));
        tap(p().startCard->startButton());
        ASSERT_TRUE(untilState(BattleScene::STAT_BATTLE_START_CUT_IN));
        ASSERT_TRUE(tickUntil([&] { return p().cutIn->startPrompt()->visible(); }, 300));
        tap(p().cutIn);
        ASSERT_TRUE(untilState(BattleScene::STAT_BATTLE));
    }
    // Attack presses until the fight ends.
    void fightOut() {
        for (int i = 0; i < 200 && battle->sceneStat() == BattleScene::STAT_BATTLE; ++i) {
            tap(p().fight->attackButton());
            tick(6);
        }
    }
    std::shared_ptr<BattleScene> battle;
};

TEST_F(BattleSceneTest, TheBattleTutorialLeadsToEnemy36WinsAndEndsAtTheShopButton) {
    save().setBattleTutorialFlg(1);
    hunt();
    EXPECT_EQ(battle->sceneStat(), BattleScene::STAT_MAP);
    EXPECT_DOUBLE_EQ(stage().frameRate(), 30);
    toFight(true);
    EXPECT_EQ(pro().selectBattleEnemy, 36);
    fightOut();
    ASSERT_EQ(battle->sceneStat(), BattleScene::STAT_RESULT_WIN);
    EXPECT_EQ(pro().battleFlg, 1);
    EXPECT_TRUE(tickUntil([&] { return save().battleTutorialFlg() == 0; }, 300));
    EXPECT_EQ(save().getCatLevel(), 2);
    EXPECT_FALSE(p().win->listButton()->visible());
    ASSERT_TRUE(tickUntil([&] { return !p().win->isPlaying(); }, 300));
    tick(120);
    tap(p().win->shopButton());
    EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 200));
}

TEST_F(BattleSceneTest, AStrongCatWinsAnAreaOneHuntAndTheListButtonReturnsToTheList) {
    save().SetCatLevel(60);
    save().battleDataSave();
    hunt();
    toFight(false);
    fightOut();
    ASSERT_EQ(battle->sceneStat(), BattleScene::STAT_RESULT_WIN);
    ASSERT_TRUE(tickUntil([&] { return !p().win->isPlaying(); }, 300));
    tick(120);
    tap(p().win->listButton());
    EXPECT_TRUE(untilState(BattleScene::STAT_ENEMY_LIST));
}

} // namespace
} // namespace game::test
