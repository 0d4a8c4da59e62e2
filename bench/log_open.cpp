// The story log, headless, on the installed game's scripts: the log holds the opening (which runs
// on through the second opening) and the three tutorial scripts, as after a new game.
// - Opening it changed: the tick that puts the whole log into its field, measures it and places
//   it at its newest rows, as a fraction of the 41.7 ms frame.
// - Opening it again unchanged, beside an idle tick with the log closed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/HeadlessGame.h"
#include "game/data/SaveDataManager.h"
#include "game/story/LogPop.h"
#include "game/story/StoryPlayer.h"
#include "runtime/display/Stage.h"
#include "tests/support/FakeStoryHost.h"

namespace {

using bench::kFrameMs;

struct Game : bench::HeadlessGame {
    Game() : HeadlessGame("log-bench", kFrameMs) {
        root->saveDataManager->TutorialEndDataLoad();
        log = rt::make<game::LogPop>();
        runtime->stage().addChild(log);
    }
    // Empties the log and fills it with the new game's scripts.
    void fill() {
        log->resetLogTxt();
        // A scene that only takes the ends of the scripts.
        game::test::FakeStoryHost host;
        game::StoryPlayer player(host);
        player.bind({nullptr, nullptr, log});
        for (const char* id : {"OP01", "TUTORIAL_01", "TUTORIAL_02", "TUTORIAL_03"}) {
            host.ends = 0;
            if (!player.changescenarioData(id)) need(false, id);
            player.conversationNext();
            for (int row = 0; row < 2000 && host.ends == 0; ++row) player.conversationContinuationCheck();
        }
    }
    // The frame step of a scene with the log shown: the log's own step, then the tick.
    void openTick() {
        log->popOpen();
        log->changeContent(game::LogPop::CONTENT_LOG);
        log->play_loop();
        tick();
    }
    void close() {
        log->popClose();
        tick(20);
    }
    std::shared_ptr<game::LogPop> log;
};

Game& theGame() {
    static Game g;
    return g;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LogOpenChanged(benchmark::State& state) {
    Game& g = theGame();
    double ms = 0;
    long long n = 0;
    for (auto _ : state) {
        g.fill();
        const auto t0 = std::chrono::steady_clock::now();
        g.openTick();
        ms += msSince(t0);
        g.close();
        ++n;
    }
    state.counters["entries"] = static_cast<double>(g.log->entryCount());
    state.counters["tick_ms"] = ms / static_cast<double>(n);
    state.counters["tick_of_frame"] = ms / static_cast<double>(n) / kFrameMs;
}
BENCHMARK(BM_LogOpenChanged)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_LogOpenUnchangedOverIdle(benchmark::State& state) {
    Game& g = theGame();
    g.fill();
    g.openTick();
    g.close();
    double openMs = 0;
    double idleMs = 0;
    long long n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.tick();
        idleMs += msSince(t0);
        t0 = std::chrono::steady_clock::now();
        g.openTick();
        openMs += msSince(t0);
        g.close();
        ++n;
    }
    state.counters["idle_tick_ms"] = idleMs / static_cast<double>(n);
    state.counters["reopen_tick_ms"] = openMs / static_cast<double>(n);
    state.counters["reopen_over_idle"] = idleMs > 0 ? openMs / idleMs : 0;
}
BENCHMARK(BM_LogOpenUnchangedOverIdle)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
