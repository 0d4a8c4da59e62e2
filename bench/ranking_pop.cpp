// The ranking pop-up over the started game: the opening's frame (its 1000 rows built, the list
// placed and the frame drawn), a face switch to the list and back, and one frame of a fling
// through the list. Reported in milliseconds; a frame has 41.7 in the shop, 33.3 in the hunt.
// "peak_after_50_over_1" is the process's peak memory after 50 openings over that after one.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "game/data/SaveDataManager.h"
#include "game/ranking/RankingPop.h"
#include "game/util/MyScroll.h"

namespace {

bench::HeadlessGame& game() {
    static bench::HeadlessGame instance("ranking-pop", bench::kFrameMs);
    return instance;
}

double peakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

std::shared_ptr<game::RankingPop> pop() {
    static const auto made = [] {
        auto g = game().root;
        g->saveDataManager->setRankingNum(601);
        auto p = rt::make<game::RankingPop>();
        g->addChild(p);
        return p;
    }();
    return made;
}

void openAndClose(game::RankingPop& p) {
    p.popOpen();
    game().tick();
    game().waitFor([&] { return !p.isPlaying(); }, 60);
    p.closeCommon();
    game().waitFor([&] { return p.stat() == 0; }, 60);
}

// First, while the process has opened nothing yet.
void BM_PeakAfterFiftyOpenings(benchmark::State& state) {
    auto p = pop();
    for (auto _ : state) {
        openAndClose(*p);
        const double one = peakKb();
        for (int i = 1; i < 50; ++i) openAndClose(*p);
        state.counters["peak_after_50_over_1"] = peakKb() / one;
    }
}
BENCHMARK(BM_PeakAfterFiftyOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpeningTick(benchmark::State& state) {
    auto p = pop();
    for (auto _ : state) {
        p->popOpen();
        game().tick();
        state.PauseTiming();
        game().waitFor([&] { return !p->isPlaying(); }, 60);
        p->closeCommon();
        game().waitFor([&] { return p->stat() == 0; }, 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpeningTick)->Unit(benchmark::kMillisecond);

void BM_FaceSwitch(benchmark::State& state) {
    auto p = pop();
    p->popOpen();
    game().waitFor([&] { return !p->isPlaying(); }, 60);
    const auto change = p->changeButton();
    const auto back = p->backButton();
    for (auto _ : state) {
        state.PauseTiming();
        game().tap(*change);
        state.ResumeTiming();
        p->play_loop();
        game().tick();
        state.PauseTiming();
        game().tap(*back);
        state.ResumeTiming();
        p->play_loop();
        game().tick();
    }
    p->closeCommon();
    game().waitFor([&] { return p->stat() == 0; }, 60);
}
BENCHMARK(BM_FaceSwitch)->Unit(benchmark::kMillisecond);

void BM_FlingFrame(benchmark::State& state) {
    auto p = pop();
    p->popOpen();
    game().waitFor([&] { return !p->isPlaying(); }, 60);
    game().tap(*p->changeButton());
    p->play_loop();
    const rt::Rect w = p->window()->bounds(&game().runtime->stage());
    const double x = w.x + w.width / 2;
    for (auto _ : state) {
        state.PauseTiming();
        game().input->pointerDown({x, w.y + w.height - 20});
        for (int i = 1; i <= 4; ++i) {
            game().input->pointerMove({x, w.y + w.height - 20 - 120.0 * i});
            p->play_loop();
            game().tick();
        }
        game().input->pointerUp({x, w.y + 20});
        state.ResumeTiming();
        p->play_loop();
        game().tick();
    }
    game().tap(*p->backButton());
    p->play_loop();
    p->closeCommon();
    game().waitFor([&] { return p->stat() == 0; }, 60);
}
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
