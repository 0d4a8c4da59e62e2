/*
 * Drives the ticker by hand on a virtual clock and pins down what one tick does and in which
 * order. Timers, posted completions, clips, tick listeners and the render hook record what they
 * did, and the tests compare the records. Time moves only when a test advances the clock, so a
 * timer fires on the first tick after its due time was reached. Several tests cover work that is
 * added or removed while a tick is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

class TickerTest : public test::RuntimeFixture {};

// The order of one tick is what several game behaviours lean on: pin it.
TEST_F(TickerTest, OneTickRunsEventsTimersCompletionsClipsListenersRenderInThatOrder) {
    std::vector<std::string> order;
    Ticker& t = rt().ticker();
    t.setEventsHook([&] { order.push_back("events"); });
    t.setRenderHook([&] { order.push_back("render"); });
    t.addPollHook([&] { order.push_back("poll"); });
    t.addTickListener([&] { order.push_back("listener"); });
    // With a delay of 0 the timer is already due, so it fires on this tick without the clock
    // moving.
    Timer timer(t, 0, 1);
    timer.setOnTimer([&] {
        order.push_back("timer");
        // Timers run before completions are drained, so this one still runs in the same tick,
        // behind the one posted earlier.
        rt().tasks().post([&] { order.push_back("completion-posted-by-timer"); });
    });
    timer.start();
    rt().tasks().post([&] { order.push_back("completion"); });
    auto clip = std::make_shared<Clip>(std::make_shared<Timeline>(Timeline{"c", "", 3, {}, {}, {}, {}}));
    // enterFirstFrame() puts the clip on frame 1, and the tick's step to frame 2 runs this script.
    clip->onFrame(2, [&] { order.push_back("clip"); });
    clip->enterFirstFrame();
    stage().addChild(clip);

    t.tick();

    const std::vector<std::string> expected = {"events", "timer", "poll", "completion", "completion-posted-by-timer",
                                               "clip", "listener", "render"};
    EXPECT_EQ(order, expected);
}

TEST_F(TickerTest, FrameRateZeroStopsClipsAndListenersButNotTimersOrCompletions) {
    Ticker& t = rt().ticker();
    int listener = 0, timerFires = 0, completions = 0, rendered = 0;
    t.addTickListener([&] { ++listener; });
    t.setRenderHook([&] { ++rendered; });
    Timer timer(t, 10, 0);
    timer.setOnTimer([&] { ++timerFires; });
    timer.start();
    auto clip = make<Clip>(std::make_shared<Timeline>(Timeline{"c", "", 5, {}, {}, {}, {}}));
    stage().addChild(clip);

    stage().setFrameRate(0);
    for (int i = 0; i < 3; ++i) {
        rt().tasks().post([&] { ++completions; });
        // Advancing by exactly the timer's delay makes it due once per tick, hence 3 fires in 3
        // ticks.
        rt().virtualClock().advance(10);
        t.tick();
    }
    EXPECT_EQ(listener, 0);
    EXPECT_EQ(clip->frame(), 1);
    EXPECT_EQ(timerFires, 3);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(rendered, 3);

    stage().setFrameRate(24);
    // Stepping resumes with a single step: the three ticks at rate 0 are not made up for.
    t.tick();
    EXPECT_EQ(listener, 1);
    EXPECT_EQ(clip->frame(), 2);
}

TEST_F(TickerTest, TimersRunInDueOrderThenFifoAndOnlyOnAlaterTickWhenSetDuringATick) {
    Ticker& t = rt().ticker();
    std::vector<std::string> order;
    // They are started in the order late, sameA, sameB, early, so the expected list can only come
    // from sorting by due time. sameA and sameB tie at 20 and keep their start order.
    Timer late(t, 30, 1), early(t, 10, 1), sameA(t, 20, 1), sameB(t, 20, 1);
    late.setOnTimer([&] { order.push_back("late"); });
    early.setOnTimer([&] { order.push_back("early"); });
    sameA.setOnTimer([&] {
        order.push_back("sameA");
        // This is due at once but still waits for the next tick. Otherwise a callback that keeps
        // setting zero delays could stop a tick from ever ending.
        t.callLater(0, [&] { order.push_back("set-during-tick"); });
    });
    sameB.setOnTimer([&] { order.push_back("sameB"); });
    late.start();
    sameA.start();
    sameB.start();
    early.start();
    rt().virtualClock().advance(50);
    t.tick();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "sameA", "sameB", "late"}));
    t.tick();
    EXPECT_EQ(order.back(), "set-during-tick");
}

TEST_F(TickerTest, RepeatingTimerCountsCompletesAndChangesIntervalWhileRunning) {
    Ticker& t = rt().ticker();
    int fires = 0, completes = 0;
    Timer timer(t, 100, 3);
    timer.setOnTimer([&] { ++fires; });
    timer.setOnComplete([&] { ++completes; });
    timer.start();
    for (int i = 0; i < 3; ++i) {
        rt().virtualClock().advance(100);
        t.tick();
    }
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 3);

    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    // A repeat count of 0 means no limit, so the timer keeps running after the change below.
    timer.setRepeatCount(0);
    timer.start();
    // The wait starts over with the new interval: 400 ms is well past the old 100 but short of
    // 500, and the next 100 ms reaches it.
    timer.setDelay(500);
    rt().virtualClock().advance(400);
    t.tick();
    EXPECT_EQ(fires, 3) << "the new interval counts from the change";
    rt().virtualClock().advance(100);
    t.tick();
    EXPECT_EQ(fires, 4);
}

TEST_F(TickerTest, DestroyedTimerOrOwnerNeverCallsBack) {
    Ticker& t = rt().ticker();
    int calls = 0;
    {
        // The timer leaves its scope while still armed, so its destructor has to take it off the
        // ticker.
        Timer timer(t, 10, 1);
        timer.setOnTimer([&] { ++calls; });
        timer.start();
    }
    auto owner = std::make_shared<int>(0);
    t.callLater(10, owner, [&] { ++calls; });
    t.addTickListener(owner, [&] { ++calls; });
    // Dropping the last reference ends both registrations, which works only if the ticker does not
    // keep the owner alive.
    owner.reset();
    rt().virtualClock().advance(20);
    t.tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.tickListenerCount(), 0u);
}

TEST_F(TickerTest, ListenersAddedOrRemovedDuringTheStepTakeEffectAsDocumented) {
    Ticker& t = rt().ticker();
    std::vector<int> ran;
    // Captured by reference, because the id is known only after the first listener has been added.
    ListenerId second = 0;
    t.addTickListener([&] {
        ran.push_back(1);
        t.removeTickListener(second);
        t.addTickListener([&] { ran.push_back(3); });
    });
    second = t.addTickListener([&] { ran.push_back(2); });
    t.tick();
    EXPECT_EQ(ran, (std::vector<int>{1})) << "removed before its turn, added for the next tick";
    ran.clear();
    t.tick();
    // The first listener runs again, removes an id that is already gone and adds one more
    // listener, which again waits a tick. That is why 3 appears only once.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(TickerTest, CompletionsPostedWhileDrainingWaitForTheNextTick) {
    int inner = 0;
    rt().tasks().post([&] { rt().tasks().post([&] { ++inner; }); });
    rt().ticker().tick();
    EXPECT_EQ(inner, 0);
    rt().ticker().tick();
    EXPECT_EQ(inner, 1);
}

TEST_F(TickerTest, NextTimerDueLetsAHeadlessClockJump) {
    Ticker& t = rt().ticker();
    EXPECT_FALSE(t.nextTimerDue().has_value());
    Timer timer(t, 900000, 1);
    timer.start();
    ASSERT_TRUE(t.nextTimerDue().has_value());
    // No clock time has passed since the start, so the due time equals the delay.
    EXPECT_DOUBLE_EQ(*t.nextTimerDue(), 900000);
}

} // namespace
} // namespace rt
