// The day's result over the shipped data: what opening books and stores, the offer it draws,
// and the rewarded video's payment whatever the player answers and whenever.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/services/MyAnalytics.h"
#include "game/business/MainResultPop.h"
#include "tests/game/business/ResultPopFixture.h"

namespace game::test {
namespace {

// Opens the result pop-up on a scripted day and checks what lands in the store, apart from what is
// animated. A test sets the day's sales and the two draws, calls popOpen, which books the day at
// once, and then plays frames up to the offer. From there it taps through the confirmation, or
// calls the ad callback directly, and compares the stored money. Draws have to be set before
// popOpen, since the opening consumes them, and money is read after it when only the reward is to
// be measured.
class DayResult : public ResultPopFixture {
protected:
    // The margin's draw gives margin m; the offer's draw gives r.
    void drawMarginAndOffer(std::int32_t m, std::int32_t r) {
        // Each value is the middle of its slot, away from the edges where rounding could give a
        // neighbour: m = 3 gives 0.25 and r = 100 gives 0.995. The margin comes first because it
        // is drawn first.
        draws->values = {(m - 1 + 0.5) / 10.0, (r - 1 + 0.5) / 100.0};
    }
    void day(std::int32_t sales, std::int32_t tapBonus = 0) {
        pro().revenue = sales;
        pro().tapGuestRevenue = tapBonus;
    }
    // Reads the shared object itself, so a value held only in memory does not pass as stored.
    std::int32_t stored(const char* key) { return root->so->get(key).toInt(); }
    std::shared_ptr<rt::Node> rewardPanel() { return at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI"}); }
    // Any bonus other than 5, 0 included, leads to the button for 2.
    std::shared_ptr<rt::Node> rewardButton() {
        return at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI",
                   pro().revenueBonus == 5 ? "mc_rewardButton5" : "mc_rewardButton2"});
    }
    // One frame as the owner runs it: the clips advance, then the pop-up steps.
    void frame() {
        tick();
        pop->play_loop();
    }
    bool framesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // Tested before the first frame, so a condition that already holds costs no frame; the
            // return tests once more after the last one.
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Played up to the lit offer, or past the reward step when there is none.
    void toOffer() {
        ASSERT_TRUE(framesUntil([this] {
            return pop->resultStat() == MainResultPop::STAT_REWARD_AFTER ||
                   (pop->resultStat() == MainResultPop::STAT_REWARD && rewardButton()->inputEnabled());
        }));
    }
    // The offer's button, then the confirmation's OK.
    void pressReward() {
        // The pop-up steps after each tap, so the confirmation can open before its OK is tapped.
        tap(rewardButton());
        pop->play_loop();
        tap(at({"mc_koukoku_dialog", "mc_OKButton"}));
        pop->play_loop();
    }
    void chanceOfTwo(std::int32_t stored) {
        save().BonusProbabilityReset();
        // Adds 50 a round: 0 stays at the reset value, 50 takes one round.
        for (std::int32_t c = 0; c < stored; c += 50) save().BonusProbabilityTwoPlus();
    }
    bool queued(const std::string& event) {
        const auto w = root->mainShori->analytics->sentAndWaiting();
        return std::count(w.begin(), w.end(), event) > 0;
    }
    // An offer of 2 on a plain day: the double chance reaches 100 with the stored 50.
    void doubleOffered(std::int32_t total) {
        chanceOfTwo(50);
        day(total);
        drawMarginAndOffer(1, 100);
        pop->popOpen();
        ASSERT_EQ(pro().revenueBonus, 2);
    }
};

TEST_F(DayResult, OpeningBooksAndStoresTheDayBeforeAnyAnimation) {
    save().setRankingNum(850);
    // Writes the rank of 850 through, so the opening finds it as the rank before the day.
    save().dayDataSave();
    const std::int32_t money = save().money(), day = save().dayCount(), cumulative = save().revenueALL();
    // Set behind the game's back in the store, so that 321 in pro() can only have been read from
    // there.
    root->so->set("yesterdayRevenue", 321);
    save().addToPlayData();
    // The local day hides the helper of the same name, hence this->.
    this->day(1000, 234);
    drawMarginAndOffer(3, 100);
    pop->popOpen();
    EXPECT_EQ(pop->bonusNum, 234);
    EXPECT_EQ(pro().dayCount, day);
    EXPECT_EQ(pro().yesterdayRevenue, 321) << "read from the store before it is replaced";
    EXPECT_EQ(pro().rankingNum, 850);
    EXPECT_EQ(stored("dayCount"), day + 1);
    // Sales of 1000 and the tap bonus of 234 are booked together.
    EXPECT_EQ(stored("money"), money + 1234);
    EXPECT_EQ(stored("yesterdayRevenue"), 1234);
    EXPECT_EQ(stored("revenueALL"), cumulative + 1234);
    EXPECT_EQ(stored("rankingNum"), pop->newRanking);
    EXPECT_EQ(pop->oldRank, tables().getShopClass(850)) << "the class of the rank before the day";
    pop->popOpen();
    EXPECT_EQ(stored("dayCount"), day + 1) << "a second opening while shown books nothing";
}

TEST_F(DayResult, TwoStoriesPassedInOneDayStopAtTheSecondsUnlockRankPlusTheMargin) {
    save().setMainScenario(1);
    for (std::int32_t story = 2; story <= 10; ++story) ASSERT_EQ(save().isMainScenario(story), 0) << story;
    save().setRankingNum(850);
    const std::int32_t unlock3 = tables().getStageUnlook_1(8);
    const std::int32_t target = tables().getNextRankMoney(451);
    // Sales are chosen so that the cumulative revenue lands exactly on the money for place 451,
    // far enough to pass two stories in one day.
    day(target - save().revenueALL());
    drawMarginAndOffer(7, 100);
    pop->popOpen();
    // The margin's draw is 0.65, which gives 7, and the climb is held there instead of going on to
    // where the money would reach.
    EXPECT_EQ(pop->newRanking, unlock3 + 7);
    EXPECT_EQ(stored("rankingNum"), unlock3 + 7);
}

TEST_F(DayResult, TheOfferDraw) {
    struct Case {
        const char* name;
        bool tutorial;
        std::int32_t twoStored;
        std::int32_t total;
        std::int32_t r;
        std::int32_t offer;
        std::int32_t twoAfter;
    };
    // The opening adds 50 to the stored double chance before it compares r. With 0 stored, r = 51
    // misses and 50 stays for the next day; r = 50 hits and the chance falls back to 0. The
    // tutorial day skips all of this.
    const Case cases[] = {
        {"first day: no draw, chances untouched", true, 50, 0, 1, 0, 50},
        {"chance 50, r 51: none", false, 0, 0, 51, 0, 50},
        {"chance 50, r 50, weak day: five", false, 0, 0, 50, 5, 0},
        {"chance 100, r 51: two", false, 50, 0, 100, 2, 0},
        {"a day past half the reference: no five", false, 0, 2000000000, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pop-up has to be fully gone before the next case, because an opening while it is
        // shown books nothing.
        pop->popClose();
        tick(40);
        save().setMainTutorialFlg(c.tutorial ? 1 : 0);
        chanceOfTwo(c.twoStored);
        day(c.total);
        drawMarginAndOffer(1, c.r);
        ASSERT_FALSE(pop->isDisp());
        const std::int32_t dayBefore = save().dayCount();
        pop->popOpen();
        // Proves that this opening really booked, so the offer checked below is not left over from
        // the case before.
        ASSERT_EQ(save().dayCount(), dayBefore + 1);
        EXPECT_EQ(pro().revenueBonus, c.offer);
        EXPECT_EQ(save().BonusProbabilityTwo(), c.twoAfter);
        toOffer();
        EXPECT_EQ(rewardPanel()->visible(), c.offer > 0);
    }
}

TEST_F(DayResult, ACanceledVideoThenAWatchedOnePaysTheDayOnceAndStoresItAtOnce) {
    doubleOffered(1500);
    // Read after the opening has booked its 1500, so any later difference is the reward alone.
    const std::int32_t money = stored("money");
    ads->rewardedReplies.push_back({"canceled", 0});
    toOffer();
    pressReward();
    EXPECT_EQ(ads->rewardedRequestCount(), 1);
    EXPECT_TRUE(rewardButton()->inputEnabled()) << "a canceled video gives the offer back";
    EXPECT_EQ(stored("money"), money);
    // No reply is scripted for this second request, so it stays out until replyRewarded is called.
    pressReward();
    EXPECT_EQ(ads->rewardedRequestCount(), 2);
    EXPECT_FALSE(rewardButton()->inputEnabled()) << "off while the request is out";
    ads->replyRewarded("finished");
    EXPECT_EQ(stored("money"), money + 1500) << "stored before any count-up";
    EXPECT_EQ(pop->diffRevenue, 1500);
    EXPECT_EQ(pop->bonusRevenue, 1500);
    EXPECT_TRUE(queued("RV-Business-x2"));
    EXPECT_FALSE(rewardButton()->inputEnabled());
    // A repeated answer must find the reward already paid.
    pop->rewardedAdFinishedCallback("finished");
    EXPECT_EQ(stored("money"), money + 1500) << "one payment per opening";
    EXPECT_EQ(stored("yesterdayRevenue"), 1500) << "the reward counts in money only";
}

TEST_F(DayResult, AFiveOfferPaysFourMoreDays) {
    day(800);
    drawMarginAndOffer(1, 1);
    pop->popOpen();
    ASSERT_EQ(pro().revenueBonus, 5);
    const std::int32_t money = stored("money");
    // The answer comes two ticks after the request, within the three ticks below.
    ads->rewardedReplies.push_back({"finished", 2});
    toOffer();
    pressReward();
    tick(3);
    // The opening already booked the day once, so an offer of 5 adds the other four: 4 × 800 =
    // 3200.
    EXPECT_EQ(stored("money"), money + 3200);
    EXPECT_TRUE(queued("RV-Business-x5"));
}

TEST_F(DayResult, FailedAnswersRaiseTheFlagAndLeaveTheOfferStanding) {
    for (const char* reply : {"failed", "timeout", "nonsense", ""}) {
        SCOPED_TRACE(reply);
        // Reset each round, since the check below wants exactly one raise for this reply.
        pop->notifyParentAdFailure = 0;
        pop->popClose();
        tick(40);
        doubleOffered(700);
        const std::int32_t money = stored("money");
        ads->rewardedReplies.push_back({reply, 0});
        toOffer();
        pressReward();
        EXPECT_EQ(pop->notifyParentAdFailure, 1);
        EXPECT_TRUE(rewardButton()->inputEnabled());
        EXPECT_EQ(stored("money"), money);
    }
}

TEST_F(DayResult, AWatchedVideoWithNothingOnOfferPaysNothing) {
    chanceOfTwo(0);
    // With nothing stored the chance is 50, so r = 100 draws no offer.
    day(600);
    drawMarginAndOffer(1, 100);
    pop->popOpen();
    ASSERT_EQ(pro().revenueBonus, 0);
    const std::int32_t money = stored("money");
    // Calls the callback without a request, which the buttons would not allow here.
    pop->rewardedAdFinishedCallback("finished");
    EXPECT_EQ(stored("money"), money);
    EXPECT_EQ(pop->bonusRevenue, 0);
}

TEST_F(DayResult, AnAnswerAfterThePopUpIsGoneRunsNothing) {
    doubleOffered(900);
    const std::int32_t money = stored("money");
    toOffer();
    pressReward();
    ASSERT_TRUE(ads->isRewardedAdWaiting());
    // Leaving the scene and dropping the fixture's pointer lets the pop-up go while the request is
    // still out, so the answer arrives with nobody to pay.
    pop->removeFromParent();
    pop.reset();
    ads->replyRewarded("finished");
    EXPECT_EQ(stored("money"), money);
}

} // namespace
} // namespace game::test
