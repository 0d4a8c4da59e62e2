// Whole days of the game, headless: from the title into the main scene, the preparation, a
// business day at three times the speed with its bonus icons tapped, the closing, the result and
// the next day; the first business day of a new game with its lesson; the hunt and its ways
// back; a restart; the replay scene pushed over the main scene and left again.
#include "tests/integration/day/DayRunFixture.h"

#include <cmath>

#include "game/ads/VideoAdResult.h"
#include "game/util/Str.h"
#include "runtime/system/Numbers.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/business/MainResultPop.h"
#include "game/hud/MainUIPop.h"
#include "game/menu/MenuPop.h"
#include "game/story/ConversationWindow.h"

namespace game::test {
namespace {

// Runs whole days and trips by input script and checks them in three places: the floor's own
// counts, the running save model and the stored save. planOf turns the dishes on offer into the
// guests, revenue and ingredients a day should produce; runDay takes that plan as business opens,
// plays the day and compares the results with it. The tests seed the save between boot and the
// title script, and use the fixture's record of scene states to check the order of the phases.
struct DayPlan {
    std::int32_t guests = 0;
    std::int64_t revenue = 0; // every guest paying the price of their slot, in payment order
    std::map<std::int32_t, std::int32_t> dishes;
    std::map<std::int32_t, std::int32_t> items;
};

DayPlan planOf(const Pro& pro, Tables& tables) {
    DayPlan plan;
    for (const auto& [slot, entry] : pro.cookingNum) {
        plan.guests += entry.Num;
        // The price is cut to a whole number per guest, before the multiplication. At a price of
        // 125 and a bonus of 1.5 a guest pays 187, so three pay 561, not the 562 that a cut at the
        // end would give.
        plan.revenue += static_cast<std::int64_t>(std::trunc(Value(entry.Value).toNumber() * pro.kansyaBonus)) * entry.Num;
        plan.dishes[entry.ListNum] += entry.Num;
        // Each cell stands for one unit, so an item listed twice is used twice. Cells 7, 7 and 9
        // with four guests give eight of item 7 and four of item 9.
        for (const auto& cell : Str::splitAndTrim(tables.getcookingItems(entry.ListNum)))
            plan.items[rt::toInt32(Value(cell).toNumber())] += entry.Num;
    }
    return plan;
}

class DayRun : public DayRunFixture {
protected:
    // One business day from home to home, its bonus icons tapped: what it booked, checked against
    // its plan. The interstitial after the result is shown or declined as the fake facade says.
    void runDay(bool interstitialShown, const std::string& shotPrefix) {
        SaveDataManager& model = save();
        const std::int32_t day = model.dayCount();
        const std::int32_t money = model.money();
        // The recorder adds a state only when it changes, so clearing it at home makes STAT_MAIN
        // the first entry of this day's list.
        states.clear();
        iconTaps = 0;
        ads->clearCalls();

        play("preparation.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
        const DayPlan plan = planOf(pro(), *root->dataTable);
        ASSERT_GT(plan.guests, 0) << "a plan from the stock";
        std::map<std::int32_t, std::int32_t> cookedBefore, stockBefore;
        // Baselines taken as business opens let the later checks work with any counts and stock
        // carried in from an earlier day.
        for (const auto& [dish, n] : plan.dishes) cookedBefore[dish] = model.GetcookingCnt(dish);
        for (const auto& [item, n] : plan.items) stockBefore[item] = model.InventoryItemNum(item);

        play("speed.txt");
        EXPECT_EQ(floor().magnification, 3);
        tapIcons = true;
        bool busyShot = false, coinShot = false;
        ASSERT_TRUE(waitFor([&] {
            // A plan of four guests is shot at four visitors; waiting for six would never take the
            // picture.
            if (!busyShot && floor().numbeVisitors() >= std::min(plan.guests, 6)) {
                shoot(shotPrefix + "busy_floor");
                busyShot = true;
            }
            for (std::int32_t s = 1; s <= Pro::seatsMax && !coinShot; ++s) {
                if (!floor().bonusCoin(s)->visible()) continue;
                shoot(shotPrefix + "bonus_coin");
                coinShot = true;
            }
            return mainScene()->sceneStat() == MainScene::STAT_CLOSE_SHOP;
        }, 6000)) << "state " << mainScene()->sceneStat() << " timer " << floor().timer << " visitors " << floor().numbeVisitors()
                   << "/" << floor().VISITORS_MAX() << " out " << floor().outChara() << " paid " << floor().payingPeople()
                   << " door " << floor().door()->frameLabel() << " timeUp " << floor().notifyParentTimeUp() << " taps " << iconTaps;
        tapIcons = false;

        // The day as the floor booked it, before the result adds it up.
        EXPECT_EQ(floor().payingPeople(), plan.guests) << "every planned guest paid";
        EXPECT_EQ(pro().revenue.value(), plan.revenue);
        // Without a tap the two checks below would hold as 0 equal to 0.
        EXPECT_GT(iconTaps, 0);
        // The fixture leaves six frames between taps on the same seat, so a click that arrives
        // late does not get a second press and the two counts can match.
        EXPECT_EQ(pro().tapGuestCnt, iconTaps) << "each tapped guest counts once";
        const double bonus = model.upgradeBonus() * (pro().bonusRewardFlg + 1) * pro().kansyaBonus;
        // The bonus is cut per tap, not on the sum. An upgrade bonus of 15 with flag 0 and a
        // factor of 1.5 gives 22.5, paid as 22; four taps bring 88, not 90.
        EXPECT_EQ(pro().tapGuestRevenue.value(), static_cast<std::int32_t>(std::trunc(bonus)) * iconTaps);
        for (const auto& [dish, n] : plan.dishes) EXPECT_EQ(model.GetcookingCnt(dish), cookedBefore[dish] + n) << dish;
        for (const auto& [item, n] : plan.items) EXPECT_EQ(model.InventoryItemNum(item), stockBefore[item] - n) << item;
        // Copied now because closing the result sets both sums back to zero.
        const std::int32_t revenue = pro().revenue.value();
        const std::int32_t tapRevenue = pro().tapGuestRevenue.value();

        ASSERT_TRUE(waitForState(MainScene::STAT_RESULT));
        expectFloorCleared();
        EXPECT_EQ(model.dayCount(), day + 1);
        EXPECT_EQ(model.money(), money + revenue + tapRevenue);
        EXPECT_EQ(so().get("dayCount").toInt(), day + 1) << "saved by the result";
        EXPECT_EQ(so().get("money").toInt(), money + revenue + tapRevenue);
        for (const auto& [dish, n] : plan.dishes)
            EXPECT_EQ(storedAt("cookingCountDatas", static_cast<std::size_t>(dish)), cookedBefore[dish] + n);
        for (const auto& [item, n] : plan.items)
            EXPECT_EQ(storedAt("inventoryDatas", static_cast<std::size_t>(item)), stockBefore[item] - n);

        ads->readyInterstitial = true;
        // An ad is ready on both kinds of day; this flag makes the difference between one that is
        // played and one that is declined.
        ads->sinsaMode = !interstitialShown;
        for (int i = 0; i < 20; ++i) frame();
        tapThroughResult();
        if (interstitialShown) {
            ASSERT_TRUE(waitFor([&] { return ads->isPlayingInterstitial(); }, 200));
            ads->finishVideo(VideoAdResult::FINISHED);
        }
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
        ads->sinsaMode = false;
        // Both interstitial states are passed even when no ad is shown, so one list serves both
        // days. The record is sampled after each tick and folds repeats, so a state held for many
        // frames appears once.
        const std::vector<std::int32_t> expected = {MainScene::STAT_MAIN,           MainScene::STAT_OPEN_SHOP,
                                                    MainScene::STAT_BUSINESS,       MainScene::STAT_CLOSE_SHOP,
                                                    MainScene::STAT_RESULT,         MainScene::STAT_INTERSTITIAL_START,
                                                    MainScene::STAT_INTERSTITIAL_END, MainScene::STAT_DAY_CUT_IN,
                                                    MainScene::STAT_DAY_SATRT,      MainScene::STAT_MAIN};
        EXPECT_EQ(states, expected);
        EXPECT_EQ(ads->countOf("playInterstitial"), interstitialShown ? 1 : 0);
        EXPECT_EQ(pro().revenue.value(), 0) << "the result's close clears the day's takings";
        EXPECT_EQ(pro().tapGuestRevenue.value(), 0);
    }
};

// The first day ends with the ad shown and the second with it declined, so both branches of runDay
// run on one save, the second day starting from what the first left.
TEST_F(DayRun, TwoBusinessDaysAfterTheTutorialsFromTheTitleToTheThirdMorning) {
    boot();
    save().TutorialEndDataLoad();
    mainStoriesSeen(2); // the two days' climb is within their reach
    nothingToAnnounce();
    stock(1, 30);  // ten skewers (dish 38)
    stock(40, 15); // five fried eggs (dish 1)
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    EXPECT_EQ(save().dayCount(), 2);

    runDay(true, "day2_");
    EXPECT_EQ(save().dayCount(), 3);
    // Only item 1 is stocked again; runDay measures against the stock at opening, so leftovers do
    // not disturb its checks.
    stock(1, 21);
    runDay(false, "day3_");
    EXPECT_EQ(save().dayCount(), 4);
}

TEST_F(DayRun, TheFirstBusinessDayTeachesTheBonusTapAndEndsInTheThirdTutorialStory) {
    boot();
    save().MainTutorialData();
    nothingToAnnounce();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    // Taken after the tutorial data is loaded and before the day, so that the last check sees
    // exactly one more.
    const std::int32_t dish110 = save().GetcookingCnt(110);
    play("preparation_tutorial.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));

    // Two guests, to counter seats 2 then 1.
    std::vector<std::int32_t> seats;
    // holdFrames counts the frames on which the lesson holds the floor; overlayFrom keeps the
    // floor's own count when the overlay is first asked for, with 0 meaning not yet.
    int holdFrames = 0, overlayFrom = 0;
    bool holdShot = false;
    ASSERT_TRUE(waitFor([&] {
        MainPop& f = floor();
        for (std::int32_t i = 1; i <= MainPop::WALKER_MAX; ++i) {
            const auto w = f.moveChara(i);
            // A walker keeps its seat over many frames, so a seat is noted only at first sight,
            // which leaves the list in the order the seats were taken up.
            if (w->active() && w->isChair() > 0 && std::find(seats.begin(), seats.end(), w->isChair()) == seats.end())
                seats.push_back(w->isChair());
        }
        if (f.tutorialCount() > 0) ++holdFrames;
        if (f.notifyParentTutorial() == 1 && overlayFrom == 0) {
            overlayFrom = f.tutorialCount();
            shoot("tutorial_hold");
            holdShot = true;
            // The condition runs between ticks, at the moment the floor has raised its flag and
            // the overlay has not yet taken it.
            EXPECT_EQ(mainScene()->parts().mainUIPop->bonusTutorialFlg, 0) << "the overlay learns it next frame";
        }
        // No icon is tapped yet. With the overlay from count 9 the wait ends on the 20th held
        // frame, which shows that the hold does not end by itself in that time.
        return overlayFrom > 0 && holdFrames > overlayFrom + 10;
    }, 3000));
    EXPECT_EQ(seats, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(overlayFrom, 9) << "the lesson's overlay from the ninth frame of the hold";
    EXPECT_TRUE(holdShot);
    frame();
    EXPECT_EQ(mainScene()->parts().mainUIPop->bonusTutorialFlg, 1);

    // The tap ends the hold; the two guests leave and the day closes early.
    tapIcons = true;
    ASSERT_TRUE(waitForState(MainScene::STAT_CLOSE_SHOP));
    tapIcons = false;
    EXPECT_FALSE(floor().timeUpflg) << "closed early, not timed out";
    EXPECT_EQ(pro().tapGuestCnt, 1);
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT));
    for (int i = 0; i < 20; ++i) frame();
    tapThroughResult();
    EXPECT_TRUE(std::find(states.begin(), states.end(), MainScene::STAT_OP_FADE_IN) != states.end());
    ASSERT_TRUE(waitForState(MainScene::STAT_EPISODE_3, 100));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_03");
    EXPECT_EQ(save().MainTutorialFlg(), 0);
    EXPECT_EQ(storedAt("cookingCountDatas", 110), dish110 + 1) << "the granted dish is saved";
}

TEST_F(DayRun, TheHuntAndBackARestartAndTheReplaySceneOverTheMainScene) {
    boot();
    save().TutorialEndDataLoad();
    catStrongEnoughForArea1();
    nothingToAnnounce();
    stock(1, 12);
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));

    // A fight with new dishes waiting: the homecoming fades into its story.
    dishWaitsToBeAnnounced(2);
    // A fatal assertion inside the helper leaves only the helper; the wrapper carries the stop to
    // this test.
    ASSERT_NO_FATAL_FAILURE(toTheHunt());
    play("fight.txt");
    // While the hunt is the current scene there is no main scene to sample, so the list cleared
    // here starts with the first state of the homecoming.
    states.clear();
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 300));
    ASSERT_TRUE(waitForState(MainScene::STAT_SCENARIO, 300));
    EXPECT_EQ(states, (std::vector<std::int32_t>{MainScene::STAT_HOME, MainScene::STAT_FADE_IN, MainScene::STAT_FADE_DELAY,
                                          MainScene::STAT_FADE_OUT, MainScene::STAT_FADE_AFTER_DELAY, MainScene::STAT_SCENARIO}));
    // rfind from position 0 can match only at the start, so this is a prefix test and the rest of
    // the tag is free.
    EXPECT_EQ(mainScene()->stageScenarioTag().rfind("HOMECOME_NEW", 0), 0u);
    EXPECT_EQ(pro().battleFlg, 0);

    // No fight: the short homecoming, then home. A restart keeps the saved counts and stock.
    const std::int32_t cooked = save().GetcookingCnt(38), skewers = save().InventoryItemNum(1);
    // The root object is dropped and built again, so the counts compared below have to come from
    // the files.
    restart();
    nothingToAnnounce();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    EXPECT_EQ(save().GetcookingCnt(38), cooked);
    EXPECT_EQ(save().InventoryItemNum(1), skewers);
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    ASSERT_NO_FATAL_FAILURE(toTheHunt());
    play("leave.txt");
    states.clear();
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 300));
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 300));
    EXPECT_EQ(states, (std::vector<std::int32_t>{MainScene::STAT_HOME_SHORT, MainScene::STAT_MAIN}));

    // The picture book's story row pushes the replay scene; its quit dialog returns.
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    // Held to compare identity later: quitting the replay must bring back this same scene object,
    // not a new one.
    auto waiting = mainScene();
    play("zukan.txt");
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 300));
    auto replay = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->testScenarioType, 1);
    EXPECT_EQ(replay->testScenarioNo, 4);
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    play("back.txt");
    ASSERT_TRUE(waitFor([&] { return controller().getStartScene() == waiting; }, 300));
    EXPECT_EQ(waiting->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(pro().testScenarioNo, 0);
}

TEST_F(DayRun, TwentyTripsToTheHuntAndBack) {
    boot();
    save().TutorialEndDataLoad();
    catStrongEnoughForArea1();
    nothingToAnnounce();
    play("title.txt");
    for (int trip = 0; trip < 20; ++trip) {
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400)) << trip;
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
        ASSERT_NO_FATAL_FAILURE(toTheHunt());
        // Even trips return after a fight and odd ones by leaving, ten of each.
        play(trip % 2 == 0 ? "fight.txt" : "leave.txt");
        // Held past the scene change so that the failure message can still read the hunt's last
        // state; -1 means the script ended with another scene current.
        const auto hunt = std::dynamic_pointer_cast<BattleScene>(controller().getStartScene());
        ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 300))
            << "trip " << trip << ", hunt state " << (hunt ? hunt->sceneStat() : -1);
    }
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    int scenes = 0;
    for (const auto& child : root->children()) scenes += std::dynamic_pointer_cast<IFScene>(child) ? 1 : 0;
    EXPECT_EQ(scenes, 1) << "every scene left has gone";
}

// The shop's menu by the header's button: the fastest text speed reaches the story window at
// once, the music mute is stored, and both outlast a restart.
TEST_F(DayRun, ASpeedAndAMuteSetInTheShopsMenuReachTheStoryWindowAndOutlastARestart) {
    boot();
    save().TutorialEndDataLoad();
    nothingToAnnounce();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    const std::int32_t normal = mainScene()->parts().conversationWindowMC->writeSpeed();
    play("menu.txt");
    const auto& menu = mainScene()->parts().menuPop;
    EXPECT_TRUE(waitFor([&] { return !menu->isDisp(); }, 100)) << "closed by the header's button";
    EXPECT_EQ(mainScene()->parts().conversationWindowMC->writeSpeed(), root->dataTable->getWriteSpeed());
    EXPECT_NE(mainScene()->parts().conversationWindowMC->writeSpeed(), normal);
    EXPECT_EQ(menu->notifyParentChangeWriteSpeed, 0) << "taken and cleared by the scene";
    EXPECT_EQ(so().get("writeSpeedStat").toInt(), SaveDataManager::WRITE_SPEED_FASTEST);
    EXPECT_EQ(so().get("soundBgmStat").toInt(), 0);
    EXPECT_EQ(mainScene()->sceneStat(), MainScene::STAT_MAIN);
    restart();
    // After the restart the model is a new object, so these values were read back from the save.
    EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_FASTEST);
    EXPECT_EQ(save().soundBgmStat(), 0);
}

} // namespace
} // namespace game::test
