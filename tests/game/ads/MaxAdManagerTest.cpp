/*
 * Checks how MaxAdManager shares one medium rectangle between two users, refuses ads in its
 * special modes, and carries video requests from the first call to a single result.
 * MaxAdManagerTest starts from a manager whose SDK is ready, feeds it native reports, and compares
 * the recorded native calls, result strings and suspend or resume events. SinsaCheckTest builds a
 * bare manager instead and follows only the request sent at start-up and the mode decided from its
 * answer. Time moves only through tick() and runMs(), so polls and time limits are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/DefaultVideoLoading.h"
#include "game/ads/MaxAdManager.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using rt::FakeCue;

class MaxAdManagerTest : public test::AdsFixture {
protected:
    MaxAdManagerTest() {
        phone();
        installClips();
    }
    // A facade whose SDK is ready with all four kinds; the banner and rectangle loaded.
    std::unique_ptr<MaxAdManager> make(const std::string& reply = FULL_REPLY) {
        // The reply is queued for one use, so a test that calls make() in a loop gets a fresh one
        // for each manager.
        fake->on("get_max.php", FakeCue::reply(200, reply), 1);
        MaxAdManager::Host h;
        h.driver = driverHost();
        // Suspends and resumes are logged in order, which lets a test see that a video paused the
        // game and gave it back, or that a refused one never touched it.
        h.suspendApp = [this](bool s) { appEvents.push_back(s ? "suspend" : "resume"); };
        h.overlayParent = [this]() -> rt::Container* { return &stage(); };
        auto ads = std::make_unique<MaxAdManager>("ja", false, h);
        tick(2);
        ads->setIDFA("idfa");
        native->status("didInitializeSdk", "");
        // Only the banner and the rectangle are reported as loaded. For videos, the tests decide
        // readiness through native->answers, which they can switch in the middle of a wait.
        report("didLoad", "bn");
        report("didLoad", "mr");
        // Start-up calls are forgotten here, so the expected lists in the tests begin with the
        // test's own first call.
        native->calls.clear();
        return ads;
    }
    std::shared_ptr<rt::Container> target(double x, double y, double w, double h) {
        auto t = rt::make<rt::Container>();
        // The filled shape gives the container its bounds. An empty container would have no size
        // from which a centre and a width could be taken.
        t->graphics().beginFill(0xFF0000);
        t->graphics().drawRect(0, 0, w, h);
        t->graphics().endFill();
        t->setPosition(x, y);
        // Being on the stage makes the position a stage position: a 300 x 250 target at 100,200
        // has its centre at 250,325.
        stage().addChild(t);
        return t;
    }
    // The medium rectangle's calls since the last clear: "at x,y w" or "hide".
    std::vector<std::string> mrecCalls() const {
        std::vector<std::string> out;
        // Banner calls are kept in the same list because several tests depend on their order
        // relative to the rectangle's. Calls to other functions are left out.
        for (const auto& c : native->calls) {
            if (c.function == "QMXMaxUpdateMRecPosition") {
                // The native call carries the width as a share of 640, and this turns it back: 300
                // is sent as 0.46875 and printed as 300. The cast cuts off a fraction rather than
                // rounding it.
                out.push_back("at " + std::to_string(std::get<std::int32_t>(c.args[2])) + "," +
                              std::to_string(std::get<std::int32_t>(c.args[3])) + " " +
                              std::to_string(static_cast<int>(std::get<double>(c.args[1]) * 640)));
            } else if (c.function == "QMXMaxHideMRec") {
                out.push_back("hide");
            } else if (c.function == "QMXMaxShowBanner") {
                out.push_back("banner");
            } else if (c.function == "QMXMaxHideBanner") {
                out.push_back("no banner");
            }
        }
        return out;
    }
    std::vector<std::string> appEvents;
};

// Both users keep their own flag and placement, and each change sends the winner's position again.
// With both shown, closing the rectangle falls back to the interstitial at 320,425, while closing
// the interstitial sends 250,325 once more. A hide call goes out on closing only when nobody is
// left. Unhiding with the interstitial flagged restores just its rectangle and leaves the banner
// off, and closing everything also ends at the interstitial's position.
TEST_F(MaxAdManagerTest, TheMediumRectangleGoesToWhoeverAskedLast) {
    struct Case {
        const char* name;
        std::vector<std::string> ops;
        std::vector<std::string> calls;
    };
    // R: the game's rectangle target (100,200 300×250: centre 250,325); I: the interstitial's
    // (170,300 301×251: centre 320.5,425.5, cut to 320,425).
    const std::vector<Case> cases = {
        {"rectangle alone", {"showR", "closeR"}, {"at 250,325 300", "hide"}},
        {"no target before any", {"showR-"}, {"at 0,0 0"}},
        {"rectangle over the interstitial", {"showI", "showR", "closeI"}, {"at 320,425 301", "at 250,325 300", "at 250,325 300"}},
        {"rectangle lets go to the interstitial", {"showI", "showR", "closeR"}, {"at 320,425 301", "at 250,325 300", "at 320,425 301"}},
        {"interstitial lets go to nobody", {"showI", "closeI"}, {"at 320,425 301", "hide"}},
        {"unhide with the interstitial flagged", {"footer", "showR", "showI", "hide", "unhide"},
         {"banner", "at 250,325 300", "at 320,425 301", "no banner", "hide", "at 320,425 301"}},
        {"unhide brings back what is flagged", {"footer", "showR", "hide", "unhide"},
         {"banner", "at 250,325 300", "no banner", "hide", "banner", "at 250,325 300"}},
        {"close everything", {"footer", "showR", "showI", "closeAll"},
         {"banner", "at 250,325 300", "at 320,425 301", "no banner", "at 320,425 301"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case keeps flags and placements from leaking into the next row.
        auto ads = make();
        const auto r = target(100, 200, 300, 250);
        const auto i = target(170, 300, 301, 251);
        // The chain has no final else, so a misspelt operation does nothing and shows up only as a
        // difference in the calls.
        for (const std::string& op : c.ops) {
            if (op == "showR") ads->showRectan(r);
            else if (op == "showR-") ads->showRectan();
            else if (op == "closeR") ads->closeRectan();
            else if (op == "showI") ads->showInterAdRectan(i);
            else if (op == "closeI") ads->closeInterAdRectan();
            else if (op == "footer") ads->showFooter();
            else if (op == "hide") ads->hideAllAds();
            else if (op == "unhide") ads->unHideAllAds();
            else if (op == "closeAll") ads->closeAllAdsAndJisha();
        }
        EXPECT_EQ(mrecCalls(), c.calls);
        // The call list cannot show this: the last call places the interstitial's rectangle, so
        // the flags of the footer and the game's rectangle are asked for directly.
        if (std::string(c.name) == "close everything") {
            EXPECT_FALSE(ads->isShownFooter());
            EXPECT_FALSE(ads->isShownRectan());
        }
    }
}

// Only 1, as a number or as text, turns the mode on. Other numbers, empty text and null leave it
// off, so 2 does not count as a truthy value.
TEST_F(MaxAdManagerTest, NoAdModeFollowsTheStoredValue) {
    struct Case {
        Value stored;
        bool noAd;
    };
    const std::vector<Case> cases = {
        {Value(1), true}, {Value("1"), true}, {Value(0), false}, {Value(2), false}, {Value(""), false},
        {Value::null(), false},
    };
    for (const Case& c : cases) {
        store->set("noad", c.stored);
        auto ads = make();
        EXPECT_EQ(ads->isNoAdMode(), c.noAd) << c.stored.toString();
        // The mode stops the banner from loading, but rewarded ads still load in every case, as
        // the next expectation shows.
        EXPECT_EQ(ads->shouldLoadFooter(), !c.noAd);
        EXPECT_TRUE(ads->shouldLoadRewardedAd());
    }
}

TEST_F(MaxAdManagerTest, RefusingModesKeepFlagsAndPlacementsAsTheyWere) {
    for (const char* mode : {"noad", "failure"}) {
        SCOPED_TRACE(mode);
        // The store outlives a pass of the loop. Without this reset the "failure" pass would begin
        // with the 1 left by "noad" and would not test its own mode.
        store->set("noad", Value(0));
        auto ads = make();
        const auto r = target(100, 200, 300, 250);
        // Leaves a known placement behind, centre x 250, with nothing shown. A refused call that
        // still stored its target would change it to 5, the centre of the 10-wide one.
        ads->showRectan(r);
        ads->closeRectan();
        // The value changes after the manager was built and still takes effect, so the mode is not
        // fixed at construction.
        if (std::string(mode) == "noad") store->set("noad", Value(1));
        else ads->enableAdFailureMode();
        native->calls.clear();
        ads->showFooter();
        ads->showRectan(target(0, 0, 10, 10));
        ads->showInterAdRectan(target(0, 0, 10, 10));
        EXPECT_TRUE(mrecCalls().empty());
        EXPECT_FALSE(ads->isShownFooter());
        EXPECT_FALSE(ads->isShownRectan());
        EXPECT_FALSE(ads->isShownInterAdMRec());
        EXPECT_EQ(ads->rectanPlacement().center.x, 250);
    }
}

// Entering failure mode acts at once on what is visible: the banner goes, then the rectangle,
// their flags fall, and the rectangle no longer counts as ready although it was reported loaded.
TEST_F(MaxAdManagerTest, FailureModeTakesShownAdsDownAndAnswersVideosFailed) {
    auto ads = make();
    ads->showFooter();
    ads->showRectan(target(100, 200, 300, 250));
    native->calls.clear();
    ads->enableAdFailureMode();
    EXPECT_EQ(mrecCalls(), (std::vector<std::string>{"no banner", "hide"}));
    EXPECT_FALSE(ads->isShownFooter());
    EXPECT_FALSE(ads->isShownRectan());
    EXPECT_FALSE(ads->isReadyRectan());
    std::vector<std::string> results;
    ads->playRewardedAd("HouchiBonus", [&](std::string_view r) { results.emplace_back(r); });
    // The interstitial is declared ready so that its "failed" comes from the mode and not from an
    // ad that was not loaded.
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    ads->playInterstitial("SceneChange", [&](std::string_view r) { results.emplace_back(r); });
    // Skip mode is asked first.
    ads->enableVideoAdSkipMode();
    ads->playRewardedAd("HouchiBonus", [&](std::string_view r) { results.emplace_back(r); });
    ads->playInterstitial("SceneChange", [&](std::string_view r) { results.emplace_back(r); });
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed", "finished", "finished"}));
    // Answers given by a mode are not views: no counter moves, and the app is never suspended,
    // even for the two that say "finished".
    EXPECT_EQ(ads->getRewardedAdViewsCount(), 0);
    EXPECT_EQ(ads->getInterstitialViewsCount(), 0);
    EXPECT_TRUE(appEvents.empty());
}

// With no interstitial on screen the banner calls are not held back: each request becomes exactly
// one native call straight away.
TEST_F(MaxAdManagerTest, TheBannerWaitsForAShownInterstitialNoMore) {
    auto ads = make();
    ads->showFooter();
    EXPECT_EQ(mrecCalls(), (std::vector<std::string>{"banner"}));
    native->calls.clear();
    ads->closeFooter();
    EXPECT_EQ(mrecCalls(), (std::vector<std::string>{"no banner"}));
}

TEST_F(MaxAdManagerTest, TheSameIdentifierStartsTheSdkOnce) {
    auto ads = make();
    // make() has already passed "idfa", so the baseline includes that start. The same identifier
    // adds no context, and a different one adds exactly one.
    const int contexts = native->contexts;
    ads->setIDFA("idfa");
    EXPECT_EQ(native->contexts, contexts);
    ads->setIDFA("other");
    EXPECT_EQ(native->contexts, contexts + 1);
}

// One rewarded request that finds no ad ready is ended in four ways. Each must give exactly one
// result, hide the overlay and end the wait, and only the finished one adds to the view count.
TEST_F(MaxAdManagerTest, ARewardedWaitEndsLoadedCancelledOrTimedOut) {
    for (const std::string how : {"loads", "cancel", "timeout", "timeout while suspended"}) {
        SCOPED_TRACE(how);
        // "loads" leaves the ready answer set to true. Kept for the next pass, it would let the
        // video play at once and there would be no wait to test.
        native->answers.clear();
        appEvents.clear();
        store->set("System.RVCount", Value("4")); // a count stored as text counts on
        auto ads = make();
        std::vector<std::string> results;
        ads->playRewardedAd("Business_x2", [&](std::string_view r) { results.emplace_back(r); });
        ASSERT_TRUE(ads->isWaitingForRewardedAd());
        const auto overlay = ads->loadingOverlay();
        EXPECT_TRUE(overlay->visible());
        // The overlay must be the topmost child of the stage, or content above it could cover its
        // cancel button.
        EXPECT_EQ(stage().getChildIndex(overlay.get()), stage().numChildren() - 1);
        // Ten seconds pass first, so each ending happens in the middle of a wait. The timeout
        // branch counts on from here.
        runMs(10000);
        if (how == "loads") {
            native->answers["QMXMaxIsReadyRewardedAd"] = true;
            // One tick is enough for the poll to notice the ready ad and start it, which suspends
            // the app.
            tick();
            EXPECT_EQ(appEvents, (std::vector<std::string>{"suspend"}));
            // The reward is reported before the hide, and together they give "finished". The count
            // goes from the stored text "4" to 5.
            report("didRewardUser", "rv");
            report("didHide", "rv");
            runMs(1100);
            EXPECT_EQ(results, (std::vector<std::string>{"finished"}));
            EXPECT_EQ(appEvents, (std::vector<std::string>{"suspend", "resume"}));
            EXPECT_EQ(ads->getRewardedAdViewsCount(), 5);
            EXPECT_EQ(ads->getLastRewardVideoSec(), 0);
        } else if (how == "cancel") {
            const rt::Rect r = overlay->cancelButton()->bounds(&stage());
            rt::InputDispatcher input{stage()};
            input.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
            input.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
            // The click alone delivers nothing; the cancelled result arrives with the next tick.
            // Checking straight after the release would find an empty list.
            EXPECT_TRUE(results.empty());
            tick();
            EXPECT_EQ(results, (std::vector<std::string>{"canceled"}));
        } else {
            // A suspend during the wait leaves its timer running.
            suspended = how == "timeout while suspended";
            // Brings the wait to 10 + 19.9 = 29.9 s, just inside the 30 s limit. The 200 ms that
            // follow take it to 30.1 s, and the timeout fires, suspended or not.
            runMs(19900);
            EXPECT_TRUE(results.empty());
            runMs(200);
            EXPECT_EQ(results, (std::vector<std::string>{"timeout"}));
            suspended = false;
        }
        // Longer than a full 30 s limit, so a timer or poll left running would show itself as a
        // second result.
        runMs(40000);
        EXPECT_EQ(results.size(), 1u);
        EXPECT_FALSE(overlay->visible());
        EXPECT_FALSE(ads->isWaitingForRewardedAd());
        if (how != "loads") {
            EXPECT_EQ(ads->getRewardedAdViewsCount(), 4);
            EXPECT_TRUE(appEvents.empty());
        }
    }
}

// At most one wait exists at a time. Whoever takes it over ends the earlier one with "canceled",
// and the earlier callback hears nothing more.
TEST_F(MaxAdManagerTest, AReplacedWaitIsCancelledAndLeavesNoTimerBehind) {
    auto ads = make();
    std::vector<std::string> results;
    ads->playRewardedAd("HouchiBonus", [&](std::string_view r) { results.push_back("first:" + std::string(r)); });
    runMs(20000);
    // A second rewarded request takes over the wait and its 30 s start again.
    ads->playRewardedAd("Business_x2", [&](std::string_view r) { results.push_back("second:" + std::string(r)); });
    EXPECT_EQ(results, (std::vector<std::string>{"first:canceled"}));
    // Forty seconds have now passed since the first request but only 20 since the second. A timer
    // carried over from the first would have fired at 30 s and added a result.
    runMs(20000);
    EXPECT_EQ(results.size(), 1u);
    // An interstitial ends the wait: no poll and no timer stay behind.
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    ads->playInterstitial("SceneChange", [&](std::string_view r) { results.push_back("is:" + std::string(r)); });
    EXPECT_EQ(results, (std::vector<std::string>{"first:canceled", "second:canceled"}));
    EXPECT_FALSE(ads->loadingOverlay()->visible());
    // The rewarded ad becomes ready only after its wait has ended. A surviving poll would show it
    // during the next 40 s, which the zero count of show calls at the end rules out.
    native->answers["QMXMaxIsReadyRewardedAd"] = true;
    report("didHide", "is");
    runMs(40000);
    EXPECT_EQ(results, (std::vector<std::string>{"first:canceled", "second:canceled", "is:finished"}));
    EXPECT_EQ(native->count("QMXMaxShowRewardedAd"), 0);
}

// The callbacks name the interstitial's kind and not its placement: the request says "NextDay",
// yet they report "SceneChange". The request that fails because nothing is loaded leaves no start
// entry and adds no view.
TEST_F(MaxAdManagerTest, VideoInterstitialCountsFinishedAndCanceledAndReportsItsKind) {
    auto ads = make();
    std::vector<std::string> starts, ends, results;
    ads->useInterAdMC([&](bool v, std::string_view k) { starts.push_back((v ? "video " : "static ") + std::string(k)); },
                      [&](bool v, std::string_view k) { ends.push_back((v ? "video " : "static ") + std::string(k)); });
    // Not loaded: failed at once, no start callback.
    ads->playInterstitial("SceneChange", [&](std::string_view r) { results.emplace_back(r); }, InterAdType::SCENE_CHANGE);
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(starts.empty());
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    ads->playInterstitial("NextDay", [&](std::string_view r) { results.emplace_back(r); }, InterAdType::SCENE_CHANGE);
    EXPECT_TRUE(ads->isPlayingInterstitial());
    report("didHide", "is");
    EXPECT_EQ(results.back(), "finished");
    EXPECT_EQ(ads->getInterstitialViewsCount(), 1);
    EXPECT_EQ(appEvents, (std::vector<std::string>{"suspend", "resume"}));
    // Once the end has been reported the kind is forgotten, so a further call still reaches the
    // callback but with an empty name, seen as "video " in the list.
    ads->callInterAdEndCallback();
    ads->callInterAdEndCallback();
    EXPECT_EQ(starts, (std::vector<std::string>{"video SceneChange"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"video SceneChange", "video "}));
}

TEST_F(MaxAdManagerTest, OnActivateRestartsParkedLoads) {
    auto ads = make();
    // The app must count as suspended when the failure is reported, since that is what parks the
    // new load until activation.
    suspended = true;
    report("didFailToLoad", "rv");
    suspended = false;
    // The baseline is read after the failure, so the one extra load can only come from
    // onActivate().
    const int loads = native->count("QMXMaxLoadRewardedAd");
    ads->onActivate();
    EXPECT_EQ(native->count("QMXMaxLoadRewardedAd"), loads + 1);
}

// The parent's offset and scale both count. The child's 20,40 shrinks to 10,20 and its 600 x 500
// to 300 x 250, so the centre is 40 + 10 + 150 = 200 across and 60 + 20 + 125 = 205 down, with a
// width of 300.
TEST_F(MaxAdManagerTest, PlacementIsTheTargetsCentreAndWidthOnTheStage) {
    auto parent = rt::make<rt::Container>();
    parent->setPosition(40, 60);
    parent->setScale(0.5);
    stage().addChild(parent);
    auto t = rt::make<rt::Container>();
    t->graphics().beginFill(0);
    t->graphics().drawRect(0, 0, 600, 500);
    t->graphics().endFill();
    t->setPosition(20, 40);
    parent->addChild(t);
    const auto p = MaxAdManager::placementOf(*t);
    EXPECT_DOUBLE_EQ(p.center.x, 40 + 10 + 150);
    EXPECT_DOUBLE_EQ(p.center.y, 60 + 20 + 125);
    EXPECT_DOUBLE_EQ(p.width, 300);
}

} // namespace
} // namespace game

namespace game {
namespace {

// Uses a manager without the configuration reply, identifier or SDK report, because the request
// under test is sent without them. The platform and the scripted answers must be set before
// make().
class SinsaCheckTest : public test::AdsFixture {
protected:
    std::unique_ptr<MaxAdManager> make() {
        MaxAdManager::Host h;
        h.driver = driverHost();
        h.suspendApp = [](bool) {};
        h.overlayParent = [this]() -> rt::Container* { return &stage(); };
        return std::make_unique<MaxAdManager>("ja", false, h);
    }
    int reviewRequests() const {
        int n = 0;
        // Matches script name and id together, so other requests made by the manager are not
        // counted.
        for (const auto& r : fake->requests()) n += r.url.find("get_shinsei.php?app_id=231") != std::string::npos ? 1 : 0;
        return n;
    }
};

// The text after the marker is compared exactly: a trailing line end makes it a different version.
// Of the answers here, only a 200 carrying another version leaves the mode off. Without a marker
// it goes on, and the 404 turns it on although its body names another version.
TEST_F(SinsaCheckTest, TheReviewAnswerDecidesOnceOnIosOnly) {
    struct Case {
        const char* name;
        FakeCue answer;
        bool sinsa;
    };
    const std::vector<Case> cases = {
        {"this version", FakeCue::reply(200, "sinsei_v_no=2.3.1"), true},
        {"another version", FakeCue::reply(200, "sinsei_v_no=2.3.0"), false},
        {"a line end after it", FakeCue::reply(200, "sinsei_v_no=2.3.1\n"), false},
        {"no marker", FakeCue::reply(200, "hello"), true},
        {"an error page with the marker", FakeCue::reply(404, "sinsei_v_no=2.3.0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playIos();
        // A new client for each row starts with no requests and no old cues, so the expected count
        // of 1 belongs to this row alone.
        fake = std::make_shared<rt::FakeHttpClient>(rt().ticker());
        rt().setService<rt::HttpClient>(fake);
        fake->on("get_shinsei.php", c.answer);
        auto ads = make();
        // Until the answer arrives the mode is off, which is why this is checked before time
        // moves.
        EXPECT_FALSE(ads->isSinsaMode());
        // Long enough for a repeated request to show up. Even the 404 is asked only once, unlike
        // the 503 in the next test.
        runMs(100000);
        EXPECT_EQ(ads->isSinsaMode(), c.sinsa);
        EXPECT_EQ(reviewRequests(), 1);
        EXPECT_EQ(ads->shouldLoadFooter(), !c.sinsa);
    }
}

TEST_F(SinsaCheckTest, ServerErrorsAreAskedAgainAndOtherPlatformsNeverAsk) {
    playIos();
    // Two 503 answers and then a 200 make three requests. The mode is read after the last of them.
    fake->on("get_shinsei.php", FakeCue::reply(503, "sinsei_v_no=2.3.1"), 2);
    fake->on("get_shinsei.php", FakeCue::reply(200, "sinsei_v_no=2.3.1"));
    auto ads = make();
    runMs(100000);
    EXPECT_EQ(reviewRequests(), 3);
    EXPECT_TRUE(ads->isSinsaMode());

    playAndroid();
    // The replacement client starts at zero, so the three iOS requests are not mistaken for ones
    // made on Android.
    fake = std::make_shared<rt::FakeHttpClient>(rt().ticker());
    rt().setService<rt::HttpClient>(fake);
    auto android = make();
    runMs(100000);
    EXPECT_EQ(reviewRequests(), 0);
    EXPECT_FALSE(android->isSinsaMode());
}

} // namespace
} // namespace game
