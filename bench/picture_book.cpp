// The picture book on the installed game, headless, over the title: the first press, which
// builds the book with the 251 cells and rows of its four tabs and opens it, then the ticks of
// its opening, as the longest tick and the whole opening in frames (1 is one 24 fps frame,
// 41.7 ms), the process's very first press apart from the later ones (whose pictures are
// cached); then a fling on the dish tab, each tick stepping the book as its owner does, as the
// share of a frame one tick takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "HeadlessGame.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/tabCookingMC.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

bench::HeadlessGame& game() {
    static bench::HeadlessGame instance("picture_book", bench::kFrameMs);
    return instance;
}

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The calling thread's processor time, in ms: against the wall time, it tells work from waits.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One press: the book made and opened in that frame's step, then its opening ticks, each with
// the book's own step.
void BM_FirstPress(benchmark::State& state) {
    auto& g = game();
    double longest = 0, longestCpu = 0, first = -1, firstCpu = -1, firstOpeningCpu = 0, openingCpu = 0;
    for (auto _ : state) {
        double worst = 0, worstCpu = 0, wholeCpu = 0;
        auto start = Clock::now();
        double cpu = threadCpuMs();
        auto book = rt::make<game::PicturebooklistPop>();
        g.root->addChild(book);
        book->popOpen();
        g.tick();
        worst = msSince(start);
        worstCpu = wholeCpu = threadCpuMs() - cpu;
        for (int i = 0; i < 12; ++i) {
            start = Clock::now();
            cpu = threadCpuMs();
            book->play_loop();
            g.tick();
            const double tickCpu = threadCpuMs() - cpu;
            worst = std::max(worst, msSince(start));
            worstCpu = std::max(worstCpu, tickCpu);
            wholeCpu += tickCpu;
        }
        if (first < 0) {
            first = worst;
            firstCpu = worstCpu;
            firstOpeningCpu = wholeCpu;
        }
        longest = std::max(longest, worst);
        longestCpu = std::max(longestCpu, worstCpu);
        openingCpu = std::max(openingCpu, wholeCpu);
        book->remove();
        book->removeFromParent();
    }
    state.counters["longest_tick_frames"] = longest / bench::kFrameMs;
    state.counters["longest_tick_cpu_frames"] = longestCpu / bench::kFrameMs;
    // The process's very first press, when no cell picture has been drawn yet: its longest tick
    // and the processor time of its whole opening (the press and the twelve ticks after it).
    state.counters["first_press_frames"] = first / bench::kFrameMs;
    state.counters["first_press_cpu_frames"] = firstCpu / bench::kFrameMs;
    state.counters["first_opening_cpu_frames"] = firstOpeningCpu / bench::kFrameMs;
    state.counters["longest_opening_cpu_frames"] = openingCpu / bench::kFrameMs;
    state.counters["cells"] = 251;
}
BENCHMARK(BM_FirstPress)->Unit(benchmark::kMillisecond)->Iterations(5);

// Press, eight moves of 60 px a tick, a release, then the glide: alternately up and down.
void BM_DishTabFling(benchmark::State& state) {
    auto& g = game();
    auto book = rt::make<game::PicturebooklistPop>();
    g.root->addChild(book);
    book->popOpen();
    for (int i = 0; i < 14; ++i) {
        book->play_loop();
        g.tick();
    }
    const rt::Rect r = book->cookingTab()->bounds(&g.runtime->stage());
    const double x = r.x + r.width / 2, top = r.y + 200, bottom = r.y + r.height - 100;
    int phase = 0;
    double y = bottom, ms = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const int upward = (phase / 40) % 2 == 0 ? -1 : 1;
        const int p = phase % 40;
        if (p == 0) {
            y = upward < 0 ? bottom : top;
            g.input->pointerMove({x, y});
            g.input->pointerDown({x, y});
        } else if (p <= 8) {
            y += upward * 60;
            g.input->pointerMove({x, y});
        } else if (p == 9) {
            g.input->pointerUp({x, y});
        }
        const auto start = Clock::now();
        book->play_loop();
        g.tick();
        ms += msSince(start);
        ++ticks;
        ++phase;
    }
    state.counters["of_frame"] = ticks ? ms / double(ticks) / bench::kFrameMs : 0;
    book->remove();
    book->removeFromParent();
}
BENCHMARK(BM_DishTabFling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
