// A rewarded video through the ad facade: one answer per request, whatever the player sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services/MyAnalytics.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {
namespace {

class RewardedAdTest : public ShellFixture {
protected:
    // The root has to be up before any test body runs: it is given ads as its facade, and events()
    // reads the analytics through shori, which startRoot() sets.
    RewardedAdTest() { startRoot(); }

    void request(std::string_view name = "Business_x2") {
        ads->playRewardedAd(name, [this](std::string_view r) { answers.emplace_back(r); });
    }
    std::vector<std::string> events() const { return shori->analytics->sentAndWaiting(); }
    bool queued(const std::string& event) const {
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    std::vector<std::string> answers;
};

// sent is what the player replies, answered is what the caller must hear, and rewardEvent tells
// whether an analytics event is queued as well.
struct ReplyCase {
    const char* sent;
    const char* answered;
    bool rewardEvent;
};

TEST_F(RewardedAdTest, EveryReplyBecomesOneOfTheFourResults) {
    const ReplyCase cases[] = {
        {"finished", "finished", true}, {"canceled", "canceled", false}, {"failed", "failed", false},
        {"timeout", "timeout", false},  {"FINISHED", "failed", false},   {"", "failed", false},
        {"reward", "failed", false},
    };
    // The expected age of the last watched video. The clock moves on 30 seconds per case and only
    // "finished", the first case, resets the count, so the later ones expect 30, 60 and so on up
    // to 180.
    int sinceWatchedSec = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        sinceWatchedSec += 30;
        answers.clear();
        const auto before = events().size();
        rt().virtualClock().advance(30'000);
        // A delay of 0 ticks: the reply comes inside the request, so the answer is read below
        // without a tick.
        ads->rewardedReplies.push_back({c.sent, 0});
        request("AdditionalOrder_x2");
        EXPECT_EQ(answers, (std::vector<std::string>{c.answered}));
        EXPECT_EQ(events().size(), before + (c.rewardEvent ? 1 : 0));
        if (c.rewardEvent) sinceWatchedSec = 0;
        EXPECT_EQ(ads->getLastRewardVideoSec(), sinceWatchedSec) << "only a watched video stamps the time";
        EXPECT_FALSE(ads->isRewardedAdWaiting());
        // Words are matched exactly, so "FINISHED", "reward" and the empty reply are replaced, and
        // the log must name what came.
        if (c.answered != std::string(c.sent)) {
            EXPECT_TRUE(logged("unknown result \"" + std::string(c.sent) + "\": answered as \"failed\""));
        }
        if (c.rewardEvent) {
            EXPECT_EQ(events().back(), "RV-AdditionalOrder-x2") << "sent with the underscore as a hyphen";
        }
    }
}

TEST_F(RewardedAdTest, ALateReplyArrivesOnItsTickAndAnySecondReplyIsDropped) {
    ads->rewardedReplies.push_back({"finished", 3});
    request("Business_x5");
    tick();
    tick();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ads->isRewardedAdWaiting());
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"finished"}));
    // The first reply closed the request, so these two find none waiting: no second answer and no
    // second event.
    ads->replyRewarded("finished");
    ads->replyRewarded("canceled");
    tick();
    EXPECT_EQ(answers.size(), 1u);
    const auto all = events();
    EXPECT_EQ(std::count(all.begin(), all.end(), "RV-Business-x5"), 1);
}

TEST_F(RewardedAdTest, ANewRequestAnswersTheWaitingOneCanceled) {
    // No reply is prepared, so this request stays open until the next one pushes it out.
    request("Business_x2");
    EXPECT_TRUE(ads->isRewardedAdWaiting());
    std::vector<std::string> second;
    ads->playRewardedAd("Business_x5", [&](std::string_view r) { second.emplace_back(r); });
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled"}));
    EXPECT_TRUE(second.empty());
    ads->replyRewarded("finished");
    EXPECT_EQ(second, (std::vector<std::string>{"finished"}));
    EXPECT_TRUE(queued("RV-Business-x5"));
    EXPECT_FALSE(queued("RV-Business-x2"));
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RewardedAdTest, ACallerMayAskAgainFromItsCallback) {
    ads->rewardedReplies.push_back({"canceled", 0});
    ads->rewardedReplies.push_back({"finished", 1});
    ads->playRewardedAd("HouchiBonus", [this](std::string_view r) {
        answers.emplace_back(r);
        // The first reply comes inside playRewardedAd, so this request starts while the first is
        // still being answered, and must count as a new one. Its callback is the plain one from
        // request(), which ends the chain.
        request("HouchiBonus");
    });
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled"}));
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled", "finished"}));
    EXPECT_EQ(ads->rewardedRequestCount(), 2);
}

TEST_F(RewardedAdTest, AReplyAfterTheFacadeIsGoneRunsNothing) {
    // A facade apart from the fixture's ads, so that the reset destroys it with its reply still 2
    // ticks away. The three ticks then pass the moment the reply was due.
    auto own = std::make_shared<FakeAdManager>();
    own->rewardedReplies.push_back({"finished", 2});
    bool called = false;
    own->playRewardedAd("BattleRetry", [&](std::string_view) { called = true; });
    own.reset();
    tick();
    tick();
    tick();
    EXPECT_FALSE(called);
    EXPECT_FALSE(queued("RV-BattleRetry"));
}

TEST_F(RewardedAdTest, TheDesktopFacadeAnswersFailedInsideTheCall) {
    DesktopAdManager desktop;
    std::vector<std::string> got;
    // No tick follows: the answer must already be there when the call returns.
    desktop.playRewardedAd("Business_x2", [&](std::string_view r) { got.emplace_back(r); });
    EXPECT_EQ(got, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(desktop.calls().back(), "playRewardedAd(Business_x2)");
    EXPECT_FALSE(desktop.isRewardedAdWaiting());
}

} // namespace
} // namespace game::test
