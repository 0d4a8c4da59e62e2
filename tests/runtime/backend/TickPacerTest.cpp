#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/backend/HeadlessBackend.h"
#include "runtime/backend/RunLoop.h"
#include "runtime/backend/TickPacer.h"
#include "runtime/loop/Clock.h"

namespace rt {
namespace {

constexpr double kFrame = 1000.0 / 24;

// The window's wait on a real clock the test moves: each tick's work costs `workMs(tick)` of
// real time, and the wait lasts until the tick the pacer planned is due.
class PacedBackend final : public Backend {
public:
    PacedBackend(VirtualClock& clock, std::function<double(std::uint64_t)> workMs)
        : clock_(clock), workMs_(std::move(workMs)) {}
    bool pumpEvents() override { return false; }
    void present(const Stage&, bool) override {}
    bool waitForNextTick(const TickWait& wait) override {
        real += workMs_(++ticks_);
        const TickPacer::Step step = pacer_.plan(wait, real);
        if (real < step.realDueMs) real = step.realDueMs;
        tickStarts.push_back(real);
        clock_.setNow(pacer_.arrive(step, wait.nowMs, real));
        return true;
    }
    double real = 5000; // the window opened a while after the machine started
    std::vector<double> tickStarts;

private:
    VirtualClock& clock_;
    std::function<double(std::uint64_t)> workMs_;
    TickPacer pacer_;
    std::uint64_t ticks_ = 0;
};

// What a run does on each tick, as the game would see it.
struct TickRecord {
    std::uint64_t tick;
    double gameMs;
    std::vector<double> events; // the scripted events delivered in this tick
    friend bool operator==(const TickRecord&, const TickRecord&) = default;
};

// A short game: playing, suspended by a timer, a scripted tap while suspended, resumed by the
// next one, scripted taps while playing and an exit at the end of the script.
std::vector<TickRecord> play(const std::function<std::unique_ptr<Backend>(VirtualClock&)>& makeBackend) {
    Runtime runtime;
    Ticker& ticker = runtime.ticker();
    ticker.setFrameRate(24);
    ticker.callLater(1000, [&] {
        ticker.setFrameRate(0);
        ticker.callLater(1800, [&] { ticker.setFrameRate(24); });
    });
    std::vector<double> script{130, 990, 1650, 3333, 4100};
    std::size_t next = 0;
    std::vector<TickRecord> records;
    const auto backend = makeBackend(runtime.virtualClock());
    RunLoop loop(runtime, *backend, RunLoopSettings{});
    loop.setScriptedInput({[&](double now) {
                               records.push_back({ticker.tickCount() + 1, now, {}});
                               for (; next < script.size() && script[next] <= now; ++next) {
                                   records.back().events.push_back(script[next]);
                                   if (next + 1 == script.size()) runtime.requestExit(0);
                               }
                           },
                           [&]() -> std::optional<double> {
                               if (next < script.size()) return script[next];
                               return std::nullopt;
                           }});
    EXPECT_EQ(loop.run(), 0);
    return records;
}

TEST(TickPacer, AScriptMeetsTheSameTicksInTheWindowAsHeadlessWhateverTheLoad) {
    const auto headless = play([](VirtualClock& clock) {
        return std::make_unique<HeadlessBackend>(clock, HeadlessBackend::Limits{},
                                                 HeadlessBackend::RealTime{[] { return 0.0; }, [](double) {}});
    });
    ASSERT_GT(headless.size(), 50u);
    struct Load {
        const char* name;
        std::function<double(std::uint64_t)> workMs;
    };
    const Load loads[] = {
        {"idle machine", [](std::uint64_t) { return 3.0; }},
        {"every tick a frame and a half", [](std::uint64_t) { return 1.5 * kFrame; }},
        {"a stall of three seconds", [](std::uint64_t t) { return t == 20 ? 3000.0 : 1.0; }},
        {"busy every other tick", [](std::uint64_t t) { return t % 2 ? 80.0 : 0.0; }},
        {"a stall while suspended", [](std::uint64_t t) { return t == 26 ? 900.0 : 2.0; }},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        const auto window = play([&](VirtualClock& clock) { return std::make_unique<PacedBackend>(clock, load.workMs); });
        EXPECT_EQ(window, headless);
    }
}

TEST(TickPacer, PlayingTicksKeepTheirCadenceMakeUpAShortDelayAndRunLateAfterAStall) {
    struct Case {
        const char* name;
        std::function<double(std::uint64_t)> workMs;
        std::vector<double> starts; // real time of ticks 2..6, the window having opened at 5000
    };
    const Case cases[] = {
        {"on time", [](std::uint64_t) { return 10.0; },
         {5000 + kFrame, 5000 + 2 * kFrame, 5000 + 3 * kFrame, 5000 + 4 * kFrame, 5000 + 5 * kFrame}},
        // Tick 2 ends 30 ms into tick 3's frame: tick 3 comes at once, tick 4 on the old grid.
        {"one tick late by less than a frame", [](std::uint64_t t) { return t == 2 ? kFrame + 30 : 10.0; },
         {5000 + kFrame, 5000 + 2 * kFrame + 30, 5000 + 3 * kFrame, 5000 + 4 * kFrame, 5000 + 5 * kFrame}},
        // After a stall the ticks run a frame apart from its end: no burst to catch up.
        {"a stall", [](std::uint64_t t) { return t == 2 ? 2000.0 : 0.0; },
         {5000 + kFrame, 5000 + kFrame + 2000, 5000 + 2 * kFrame + 2000, 5000 + 3 * kFrame + 2000,
          5000 + 4 * kFrame + 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        // Tick 1 ends as the window opens; the pacer's schedule starts there.
        PacedBackend backend(clock, [&c](std::uint64_t t) { return t == 1 ? 0.0 : c.workMs(t); });
        std::vector<double> gameTimes;
        for (int i = 0; i < 6; ++i) {
            TickWait wait;
            wait.frameRate = 24;
            wait.nowMs = clock.nowMs();
            ASSERT_TRUE(backend.waitForNextTick(wait));
            gameTimes.push_back(clock.nowMs());
        }
        ASSERT_EQ(backend.tickStarts.size(), 6u);
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_NEAR(backend.tickStarts[i], c.starts[i], 1e-9) << "tick " << i + 2;
        }
        for (std::size_t i = 0; i < gameTimes.size(); ++i) {
            EXPECT_NEAR(gameTimes[i], (i + 1) * kFrame, 1e-9) << "a tick's worth of game time, never more";
        }
    }
}

TEST(TickPacer, ASuspendedWaitCutShortReadsTheRealTimeElapsedButNeverPassesWhatIsDue) {
    struct Case {
        const char* name;
        std::optional<double> due;
        double frameRate;
        double wokeAfterMs; // real time since the plan
        double expected;
    };
    const Case cases[] = {
        {"an event before the timer", 1500, 0, 200, 1200},
        {"woken on time", 1500, 0, 500, 1500},
        {"woken late", 1500, 0, 900, 1500},
        {"at once", 1500, 0, 0, 1000},
        {"idle, cut short", std::nullopt, 0, 30, 1030},
        {"idle, a full step", std::nullopt, 0, 250, 1000 + TickPacer::kIdleStepMs},
        {"playing, a sleep that came back early", std::nullopt, 24, 3, 1000 + kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickPacer pacer;
        TickWait wait;
        wait.frameRate = c.frameRate;
        wait.nowMs = 1000;
        wait.nextDueMs = c.due;
        const auto step = pacer.plan(wait, 70000);
        EXPECT_EQ(pacer.arrive(step, wait.nowMs, 70000 + c.wokeAfterMs), c.expected);
    }
}

} // namespace
} // namespace rt
