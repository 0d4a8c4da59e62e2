// Headless ticks per second of a stage holding a tree of 2,000 playing clips, each with a
// code frame script, without rendering: the cost of the clip step and the headless clock.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/Runtime.h"
#include "runtime/backend/HeadlessBackend.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"

namespace {

constexpr int kParents = 20;
constexpr int kChildrenEach = 99; // 20 + 20 * 99 = 2,000 clips

// The frame script holds a reference to the caller's counter, so that counter must outlive every
// tick that can still run the clip.
std::shared_ptr<rt::Clip> playingClip(const std::shared_ptr<const rt::Timeline>& timeline, long& scriptRuns) {
    auto clip = rt::make<rt::Clip>(timeline);
    clip->onFrame(12, [&scriptRuns] { ++scriptRuns; });
    return clip;
}

void HeadlessTicks2000Clips(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::Options{true, 1, rt::LogLevel::Warning});
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->symbol = "BenchClip";
    timeline->frameCount = 24;
    long scriptRuns = 0;
    // The tree is built before the timed loop, so its construction does not count towards the
    // result.
    for (int p = 0; p < kParents; ++p) {
        auto parent = playingClip(timeline, scriptRuns);
        for (int c = 0; c < kChildrenEach; ++c) parent->addChild(playingClip(timeline, scriptRuns));
        runtime.stage().addChild(parent);
    }
    rt::HeadlessBackend backend(runtime.virtualClock());
    rt::Ticker& ticker = runtime.ticker();
    ticker.setFrameRate(30);
    for (auto _ : state) {
        ticker.tick();
        // The arguments are read after the tick, so a timer set during it is already reflected in
        // the next due time.
        backend.waitForNextTick(rt::TickWait{ticker.frameRate(), runtime.clock().nowMs(), ticker.nextTimerDue()});
    }
    state.SetItemsProcessed(state.iterations());
    // kIsRate makes the library divide the iteration count by the measured time.
    state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // With one frame per tick, 2,000 clips looping over 24 frames would average about 83.3 runs.
    state.counters["scripts/tick"] = double(scriptRuns) / double(state.iterations());
    // scriptRuns is destroyed before runtime, so the clips referring to it leave the stage first.
    runtime.stage().removeChildren();
}
BENCHMARK(HeadlessTicks2000Clips)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
