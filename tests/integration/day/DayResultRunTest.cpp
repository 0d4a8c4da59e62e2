// Whole days ending in their result, headless, from prepared saves and by input script from the
// work button to the result's end: a climb held back to one main story, a reward taken after a
// canceled video, and the first business day of a new game. Each panel is shot on the way.
#include "tests/integration/day/DayRunFixture.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/business/ConfirmWorkPop.h"
#include "game/business/MainResultPop.h"
#include "game/ranking/DayRankingList.h"
#include "game/services/MyAnalytics.h"
#include "runtime/display/TextField.h"

namespace game::test {
namespace {

using R = MainResultPop;

// Drives one business day per test up to the panels of its result, then compares the running
// objects with what the save has stored. A test seeds the save after boot and before home;
// business then stops at the closing state, when the takings are booked but the result has not yet
// added them up, so a test can still alter the totals there. From the result on, taps go through
// the fixture, which waits until a panel accepts input.
class DayResultRun : public DayRunFixture {
protected:
    void home() {
        play("title.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // From the work button to the closing, the bonus icons tapped; the preparation shot once it
    // takes presses (on the first day with its lesson, and again at the lesson's second page).
    void business(const std::string& prefix) {
        play("work.txt");
        ConfirmWorkPop& work = *mainScene()->parts().confirmWorkPop;
        ASSERT_TRUE(waitFor([&] { return work.isDisp() && !work.isPlaying(); }, 200));
        for (int i = 0; i < 4; ++i) frame();
        shoot(prefix + "preparation");
        if (work.tutorial_1 && work.tutorial_1->visible()) {
            tapOn(work.tutorial_1->getChildByName("mc_tutorial_nextButton"), "lesson next");
            shoot(prefix + "preparation_lesson_start");
        }
        tapOn(work.child<rt::Container>("mc_dialog")->getChildByName("mc_startButton"), "start");
        ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
        tapIcons = true;
        ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() == MainScene::STAT_CLOSE_SHOP; }, 8000));
        tapIcons = false;
    }
    // Shoots each panel as the result waits for its tap.
    void tapThroughWithShots(const std::string& prefix) {
        // The callback runs before the tap on each panel. Two taps in the same result state share
        // one file name.
        tapThroughResult([this, prefix](std::int32_t stat) { shoot(prefix + "step_" + std::to_string(stat)); });
    }
    bool queued(const std::string& event) {
        const auto w = root->mainShori->analytics->sentAndWaiting();
        return std::count(w.begin(), w.end(), event) > 0;
    }
};

TEST_F(DayResultRun, ADayReachingPlace601FromRank850StartsOnlyTheSecondStory) {
    boot();
    save().TutorialEndDataLoad();
    save().setMainScenario(1);
    save().setMainScenarioEndFlg(1);
    save().setRankingNum(850);
    save().dayDataSave();
    nothingToAnnounce();
    stock(1, 30);
    home();
    ASSERT_EQ(save().isMainScenario(2), 0);
    ASSERT_EQ(save().isMainScenario(3), 0);
    business("a_");
    // The day's total lifts the cumulative revenue to exactly the value of place 601.
    const std::int64_t total = pro().revenue.value() + pro().tapGuestRevenue.value();
    // setRevenueALL is given the missing difference, not the new total. With 1000 for place 601,
    // 300 saved so far and a day of 200, it gets 500; 300 + 500 leaves 800, and the result's own
    // 200 makes 1000. This has to happen before the result opens, as the opening adds and stores
    // the sum.
    save().setRevenueALL(static_cast<std::int64_t>(root->dataTable->getNextRankMoney(601)) - total - save().revenueALL());
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
    EXPECT_EQ(pro().rankingNum, 850);
    // Any place from 601 to 610 will do here; 600 or better would reach story 3's place and spoil
    // the case.
    EXPECT_GE(result().newRanking, 601);
    EXPECT_LE(result().newRanking, 610);
    EXPECT_EQ(so().get("rankingNum").toInt(), result().newRanking) << "stored at the opening";
    EXPECT_EQ(so().get("revenueALL").toInt(), root->dataTable->getNextRankMoney(601));
    tapThroughWithShots("a_");
    ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() == MainScene::STAT_SCENARIO; }, 600))
        << "state " << mainScene()->sceneStat();
    EXPECT_EQ(mainScene()->stageScenarioTag(), "MAIN2");
    EXPECT_EQ(save().isMainScenario(2), 1);
    EXPECT_EQ(save().isMainScenario(3), 0) << "held back: the rank stays above story 3's 600";
    EXPECT_GT(save().getRankingNum(), 600);
}

TEST_F(DayResultRun, ACanceledVideoThenAWatchedOnePaysTheRewardOnceStoredBeforeItsCountUp) {
    boot();
    save().TutorialEndDataLoad();
    // With these stories already ended the climb starts none of them, so the day can end at home
    // in the main state.
    mainStoriesSeen(3);
    save().BonusProbabilityReset();
    save().BonusProbabilityTwoPlus(); // "twoBonus" 50: with the draw's 50 an offer is certain
    save().dayDataSave();
    nothingToAnnounce();
    stock(1, 30);
    home();
    ASSERT_EQ(so().get("twoBonus").toInt(), 50);
    business("b_");
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
    const std::int32_t offer = pro().revenueBonus;
    ASSERT_TRUE(offer == 2 || offer == 5) << offer;
    // By now the day's own takings are already in the stored money, so later differences are the
    // reward alone.
    const std::int32_t booked = so().get("money").toInt();
    const std::int32_t total = so().get("yesterdayRevenue").toInt();
    const char* button = offer == 5 ? "mc_rewardButton5" : "mc_rewardButton2";
    ASSERT_TRUE(waitFor([&] { return usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button})); }, 800));
    shoot("b_offer");
    // The two replies are queued in the order of the two OK taps: the first video is canceled, the
    // second one finishes.
    ads->rewardedReplies.push_back({"canceled", 0});
    ads->rewardedReplies.push_back({"finished", 3});
    tapOn(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button}), "offer");
    ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_OKButton"})));
    shoot("b_confirmation");
    tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok");
    EXPECT_EQ(ads->rewardedRequestCount(), 1);
    EXPECT_EQ(so().get("money").toInt(), booked) << "a canceled video pays nothing";
    ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_OKButton"}))) << "the confirmation stays open and lit";
    tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok again");
    ASSERT_TRUE(waitFor([this] { return result().resultStat() == R::STAT_REWARD_AFTER; }, 60));
    // The day's total is already booked, so the reward is the multiplier less one. For a total of
    // 100, offer 5 adds 400 and offer 2 adds 100, and the panel counts up to 500 or 200.
    const std::int32_t reward = offer == 5 ? 4 * total : total;
    EXPECT_EQ(so().get("money").toInt(), booked + reward) << "stored before the count-up";
    EXPECT_LT(result().salesShown(), static_cast<std::int64_t>(total) + reward) << "the count-up has not ended";
    EXPECT_TRUE(queued(offer == 5 ? "RV-Business-x5" : "RV-Business-x2"));
    ASSERT_TRUE(waitFor([this] { return result().resultStat() == R::STAT_REWARD_END; }, 100));
    EXPECT_EQ(result().salesShown(), static_cast<std::int64_t>(total) * (offer == 5 ? 5 : 2));
    shoot("b_reward_counted");
    tapThroughWithShots("b_");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 800));
    EXPECT_EQ(so().get("money").toInt(), booked + reward) << "paid once";
    EXPECT_EQ(so().get("yesterdayRevenue").toInt(), total) << "the reward counts in money only";
}

TEST_F(DayResultRun, TheFirstDayOfANewGameClimbsFromOutsideTheRankingThroughBothLessons) {
    boot();
    save().MainTutorialData();
    nothingToAnnounce();
    home();
    ASSERT_EQ(save().getRankingNum(), 1030);
    business("c_");
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
    EXPECT_EQ(pro().revenueBonus, 0) << "no offer on the first day";
    // Before any tap the panel still shows the standing from before the day: place 1030 appears as
    // text, not as a number.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(at({"mc_StoreRanking", "mc_StarFrame", "text_Ranking"}))->text(), "ランク外");
    double climbed = 0;
    bool climbShot = false, tutorialShot = false;
    tapThroughResult([&](std::int32_t stat) {
        // The callback sees only states that wait for a tap, so the first one at or past
        // STAT_RANKING is taken.
        if (stat >= R::STAT_RANKING && !climbShot) {
            shoot("c_ranking");
            climbShot = true;
        }
        if (stat == R::STAT_RANKUP_END && !tutorialShot) {
            shoot("c_rank_lesson_page_" + std::to_string(result().tutorialPage()));
            // Each earlier page gets its own shot and leaves the flag unset; only page 4 sets it,
            // so the check below fails if the lesson stops short.
            if (result().tutorialPage() == 4) tutorialShot = true;
        }
        // Sampled once per tap; the maximum keeps the climb even if a later panel reads a smaller
        // distance.
        climbed = std::max(climbed, result().rankingList()->travelled());
    });
    EXPECT_GT(climbed, 0) << "the player's row climbed";
    EXPECT_TRUE(tutorialShot) << "the lesson reached its fourth page";
    EXPECT_LE(save().getRankingNum(), 1000);
    ASSERT_TRUE(waitForState(MainScene::STAT_EPISODE_3, 200));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_03");
}

} // namespace
} // namespace game::test
