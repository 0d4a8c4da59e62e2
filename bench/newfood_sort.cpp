// The new-dish selection on the installed game's store, headless: 30 dishes become new at once
// (every ingredient found), each marked and flushed on its own, with the store padded to 400
// keys; the whole selection as the share of one 24 fps frame (41.7 ms) it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "game/book/NewFoodPop.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Value.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeys = 400;
constexpr int kNewDishes = 30;

bench::HeadlessGame& game() {
    static bench::HeadlessGame instance("newfood_sort", bench::kFrameMs);
    return instance;
}

void BM_NewCookingSort(benchmark::State& state) {
    auto& g = game();
    game::BaseSharedObject& so = *g.root->so;
    game::SaveDataManager& save = *g.root->saveDataManager;
    for (int i = 0; so.data.size() < kKeys; ++i) so.set("benchFiller" + std::to_string(i), game::Value(i));
    for (std::int32_t item = 1; item <= game::Pro::ITEM_MAX; ++item) save.itemFlgFalse(item);
    so.flush();
    auto pop = rt::make<game::NewFoodPop>();
    g.root->addChild(pop);
    double ms = 0;
    std::int64_t runs = 0, listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::Value flags = so.get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, game::Value(i >= 1 && i <= kNewDishes ? 1 : 0));
        so.set("newFoodPopFlgDatas", flags);
        so.flush();
        save.addToPlayData();
        state.ResumeTiming();
        const auto start = Clock::now();
        pop->newCookingSort();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
        listed = pop->newFoodNumMax;
    }
    state.counters["of_frame"] = runs ? ms / double(runs) / bench::kFrameMs : 0;
    state.counters["new_dishes"] = static_cast<double>(listed);
    state.counters["store_keys"] = static_cast<double>(so.data.size());
    pop->remove();
    pop->removeFromParent();
}
BENCHMARK(BM_NewCookingSort)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
