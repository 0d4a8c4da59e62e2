/*
 * Drives AppLovinMax with scripted configuration replies, a recording native extension and a
 * recording owner, all on the virtual clock. Most tests take a driver from readyDriver(), which
 * has its reply, its id and the "didInitializeSdk" status behind it, then feed it events with
 * report() and check the native calls, what the owner was told and the log. The units are named by
 * kind: "rv" rewarded, "is" interstitial, "bn" banner, "mr" rectangle. The recorders outlive a
 * single driver, so tests that loop over cases reset whatever they count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AppLovinMax.h"
#include "game/ads/MaxExtension.h"
#include "game/ads/MaxStub.h"
#include "game/ads/MaxStubAdView.h"
#include "game/ads/MaxStubBannerAdView.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using rt::FakeCue;

class AppLovinMaxTest : public test::AdsFixture {
protected:
    // The recording extension has to be in place before a test makes its driver. Tests for other
    // platforms switch away from this Android phone afterwards.
    AppLovinMaxTest() { phone(); }
    // Counts retries as well as the first request.
    int configRequests() const {
        int n = 0;
        for (const auto& r : fake->requests()) n += r.url.find("get_max.php") != std::string::npos ? 1 : 0;
        return n;
    }
};

// One request in 30 s means that the reply was taken as final, six mean that it was retried. A 404
// is final even though its body holds a usable key, while 429, 503, a network failure and
// undecodable text are tried again. The phone is an Android one, so keys ending in "_ios" yield no
// unit id.
TEST_F(AppLovinMaxTest, ConfigurationRepliesDecideTheRun) {
    struct Case {
        const char* name;
        FakeCue reply;
        bool started;
        int requestsAfter30s;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"empty", FakeCue::reply(200, ""), false, 1, "取得データが空のため終了。"},
        {"chd", FakeCue::reply(200, "&chd=0"), false, 1, "取得データが空のため終了。"},
        {"not found page", FakeCue::reply(404, "max_re_and=rv"), false, 1, "取得データが空のため終了。"},
        {"ios keys only", FakeCue::reply(200, "max_re_ios=rv&max_in_ios=is"), false, 1,
         "AdUnitId が一つも含まれていないため終了。"},
        {"unreadable", FakeCue::reply(200, "%zz"), false, 6, "受信データが不正。リトライします。"},
        {"server error", FakeCue::reply(503, "max_re_and=rv"), false, 6, "サーバーエラー (HTTP 503)"},
        {"too many", FakeCue::reply(429, "max_re_and=rv"), false, 6, "サーバーエラー (HTTP 429)"},
        {"network", FakeCue::fail(rt::HttpResultKind::Network), false, 6, ""},
        {"good", FakeCue::reply(200, FULL_REPLY), true, 1, "initSDK() @ SDK 初期化開始..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh client for each case starts the request count at zero, and its fallback gives
        // every retry the same reply.
        fake = std::make_shared<rt::FakeHttpClient>(rt().ticker());
        rt().setService<rt::HttpClient>(fake);
        fake->setFallback(c.reply);
        logLines.clear();
        native->contexts = 0;
        auto d = makeDriver();
        // An empty id still counts as an answer: the good case starts the SDK with it.
        d->setIDFA("");
        runMs(30000);
        EXPECT_EQ(native->contexts, c.started ? 1 : 0);
        EXPECT_EQ(configRequests(), c.requestsAfter30s);
        EXPECT_TRUE(logged(c.log));
        EXPECT_EQ(d->isReadyRewardedAd(), false);
    }
}

// A default server address must stop the driver before any request, and the log has to blame the
// unset app server, not a missing URL.
TEST_F(AppLovinMaxTest, WithoutAServerNothingIsAskedAndNothingStarts) {
    AppLovinMax::Host h = driverHost();
    h.service.server = rt::ServerAddress{};
    AppLovinMax d(owner, false, nullptr, h);
    d.setIDFA("idfa");
    runMs(30000);
    EXPECT_EQ(configRequests(), 0);
    EXPECT_EQ(native->contexts, 0);
    EXPECT_FALSE(logged("URL が指定されていません"));
    EXPECT_TRUE(logged("アプリサーバーが未設定"));
}

// The start needs both the configuration reply and the id. The reply takes 3 ticks, so after 1
// tick neither order may have started; after 6 only the round that already had its id has, and the
// other starts inside setIDFA() itself.
TEST_F(AppLovinMaxTest, TheSdkStartsOnWhicheverComesLastAndTheLogMasksTheId) {
    for (const bool idfaFirst : {true, false}) {
        fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY).afterTicks(3), 1);
        native->contexts = 0;
        auto d = makeDriver();
        if (idfaFirst) d->setIDFA("ABCDEFGH-1234");
        tick(1);
        EXPECT_EQ(native->contexts, 0);
        tick(5);
        EXPECT_EQ(native->contexts, idfaFirst ? 1 : 0);
        if (!idfaFirst) d->setIDFA("ABCDEFGH-1234");
        EXPECT_EQ(native->contexts, 1);
        EXPECT_EQ(native->names().back(), "QMXMaxInitializeSdk");
        EXPECT_FALSE(d->hasApiRequest());
    }
    // Checks the lines of both rounds, whichever of the two triggered the start.
    for (const auto& line : logLines) EXPECT_EQ(line.find("ABCDEFGH-1234"), std::string::npos) << line;
}

// A comma spoils the whole id instead of cutting it short, so "rv,x" does not become "rv"; an
// empty value gives no id either. Neither may keep the banner from being created.
TEST_F(AppLovinMaxTest, AnIdWithACommaIsNoneAndTheOtherKindsWork) {
    auto d = readyDriver("max_re_and=rv,x&max_in_and=&max_ban_and=bn&max_rec_and=mr");
    EXPECT_FALSE(d->adUnitIdRV());
    EXPECT_FALSE(d->adUnitIdIS());
    EXPECT_EQ(d->adUnitIdBN(), "bn");
    EXPECT_EQ(native->count("QMXMaxInitRewardedAd"), 0);
    EXPECT_EQ(native->count("QMXMaxLoadInterstitialAd"), 0);
    EXPECT_EQ(native->count("QMXMaxCreateBanner"), 1);
    EXPECT_FALSE(d->isReadyInterstitial());
    EXPECT_TRUE(logged("isReadyInterstitial() @ 利用不可"));
    // A refused play of a kind without an id still ends its caller's wait.
    d->playRewardedAd();
    EXPECT_EQ(owner.told, (std::vector<std::string>{"RV:failed"}));
}

// The full call list is compared, so the order counts too: each kind is initialised and asked for
// stock before it loads, and each view is hidden right after its creation.
TEST_F(AppLovinMaxTest, SdkReadyInitialisesLoadsAndCreatesHiddenViews) {
    struct Case {
        bool adsAllowed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {true,
         {"QMXMaxInitInterstitialAd", "QMXMaxIsReadyInterstitialAd", "QMXMaxLoadInterstitialAd", "QMXMaxInitRewardedAd",
          "QMXMaxIsReadyRewardedAd", "QMXMaxLoadRewardedAd", "QMXMaxCreateBanner", "QMXMaxHideBanner",
          "QMXMaxCreateMRec", "QMXMaxHideMRec"}},
        // Review or no-ad mode: no interstitial load, no banner, no rectangle.
        {false,
         {"QMXMaxInitInterstitialAd", "QMXMaxInitRewardedAd", "QMXMaxIsReadyRewardedAd", "QMXMaxLoadRewardedAd"}},
    };
    for (const Case& c : cases) {
        owner.loadInterstitial = owner.loadFooter = owner.loadRectan = c.adsAllowed;
        fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY), 1);
        auto d = makeDriver();
        tick(2);
        d->setIDFA("x");
        // Drops the calls made by the start itself, leaving those that answer the ready status.
        native->calls.clear();
        native->status("didInitializeSdk", "");
        EXPECT_EQ(native->names(), c.calls);
        EXPECT_TRUE(d->isInitializedSDK());
    }
}

// The delay doubles with each failure in a row, from 2 s up to a ceiling of 16 s, and a successful
// load brings it back to 2 s. While the app is suspended no timer is set; a flag remembers the
// owed load for onActivate().
TEST_F(AppLovinMaxTest, FailedLoadsBackOffAndParkWhileSuspended) {
    auto d = readyDriver();
    std::vector<double> delays;
    for (int i = 0; i < 5; ++i) {
        report("didFailToLoad", "rv");
        delays.push_back(d->rewardRetryDelayMs());
        EXPECT_TRUE(d->rewardRetryWaiting());
        const int loads = native->count("QMXMaxLoadRewardedAd");
        EXPECT_FALSE(d->isReadyRewardedAd()); // turned away while the back-off runs
        EXPECT_EQ(native->count("QMXMaxLoadRewardedAd"), loads);
        // The extra 50 ms carries the clock just past the moment the retry is due, which must
        // bring exactly one load.
        runMs(d->rewardRetryDelayMs() + 50);
        EXPECT_EQ(native->count("QMXMaxLoadRewardedAd"), loads + 1);
    }
    EXPECT_EQ(delays, (std::vector<double>{2000, 4000, 8000, 16000, 16000}));
    report("didLoad", "rv");
    report("didFailToLoad", "rv");
    EXPECT_EQ(d->rewardRetryDelayMs(), 2000);
    // Lets the 2 s retry fire, so that a load is out again before the suspended part begins.
    runMs(2100);

    // Suspended: no timer; the resume loads at once and the count goes on.
    suspended = true;
    report("didFailToLoad", "rv");
    EXPECT_FALSE(d->rewardRetryWaiting());
    EXPECT_TRUE(d->isSuspendedRewardLoad());
    const int loads = native->count("QMXMaxLoadRewardedAd");
    suspended = false;
    d->onActivate();
    EXPECT_EQ(native->count("QMXMaxLoadRewardedAd"), loads + 1);
    EXPECT_FALSE(d->isSuspendedRewardLoad());
    report("didFailToLoad", "rv");
    // This is the third failure since the last good load, but the expected count is 2: the one
    // parked during the suspension adds nothing, so the delay goes from 2 s to 4 s.
    EXPECT_EQ(d->rewardLoadRetryAttempt(), 2);
    EXPECT_EQ(d->rewardRetryDelayMs(), 4000);
}

// Here the timer is set before the suspension and falls due at 2 s in the middle of it. It must
// leave the flag instead of loading, and the resume then makes the one load.
TEST_F(AppLovinMaxTest, ARetryFallingDueWhileSuspendedParks) {
    auto d = readyDriver();
    report("didFailToLoad", "is");
    suspended = true;
    const int loads = native->count("QMXMaxLoadInterstitialAd");
    runMs(2100);
    EXPECT_EQ(native->count("QMXMaxLoadInterstitialAd"), loads);
    EXPECT_TRUE(d->isSuspendedInterstitialLoad());
    suspended = false;
    d->onActivate();
    EXPECT_EQ(native->count("QMXMaxLoadInterstitialAd"), loads + 1);
}

// A rewarded video counts as finished after a reward, a click or 15 s on screen; closed without
// any of these it is canceled. The result waits one second after the close so that a late reward
// still counts: closed at 3000 and rewarded at 3900, it ends at 4000, 100 ms after the last event.
// A display failure does not wait, and even that is "finished" once 15 s have passed.
TEST_F(AppLovinMaxTest, RewardedEndingsFollowTheRewardRules) {
    struct Step {
        double atMs; // after the show
        const char* event;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* result;
        double endsAfterLastMs; // -1: at once
    };
    const std::vector<Case> cases = {
        {"closed early", {{10000, "didHide"}}, "RV:canceled", 1000},
        {"closed after 15 s", {{15000, "didHide"}}, "RV:finished", 1000},
        {"reward within the second", {{3000, "didHide"}, {3900, "didRewardUser"}}, "RV:finished", 100},
        {"click then early close", {{1000, "didClick"}, {2000, "didHide"}}, "RV:finished", 1000},
        {"display fails at once", {{0, "didFailToDisplay"}}, "RV:failed", -1},
        {"display fails after 15 s", {{15000, "didFailToDisplay"}}, "RV:finished", -1},
        {"reward then close", {{5000, "didRewardUser"}, {5000, "didHide"}}, "RV:finished", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = readyDriver();
        native->answers["QMXMaxIsReadyRewardedAd"] = true;
        owner.told.clear();
        ASSERT_TRUE(d->isReadyRewardedAd());
        d->playRewardedAd();
        EXPECT_EQ(owner.told, (std::vector<std::string>{"willPlayRewarded"}));
        double at = 0;
        for (const Step& s : c.steps) {
            // Step times count from the show, so only the difference is run: 3000 ms, then 900 ms
            // to reach 3900.
            if (s.atMs > at) runMs(s.atMs - at);
            at = s.atMs;
            report(s.event, "rv");
        }
        if (c.endsAfterLastMs > 0) {
            EXPECT_TRUE(d->isPlayingVideoAd());
            // For an ending due after 1000 ms this stops at 800, with the video still playing, and
            // the next wait reaches 1200, past the end.
            runMs(c.endsAfterLastMs - 200);
            EXPECT_TRUE(d->isPlayingVideoAd());
            runMs(400);
        }
        EXPECT_FALSE(d->isPlayingVideoAd());
        EXPECT_EQ(owner.told.back(), c.result);
        // The click adds a "tap" between the start and the result, hence three entries in that
        // case.
        EXPECT_EQ(owner.told.size(), (std::string(c.name) == "click then early close" ? 3u : 2u));
    }
}

// No clock runs between the events and the checks: unlike a rewarded video, an interstitial
// reports its result within the closing event. A click before a display failure leaves it
// "failed", where a rewarded video would turn to "finished".
TEST_F(AppLovinMaxTest, InterstitialEndsAtOnceAndAClickTakesNoReward) {
    struct Case {
        std::vector<const char*> events;
        const char* result;
    };
    for (const Case& c : {Case{{"didDisplay", "didHide"}, "IS:finished"},
                          Case{{"didDisplay", "didFailToDisplay"}, "IS:failed"},
                          Case{{"didClick", "didFailToDisplay"}, "IS:failed"}}) {
        auto d = readyDriver();
        native->answers["QMXMaxIsReadyInterstitialAd"] = true;
        owner.told.clear();
        d->playInterstitial();
        for (const char* e : c.events) report(e, "is");
        EXPECT_EQ(owner.told.back(), c.result);
        EXPECT_FALSE(d->isPlayingVideoAd());
    }
}

// A second play during a video must be refused without a word to the owner, since a "failed" at
// that point could be taken for the end of the video on screen. Only the playing video's own event
// ends it.
TEST_F(AppLovinMaxTest, APlayRefusedWhilePlayingLeavesThePlayingVideoAlone) {
    auto d = readyDriver();
    native->answers["QMXMaxIsReadyRewardedAd"] = true;
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    d->playRewardedAd();
    owner.told.clear();
    d->playInterstitial();
    d->playRewardedAd();
    EXPECT_TRUE(owner.told.empty());
    EXPECT_TRUE(d->isPlayingVideoAd());
    report("didFailToDisplay", "rv");
    EXPECT_EQ(owner.told, (std::vector<std::string>{"RV:failed"}));
    // Out of stock: the caller hears "failed" at once.
    native->answers["QMXMaxIsReadyInterstitialAd"] = false;
    d->playInterstitial();
    EXPECT_EQ(owner.told.back(), "IS:failed");
    EXPECT_FALSE(d->isPlayingVideoAd());
}

// With one unit id for both video kinds, the event is matched to the interstitial first. Its rule
// applies, so the result comes at once and is "finished", where the rewarded rules would wait a
// second and cancel so early a close. The owner still hears "RV", because the rewarded video is
// the one playing.
TEST_F(AppLovinMaxTest, EventsGoToTheFirstMatchingKindAndUnknownUnitsOnlyLog) {
    auto d = readyDriver("max_re_and=same&max_in_and=same&max_ban_and=bn");
    native->answers["QMXMaxIsReadyRewardedAd"] = true;
    d->playRewardedAd();
    owner.told.clear();
    report("didHide", "same"); // the interstitial's unit: ends the rewarded kind at once
    EXPECT_EQ(owner.told, (std::vector<std::string>{"RV:finished"}));
    report("didHide", "nobody");
    EXPECT_TRUE(logged("不明な AdUnitId: nobody"));
}

// A load alone shows nothing; the owner's isShownFooter() and isShownRectan() decide at the moment
// the load is reported. A later failed load takes the banner's readiness away again.
TEST_F(AppLovinMaxTest, BannerAndRectangleLoadsShowWhatTheFacadeWants) {
    auto d = readyDriver();
    native->calls.clear();
    report("didLoad", "bn");
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 0);
    owner.shownFooter = true;
    report("didLoad", "bn");
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 1);
    EXPECT_TRUE(d->isReadyBanner());
    report("didFailToLoad", "bn");
    EXPECT_FALSE(d->isReadyBanner());

    // Asked for before the rectangle has loaded. The position must be remembered, as the load
    // reported below has to send it again before showing the view.
    d->showMRec(300, 320, 560);
    native->calls.clear();
    owner.shownRectan = true;
    report("didLoad", "mr");
    ASSERT_EQ(native->names(), (std::vector<std::string>{"QMXMaxUpdateMRecPosition", "QMXMaxShowMRec"}));
    // The width goes out as a share of the display width, 300 / 640 = 0.46875, followed by the
    // centre. With the fixture's default screen the centre passes through unchanged.
    EXPECT_EQ(native->calls[0].args,
              (std::vector<NativeArg>{std::string("mr"), 300.0 / 640, std::int32_t{320}, std::int32_t{560}}));
}

// The centre 320, 560 has to land in the middle of every screen: 1170 / 2 = 585, 1080 / 2 = 540
// and 1536 / 2 = 768 across. On Android the height that counts is the stage's, 2274 / 2 = 1137,
// not the 2400 of the full resolution. The iPhone's 1265 is one pixel short of half of 2532.
TEST_F(AppLovinMaxTest, RectangleCentresConvertToScreenPixels) {
    struct Case {
        const char* name;
        bool ios;
        AppLovinMax::Screen screen;
        int x, y;
    };
    // Fills the screen in the order display size, scale, resolution, stage size; displayWidth and
    // originalDisplayWidth get the same value.
    auto scr = [](double dw, double dh, double s, double rx, double ry, double sw, double sh) {
        AppLovinMax::Screen v;
        v.displayWidth = dw;
        v.originalDisplayWidth = dw;
        v.originalDisplayHeight = dh;
        v.screenScale = s;
        v.screenResolutionX = rx;
        v.screenResolutionY = ry;
        v.STAGE_WIDTH = sw;
        v.STAGE_HEIGHT = sh;
        return v;
    };
    const std::vector<Case> cases = {
        {"tall iPhone", true, scr(640, 1385, 1.828125, 1170, 2532, 1170, 2532), 585, 1265},
        {"Android", false, scr(640, 1422, 1.6875, 1080, 2400, 1080, 2274), 540, 1137},
        {"wide iPad", true, scr(840, 1120, 1536.0 / 840, 1536, 2048, 1536, 2048), 768, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ios ? playIos() : playAndroid();
        // Switching the platform calls for a new recorder, so each case sees only its own calls.
        native = test::RecordingMaxNative::install(rt());
        const std::string os = c.ios ? "ios" : "and";
        auto d = readyDriver("max_rec_" + os + "=mr");
        screen = c.screen;
        // Half the display width is asked for, so the share sent must be 0.5 on each screen, also
        // on the iPad with its 840 units.
        d->showMRec(c.screen.displayWidth / 2, 320, 560);
        const auto* update = native->last("QMXMaxUpdateMRecPosition");
        ASSERT_TRUE(update);
        EXPECT_EQ(std::get<std::int32_t>(update->args.at(2)), c.x);
        EXPECT_EQ(std::get<std::int32_t>(update->args.at(3)), c.y);
        EXPECT_DOUBLE_EQ(std::get<double>(update->args.at(1)), 0.5);
    }
}

// The desktop draws the rectangle itself, through the stub, so its place can be measured on the
// stage. The centre and the width must come out as they were passed to showMRec(), with nothing
// scaled by the 480 × 840 window.
TEST_F(AppLovinMaxTest, OnTheDesktopTheRectangleLandsOnItsTargetWhateverTheWindowStartedAt) {
    platform("Windows desktop (Linux)", "Windows desktop (vantoro runtime)");
    fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY), 1);
    // A window that started at 480 × 840 on a small screen.
    screen.STAGE_WIDTH = 480;
    screen.STAGE_HEIGHT = 840;
    auto d = makeDriver();
    tick(2);
    d->setIDFA("");
    ASSERT_TRUE(d->extension() && d->extension()->isUseStub());
    d->showMRec(320, 320, 660);
    const auto& view = d->extension()->stub()->mrecView();
    ASSERT_TRUE(view);
    const rt::Rect r = view->bounds(&stage());
    EXPECT_NEAR(r.x + r.width / 2, 320, 1e-9);
    EXPECT_NEAR(r.y + r.height / 2, 660, 1e-9);
    EXPECT_NEAR(r.width, 320, 1e-9);
}

// The stub needs no reported events: the banner is ready as soon as setIDFA() returns. The view is
// created in both rounds, but hangs in the display tree only if the owner wanted the footer
// beforehand.
TEST_F(AppLovinMaxTest, OnTheDesktopABannerWantedBeforeTheSdkStartShowsWithItsLoad) {
    platform("Windows desktop (Linux)", "Windows desktop (vantoro runtime)");
    for (const bool wanted : {false, true}) {
        owner.shownFooter = wanted;
        fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY), 1);
        auto d = makeDriver();
        tick(2);
        d->setIDFA("");
        ASSERT_TRUE(d->extension() && d->extension()->isUseStub());
        EXPECT_TRUE(d->isReadyBanner()) << wanted;
        const auto& banner = d->extension()->stub()->bannerView();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->parent() != nullptr, wanted) << "wanted " << wanted;
    }
}

// A new id after the start binds the SDK again. Loads, back-offs and loaded flags of the old
// binding must go, or the new one would wait for answers that belong to the old.
TEST_F(AppLovinMaxTest, ASecondSdkStartBeginsItsLoadsAfresh) {
    auto d = readyDriver();
    report("didLoad", "bn");
    report("didLoad", "mr");
    report("didFailToLoad", "is");     // back-off running
    // the rewarded load stays out on the old binding
    ASSERT_TRUE(d->isLoadingReward());
    ASSERT_TRUE(d->interstitialRetryWaiting());
    d->setIDFA("another");
    EXPECT_FALSE(d->isLoadingReward());
    EXPECT_FALSE(d->interstitialRetryWaiting());
    EXPECT_EQ(d->interstitialLoadRetryAttempt(), 0);
    EXPECT_FALSE(d->isLoadedBanner());
    EXPECT_FALSE(d->isLoadedMRec());
    native->calls.clear();
    native->status("didInitializeSdk", "");
    // Exactly one load of each kind: a leftover loading flag or a running back-off would have
    // turned these away.
    EXPECT_EQ(native->count("QMXMaxLoadRewardedAd"), 1);
    EXPECT_EQ(native->count("QMXMaxLoadInterstitialAd"), 1);
}

// On a platform it does not know, the driver asks for no configuration, and its calls still have
// to be harmless for a caller that does not check first.
TEST_F(AppLovinMaxTest, AnUnsupportedPlatformStaysInert) {
    platform("Linux penguin", "Linux penguin");
    auto d = makeDriver();
    d->setIDFA("x");
    tick(3);
    EXPECT_EQ(configRequests(), 0);
    EXPECT_FALSE(d->isReadyRewardedAd());
    d->playRewardedAd();
    d->showMRec(10, 1, 1);
    EXPECT_TRUE(logged("この端末はサポートされていません。"));
}

// The configuration and the id are both good here, and only the native context fails. The driver
// must drop the binding, log the failure and answer "not ready" from then on, even though
// readyDriver() still sends the ready status.
TEST_F(AppLovinMaxTest, AContextThatCannotBeMadeLeavesNoBinding) {
    native->failContext = true;
    auto d = readyDriver();
    EXPECT_FALSE(d->extension());
    EXPECT_TRUE(logged("initSDK() @ SDK 初期化失敗:"));
    EXPECT_FALSE(d->isReadyRewardedAd());
}

} // namespace
} // namespace game
