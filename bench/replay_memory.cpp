// Replays in a row, headless, on the installed game: the main scene pushes the replay of main
// story 2, the story plays a while after its banner, the quit dialog is confirmed and the main
// scene comes back. The peak resident memory after twenty replays, as a ratio to the peak
// after the first (a scene or pop-up kept past its replay would make it grow).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/HeadlessGame.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/story/ReplayTyudanPop.h"

namespace {

using bench::kFrameMs;

// A line of /proc/self/status ("VmHWM:" the peak, "VmRSS:" the present), in kB.
double statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
    }
    return 0;
}
double peakKb() { return statusKb("VmHWM:"); }

struct Game : bench::HeadlessGame {
    Game() : HeadlessGame("replay-bench", kFrameMs) {
        root->saveDataManager->TutorialEndDataLoad();
        root->pro->setTitleSceneToMainScene(1);
        root->sceneController->toScene<game::MainScene>();
        need(waitFor([&] { return started("MainScene"); }, 2000), "the main scene");
        tick(48);
    }
    void replayOnce() {
        root->pro->testScenarioType = 1;
        root->pro->testScenarioNo = 7;
        root->sceneController->addScene<game::ReplayScene>();
        need(waitFor([&] { return started("ReplayScene"); }, 2000), "the replay");
        auto replay = std::dynamic_pointer_cast<game::ReplayScene>(root->sceneController->getStartScene());
        need(replay != nullptr, "the replay scene");
        need(waitFor([&] { return replay->sceneStat() == game::ReplayScene::STAT_SCENARIO; }, 400), "the story");
        tick(120);
        replay->parts().replayTyudanPop->popOpen();
        replay->parts().replayTyudanPop->notifyParentOK = 1;
        need(waitFor([&] { return started("MainScene"); }, 2000), "the way back");
        tick(24);
    }
};

void BM_TwentyReplaysPeakOverOne(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.replayOnce();
        const double one = peakKb();
        const double rssOne = statusKb("VmRSS:");
        for (int i = 1; i < 20; ++i) g.replayOnce();
        const double twenty = peakKb();
        state.counters["rss_20_over_1"] = rssOne > 0 ? statusKb("VmRSS:") / rssOne : 0;
        state.counters["peak_1_kb"] = one;
        state.counters["peak_20_kb"] = twenty;
        state.counters["peak_20_over_1"] = one > 0 ? twenty / one : 0;
    }
}
BENCHMARK(BM_TwentyReplaysPeakOverOne)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
