// The frame-rate gate that holds the closed curtain, and its limit.
#include "SceneFixture.h"

namespace game::test {
namespace {

class GateTest : public SceneFixture {};

struct GateCase {
    const char* name;
    int fps;
    double onetimePer, onetimeSec; // 0: the defaults (80 %, 1 s)
    double intervalMs;             // 0: the frame interval
    int startTick;                 // the tick in which the scene gets _start
};

class GateTable : public GateTest, public ::testing::WithParamInterface<GateCase> {};

// The request is made before tick 1; the curtain is closed on tick 8 and the gate decides on the
// tick its count reaches int(fps × window) × share; the scene starts one tick later.
TEST_P(GateTable, SceneStartsWhenTheShareOfTicksCameWithinTheWindow) {
    const auto c = GetParam();
    host->fpsValue = c.fps;
    rt().ticker().setFrameRate(c.fps);
    if (c.onetimePer > 0) {
        controller->onetime_set_fps_ok_per(c.onetimePer);
        controller->onetime_set_fps_ok_sec(c.onetimeSec);
    }
    controller->toScene<TitleScene>();
    EXPECT_EQ(ticksUntil("TitleScene:_start", 400, c.intervalMs), c.startTick);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, GateTable,
    ::testing::Values(
        // int(24 × 1) × 0.8 = 19.2: the 20th tick, 792 ms after the request.
        GateCase{"Default24", 24, 0, 0, 0, 21},
        // int(30 × 1) × 0.8 = 24 ticks within 1000 ms.
        GateCase{"Default30", 30, 0, 0, 0, 25},
        // int(24 × 0.1) × 0.6 = 1.2: the closed frame (292 ms) restarts the window, two more
        // ticks within 100 ms open it.
        GateCase{"FirstChange", 24, 60, 0.1, 0, 11},
        // 50 ms ticks: the 20th comes at 950 ms, still in time.
        GateCase{"SlowButInTime", 24, 0, 0, 50, 21},
        // 55 ms ticks: the 20th at 1045 ms restarts the window; the next 20 take 1100 ms, the
        // next ones too: the gate lifts 5 s after the closed frame (tick 8, 385 ms), on tick 99.
        GateCase{"NeverInTimeLiftsAfterFiveSeconds", 24, 0, 0, 55, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, TheCountRunsFromTheRequestAndIsTestedOnlyFromTheClosedFrame) {
    // A window of 0.3 s at 24 fps needs int(7.2) × 0.8 = 5.6 ticks: reached while closing, but not
    // tested until the closed frame (tick 8, 292 ms), which is still inside the window.
    controller->set_fps_ok_sec(0.3);
    controller->toScene<TitleScene>();
    EXPECT_EQ(ticksUntil("TitleScene:_start"), 9);
}

TEST_F(GateTest, OneTimeValuesApplyToExactlyOneChange) {
    controller->onetime_set_fps_ok_per(60);
    controller->onetime_set_fps_ok_sec(0.1);
    controller->toScene<TitleScene>();
    EXPECT_DOUBLE_EQ(controller->use_fps_ok_per(), 0.6);
    EXPECT_DOUBLE_EQ(controller->use_fps_ok_sec(), 0.1);
    settle();
    events.clear();
    controller->toScene<MainScene>();
    EXPECT_DOUBLE_EQ(controller->use_fps_ok_per(), 0.8);
    EXPECT_DOUBLE_EQ(controller->use_fps_ok_sec(), 1.0);
    EXPECT_EQ(ticksUntil("MainScene:_start"), 21);
}

TEST_F(GateTest, SuspendedTicksCountNothing) {
    controller->toScene<TitleScene>();
    tick(10);
    host->chudan = 1;
    tick(30); // the driver does nothing; the window runs out meanwhile
    host->chudan = 0;
    // Count 10 so far; the 20th counted tick comes after the window ran out and restarts it;
    // 20 more follow in time.
    EXPECT_EQ(ticksUntil("TitleScene:_start"), 31);
}

TEST_F(GateTest, TheLimitDoesNotCountSuspendedTime) {
    controller->toScene<TitleScene>();
    const double interval = 55; // never in time, as in the table
    for (int i = 0; i < 8; ++i) step(interval); // closed on tick 8
    ASSERT_TRUE(controller->loading->frame() == BaseLoading::kHeldFrame);
    for (int i = 0; i < 40; ++i) step(interval);
    controller->_chudan();
    rt().virtualClock().advance(60'000);
    controller->_active();
    // As without the minute away: the gate lifts on tick 99 and the scene starts on tick 100.
    EXPECT_EQ(ticksUntil("TitleScene:_start", 200, interval), 100 - 48);
    EXPECT_TRUE(logged("frame rate stayed low for 5 s behind the curtain"));
}

TEST_F(GateTest, TheLimitKeepsAnInterstitialHold) {
    startOnMain();
    controller->addScene<ReplayScene>();
    settle();
    ads->readyInterAdRectan = true;
    events.clear();
    controller->toTaikiFukki();
    ASSERT_TRUE(controller->showInterFlg());
    EXPECT_NE(ticksUntil("never", 200), 0);
    EXPECT_TRUE(ads->isShownInterAdMC());
    EXPECT_FALSE(has("MainScene:_fukki")) << "the shown interstitial holds the curtain past the limit";
    ads->closeInterAdMC();
    EXPECT_EQ(ticksUntil("MainScene:_fukki"), 1);
}

} // namespace
} // namespace game::test
