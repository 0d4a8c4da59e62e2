// 500 tweens at once, as a busy screen runs them: one manager per object, a mix of eased,
// arced, gradual, falling, turning, scaling and fading tweens, each restarted when it ends.
// "of_frame" is the share of one 24 fps frame (41.7 ms) a tick of all 500 takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/util/AnimHelperManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double kFrameMs = 1000.0 / 24;
constexpr int kTweens = 500;
using Clock = std::chrono::steady_clock;

// The object is shared because the stage is handed it too, while the manager belongs to this entry
// alone.
struct Tween {
    std::shared_ptr<rt::Container> object;
    std::unique_ptr<game::AnimHelperManager> manager;
};

// The index alone decides the kind of tween and its numbers, so every run has the same mix. For i
// = 8 the kind is 1, x is 296 and y is 424, and the object is sent to (304, 576).
void restart(Tween& t, int i) {
    auto& m = *t.manager;
    const double x = (i * 37) % 600, y = (i * 53) % 1000;
    switch (i % 7) {
    case 0: m.setMoveEasing(t.object, 600 - x, 1000 - y); break;
    case 1: m.setMoveRidgeEasing(t.object, 600 - x, 1000 - y); break;
    case 2: m.setMoveGradually(t.object, 600 - x, 1000 - y, 48); break;
    case 3:
        // A fall ends at 900, so it is put back to the top before each new one.
        t.object->setY(0);
        m.setMoveGravity(t.object, x, 900, "", 5);
        break;
    case 4: m.setRotationGradually(t.object, 360, 2); break;
    case 5: m.setScalingEasing(t.object, 20 + (i % 80), 20 + (i % 60)); break;
    default:
        // A finished fade leaves alpha at 0, which is also the target, so the next needs a visible
        // start.
        t.object->setAlpha(1);
        m.setAlphaEasing(t.object, 0);
        break;
    }
}

void BM_FiveHundredTweens(benchmark::State& state) {
    rt::Runtime runtime;
    // The first callback always answers 24 and the second drops its string.
    const game::AnimHost host{[] { return 24; }, [](const std::string&) {}};
    std::vector<Tween> tweens;
    for (int i = 0; i < kTweens; ++i) {
        Tween t{rt::make<rt::Container>(), std::make_unique<game::AnimHelperManager>(host)};
        t.object->graphics().beginFill(0xE72924);
        t.object->graphics().drawRect(0, 0, 40, 40);
        t.object->graphics().endFill();
        // Same formula as in restart(), so a moving object's first target mirrors its start
        // through (300, 500).
        t.object->setPosition((i * 37) % 600, (i * 53) % 1000);
        runtime.stage().addChild(t.object);
        restart(t, i);
        // Moving the entry moves only its pointers, so the tween already started keeps its object
        // and manager.
        tweens.push_back(std::move(t));
    }
    double ms = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kTweens; ++i) {
            Tween& t = tweens[static_cast<std::size_t>(i)];
            t.manager->play_loop();
            // Restarting within the same tick keeps all 500 busy, and its cost counts in the
            // share.
            if (!t.manager->isMove()) restart(t, i);
        }
        runtime.ticker().tick();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++ticks;
        // Virtual time moves on one frame per pass, after the span added to ms has closed.
        runtime.virtualClock().advance(kFrameMs);
    }
    state.counters["of_frame"] = ticks ? ms / double(ticks) / kFrameMs : 0;
}
BENCHMARK(BM_FiveHundredTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
