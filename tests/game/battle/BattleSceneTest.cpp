// The hunting scene under the controller, driven by presses on its pop-ups' buttons: the
// battle tutorial to its shop button, later hunts out by the map's back button, and what its
// screens leave in sight under the header and the level bar.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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
#include "runtime/render/PangoText.h"
#include "support/Overlap.h"
#include "support/SaveScreenshot.h"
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
    // Each pair of nodes keeps clear of each other on the stage.
    struct Apart {
        std::string what;
        std::shared_ptr<rt::Node> a, b;
    };
    void expectApart(const std::vector<Apart>& pairs) {
        for (const Apart& pair : pairs) {
            ASSERT_TRUE(pair.a && pair.b) << pair.what;
            EXPECT_TRUE(::test::apart(stage(), *pair.a, *pair.b)) << pair.what;
        }
    }
    // The stage as it is, for a person to look at.
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-hunt", name); }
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

// The map's area buttons, locked and unlocked, each keep to their own place in the grid: the
// label under a picture must not run into the row below, nor a lock panel into its neighbours.
// The purchase panel's coins stand beside their figures.
TEST_F(BattleSceneTest, TheMapsAreasKeepToTheirPlacesAndThePurchasePanelsCoinsBesideTheirFigures) {
    rt::installPangoText(rt());
    for (std::int32_t area = 1; area <= 3; ++area) save().setMapUnlook(area);
    save().battleDataSave();
    hunt();
    ASSERT_TRUE(untilStill(*p().map));
    ASSERT_TRUE(untilStill(*p().levelBar));
    shoot("map");
    const rt::Container* dialog = dynamic_cast<const rt::Container*>(within(p().map.get(), {"mc_dialog"}).get());
    const auto button = [&](std::int32_t i) { return within(dialog, {("mc_mapbutton" + std::to_string(i)).c_str()}); };
    std::vector<Apart> pairs;
    for (std::int32_t i = 1; i <= 10; ++i) {
        const std::string area = "area " + std::to_string(i);
        if (i + 2 <= 10) pairs.push_back({area + " and the one below", button(i), button(i + 2)});
        if (i % 2 == 1) pairs.push_back({area + " and the one beside", button(i), button(i + 1)});
        pairs.push_back({area + " and the title", button(i), within(dialog, {"mc_popNameUI"})});
        pairs.push_back({area + " and the level bar", button(i), within(p().levelBar.get(), {"mc_dialog"})});
        pairs.push_back({area + " and the back button", button(i), within(dialog, {"mc_mainMoveButton"})});
    }
    expectApart(pairs);
    // The label of an unlocked area is in sight under its picture.
    const auto picture = within(dialog, {"mc_mapbutton1", "mc_Icon"});
    const auto label = within(dialog, {"mc_mapbutton1", "text_mapName"});
    expectApart({{"area 1's label and its picture", label, picture}});

    // The purchase panel of the next area: each coin beside its figure.
    tap(button(4));
    ASSERT_TRUE(tickUntil([&] { return p().map->unlockPanel()->visible(); }, 30));
    shoot("map-purchase");
    const auto coins = within(p().map->unlockPanel().get(), {"mc_coinALL"});
    const rt::Container* c = dynamic_cast<const rt::Container*>(coins.get());
    expectApart({{"the gold coin and its figure", within(c, {"mc_money_3"}), within(c, {"text_money_3"})},
                 {"the silver coin and its figure", within(c, {"mc_money"}), within(c, {"text_money"})},
                 {"the bronze coin and its figure", within(c, {"mc_money_2"}), within(c, {"text_money_2"})}});
}

// The fight's area name, enemy name, level and life bar lie under the header, apart, and above
// the enemy's picture.
TEST_F(BattleSceneTest, TheFightsNamesLevelAndLifeBarLieBelowTheHeaderAndAboveTheEnemy) {
    rt::installPangoText(rt());
    save().SetCatLevel(60);
    save().battleDataSave();
    hunt();
    ASSERT_NO_FATAL_FAILURE(toFight(false));
    shoot("fight");
    const rt::Container* fight = p().fight.get();
    const std::shared_ptr<rt::Node> header = within(p().header.get(), {"mc_bar"});
    const std::shared_ptr<rt::Node> enemy = within(fight, {"mc_animALL", "mc_enemy"});
    const struct {
        const char* what;
        std::shared_ptr<rt::Node> node;
    } parts[] = {
        {"the area name", within(fight, {"mc_mapName"})},
        {"the enemy's name", within(fight, {"mc_enemyName"})},
        {"the enemy's level", within(fight, {"mc_enemyLevel"})},
        {"the enemy's life bar", within(fight, {"mc_enemyHPbar"})},
    };
    std::vector<Apart> pairs;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        pairs.push_back({std::string(parts[i].what) + " and the header", parts[i].node, header});
        pairs.push_back({std::string(parts[i].what) + " and the enemy", parts[i].node, enemy});
        for (std::size_t j = i + 1; j < std::size(parts); ++j)
            pairs.push_back({std::string(parts[i].what) + " and " + parts[j].what, parts[i].node, parts[j].node});
    }
    expectApart(pairs);
}

// In each row of the enemy list the drop's picture sits beside its name, clear of the enemy's
// picture and the level.
TEST_F(BattleSceneTest, TheListRowsDropPictureKeepsClearOfItsNameTheEnemyAndTheLevel) {
    rt::installPangoText(rt());
    hunt();
    ASSERT_NO_FATAL_FAILURE(toList());
    shoot("list");
    std::vector<Apart> pairs;
    for (std::int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto row = within(p().enemyList->row(i).get(), {"mc_enemyButton"});
        ASSERT_TRUE(row);
        const rt::Container* r = dynamic_cast<const rt::Container*>(row.get());
        const auto icon = within(r, {"mc_itemIcon"});
        const std::string at = "row " + std::to_string(i) + ": ";
        pairs.push_back({at + "the drop's picture and its name", icon, within(r, {"itemList", "item_1"})});
        pairs.push_back({at + "the drop's picture and the enemy", icon, within(r, {"imgContainer"})});
        pairs.push_back({at + "the drop's picture and \"Lv.\"", icon, within(r, {"level_txt"})});
        pairs.push_back({at + "the drop's picture and the level", icon, within(r, {"levelNum_txt"})});
        pairs.push_back({at + "the drop's name and the defeat count", within(r, {"itemList", "item_1"}),
                         within(r, {"kill_count"})});
    }
    expectApart(pairs);
}

// The level bar's "Lv." stands whole inside the screen, before the level and the bar.
TEST_F(BattleSceneTest, TheLevelBarsLabelStandsInsideTheScreenBeforeTheLevelAndTheBar) {
    rt::installPangoText(rt());
    hunt();
    ASSERT_TRUE(untilStill(*p().map));
    ASSERT_TRUE(untilStill(*p().levelBar));
    shoot("level-bar");
    const rt::Container* bar = p().levelBar.get();
    const auto label = std::dynamic_pointer_cast<rt::TextField>(within(bar, {"mc_dialog", "text_lv"}));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Lv.");
    EXPECT_TRUE(::test::inside(stage(), *label, {0, 0, double(stage().stageWidth()), double(stage().stageHeight())}, 8));
    expectApart({{"\"Lv.\" and the level", label, within(bar, {"mc_dialog", "level_text"})},
                 {"\"Lv.\" and the bar", label, within(bar, {"mc_dialog", "mc_barmask"})},
                 {"the level and the bar", within(bar, {"mc_dialog", "level_text"}), within(bar, {"mc_dialog", "mc_barmask"})}});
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
