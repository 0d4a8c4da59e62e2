// A player past the tutorials with 3500 coins hunts, headless through the real scenes, pressed
// on the nodes that show: buys area 2, loses its first fight, is answered "canceled", "failed"
// (the failed-video notice) and "finished" for the retry, wins it, goes back to the list, skips
// the met enemy's cut-in, opens the menu over the fight (mute, speed, the how-to-play pages),
// wins and goes home to the homecoming talk; the map's back button brings the short one; a last
// defeat leaves by the menu's title entry. The save file is read after each save point.
#include "tests/integration/firstrun/RunFixture.h"

#include <algorithm>
#include <map>

#include "game/ads/AdFailurePop.h"
#include "game/ads/VideoAdResult.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/book/NewFoodPop.h"
#include "game/hud/Header.h"
#include "game/menu/MenuPop.h"
#include "game/menu/MenuTutorialPop.h"
#include "game/scenes/TitleScene.h"
#include "game/services/MyAnalytics.h"
#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"

namespace game::test {
namespace {

class HuntRun : public RunFixture {
protected:
    const BattleScene::Parts& p() { return battle()->parts(); }

    // Every row of the save file.
    std::map<std::string, std::string> rows() {
        std::map<std::string, std::string> all;
        rt::SqlConnection db(appDir / "storage" / "vantoroDB.db", rt::SqlConnection::Mode::ReadOnly, 0);
        rt::SqlStatement query("SELECT key, value FROM etc_data_vantoro");
        if (!query.prepare(db)) return all;
        while (query.step() == rt::SqlStep::Row) all[query.columnText(0)] = query.columnText(1);
        return all;
    }
    // After a save point nothing is left for a flush to write.
    void expectEverythingWritten(const std::string& where) {
        const auto before = rows();
        so().flush();
        const auto after = rows();
        for (const auto& [key, value] : after) {
            const auto was = before.find(key);
            EXPECT_TRUE(was != before.end() && was->second == value) << where << ": \"" << key << "\" was not written";
        }
    }

    void toTheMap() {
        tapWhenUsable(homeButton("mc_syokuzaiButton"), "the hunt button");
        ASSERT_TRUE(sceneIs(SceneClass::of<BattleScene>()));
        ASSERT_TRUE(battleState(BattleScene::STAT_MAP));
        ASSERT_TRUE(still(*p().map));
    }
    void toTheList(std::int32_t area) {
        tapWhenUsable(p().map->button(area), "area " + std::to_string(area));
        ASSERT_TRUE(battleState(BattleScene::STAT_ENEMY_LIST));
        ASSERT_TRUE(still(*p().enemyList));
    }
    // The row, the start card's start; the cut-in is left to the caller.
    void toTheCutIn(std::int32_t row, const std::string& shotName = {}) {
        tapWhenUsable(p().enemyList->row(row)->button(), "row " + std::to_string(row));
        ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START));
        ASSERT_TRUE(still(*p().startCard));
        if (!shotName.empty()) shot(shotName);
        tapOn(p().startCard->startButton(), "the start button");
        ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START_CUT_IN));
    }
    void throughTheCutIn() {
        ASSERT_TRUE(waitFor([&] { return p().cutIn->startPrompt()->visible(); }, 400));
        tapOn(p().cutIn, "the cut-in's prompt");
        ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE));
    }
    bool sent(const std::string& event) {
        const auto all = root->mainShori->analytics->sentAndWaiting();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    void menuButton() { tapWhenUsable(p().header->getChildByName("button_menu"), "the header's menu button"); }
};

TEST_F(HuntRun, BuyLoseRetryWinSkipTheMenuOverAFightHomeAndATitleExit) {
    boot();
    save().TutorialEndDataLoad();
    // No idle bonus at the title's entry; the dishes stay as the tutorials left them, so the
    // hunt's new ingredients can complete some.
    so().set("chudanTime", static_cast<double>(rt().clock().wallMs()));
    save().setMoney(3500);
    save().SetCatLevel(20);
    // The herb found already: area 2's first bird completes a dish (3, 3, 23).
    save().itemFlgFalse(23);
    save().battleDataSave();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));

    // Area 2 bought from the map.
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    MapIconMC& area2 = *p().map->button(2);
    EXPECT_TRUE(area2.buyMark()->visible()) << "3500 covers the price";
    shot("hunt-01-map");
    tapOn(p().map->button(2), "area 2's lock");
    ASSERT_TRUE(waitFor([&] { return usable(p().map->okButton()); }, 200));
    shot("hunt-02-purchase");
    const std::int32_t money = save().money();
    ASSERT_GE(money, 3000);
    tapOn(p().map->okButton(), "the purchase");
    ASSERT_TRUE(waitFor([&] { return !area2.lockPanel()->visible() && usable(p().map->button(2)); }, 600));
    EXPECT_EQ(onDisk("money"), std::to_string(money - 3000));
    EXPECT_TRUE(sent("UnlockMap-002"));
    expectEverythingWritten("the purchase");
    shot("hunt-03-area-2-open");

    // Its first enemy met for the first time, and lost to.
    ASSERT_NO_FATAL_FAILURE(toTheList(2));
    const double scrollY = p().enemyList->content()->y();
    std::vector<std::int32_t> levels;
    for (std::int32_t i = 1; i <= 10; ++i) levels.push_back(p().enemyList->row(i)->level());
    shot("hunt-04-list");
    ASSERT_NO_FATAL_FAILURE(toTheCutIn(1, "hunt-05-start-card"));
    EXPECT_FALSE(p().cutIn->skipHint()->visible()) << "a first meeting is not skipped";
    ASSERT_TRUE(waitFor([&] { return p().cutIn->startPrompt()->visible(); }, 400));
    shot("hunt-06-cut-in");
    ASSERT_NO_FATAL_FAILURE(throughTheCutIn());
    const std::int32_t enemy = pro().selectBattleEnemy;
    shot("hunt-07-fight");
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_BAD));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_LOSE, 200));
    BattleResultLose& lose = *p().lose;
    ASSERT_TRUE(still(lose));
    shot("hunt-08-defeat");

    // The retry video: declined, failed (its notice closed), then watched.
    ads->rewardedReplies = {{std::string(VideoAdResult::CANCELED), 0}, {std::string(VideoAdResult::FAILED), 0},
                            {std::string(VideoAdResult::FINISHED), 0}};
    tapWhenUsable(lose.rewardButton, "retry, declined");
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(battle()->sceneStat(), BattleScene::STAT_RESULT_LOSE);
    tapWhenUsable(lose.rewardButton, "retry, failed");
    ASSERT_TRUE(waitFor([&] { return p().adFailure && p().adFailure->stat() > 0 && !p().adFailure->isPlaying(); }, 200));
    shot("hunt-09-failed-video");
    tapOn(p().adFailure->child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton"), "the notice's close");
    ASSERT_TRUE(waitFor([&] { return !p().adFailure; }, 200));
    EXPECT_EQ(battle()->sceneStat(), BattleScene::STAT_RESULT_LOSE);
    tapWhenUsable(lose.rewardButton, "retry, watched");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE, 100));
    EXPECT_EQ(ads->rewardedRequestCount(), 3);
    EXPECT_EQ(p().fight->catHp() > 0, true) << "the cat whole again";

    // The retry won: the booking is saved at once.
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_CRITICAL));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_WIN, 200));
    ASSERT_TRUE(waitFor([&] { return onDisk("logCntRetry") == "1"; }, 300)) << "the booking saved";
    EXPECT_EQ(onDisk("BattletutorialFlg"), "0");
    EXPECT_EQ(onDisk("writeSpeedStat"), "2");
    EXPECT_EQ(onDisk("soundBgmStat"), "1");
    expectEverythingWritten("the retry's win");
    const std::string bookedPoints = onDisk("catLevelPoint");
    const std::string bookedStock = onDisk("inventoryDatas");
    const std::string bookedKills = onDisk("enemyKnockDownCountDatas");
    ASSERT_TRUE(still(*p().win));
    for (int i = 0; i < 120; ++i) frame();
    shot("hunt-10-victory");

    // Back to the list: new levels, the same scroll.
    EXPECT_TRUE(sent("RV-BattleRetry"));
    tapWhenUsable(p().win->listButton(), "the list button");
    ASSERT_TRUE(battleState(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(still(*p().enemyList));
    ASSERT_TRUE(waitFor([&] { return !p().win->isDisp(); }, 100));
    EXPECT_EQ(p().enemyList->content()->y(), scrollY);
    std::vector<std::int32_t> newLevels;
    for (std::int32_t i = 1; i <= 10; ++i) newLevels.push_back(p().enemyList->row(i)->level());
    EXPECT_NE(newLevels, levels) << "a win draws the area's levels again";
    shot("hunt-11-list-again");

    // The met enemy's cut-in skipped with two taps; its flush keeps the booked win.
    ASSERT_NO_FATAL_FAILURE(toTheCutIn(1));
    EXPECT_EQ(pro().selectBattleEnemy, enemy);
    ASSERT_TRUE(waitFor([&] { return p().cutIn->skipHint()->visible(); }, 30));
    EXPECT_EQ(onDisk("catLevelPoint"), bookedPoints);
    EXPECT_EQ(onDisk("inventoryDatas"), bookedStock);
    EXPECT_EQ(onDisk("enemyKnockDownCountDatas"), bookedKills);
    for (int i = 0; i < 6; ++i) frame();
    tapOn(p().cutIn, "the skip");
    EXPECT_EQ(p().cutIn->frameLabel(), "CUT_IN_START_END");
    EXPECT_TRUE(p().cutIn->startPrompt()->visible());
    tapOn(p().cutIn, "the prompt");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE, 60));

    // The menu over the fight: the light stops; mute, a speed and the pages, each stored.
    for (int i = 0; i < 20; ++i) frame();
    menuButton();
    MenuPop& menu = *p().menu;
    ASSERT_TRUE(waitFor([&] { return menu.isDisp() && !menu.isPlaying(); }, 100));
    const std::int32_t light = p().fight->lightPos();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(p().fight->lightPos(), light);
    shot("hunt-12-menu-over-fight");
    tapOn(menu.bgmButton(), "mute BGM");
    EXPECT_EQ(onDisk("soundBgmStat"), "0");
    tapOn(menu.speedButton(SaveDataManager::WRITE_SPEED_FASTEST), "the fastest speed");
    EXPECT_EQ(onDisk("writeSpeedStat"), "3");
    tapOn(menu.entryButton(MenuPop::BUTTON_PLAYTUTORIAL), "how to play");
    ASSERT_TRUE(menu.tutorialPop());
    MenuTutorialPop& pages = *menu.tutorialPop();
    ASSERT_TRUE(waitFor([&] { return pages.isDisp() && !pages.isPlaying(); }, 100));
    tapOn(pages.topicButton(MenuTutorialPop::TUTORIAL_BATTLE), "the hunt's pages");
    ASSERT_TRUE(waitFor([&] { return pages.shownTopic() == MenuTutorialPop::TUTORIAL_BATTLE; }, 30));
    shot("hunt-13-page-1");
    for (int page = 2; page <= MenuTutorialPop::TUTORIAL_PAGE_MAX[MenuTutorialPop::TUTORIAL_BATTLE]; ++page) {
        tapOn(pages.nextButton(), "next page");
        EXPECT_EQ(pages.shownPage(), page);
    }
    shot("hunt-14-last-page");
    const auto close = pages.child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton");
    tapOn(close, "back to the index");
    EXPECT_EQ(pages.shownTopic(), 0);
    tapOn(close, "the pages' close");
    ASSERT_TRUE(waitFor([&] { return !menu.popActiveFlg && !pages.isDisp(); }, 100));
    menuButton();
    ASSERT_TRUE(waitFor([&] { return !menu.isDisp(); }, 100));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NE(p().fight->lightPos(), light) << "the light runs again";

    // Won, and home to the homecoming talk.
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_CRITICAL));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_WIN, 200));
    ASSERT_TRUE(still(*p().win));
    for (int i = 0; i < 120; ++i) frame();
    expectEverythingWritten("the second win");
    EXPECT_EQ(pro().selectBattleEnemy, 50);
    states.clear();
    tapWhenUsable(p().win->shopButton(), "the shop button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
    // A dish completed by the bird's drop: the homecoming story, then the new dish.
    ASSERT_TRUE(waitForState(MainScene::STAT_SCENARIO, 200));
    shot("hunt-15-homecoming");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_NEW_FOOD; }, 2000));
    const auto& newFood = mainScene()->parts().newFoodPop;
    EXPECT_EQ(newFood->newFoodNumMax, 1);
    ASSERT_TRUE(waitFor([&] { return newFood->isDisp() && !newFood->isPlaying(); }, 100));
    shot("hunt-16-new-dish");
    tapWhenUsable(newFood->child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton"), "the new dish's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    EXPECT_EQ(states.front(), MainScene::STAT_HOME);

    // From the map's back button, the short homecoming.
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    tapWhenUsable(p().map->backButton(), "the map's back button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
    EXPECT_EQ(mainScene()->sceneStat(), MainScene::STAT_HOME_SHORT);
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    shot("hunt-17-short-homecoming-done");

    // A last defeat, left by the menu's title entry: nothing more is stored.
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    ASSERT_NO_FATAL_FAILURE(toTheList(2));
    ASSERT_NO_FATAL_FAILURE(toTheCutIn(2));
    ASSERT_NO_FATAL_FAILURE(throughTheCutIn());
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_BAD));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_LOSE, 200));
    ASSERT_TRUE(still(*p().lose));
    const auto beforeExit = rows();
    menuButton();
    MenuPop& lastMenu = *p().menu;
    ASSERT_TRUE(waitFor([&] { return lastMenu.isDisp() && !lastMenu.isPlaying(); }, 100));
    shot("hunt-18-menu-over-defeat");
    tapOn(lastMenu.entryButton(MenuPop::BUTTON_TITLE), "the title entry");
    ASSERT_TRUE(sceneIs(SceneClass::of<TitleScene>()));
    EXPECT_EQ(rows(), beforeExit) << "the title entry stores nothing";
    shot("hunt-19-title");
}

} // namespace
} // namespace game::test
