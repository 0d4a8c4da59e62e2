// What start-up pays for the data files (checking and storing the twenty texts) and what each
// table costs the first time it is asked for (its parse, and for the story lists the save
// model's refresh, here a stand-in that does nothing). Reported in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/DataFileFormat.h"
#include "game/data/TableText.h"
#include "game/data/Tables.h"
#include "game/data/TablesHost.h"
#include "runtime/Runtime.h"

namespace {

struct QuietHost final : game::TablesHost {
    std::int32_t savedMoney() override { return 0; }
    std::int32_t rankingNum() override { return 1030; }
    std::int32_t writeSpeedStat() override { return 2; }
    void resetCharAlready() override {}
    void addCharNameOrders(const std::string&) override {}
    void traceCharNameOrders() override {}
};

const std::map<std::string, std::string>& texts() {
    static const std::map<std::string, std::string> all = [] {
        std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "textfile";
        if (const char* app = std::getenv("VANTORO_APP_DIR"); app && *app) dir = std::filesystem::path(app) / "textfile";
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[entry.path().filename().string()] = text.str();
        }
        return out;
    }();
    return all;
}

rt::Runtime& runtime() {
    static rt::Runtime instance;
    return instance;
}

void storeAll(game::Tables& tables) {
    for (const auto& [name, text] : texts()) tables.setTextData(name, text);
}

void BM_StoreTwentyTexts(benchmark::State& state) {
    runtime();
    for (auto _ : state) {
        game::Tables tables(std::make_shared<QuietHost>());
        storeAll(tables);
        benchmark::DoNotOptimize(tables.fileCount());
    }
}
BENCHMARK(BM_StoreTwentyTexts)->Unit(benchmark::kMillisecond);

// The check each text gets as it arrives (UTF-8 and the header row), beside the full parse of
// every table that it stays clear of.
void BM_CheckTwentyTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, text] : texts()) benchmark::DoNotOptimize(game::DataFileFormat::problemOf(name, text));
    }
}
BENCHMARK(BM_CheckTwentyTexts)->Unit(benchmark::kMillisecond);

void BM_ParseTwentyTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& [name, text] : texts()) benchmark::DoNotOptimize(game::TableText::parse(text));
    }
}
BENCHMARK(BM_ParseTwentyTexts)->Unit(benchmark::kMillisecond);

// One fresh Tables per iteration; only the first lookup is timed.
void firstLookup(benchmark::State& state, const std::function<void(game::Tables&)>& lookup) {
    runtime();
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = std::make_unique<game::Tables>(std::make_shared<QuietHost>());
        storeAll(*tables);
        state.ResumeTiming();
        lookup(*tables);
        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
}

#define FIRST_LOOKUP(name, call)                                                                     \
    BENCHMARK_CAPTURE(firstLookup, name, [](game::Tables& t) { benchmark::DoNotOptimize(call); }) \
        ->Unit(benchmark::kMillisecond)

FIRST_LOOKUP(AttackBonus, t.getAttackBonus("cat", 4));
FIRST_LOOKUP(BookSortList, t.getBookCookingList(1));
FIRST_LOOKUP(CatStatus, t.getNextLevelPoint(1));
FIRST_LOOKUP(CharacterData, t.getCharaTag(1));
FIRST_LOOKUP(CharacterTalkData, t.getTalkByTag("DEPART1"));
FIRST_LOOKUP(CookingData, t.getcookingName(1));
FIRST_LOOKUP(EnemyData, t.getEnemyName(1));
FIRST_LOOKUP(EnemyStatus, t.getEnemyExp(1));
FIRST_LOOKUP(FacilityCategory, t.getUpgradeType(1));
FIRST_LOOKUP(FacilityList_floor, t.getFloorUseMoney(2));
FIRST_LOOKUP(FacilityList_tables, t.getTableALLUseMoney(2, 3));
FIRST_LOOKUP(GuestMovePatternData, t.getMovePattern(1));
FIRST_LOOKUP(GuestMovePatternDataSubFloor, t.getMovePatternSub(1));
FIRST_LOOKUP(GuestMovePatternDataVipFloor, t.getMovePatternVip(1));
FIRST_LOOKUP(IngredientsData, t.getIngredientsName(1));
FIRST_LOOKUP(MapData, t.getMapName(1));
FIRST_LOOKUP(RankingData, t.getNextRankMoney(2));
FIRST_LOOKUP(ScenarioData, t.getStageScenarioByTag("MAIN1"));
FIRST_LOOKUP(ScenarioList, t.getShopClass(1));
FIRST_LOOKUP(SubScenarioData, t.getSubScenarioByTag("SUB_01"));
FIRST_LOOKUP(SubScenarioList, t.getSubScenarioTag(1));

// A built table: the cost of every later lookup.
void BM_LaterLookup(benchmark::State& state) {
    runtime();
    game::Tables tables(std::make_shared<QuietHost>());
    storeAll(tables);
    tables.getEnemyName(1);
    for (auto _ : state) benchmark::DoNotOptimize(tables.getEnemyName(49));
}
BENCHMARK(BM_LaterLookup);

}  // namespace

BENCHMARK_MAIN();
