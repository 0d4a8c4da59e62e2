// The main floor in business, headless, on the installed game (clips, data files, a save past the
// tutorials) in the main scene:
// - a full-house business frame at speed 3 (every seat taken, walkers on their way): the frame's
//   logic (the tick, in which the scene ticks the floor) and its render, each as a fraction of the
//   41.7 ms frame, and the whole frame over an idle home frame (the scene at home, no business);
// - a whole business day at speed 1: wall time over game time;
// - heap allocations of the floor's tick per business frame on a day after the first (what the
//   sound effects it starts allocate included);
// - all four floors full at speed 3 against floor 1 alone: the headless ticks per second as a
//   ratio, the depth sorts' share of a tick, and the render with floor 2 on screen as a ratio to
//   floor 1 (and what the floors off the stage add to floor 1's render).
// The counting operator new below hands out malloc'd blocks that its delete frees; GCC cannot see
// that the two belong together where it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "bench/HeadlessGame.h"
#include "game/business/MainResultPop.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Value.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/MainPop.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

// Counts heap allocations while `counting` is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using bench::kFrameMs;

// The game started headless on a save past the tutorials, in the main scene's home state; the
// day is opened through the work button and the preparation's start, as a player does.
struct Shop : bench::HeadlessGame {
    Shop() : HeadlessGame("floor-bench", kFrameMs) {
        root->saveDataManager->TutorialEndDataLoad();
        // Both lessons seen: the thanks-day lesson would cover the work button on day 6 (the
        // cases before the four-floor one run four days), and the floor lesson, shown at the first
        // bell of an upper floor, holds the whole business while it is up.
        root->saveDataManager->setTutokansyaFlg(0);
        root->saveDataManager->setFloorTutorial(0);
        for (int row = 1; row <= 8; ++row) root->saveDataManager->changeShopImage(row, 3);
        root->saveDataManager->upgradeDataSave();
        // Nothing to announce and no idle bonus: the home screen comes up free.
        game::BaseSharedObject& so = *root->so;
        game::Value flags = so.get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, game::Value(0));
        so.set("newFoodPopFlgDatas", flags);
        so.set("chudanTime", static_cast<double>(runtime->clock().wallMs()));
        so.flush();
        root->saveDataManager->setReviewFlg(1); // the day-4 review prompt would cover the home screen
        // Every story seen: neither the days' ranking climb nor their dishes start one, so each
        // day returns home.
        for (std::int32_t story = 1; story <= 10; ++story) {
            root->saveDataManager->setMainScenario(story);
            root->saveDataManager->setMainScenarioEndFlg(story);
        }
        for (std::int32_t story = 1; story <= game::Pro::SUB_SCENARIO_MAX; ++story) root->saveDataManager->setSubScenario(story);
        startFromTitle();
        need(waitFor([&] { return scene() && scene()->sceneStat() == game::MainScene::STAT_MAIN; }, 2000), "home");
        for (int i = 0; i < 120; ++i) tick(); // the curtain opens, the home buttons fade in
    }
    std::shared_ptr<game::MainScene> scene() const {
        return std::dynamic_pointer_cast<game::MainScene>(root->sceneController->getStartScene());
    }
    game::MainPop& floor() const { return *scene()->parts().mainPop; }
    // From the home state through the preparation's start into business, the door open.
    void openShop(int guests) {
        std::vector<game::Pro::CookingNumEntry> plan;
        for (int slot = 1; slot <= 5; ++slot) plan.push_back({slot, guests / 5, std::to_string(100 * slot)});
        scene()->parts().confirmWorkPop->usePlan(plan);
        tap(110, 960); // work
        for (int i = 0; i < 40; ++i) tick();
        tap(320, 940); // the preparation's start
        need(waitFor([&] { return scene()->sceneStat() == game::MainScene::STAT_BUSINESS &&
                                  floor().door()->frameLabel() == "OPEN_END"; }, 2000), "business");
    }
    // Every seat taken by a bonus guest, and walkers on their way in to the first seats.
    void fillHouse() {
        game::MainPop& f = floor();
        for (int s = 1; s <= game::Pro::seatsMax; ++s) {
            f.seat(s)->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>(s - 1)], 1, 1, s);
        }
        for (int i = 1; i <= 40; ++i) {
            const auto walker = f.moveChara(i);
            if (walker->active() == 0) {
                walker->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>((i + 20) % 30)], 1 + i % 21, 1, 1, 0);
            }
        }
    }
    // Frames until the business state has ended (the door closed after the last guest).
    int runDay(int limit = 20000) {
        int frames = 0;
        while (scene()->sceneStat() == game::MainScene::STAT_BUSINESS && frames < limit) {
            tick();
            ++frames;
        }
        return frames;
    }
    // Back home: through the result and the next-day cut-in to the home state.
    void finishDay() {
        for (int i = 0; i < 3000 && scene()->sceneStat() != game::MainScene::STAT_MAIN; ++i) {
            tick();
            resultStep(i, *scene()->parts().mainResultPop);
        }
        need(scene()->sceneStat() == game::MainScene::STAT_MAIN, "home after the day");
        for (int i = 0; i < 60; ++i) tick();
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

// state.range(0): render bands (0: what the window draws with on this machine); every frame is
// drawn whole.
rt::RenderOptions renderOptions(const benchmark::State& state) {
    rt::RenderOptions options = rt::RenderOptions::forFrames();
    if (state.range(0) > 0) options.bands = static_cast<int>(state.range(0));
    return options;
}

void BM_FullHouseBusinessFrame(benchmark::State& state) {
    Shop& s = shop();
    s.openShop(5000);
    s.floor().gameSpeedChange();
    s.floor().gameSpeedChange();
    rt::Renderer renderer(renderOptions(state));
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    renderer.renderStage(s.runtime->stage(), *target);
    double logicMs = 0, renderMs = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (frames % 40 == 0) {
            state.PauseTiming();
            s.fillHouse();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        s.tick(); // the scene's business state ticks the floor
        const auto t1 = std::chrono::steady_clock::now();
        renderer.renderStage(s.runtime->stage(), *target);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(target->data());
        logicMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++frames;
    }
    const auto n = static_cast<double>(frames);
    state.counters["logic_ms"] = logicMs / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["logic_of_frame"] = logicMs / n / kFrameMs;
    state.counters["render_of_frame"] = renderMs / n / kFrameMs;
    state.counters["frame_of_frame"] = (logicMs + renderMs) / n / kFrameMs;
    s.floor().timer = 24 * 180 + 1;
    s.runDay();
    s.finishDay();
}
BENCHMARK(BM_FullHouseBusinessFrame)->Unit(benchmark::kMillisecond)->Iterations(480)->Arg(1)->Arg(0);

// The home screen at rest: the scene's tick and the render, no business.
void BM_IdleHomeFrame(benchmark::State& state) {
    Shop& s = shop();
    rt::Renderer renderer(renderOptions(state));
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    renderer.renderStage(s.runtime->stage(), *target);
    for (auto _ : state) {
        s.tick();
        renderer.renderStage(s.runtime->stage(), *target);
        benchmark::DoNotOptimize(target->data());
    }
    state.counters["home_state"] = s.scene()->sceneStat();
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(480)->Arg(1)->Arg(0);

// A whole business time at speed 1, logic only, as a headless run plays it.
void BM_HeadlessBusinessDay(benchmark::State& state) {
    Shop& s = shop();
    double wallMs = 0, gameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.openShop(200);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int frames = s.runDay();
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        gameMs += frames * kFrameMs;
        state.PauseTiming();
        s.finishDay();
        state.ResumeTiming();
    }
    state.counters["wall_over_game"] = wallMs / gameMs;
}
BENCHMARK(BM_HeadlessBusinessDay)->Unit(benchmark::kMillisecond)->Iterations(2);

// Heap allocations of the floor's own tick, per business frame of a day after the first, with the
// floor looked at (argument 1: its sound effects play) or another floor looked at (2: silent). The
// floor is ticked here, with the scene's tick stopped, so that only the floor's work is counted.
void BM_FloorTickAllocations(benchmark::State& state) {
    const auto looked = static_cast<std::int32_t>(state.range(0));
    Shop& s = shop();
    // A floor of its own over the same game: the scene's floor stays idle.
    auto floor = std::make_shared<game::MainPop>();
    s.runtime->stage().addChild(floor);
    floor->upgradeShopImage();
    auto& plan = s.root->pro->cookingNum;
    const auto day = [&] {
        plan.clear();
        for (int slot = 1; slot <= 5; ++slot) plan[slot] = {slot, 40, std::to_string(100 * slot)};
        floor->popClose();
        floor->startInit();
        for (int i = 0; i < 60 && floor->door()->frameLabel() != "OPEN_END"; ++i) s.tick();
    };
    long long frames = 0, floorAllocations = 0, tickAllocations = 0;
    day();
    for (int i = 0; i < 20000 && floor->notifyParentBours() == 0; ++i) {
        s.tick();
        floor->ActiveFloor = looked;
        floor->play_loop();
    }
    for (auto _ : state) {
        day(); // day one looked routes, pictures and ingredient lists up
        while (floor->notifyParentBours() == 0 && frames < 100000) {
            allocations = 0;
            counting = true;
            s.tick();
            counting = false;
            tickAllocations += allocations;
            allocations = 0;
            counting = true;
            floor->ActiveFloor = looked;
            floor->play_loop();
            counting = false;
            floorAllocations += allocations;
            ++frames;
        }
    }
    floor->removeFromParent();
    const auto n = static_cast<double>(frames);
    state.counters["floor_allocations_per_frame"] = static_cast<double>(floorAllocations) / n;
    state.counters["floor_allocations"] = static_cast<double>(floorAllocations);
    state.counters["runtime_tick_allocations_per_frame"] = static_cast<double>(tickAllocations) / n;
    state.counters["frames"] = n;
}
BENCHMARK(BM_FloorTickAllocations)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(2);

// Every seat of the upper floors taken by a bonus guest, walkers on their way to a few seats.
void fillUpperFloors(game::MainPop& f) {
    for (const std::int32_t n : {2, 3, 4}) {
        game::UpperFloor& up = n == 4 ? static_cast<game::UpperFloor&>(*f.vipFloorPop()) : *f.subFloorAt(n);
        for (int s = 1; s <= up.shape().seats; ++s) {
            up.seat(s)->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>(s % 30)], 1, 1, s);
            up.seat(s)->setVisible(true);
        }
        for (int i = 1; i <= 12; ++i) {
            const auto walker = up.moveChara(i);
            if (walker->active() == 0) {
                walker->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>((i + 7) % 30)], 1 + i % (up.shape().seats - 1), n, 1, 0);
            }
        }
    }
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Floor 1 alone, then all four floors bought and full, in one run at speed 3.
void BM_FourFloorsFullAtSpeedThree(benchmark::State& state) {
    Shop& s = shop();
    constexpr int kFrames = 480;
    rt::Renderer renderer(rt::RenderOptions::forFrames());
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    const auto render = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.renderStage(s.runtime->stage(), *target);
        benchmark::DoNotOptimize(target->data());
        return msSince(t0);
    };
    // Ticks per second over kFrames business frames (nothing rendered between them); with `sortMs`
    // also the time of one more depth sort of every floor after each tick.
    const auto measure = [&](bool four, double* sortMs) {
        game::MainPop& f = s.floor();
        f.timer = 24 * 20; // well inside the business time, whatever ran before
        double tickMs = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % 40 == 0) {
                s.fillHouse();
                if (four) fillUpperFloors(f);
            }
            const auto t0 = std::chrono::steady_clock::now();
            s.tick();
            tickMs += msSince(t0);
            if (sortMs) {
                const auto t1 = std::chrono::steady_clock::now();
                f.layerManager();
                for (const std::int32_t n : {2, 3}) f.subFloorAt(n)->layerManager();
                f.vipFloorPop()->layerManager();
                *sortMs += msSince(t1);
            }
        }
        // A lesson or a pop-up over the floor holds the business: the ticks would be cheap and
        // say nothing.
        s.need(f.timer == 24 * 20 + kFrames * f.magnification, "the floor in business through the measurement");
        return kFrames * 1000.0 / tickMs;
    };
    for (auto _ : state) {
        s.openShop(5000);
        s.floor().gameSpeedChange();
        s.floor().gameSpeedChange();
        // The best of several runs each: on a shared machine a single run of a tenth of a second
        // takes whatever else runs then.
        const auto best = [&](bool four) {
            double most = 0;
            for (int run = 0; run < 6; ++run) most = std::max(most, measure(four, nullptr));
            return most;
        };
        measure(false, nullptr); // warm: pictures and routes looked up once
        const double alone = best(false);
        for (const std::int32_t n : {2, 3, 4}) s.root->saveDataManager->setFloorStat(n);
        s.floor().upgradeShopImage();
        measure(true, nullptr);
        const double four = best(true);
        double sortMs = 0;
        measure(true, &sortMs);
        const double tickMsFour = 1000.0 / four;
        // Floor 1 and floor 2 on the stage, as the scene places them; and floor 1 with every upper
        // floor shown, as if nothing hid the floors off the stage.
        double renderFloor1 = 0, renderFloor2 = 0, renderAllShown = 0;
        game::MainPop& f = s.floor();
        const double y = f.y();
        const auto place = [&](double at) {
            f.setY(at);
            f.showFloorsOnStage();
        };
        for (int frame = 0; frame < 120; ++frame) {
            s.tick();
            place(y);
            renderFloor1 += render();
            place(y - game::MainPop::PAGE_HEIGHT);
            renderFloor2 += render();
            place(y);
            for (const std::int32_t n : {2, 3}) f.subFloorAt(n)->setVisible(true);
            f.vipFloorPop()->setVisible(true);
            renderAllShown += render();
        }
        place(y);
        state.counters["ticks_per_s_floor1"] = alone;
        state.counters["ticks_per_s_four"] = four;
        state.counters["four_over_floor1_ticks"] = four / alone;
        state.counters["sorts_share_of_tick"] = sortMs / kFrames / tickMsFour; // against the best run
        state.counters["sorts_ms_per_tick"] = sortMs / kFrames;
        state.counters["tick_ms_four"] = tickMsFour;
        state.counters["render_floor2_over_floor1"] = renderFloor2 / renderFloor1;
        state.counters["render_floor1_all_floors_shown_over_floor1"] = renderAllShown / renderFloor1;
        // The last benchmark: the day is left open (its revenue may start a main story).
    }
}
BENCHMARK(BM_FourFloorsFullAtSpeedThree)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
