// The hunting scene under the controller, driven by presses on its pop-ups' buttons: the
// battle tutorial to its shop button, later hunts out by the map's back button, and what its
// screens leave in sight under the header and the level bar.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/LevelUIPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/data/SaveDataManager.h"
#include "game/hud/Header.h"
#include "game/menu/MenuPop.h"
#include "game/menu/MenuTutorialPop.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/TitleScene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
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
    // From the map to area 1's list, still.
    void toList() {
        ASSERT_TRUE(untilStill(*p().map));
        tap(p().map->button(1));
        ASSERT_TRUE(untilState(BattleScene::STAT_ENEMY_LIST));
        ASSERT_TRUE(untilStill(*p().enemyList));
    }
    // From the map (or area 1's list) to the fight: the row (or the guided row), the start
    // button, and the cut-in's prompt once shown.
    void toFight(bool tutorial) {
        if (battle->sceneStat() == BattleScene::STAT_MAP) {
            ASSERT_NO_FATAL_FAILURE(toList());
        }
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
    // The header's menu button, as the scene reads it.
    void menuButton() {
        p().header->notifyParentMenu = Header::REPORT_MENU;
        tick();
    }
    // The node at the end of a path of child names, or none.
    static std::shared_ptr<rt::Node> within(const rt::Container* from, std::initializer_list<const char*> path) {
        std::shared_ptr<rt::Node> node;
        for (const char* name : path) {
            if (!from) return nullptr;
            node = from->getChildByName(name);
            from = dynamic_cast<const rt::Container*>(node.get());
        }
        return node;
    }
    // Two nodes' bounds in the stage's space do not overlap.
    void expectClear(const rt::Node& a, const rt::Node& b, const char* what, const char* under) {
        const rt::Rect ra = a.bounds(&stage()), rb = b.bounds(&stage());
        EXPECT_TRUE(ra.intersected(rb).isEmpty()) << what << " [" << ra.x << ", " << ra.y << ", " << ra.width << " x "
                                                  << ra.height << "] meets " << under << " [" << rb.x << ", " << rb.y
                                                  << ", " << rb.width << " x " << rb.height << "]";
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
    ASSERT_TRUE(untilState(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(untilStill(*p().enemyList));
    // The victory fades out above the list, its backdrop taking presses till it is gone.
    ASSERT_TRUE(tickUntil([&] { return !p().win->isDisp(); }, 60));
    tap(p().enemyList->row(2)->button());
    EXPECT_TRUE(untilState(BattleScene::STAT_BATTLE_START, 30)) << "the first tap once the victory is gone is taken";
}

TEST_F(BattleSceneTest, TheMenuOverAFightHoldsTheLightTakesNoAttackAndItsTitleEntryLeaves) {
    save().SetCatLevel(60);
    save().battleDataSave();
    hunt();
    toFight(false);
    tick(4);
    menuButton();
    MenuPop& menu = *p().menu;
    ASSERT_TRUE(menu.isDisp());
    ASSERT_TRUE(untilStill(menu));
    EXPECT_FALSE(menu.closeButtonClip()->visible()) << "the header closes it here";
    EXPECT_TRUE(menu.adDummy()->visible());
    const std::int32_t light = p().fight->lightPos();
    const std::int32_t enemyHp = p().fight->enemyHp();
    tap(p().fight->attackButton()); // lands on the menu's backdrop
    tick(30);
    EXPECT_EQ(p().fight->lightPos(), light);
    EXPECT_EQ(p().fight->enemyHp(), enemyHp);
    EXPECT_EQ(battle->sceneStat(), BattleScene::STAT_BATTLE);

    // Mute and pages work over the fight; the header's button is dead while the pages are open.
    tap(menu.bgmButton());
    EXPECT_EQ(save().soundBgmStat(), 0);
    EXPECT_EQ(root->so->get("soundBgmStat").toInt(), 0);
    tap(menu.entryButton(MenuPop::BUTTON_PLAYTUTORIAL));
    ASSERT_TRUE(menu.tutorialPop());
    tick();
    EXPECT_TRUE(menu.popActiveFlg);
    ASSERT_TRUE(untilStill(*menu.tutorialPop()));
    menu.tutorialPop()->popClose();
    ASSERT_TRUE(tickUntil([&] { return !menu.popActiveFlg; }, 60));

    // Closed by the header, the fight goes on.
    menuButton();
    ASSERT_TRUE(tickUntil([&] { return !menu.isDisp(); }, 60));
    tick(10);
    EXPECT_NE(p().fight->lightPos(), light);

    // Opened again, its title entry leaves the hunt at once.
    menuButton();
    ASSERT_TRUE(untilStill(menu));
    tap(menu.entryButton(MenuPop::BUTTON_TITLE));
    EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<TitleScene>(); }, 200));
}

// What each screen of a hunt shows must lie clear of the header above it (and of the level bar,
// which is drawn over the map and the list), and the won ingredient's picture clear of the title.
TEST_F(BattleSceneTest, TitlesTheLevelBarAndTheWonPictureLieClearOfWhatIsDrawnOverThem) {
    save().SetCatLevel(60);
    save().battleDataSave();
    hunt();
    const auto headerBar = within(p().header.get(), {"mc_bar"});
    const auto barDialog = within(p().levelBar.get(), {"mc_dialog"});
    const auto expText = within(p().levelBar.get(), {"mc_dialog", "exp_text"});
    ASSERT_TRUE(headerBar && barDialog && expText);
    ASSERT_TRUE(untilStill(*p().map));
    ASSERT_TRUE(untilStill(*p().levelBar));
    const auto mapTitle = within(p().map.get(), {"mc_dialog", "mc_popNameUI"});
    ASSERT_TRUE(mapTitle);
    EXPECT_TRUE(expText->visible() && p().levelBar->visible());
    expectClear(*expText, *headerBar, "the bar's remaining experience", "the header");
    expectClear(*mapTitle, *headerBar, "the map's title", "the header");
    expectClear(*mapTitle, *barDialog, "the map's title", "the level bar");

    ASSERT_NO_FATAL_FAILURE(toList());
    const auto listTitle = within(p().enemyList.get(), {"mc_dialog", "mc_popNameUI"});
    const auto listMask = within(p().enemyList.get(), {"mc_dialog", "mc_mask"});
    ASSERT_TRUE(listTitle && listMask);
    expectClear(*listTitle, *headerBar, "the list's title", "the header");
    expectClear(*listTitle, *barDialog, "the list's title", "the level bar");
    expectClear(*listMask, *barDialog, "the list's rows", "the level bar");
    expectClear(*listMask, *listTitle, "the list's rows", "the list's title");

    ASSERT_NO_FATAL_FAILURE(toFight(false));
    fightOut();
    ASSERT_EQ(battle->sceneStat(), BattleScene::STAT_RESULT_WIN);
    ASSERT_TRUE(tickUntil([&] { return !p().win->isPlaying(); }, 300));
    const auto icon = within(p().win.get(), {"mc_dialog", "mc_resultItemList", "mc_categoryIcon"});
    const auto won = std::dynamic_pointer_cast<rt::TextField>(within(p().win.get(), {"mc_dialog", "text_win"}));
    const auto adPlace = within(p().win.get(), {"mc_dialog", "adDummy"});
    ASSERT_TRUE(icon && won && adPlace);
    EXPECT_EQ(won->text(), "勝利！");
    EXPECT_GT(icon->bounds(&stage()).height, 0) << "the ingredient's picture is shown";
    expectClear(*icon, *won, "the ingredient's picture", "\"勝利！\"");
    expectClear(*won, *headerBar, "\"勝利！\"", "the header");
    expectClear(*adPlace, *barDialog, "the ad's place", "the level bar");
}

// A save written outside the game's ranges: the load takes the speed as normal, the cat at
// level 1 and the experience at 0, and neither the hunt nor the menu clamps on its own.
TEST_F(BattleSceneTest, AHuntAndTheMenuFromASaveWithOutOfRangeSettingsAndCat) {
    struct Case {
        double speed, level, points;
    };
    for (const Case c : {Case{7, 500, -40}, Case{0, 0, -1}, Case{-3, 131, -2147483648.0}}) {
        SCOPED_TRACE(c.speed);
        root->so->set("writeSpeedStat", c.speed);
        root->so->set("catLevel", c.level);
        root->so->set("catLevelPoint", c.points);
        root->so->flush();
        save().loadStatData();
        EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_NORMAL);
        EXPECT_EQ(save().getCatLevel(), 1);
        EXPECT_EQ(save().getCatLevelPoint(), 0);
        hunt();
        menuButton();
        MenuPop& menu = *p().menu;
        ASSERT_TRUE(untilStill(menu));
        EXPECT_EQ(root->so->get("writeSpeedStat").toInt(), SaveDataManager::WRITE_SPEED_NORMAL);
        EXPECT_EQ(menu.speedButton(SaveDataManager::WRITE_SPEED_NORMAL)->frameLabel(), "ON");
        menuButton();
        ASSERT_TRUE(tickUntil([&] { return !menu.isDisp(); }, 60));
        toFight(false);
        EXPECT_EQ(p().fight->catLevel(), 1);
        tap(menu.entryButton(MenuPop::BUTTON_TITLE)); // parked and closed: nothing happens
        tick(5);
        EXPECT_EQ(battle->sceneStat(), BattleScene::STAT_BATTLE);
        controller().toScene<TitleScene>();
        ASSERT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<TitleScene>(); }, 200));
    }
}

} // namespace
} // namespace game::test
