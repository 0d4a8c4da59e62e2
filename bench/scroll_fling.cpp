// A masked list of 200 rows dragged by the pointer and let go, so that each tick steps the
// drag or the glide, the spring-back and the culling of rows out of view. "of_frame" is the
// share of one 24 fps frame (41.7 ms) a tick takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/util/MyScroll.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace {

constexpr double kFrameMs = 1000.0 / 24;
constexpr int kRows = 200;
using Clock = std::chrono::steady_clock;

std::shared_ptr<rt::Clip> row(double y) {
    auto r = rt::make<rt::Clip>();
    r->setY(y);
    r->graphics().beginFill(0x3060C0);
    r->graphics().drawRect(0, 0, 600, 96);
    r->graphics().endFill();
    return r;
}

struct Screen {
    rt::Runtime runtime;
    rt::InputDispatcher input{runtime.stage()};
    std::shared_ptr<rt::Clip> list = rt::make<rt::Clip>();
    std::shared_ptr<game::MyScroll> scroll;

    Screen() {
        auto holder = rt::make<rt::Container>();
        runtime.stage().addChild(holder);
        list->setY(100);
        for (int i = 0; i < kRows; ++i) list->addChild(row(i * 100.0));
        holder->addChild(list);
        auto mask = rt::make<rt::Container>();
        mask->setY(100);
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(0, 0, 640, 800);
        mask->graphics().endFill();
        holder->addChild(mask);
        list->setMask(mask);
        scroll = game::MyScroll::create(list);
        scroll->_start();
    }

    void tick() {
        scroll->play_loop();
        runtime.ticker().tick();
        runtime.virtualClock().advance(kFrameMs);
    }
};

// One gesture: a press, eight moves of 60 px a tick, a release, then the glide and spring.
void BM_ScrollDragAndFling(benchmark::State& state) {
    Screen s;
    int phase = 0;
    double y = 700;
    double ms = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const int upward = (phase / 40) % 2 == 0 ? -1 : 1; // alternate the direction per gesture
        const int p = phase % 40;
        if (p == 0) {
            y = upward < 0 ? 700 : 200;
            s.input.pointerMove({320, y});
            s.input.pointerDown({320, y});
        } else if (p <= 8) {
            y += upward * 60;
            s.input.pointerMove({320, y});
        } else if (p == 9) {
            s.input.pointerUp({320, y});
        }
        const auto start = Clock::now();
        s.tick();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++ticks;
        ++phase;
        benchmark::DoNotOptimize(s.list->y());
    }
    state.counters["of_frame"] = ticks ? ms / double(ticks) / kFrameMs : 0;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ScrollDragAndFling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
