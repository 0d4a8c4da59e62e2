// The day result's ranking list: one build of its 1030 rows, and the heaviest frame of a climb
// over 400 places (the player's row tested against every row it may pass, each row's slide
// stepped). Reported in milliseconds; a frame at 24 fps has 41.7.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/GameClasses.h"
#include "game/ranking/rankingDataMC.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/library/ClipLibrary.h"

namespace {

constexpr int kRows = 1030;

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

std::vector<std::shared_ptr<game::rankingDataMC>> build(rt::Container& list, int playerRank) {
    std::vector<std::shared_ptr<game::rankingDataMC>> rows(kRows + 1);
    double y = 0;
    for (int i = 1; i <= kRows; ++i) {
        auto row = rt::make<game::rankingDataMC>();
        row->setY(y);
        list.addChild(row);
        row->shopDataSet(i, i == playerRank, i > playerRank ? 1 : 0);
        y += row->height() + game::rankingDataMC::ROW_GAP;
        rows[static_cast<std::size_t>(i)] = std::move(row);
    }
    return rows;
}

void BM_BuildTheList(benchmark::State& state) {
    runtime();
    for (auto _ : state) {
        auto list = rt::make<rt::Container>();
        auto rows = build(*list, kRows);
        benchmark::DoNotOptimize(rows.size());
        for (auto& row : rows)
            if (row) row->remove();
        list->removeChildren();
    }
}
BENCHMARK(BM_BuildTheList)->Unit(benchmark::kMillisecond);

// Every row between the new rank and the bottom tested and stepped, as in one frame of a climb
// from 1000 to 600, each of them armed again so that every step is a slide's heaviest, its
// arrival (a new place written).
void BM_ClimbFrame(benchmark::State& state) {
    runtime();
    auto list = rt::make<rt::Container>();
    auto rows = build(*list, 1000);
    auto& player = *rows[1000];
    for (auto _ : state) {
        const rt::Rect me = player.bounds(list.get());
        int hits = 0;
        for (int i = kRows; i >= 600; --i) {
            auto& row = *rows[static_cast<std::size_t>(i)];
            if (&row == &player) continue;
            if (!me.intersected(row.bounds(list.get())).isEmpty()) ++hits;
            row.slideAnimFlg();
            row.slideAnim();
            row.animEnd = 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ClimbFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
