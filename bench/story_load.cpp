// The story player's loads, headless, on the installed game's data files (the whole scripts):
// - the side-story look-up of every time-up tick of a business day (which story is due, then its
//   script asked for by id), as a fraction of the 41.7 ms frame, beside the copy of the side-story
//   table that the same tick would make without the id test;
// - a script load (a different main story each time: the table copied, the speakers ordered, the
//   start found), as a fraction of the 41.7 ms frame.
#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/HeadlessGame.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/story/StoryPlayer.h"
#include "game/story/StorySelection.h"
#include "runtime/display/Stage.h"
#include "tests/support/FakeStoryHost.h"

namespace {

using bench::kFrameMs;

// A scene that plays nothing: the loads ask it for nothing.
game::test::FakeStoryHost idleHost() {
    game::test::FakeStoryHost host;
    host.state = 3;
    host.oldState = 2;
    return host;
}

// The game started headless on a save past the tutorials, at the title.
struct Game : bench::HeadlessGame {
    Game() : HeadlessGame("story-bench", kFrameMs) {
        root->saveDataManager->TutorialEndDataLoad();
    }
    game::Tables& tables() const { return *root->dataTable; }
};

Game& theGame() {
    static Game g;
    return g;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A time-up tick's look-up: side story 2 is due (its dish cooked), its script already loaded.
void BM_SideStoryTimeUpTick(benchmark::State& state) {
    Game& g = theGame();
    game::SaveDataManager& save = *g.root->saveDataManager;
    save.SetcookingCnt(32, 1);
    save.saveCookingCnt(32);
    game::test::FakeStoryHost host = idleHost();
    game::StoryPlayer player(host);
    double ms = 0;
    long long ticks = 0;
    std::int32_t story = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        story = game::StorySelection::dueSideStory(g.tables(), save, *g.root->pro);
        const bool loaded = story != 0 && player.changescenarioDataSub(g.tables().getSubScenarioTag(story));
        ms += msSince(t0);
        benchmark::DoNotOptimize(loaded);
        ++ticks;
    }
    state.counters["side_story"] = story;
    state.counters["tick_ms"] = ms / static_cast<double>(ticks);
    state.counters["tick_of_frame"] = ms / static_cast<double>(ticks) / kFrameMs;
}
BENCHMARK(BM_SideStoryTimeUpTick)->Unit(benchmark::kMicrosecond)->Iterations(2400);

// What a time-up tick would cost if it copied the side-story table every tick.
void BM_SideStoryTableCopy(benchmark::State& state) {
    Game& g = theGame();
    double ms = 0;
    long long ticks = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto rows = g.tables().getSubScenarioByTag("SUB_02");
        ms += msSince(t0);
        benchmark::DoNotOptimize(rows.data());
        ++ticks;
    }
    state.counters["copy_ms"] = ms / static_cast<double>(ticks);
    state.counters["copy_of_frame"] = ms / static_cast<double>(ticks) / kFrameMs;
}
BENCHMARK(BM_SideStoryTableCopy)->Unit(benchmark::kMicrosecond)->Iterations(240);

// A fresh script load, main stories 1 to 10 in turn.
void BM_ScriptLoad(benchmark::State& state) {
    Game& g = theGame();
    game::test::FakeStoryHost host = idleHost();
    game::StoryPlayer player(host);
    double ms = 0;
    long long loads = 0;
    for (auto _ : state) {
        const std::string id = g.tables().getScenarioTag(static_cast<std::int32_t>(loads % 10) + 1 + game::Pro::TUTORIAL_SCENARIO_MAX);
        const auto t0 = std::chrono::steady_clock::now();
        const bool loaded = player.changescenarioData(id);
        ms += msSince(t0);
        if (!loaded) state.SkipWithError(("no script " + id).c_str());
        ++loads;
    }
    state.counters["load_ms"] = ms / static_cast<double>(loads);
    state.counters["load_of_frame"] = ms / static_cast<double>(loads) / kFrameMs;
}
BENCHMARK(BM_ScriptLoad)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
