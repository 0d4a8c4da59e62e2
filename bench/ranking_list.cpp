// The day result's ranking list: one build of its 1030 rows (the earlier build released first,
// as at every result), and the longest frame of a climb over 400 places (the player's row
// tested against every row it may pass, the slides stepped, the masked list rendered). Each is
// also given as a share of a frame at 24 fps (41.7 ms) in the counter "of_frame".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "game/GameClasses.h"
#include "game/ranking/DayRankingList.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr double kFrameMs = 1000.0 / 24;

rt::Runtime& runtime() {
    static rt::Runtime instance;
    static const bool ready = [] {
        instance.log().setMinLevel(rt::LogLevel::Error);
        auto library = std::make_shared<rt::ClipLibrary>();
        const std::filesystem::path app = VANTORO_BENCH_APP_DIR;
        library->loadFolder(app / "clips", app / "art");
        game::bindGameClasses(*library);
        rt::ClipLibrary::install(instance, library);
        return true;
    }();
    (void)ready;
    return instance;
}

// The list's view as the result panel has it: a container under a 560 x 520 mask.
struct View {
    std::shared_ptr<rt::Container> view = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> container = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Shape> mask = std::make_shared<rt::Shape>();
    View() {
        view->setPosition(40, 350);
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(0, 0, 560, 520);
        view->addChild(container);
        view->addChild(mask);
        runtime().stage().addChild(view);
    }
    ~View() { view->removeFromParent(); }
};

void BM_BuildTheList(benchmark::State& state) {
    View v;
    game::DayRankingList list(v.container, v.mask);
    list.build(1030, 1000, 24);
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        list.build(1030, 1000, 24);
        benchmark::DoNotOptimize(list.rowCount());
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["of_frame"] = totalMs / static_cast<double>(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_BuildTheList)->Unit(benchmark::kMillisecond);

// Manual time: the longest frame of the whole climb from 1000 to 600.
void BM_LongestClimbFrame(benchmark::State& state) {
    View v;
    game::DayRankingList list(v.container, v.mask);
    rt::Renderer renderer(rt::RenderOptions::forFrames());
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    double worstMs = 0;
    for (auto _ : state) {
        list.build(1000, 600, 24);
        renderer.renderStage(runtime().stage(), *target);
        double longest = 0;
        for (bool done = false; !done;) {
            const auto t0 = std::chrono::steady_clock::now();
            done = list.climbStep();
            renderer.renderStage(runtime().stage(), *target);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
            longest = std::max(longest, took.count());
        }
        state.SetIterationTime(longest);
        worstMs = std::max(worstMs, longest * 1e3);
    }
    state.counters["of_frame"] = worstMs / kFrameMs;
}
BENCHMARK(BM_LongestClimbFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
