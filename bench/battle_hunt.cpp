// The hunt, headless, on the installed game (clips, data files, a save past the tutorials with a
// cat strong enough for area 1):
// - the render of every fight frame from the start card's close to the still victory (zones,
//   light, damage effects, the drop): the busiest frame and the mean, each as a fraction of the
//   33.3 ms battle frame;
// - ticks per second of a scripted hunt (row, start card, cut-in, fight, victory, list button,
//   round again), logic only, over the ticks per second of a headless business day at speed 1,
//   both measured in this run (the day's bench runs first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "game/business/MainResultPop.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Value.h"
#include "game/floor/MainPop.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/business/ConfirmWorkPop.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr double kBattleFrameMs = 1000.0 / 30;

using game::BattleScene;

double dayTicksPerSecond = 0;
double huntTicksPerSecond = 0;

// The one game of the run: a save past the tutorials, nothing to announce, no idle bonus, no
// review prompt, a cat strong enough for area 1.
void pastTheTutorials(bench::HeadlessGame& g);

bench::HeadlessGame& game() {
    static bench::HeadlessGame g{"battle-hunt", bench::kFrameMs};
    static const bool ready = (pastTheTutorials(g), true);
    (void)ready;
    return g;
}

void pastTheTutorials(bench::HeadlessGame& g) {
    game::SaveDataManager& save = *g.root->saveDataManager;
    save.TutorialEndDataLoad();
    game::BaseSharedObject& so = *g.root->so;
    game::Value flags = so.get("newFoodPopFlgDatas");
    for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, game::Value(0));
    so.set("newFoodPopFlgDatas", flags);
    so.set("chudanTime", static_cast<double>(g.runtime->clock().wallMs()));
    so.flush();
    save.setReviewFlg(1);
    // Every story seen, so none starts on the way home.
    for (std::int32_t story = 1; story <= 10; ++story) {
        save.setMainScenario(story);
        save.setMainScenarioEndFlg(story);
    }
    for (std::int32_t story = 1; story <= game::Pro::SUB_SCENARIO_MAX; ++story) save.setSubScenario(story);
}

struct Hunt {
    bench::HeadlessGame& g = game();
    int rounds = 0;

    Hunt() {
        g.root->saveDataManager->SetCatLevel(60);
        g.root->saveDataManager->battleDataSave();
        g.setFrameMs(kBattleFrameMs);
        g.root->sceneController->toScene<BattleScene>();
        g.need(g.waitFor([&] { return g.started(BattleScene::CLASS_NAME); }, 2000), "the hunt");
        g.need(g.waitFor([&] { return !p().map->isPlaying(); }, 300), "the map");
        g.tap(*p().map->button(1));
        g.need(untilState(BattleScene::STAT_ENEMY_LIST), "the enemy list");
    }
    BattleScene& scene() const { return *std::dynamic_pointer_cast<BattleScene>(g.root->sceneController->getStartScene()); }
    const BattleScene::Parts& p() const { return scene().parts(); }
    bool untilState(std::int32_t state, int limit = 600) {
        return g.waitFor([&] { return scene().sceneStat() == state; }, limit);
    }
    // From the list to the first frame of the fight.
    void toFight() {
        g.need(g.waitFor([&] { return !p().enemyList->isPlaying(); }, 300), "a still list");
        // After a victory its fading backdrop covers the list till it is gone.
        g.need(g.waitFor([&] { return !p().win->isDisp(); }, 300), "the victory gone");
        g.tap(*p().enemyList->row(1 + rounds % 3)->button());
        untilState(BattleScene::STAT_BATTLE_START, 60);
        g.need(scene().sceneStat() == BattleScene::STAT_BATTLE_START, "the start card");
        g.need(g.waitFor([&] { return !p().startCard->isPlaying(); }, 300), "a still start card");
        g.tap(*p().startCard->startButton());
        g.need(untilState(BattleScene::STAT_BATTLE_START_CUT_IN), "the cut-in");
        g.need(g.waitFor([&] { return p().cutIn->startPrompt()->visible() || p().cutIn->skipHint()->visible(); }, 300),
               "the cut-in's prompt");
        // A met enemy's entrance skips with two taps, a new one's prompt takes one.
        for (int i = 0; i < 4 && scene().sceneStat() != BattleScene::STAT_BATTLE; ++i) {
            g.tap(*p().cutIn);
            untilState(BattleScene::STAT_BATTLE, 90);
        }
        g.need(scene().sceneStat() == BattleScene::STAT_BATTLE, "the fight");
    }
    // Attack presses, unevenly spaced, until the fight has ended and the victory stands still;
    // `frame` runs after every tick.
    template <class F>
    void fightOut(F&& frame) {
        static constexpr int kGaps[] = {5, 7, 6, 9, 4, 8};
        int presses = 0;
        while (scene().sceneStat() == BattleScene::STAT_BATTLE && presses < 300) {
            g.input->pointerDown(centre(*p().fight->attackButton()));
            g.tick();
            frame();
            g.input->pointerUp(centre(*p().fight->attackButton()));
            for (int i = 0; i < kGaps[presses % 6]; ++i) {
                g.tick();
                frame();
            }
            ++presses;
        }
        g.need(scene().sceneStat() == BattleScene::STAT_RESULT_WIN, "a victory");
        for (int i = 0; i < 400 && p().win->isPlaying(); ++i) {
            g.tick();
            frame();
        }
    }
    void backToList() {
        g.need(g.waitFor([&] { return p().win->listButton()->visible(); }, 900), "the list button");
        g.tick(120);
        g.tap(*p().win->listButton());
        g.need(untilState(BattleScene::STAT_ENEMY_LIST), "the list again");
        ++rounds;
    }
    rt::Vec2 centre(const rt::Node& n) const {
        const rt::Rect r = n.bounds(&g.runtime->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

// A business day at speed 1 in the main scene, opened through the work button and the
// preparation's start; the frames of its business state.
void BM_HeadlessBusinessDay(benchmark::State& state) {
    bench::HeadlessGame* g = &game();
    g->startFromTitle();
    const auto scene = [&] {
        return std::dynamic_pointer_cast<game::MainScene>(g->root->sceneController->getStartScene());
    };
    g->need(g->waitFor([&] { return scene() && scene()->sceneStat() == game::MainScene::STAT_MAIN; }, 2000), "home");
    g->tick(120);
    long long frames = 0;
    double wallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<game::Pro::CookingNumEntry> plan;
        for (int slot = 1; slot <= 5; ++slot) plan.push_back({slot, 40, std::to_string(100 * slot)});
        scene()->parts().confirmWorkPop->usePlan(plan);
        g->tap(110, 960); // work
        g->tick(40);
        g->tap(320, 940); // the preparation's start
        g->need(g->waitFor([&] { return scene()->sceneStat() == game::MainScene::STAT_BUSINESS; }, 2000), "business");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        while (scene()->sceneStat() == game::MainScene::STAT_BUSINESS && frames < 1000000) {
            g->tick();
            ++frames;
        }
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        for (int i = 0; i < 3000 && scene()->sceneStat() != game::MainScene::STAT_MAIN; ++i) {
            g->tick();
            g->resultStep(i, *scene()->parts().mainResultPop);
        }
        state.ResumeTiming();
    }
    dayTicksPerSecond = static_cast<double>(frames) / (wallMs / 1000);
    state.counters["ticks_per_second"] = dayTicksPerSecond;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessBusinessDay)->Unit(benchmark::kMillisecond)->Iterations(1);

Hunt* hunt = nullptr;

// Every frame of a fight rendered whole: the busiest and the mean.
void BM_FightFrameRender(benchmark::State& state) {
    static Hunt h;
    hunt = &h;
    rt::Renderer renderer(rt::RenderOptions::forFrames());
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    double worst = 0, total = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.toFight();
        state.ResumeTiming();
        h.fightOut([&] {
            const auto t0 = std::chrono::steady_clock::now();
            renderer.renderStage(h.g.runtime->stage(), *target);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            benchmark::DoNotOptimize(target->data());
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        });
        state.PauseTiming();
        h.backToList();
        state.ResumeTiming();
    }
    state.counters["busiest_ms"] = worst;
    state.counters["busiest_of_frame"] = worst / kBattleFrameMs;
    state.counters["mean_of_frame"] = total / static_cast<double>(frames) / kBattleFrameMs;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FightFrameRender)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole hunts from the list and back, logic only.
void BM_HeadlessHunt(benchmark::State& state) {
    Hunt& h = *hunt;
    long long frames = 0;
    double wallMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const long long before = static_cast<long long>(h.g.runtime->ticker().tickCount());
        h.toFight();
        h.fightOut([] {});
        h.backToList();
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frames += static_cast<long long>(h.g.runtime->ticker().tickCount()) - before;
    }
    huntTicksPerSecond = static_cast<double>(frames) / (wallMs / 1000);
    state.counters["ticks_per_second"] = huntTicksPerSecond;
    state.counters["over_business_day"] = dayTicksPerSecond > 0 ? huntTicksPerSecond / dayTicksPerSecond : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessHunt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
