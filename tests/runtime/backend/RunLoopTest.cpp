/*
 * Drives the run loop without a window or a wall clock and checks when ticks happen, when a run
 * ends and what it writes. Each run builds a new loop over the fixture's runtime, so clock, timers
 * and tick count carry over between runs in one test. The recording backend notes what the loop
 * presents and how it waits, then leaves the waiting to a real headless backend. That backend
 * moves the virtual clock and sleeps on fake real time. A frame rate of 0 stands for a suspended
 * game, where timers, scripted input and queued work decide the next tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "runtime/backend/HeadlessBackend.h"
#include "runtime/backend/RunLoop.h"
#include "runtime/display/Picture.h"
#include "runtime/system/Lifecycle.h"
#include "support/RuntimeFixture.h"
#include "support/UniqueTempDir.h"

namespace rt {
namespace {

// Real time as the headless backend sees it: it moves only when the backend sleeps, or when a
// test moves it, so what the backend waits for is exact and no test waits on the wall clock.
struct FakeRealTime {
    double now = 0;
    std::vector<double> sleeps;
    HeadlessBackend::RealTime realTime() {
        // Both functions keep a pointer to this object, so it must outlive the backend that
        // receives them and must not be moved.
        return {[this] { return now; },
                [this](double ms) {
                    sleeps.push_back(ms);
                    now += ms;
                }};
    }
};

// The headless clock, with a record of what the loop asked of the backend.
class RecordingBackend final : public Backend {
public:
    RecordingBackend(VirtualClock& clock, FakeRealTime& real, HeadlessBackend::Limits limits = {})
        : headless_(clock, limits, real.realTime()) {}
    // Stays true until a test resets it, so each pump in between reports events, and the loop then
    // presents the frame as changed.
    bool pumpEvents() override { return eventsNextPump; }
    void present(const Stage&, bool changed) override { presented.push_back(changed); }
    bool waitForNextTick(const TickWait& wait) override {
        // Recorded before the headless backend acts on it, so waits shows the request itself, not
        // its outcome.
        waits.push_back(wait);
        return headless_.waitForNextTick(wait);
    }
    bool eventsNextPump = false;
    std::vector<bool> presented;
    std::vector<TickWait> waits;

private:
    HeadlessBackend headless_;
};

class RunLoopTest : public test::RuntimeFixture {
protected:
    RunLoopTest() : backend(rt().virtualClock(), real) {
        rt().setService(lifecycle);
    }
    int run(RunLoopSettings settings) {
        RunLoop loop(rt(), backend, std::move(settings));
        // An empty deliver function means the test has no script, and the loop is then left
        // without scripted input.
        if (input.deliver) loop.setScriptedInput(input);
        return loop.run();
    }
    RunLoopSettings frames(long long n) {
        RunLoopSettings s;
        s.frames = n;
        return s;
    }

    std::shared_ptr<Lifecycle> lifecycle = std::make_shared<Lifecycle>();
    // Must stay above backend: members are built in this order, and the backend's constructor
    // already calls real.realTime().
    FakeRealTime real;
    RecordingBackend backend;
    ScriptedInput input;
};

TEST_F(RunLoopTest, FramesCountTicksAndTheClockMovesOneIntervalBetweenThem) {
    rt().ticker().setFrameRate(25);
    std::vector<double> times;
    rt().ticker().addTickListener([&] { times.push_back(rt().ticker().tickTimeMs()); });
    EXPECT_EQ(run(frames(4)), 0);
    EXPECT_EQ(rt().ticker().tickCount(), 4u);
    // At 25 frames per second an interval is 40 ms. The first tick comes at 0 without a wait, so
    // four ticks span three intervals.
    EXPECT_EQ(times, (std::vector<double>{0, 40, 80, 120}));
}

TEST_F(RunLoopTest, ZeroFramesRunsNoTick) {
    EXPECT_EQ(run(frames(0)), 0);
    EXPECT_EQ(rt().ticker().tickCount(), 0u);
}

TEST_F(RunLoopTest, ExitRequestEndsAfterTheCurrentTickWithItsCode) {
    bool listenerRanInExitTick = false;
    // Ticks fall at 0, 41.7, 83.3 and 125 ms, so the timer fires in the fourth. Tick listeners run
    // after timers, which lets the listener below see the request within that same tick.
    rt().ticker().callLater(100, [&] { rt().requestExit(7); });
    rt().ticker().addTickListener([&] {
        if (rt().exitRequested()) listenerRanInExitTick = true;
    });
    EXPECT_EQ(run(frames(1000)), 7);
    EXPECT_TRUE(listenerRanInExitTick);
    EXPECT_NEAR(rt().ticker().tickTimeMs(), 125, 1e-6); // the first tick at or after 100 ms at 24 fps
}

TEST_F(RunLoopTest, LifecycleExitEndsTheRunWithTheGamesCodeOrZero) {
    struct Case {
        bool gameAsks;
        int expected;
    };
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        // A runtime of its own for each case keeps the exit request and clock of one case out of
        // the next.
        auto fresh = std::make_unique<Runtime>();
        auto lc = std::make_shared<Lifecycle>();
        fresh->setService(lc);
        RecordingBackend b(fresh->virtualClock(), real);
        Runtime* r = fresh.get();
        lc->addListener([&, r](Lifecycle::Event e) {
            if (e == Lifecycle::Event::Exit && c.gameAsks) r->requestExit(3);
        });
        fresh->ticker().callLater(50, [lc] { lc->send(Lifecycle::Event::Exit); });
        RunLoop loop(*fresh, b, frames(1000));
        EXPECT_EQ(loop.run(), c.expected);
        // The 50 ms timer fires in the third tick; the bound shows that Exit ended the run and not
        // the limit of 1000 frames.
        EXPECT_LT(fresh->ticker().tickCount(), 10u);
    }
}

TEST_F(RunLoopTest, SuspendedClockJumpsToTheNextTimerOrScriptedEvent) {
    rt().ticker().setFrameRate(0);
    std::vector<double> fired;
    rt().ticker().callLater(5000, [&] { fired.push_back(rt().ticker().tickTimeMs()); });
    rt().ticker().callLater(60000, [&] {
        fired.push_back(rt().ticker().tickTimeMs());
        rt().requestExit(0);
    });
    std::vector<double> delivered;
    double scripted = 2500;
    input.deliver = [&](double now) {
        if (scripted > 0 && now >= scripted) {
            delivered.push_back(now);
            // Zero marks the event as delivered. From then on nextDue has to report nothing, or
            // the loop would still be told of an event due at 2500.
            scripted = 0;
        }
    };
    input.nextDue = [&]() -> std::optional<double> {
        if (scripted > 0) return scripted;
        return std::nullopt;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(delivered, (std::vector<double>{2500}));
    EXPECT_EQ(fired, (std::vector<double>{5000, 60000}));
    EXPECT_EQ(rt().ticker().tickCount(), 4u); // 0, 2500, 5000, 60000: nothing in between
}

TEST_F(RunLoopTest, SuspendedZeroDelayTimerCannotFreezeTheClock) {
    rt().ticker().setFrameRate(0);
    Timer spin(rt().ticker(), 0);
    int count = 0;
    spin.setOnTimer([&] { ++count; });
    spin.start();
    EXPECT_EQ(run(frames(50)), 0);
    EXPECT_GT(count, 40);
    // A timer with no delay is due again at once, so the clock must advance a little on each wait:
    // 50 ticks have 49 waits between them and have to cover at least 40 ms.
    EXPECT_GE(rt().clock().nowMs(), 40);
}

TEST_F(RunLoopTest, SuspendedWithNothingToDoEndsAtTheIdleLimit) {
    rt().ticker().setFrameRate(0);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(logged("nothing to do"));
    const double now = rt().clock().nowMs();
    EXPECT_GE(now, 10000);
    // With nothing due a suspended run moves in steps of 100 ms, so this allows two steps past the
    // limit.
    EXPECT_LE(now, 10200);
}

TEST_F(RunLoopTest, SuspendedRunKeepsTickingForQueuedCompletions) {
    rt().ticker().setFrameRate(0);
    int chain = 0;
    std::function<void()> step = [&] {
        // Posts itself again after runs 1 to 4, so the fifth run ends the chain. The next
        // completion is already queued when the first tick ends, which is why the first wait must
        // report pending work.
        if (++chain < 5) rt().tasks().post(step);
    };
    rt().tasks().post(step);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(chain, 5);
    ASSERT_GE(backend.waits.size(), 4u);
    EXPECT_TRUE(backend.waits[0].workPending);
}

TEST_F(RunLoopTest, WhileHeldVirtualTimeWaitsForRealTimeAndAfterwardsRunsFree) {
    rt().ticker().setFrameRate(30);
    bool held = true;
    rt().ticker().addRealTimeHold([&] { return held; });
    double worstLead = -1e9;
    double realAtRelease = -1;
    rt().ticker().addTickListener([&] {
        // Virtual minus real time: a positive value would mean that a tick came before its real
        // moment.
        if (held) worstLead = std::max(worstLead, rt().ticker().tickTimeMs() - real.now);
        // Tick 3 falls at 66.7 ms and leaves real time at 216.7 ms. Ticks 4 to 6, at 100, 133.3
        // and 166.7 ms, are already overdue and need no sleep.
        if (rt().ticker().tickCount() == 3) real.now += 150; // a slow tick: real time runs ahead
        if (rt().ticker().tickCount() == 6) {
            held = false;
            realAtRelease = real.now;
        }
    });
    EXPECT_EQ(run(frames(200)), 0);
    EXPECT_LE(worstLead, 1e-9) << "virtual time ran ahead of real time";
    // Ticks 1 and 2 wait a frame each; after the slow tick virtual time catches up unslept.
    ASSERT_EQ(real.sleeps.size(), 2u);
    EXPECT_NEAR(real.sleeps[0] + real.sleeps[1], 2 * 1000.0 / 30, 1e-9);
    EXPECT_NEAR(realAtRelease, 2 * 1000.0 / 30 + 150, 1e-9);
    EXPECT_EQ(real.now, realAtRelease) << "once released, ticks go as fast as the CPU allows";
    EXPECT_NEAR(rt().clock().nowMs(), 199 * 1000.0 / 30, 1e-6);
}

TEST_F(RunLoopTest, SuspendedHoldPollsOftenInsteadOfSleepingToAFarTimer) {
    rt().ticker().setFrameRate(0);
    int polls = 0;
    // The hold ends with the fifth poll, and four waits lie between five polls, hence four sleeps
    // of 10 ms. The rest of the hour passes in virtual time alone.
    rt().ticker().addRealTimeHold([&] { return polls < 5; });
    rt().ticker().addPollHook([&] { ++polls; });
    rt().ticker().callLater(3600 * 1000.0, [&] { rt().requestExit(0); });
    EXPECT_EQ(run({}), 0);
    EXPECT_GE(polls, 5);
    EXPECT_EQ(real.sleeps, (std::vector<double>{10, 10, 10, 10})) << "held steps of 10 ms, never the hour";
    EXPECT_EQ(rt().clock().nowMs(), 3600 * 1000.0) << "and then straight to the timer";
}

TEST_F(RunLoopTest, SuspendedFramesAreMarkedChangedOnlyWhenSomethingRan) {
    rt().ticker().setFrameRate(0);
    rt().ticker().callLater(300, [] {});
    rt().ticker().callLater(400, [] {});
    // A service that hands in a completion while it is polled.
    rt().ticker().addPollHook([&] {
        // The count includes the running tick, so 4 is the tick at 500 ms, where no timer is due
        // and the completion alone makes the frame count as changed.
        if (rt().ticker().tickCount() == 4) rt().tasks().post([] {});
    });
    EXPECT_EQ(run(frames(5)), 0);
    // ticks at 0 (nothing), 300 and 400 (timers), 500 (a completion), 600 (nothing)
    EXPECT_EQ(backend.presented, (std::vector<bool>{false, true, true, true, false}));
    // The second run goes on with the same runtime, where both timers are spent and the hook no
    // longer matches, so the events are the one cause of a changed frame.
    backend.presented.clear();
    backend.eventsNextPump = true;
    EXPECT_EQ(run(frames(1)), 0);
    EXPECT_EQ(backend.presented, (std::vector<bool>{true}));
}

class RunLoopFiles : public RunLoopTest {
protected:
    // Not made yet: the run makes the folders it writes into.
    ::test::UniqueTempDir root{"vantoro-runloop"};
    std::filesystem::path dir = root / "run";
};

TEST_F(RunLoopFiles, ScreenshotsEveryKTicksAndOfTheLastFrame) {
    rt().stage().setBackgroundColor(0x336699);
    // Seven is no multiple of three, so the last frame gets no numbered file and shows up in
    // last.png alone.
    RunLoopSettings s = frames(7);
    s.screenshotEvery = 3;
    s.screenshotDir = (dir / "shots").string();
    s.screenshot = (dir / "shots" / "last.png").string();
    EXPECT_EQ(run(s), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "frame-000003.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "frame-000006.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "frame-000007.png"));
    const auto last = Picture::loadPng((dir / "shots" / "last.png").string());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width(), 640);
    EXPECT_EQ(last->height(), 1120);
    EXPECT_EQ(last->getPixel(320, 560), 0x336699u);
}

TEST_F(RunLoopFiles, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::filesystem::create_directories(dir);
    // A plain file where a folder is needed makes both the single screenshot and the screenshot
    // folder impossible to create.
    std::ofstream(dir / "file") << "x";
    RunLoopSettings s = frames(2);
    s.screenshot = (dir / "file" / "out.png").string(); // under a plain file
    EXPECT_EQ(run(s), 1);
    EXPECT_TRUE(logged("cannot write the screenshot"));

    RunLoopSettings every = frames(2);
    every.screenshotEvery = 1;
    every.screenshotDir = (dir / "file" / "shots").string();
    EXPECT_EQ(run(every), 1);
    EXPECT_TRUE(logged("cannot create the screenshot folder"));
}

TEST_F(RunLoopFiles, AStopRequestEndsTheRunAsAClosedWindowDoesWithItsScreenshot) {
    // Used directly because RecordingBackend answers pumpEvents itself and offers no stopOn.
    HeadlessBackend headless(rt().virtualClock(), {}, real.realTime());
    bool stop = false;
    headless.stopOn(*lifecycle, [&] { return stop; });
    std::vector<Lifecycle::Event> events;
    lifecycle->addListener([&](Lifecycle::Event e) { events.push_back(e); });
    rt().ticker().setFrameRate(24);
    rt().ticker().callLater(500, [&] { stop = true; });
    std::uint64_t stopTick = 0;
    rt().ticker().addTickListener([&] {
        // Zero means not recorded yet, which works because the count is at least 1 inside a tick.
        // The timer sets stop earlier in the same tick, so this is the tick that raised the
        // request, and the next one sees it.
        if (stop && !stopTick) stopTick = rt().ticker().tickCount();
    });
    std::filesystem::create_directories(dir);
    RunLoopSettings s; // no frame limit: only the stop ends the run
    s.screenshot = (dir / "last.png").string();
    RunLoop loop(rt(), headless, s);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(events, std::vector<Lifecycle::Event>{Lifecycle::Event::Exit}) << "Exit, once";
    EXPECT_EQ(rt().ticker().tickCount(), stopTick + 1) << "the run ends with the tick that saw the request";
    EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
}

TEST(RunLoopNames, FrameFileNamesArePaddedToSixDigits) {
    EXPECT_EQ(RunLoop::frameFileName(123), "frame-000123.png");
    // Six digits are a minimum width: a longer number is kept whole, not cut.
    EXPECT_EQ(RunLoop::frameFileName(1234567), "frame-1234567.png");
}

} // namespace
} // namespace rt
