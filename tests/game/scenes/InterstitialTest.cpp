// Scene-change and immediate interstitials behind the curtain, through the scripted ad fake.
#include "SceneFixture.h"

namespace game::test {
namespace {

class InterstitialTest : public SceneFixture {
protected:
    // On the replay scene, pushed from the main scene.
    void startOnReplay() {
        // The main scene waits beneath the replay scene, so toTaikiFukki is a valid request and
        // ends in MainScene:_fukki. The lists are cleared last to leave out the calls of the push
        // itself.
        startOnMain();
        controller->addScene<ReplayScene>();
        settle();
        events.clear();
        ads->clearCalls();
    }
    // Frame of the clip inside the curtain: 1 is the plain look, 2 the advertisement look.
    int innerLook() const { return controller->loading->innerMc()->frame(); }
};

struct LeaveCase {
    const char* name;
    int scene; // 0 title, 1 main, 2 battle, 3 replay
    bool interstitial;
};

class LeaveTable : public InterstitialTest, public ::testing::WithParamInterface<LeaveCase> {};

// The fixture's check answers true for ReplayScene as the scene being left, so the other three
// cases must stay without an ad although both kinds are ready.
TEST_P(LeaveTable, OnlyLeavingTheReplaySceneConsidersAnInterstitial) {
    const auto c = GetParam();
    switch (c.scene) {
    case 0:
        controller->toScene<TitleScene>();
        settle();
        break;
    case 1: startOnMain(); break;
    case 2:
        startOnMain();
        controller->toScene<BattleScene>();
        settle();
        break;
    default: startOnReplay(); break;
    }
    ads->readyInterstitial = true;
    ads->readyInterAdRectan = true;
    ads->clearCalls();
    // The replay case leaves by returning to the waiting main scene; the others replace their
    // scene with a new main scene.
    if (c.scene == 3) {
        controller->toTaikiFukki();
    } else {
        controller->toScene<MainScene>();
    }
    EXPECT_EQ(controller->showInterFlg(), c.interstitial);
    EXPECT_EQ(innerLook(), c.interstitial ? 2 : 1);
    // A fixed run instead of settle(), because in the replay case the unfinished video keeps the
    // curtain closed and settle() would fail. 60 ticks reach well past tick 32, on which the video
    // is asked for.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(ads->countOf("playInterstitial"), c.interstitial ? 1 : 0);
    // With both ads ready the video is preferred, so the static one stays unused even in the
    // replay case.
    EXPECT_EQ(ads->countOf("showInterAdMC"), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LeaveTable,
                         ::testing::Values(LeaveCase{"Title", 0, false}, LeaveCase{"Main", 1, false},
                                           LeaveCase{"Battle", 2, false}, LeaveCase{"Replay", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, VideoPlaysAfterTheGateAndTheWaitAndTheSceneStartsAfterIt) {
    startOnReplay();
    ads->readyInterstitial = true;
    // The real facade suspends the app around the video.
    ads->onVideoStart = [this] { host->chudan = 1; };
    // Without this the driver would stay suspended after the video and the waiting scene would
    // never come back.
    ads->onVideoEnd = [this] { host->chudan = 0; };
    controller->toTaikiFukki();
    EXPECT_EQ(innerLook(), 2) << "the advertisement look while closing";
    // Gate on tick 20, stage 2 on tick 21, ten counted ticks (24 / 2.5 = 9.6) to tick 31, the video
    // on tick 32.
    tick(31);
    EXPECT_EQ(ads->countOf("playInterstitial"), 0);
    tick();
    // Apart from the two housekeeping calls of the change, the video request must be the sole call
    // so far.
    ASSERT_EQ(ads->calls().size(), 1u + ads->countOf("closeAllAdsAndJisha") + ads->countOf("addSceneChangeCnt"));
    EXPECT_EQ(ads->calls().back(), "playInterstitial(SceneChange,SceneChange)");
    // However long the video runs, its end and not the elapsed time releases the curtain.
    tick(100);
    EXPECT_FALSE(has("MainScene:_fukki"));
    EXPECT_EQ(controller->loading->frame(), BaseLoading::kHeldFrame);

    // A finished video fires the end callback and also resets the interstitial condition; a failed
    // or timed-out one leaves the condition alone.
    ads->finishVideo(VideoAdResult::FINISHED);
    EXPECT_EQ(ads->countOf("callInterAdEndCallback"), 1);
    EXPECT_EQ(ads->countOf("resetInterAdCondition"), 1);
    EXPECT_EQ(ticksUntil("MainScene:_fukki"), 1);
    EXPECT_FALSE(has("MainScene:_start"));
}

TEST_F(InterstitialTest, FailedVideoFallsBackToTheStaticInterstitial) {
    startOnReplay();
    ads->readyInterstitial = true;
    ads->readyInterAdRectan = true;
    controller->toTaikiFukki();
    // Nothing records "never", so this simply runs 40 ticks, enough to pass tick 32 and have the
    // video requested.
    ASSERT_EQ(ticksUntil("never", 40), -1);
    ads->finishVideo(VideoAdResult::TIMEOUT);
    EXPECT_TRUE(ads->isShownInterAdMC());
    EXPECT_EQ(ads->calls().back(), "showInterAdMC(SceneChange)");
    EXPECT_EQ(ads->countOf("resetInterAdCondition"), 0);
    // The static interstitial now holds the curtain in the video's place, and closing it lets the
    // scene return on the next tick.
    EXPECT_EQ(ticksUntil("MainScene:_fukki", 50), -1);
    ads->closeInterAdMC();
    EXPECT_EQ(ticksUntil("MainScene:_fukki"), 1);
}

TEST_F(InterstitialTest, AVideoEndingTheGameDoesNotKnowCountsAsAFailure) {
    startOnReplay();
    ads->readyInterstitial = true;
    ads->readyInterAdRectan = true;
    controller->toTaikiFukki();
    ASSERT_EQ(ticksUntil("never", 40), -1);
    // A string outside the known results takes the failure path, so the ready rectangle is shown,
    // and the log names the odd value.
    ads->finishVideo("skipped");
    EXPECT_TRUE(ads->isShownInterAdMC()) << "as after a failed video";
    EXPECT_TRUE(logged("unknown video result \"skipped\""));
}

TEST_F(InterstitialTest, FailedVideoWithoutARectangleJustGoesOn) {
    startOnReplay();
    ads->readyInterstitial = true;
    controller->toTaikiFukki();
    ASSERT_EQ(ticksUntil("never", 40), -1);
    // With no rectangle to fall back on, the failure ends the ad step at once: the end callback
    // runs, the condition is not reset and the scene returns one tick later.
    ads->finishVideo(VideoAdResult::FAILED);
    EXPECT_EQ(ads->countOf("callInterAdEndCallback"), 1);
    EXPECT_EQ(ads->countOf("resetInterAdCondition"), 0);
    EXPECT_EQ(ticksUntil("MainScene:_fukki"), 1);
}

TEST_F(InterstitialTest, ReviewModeOrAnAdGoneByThenMeansNoAdAndTheCurtainOpens) {
    startOnReplay();
    ads->sinsaMode = true;
    ads->readyInterstitial = true;
    // sinsaMode is looked at when the change is requested, so the flag is already false here,
    // before any tick.
    controller->toTaikiFukki();
    EXPECT_FALSE(controller->showInterFlg());
    settle();
    EXPECT_EQ(ads->countOf("playInterstitial"), 0);

    controller->addScene<ReplayScene>();
    settle();
    ads->sinsaMode = false;
    controller->toTaikiFukki();
    ASSERT_TRUE(controller->showInterFlg());
    // The flag was set at the request, but readiness is asked again when the ad's turn comes. An
    // ad lost in between must not leave the curtain waiting, which settle() would report.
    ads->readyInterstitial = false; // gone before its turn
    settle();
    EXPECT_TRUE(has("MainScene:_fukki"));
    EXPECT_EQ(ads->countOf("playInterstitial"), 0);
}

struct NowCase {
    const char* name;
    bool video, rectan, sinsa, noAd;
};

class ShowInterNowNothing : public InterstitialTest, public ::testing::WithParamInterface<NowCase> {};

TEST_P(ShowInterNowNothing, ShowsNoCurtainAtAll) {
    const auto c = GetParam();
    startOnMain();
    ads->readyInterstitial = c.video;
    ads->readyInterAdRectan = c.rectan;
    ads->sinsaMode = c.sinsa;
    ads->noAdMode = c.noAd;
    // Taken before the call, so that a request with nothing to show is seen to leave no tick
    // listener behind.
    const auto listeners = rt().ticker().tickListenerCount();
    controller->showInterNow("NextDay");
    EXPECT_FALSE(controller->loading->isShown());
    EXPECT_EQ(rt().ticker().tickListenerCount(), listeners);
    EXPECT_EQ(ads->countOf("hideAllAds"), 0);
}

// The last two cases have both ads ready, so the mode flag alone stops them; the first has no flag
// set and simply no ad.
INSTANTIATE_TEST_SUITE_P(Cases, ShowInterNowNothing,
                         ::testing::Values(NowCase{"NothingLoaded", false, false, false, false},
                                           NowCase{"ReviewMode", true, true, true, false},
                                           NowCase{"NoAdMode", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, ShowInterNowClosesWaitsAndShowsTheStaticInterstitial) {
    startOnMain();
    ads->readyInterAdRectan = true;
    controller->showInterNow("NextDay");
    EXPECT_TRUE(controller->loading->isShown());
    EXPECT_EQ(innerLook(), 2);
    EXPECT_EQ(ads->countOf("hideAllAds"), 1);
    // Closed on tick 8, which counts 1; the 20th count (24 / 1.2) on tick 27 shows it.
    tick(26);
    EXPECT_TRUE(controller->loading->isFinishedFadeOut() || controller->loading->frame() == BaseLoading::kHeldFrame);
    EXPECT_FALSE(ads->isShownInterAdMC());
    tick();
    EXPECT_TRUE(ads->isShownInterAdMC());
    // The open interstitial holds the curtain for as long as it is shown.
    tick(30);
    EXPECT_EQ(controller->loading->frame(), BaseLoading::kHeldFrame);
    ads->closeInterAdMC();
    // Closing the ad opens the curtain over several ticks. The loop is bounded so that a stuck
    // curtain ends in a failed check and not in an endless test.
    for (int i = 0; i < 30 && controller->loading->isShown(); ++i) tick();
    EXPECT_EQ(ads->countOf("unHideAllAds"), 1);
    EXPECT_TRUE(events.empty()) << "no scene change";
    // During a scene change the start class is empty, so its still being MainScene shows that the
    // running scene was left in place.
    EXPECT_EQ(controller->getStartClass(), SceneClass::of<MainScene>());
}

TEST_F(InterstitialTest, ShowInterNowPlaysAVideoUnderTheCallersName) {
    startOnMain();
    ads->readyInterstitial = true;
    controller->showInterNow("NextDay");
    tick(27);
    // The caller's name comes first here, where a scene change passes SceneChange for both
    // arguments.
    EXPECT_EQ(ads->calls().back(), "playInterstitial(NextDay,SceneChange)");
    // A cancelled video resets the condition just as a finished one does, so it counts as shown.
    ads->finishVideo(VideoAdResult::CANCELED);
    EXPECT_EQ(ads->countOf("resetInterAdCondition"), 1);
    for (int i = 0; i < 30 && controller->loading->isShown(); ++i) tick();
    EXPECT_FALSE(controller->loading->isShown());
}

} // namespace
} // namespace game::test
