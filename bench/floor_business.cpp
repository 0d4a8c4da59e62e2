// The main floor in business, headless, on the installed game (clips, data files, a new save):
// - a full-house business frame at speed 3 (every seat taken, walkers on their way): the frame's
//   logic (the runtime tick and the floor's tick) and its render, each as a fraction of the
//   41.7 ms frame, and the whole frame over an idle home frame (the same stage, no business);
// - a whole business day at speed 1: wall time over game time;
// - heap allocations of the floor's tick per business frame on a day after the first (what the
//   sound effects it starts allocate included).
// The counting operator new below hands out malloc'd blocks that its delete frees; GCC cannot see
// that the two belong together where it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "game/GameLauncher.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/MainPop.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/Services.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/AppPaths.h"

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

constexpr double kFrameMs = 1000.0 / 24;

// The game started headless up to the title scene, with the floor on the stage above it.
struct Shop {
    std::filesystem::path storage = std::filesystem::temp_directory_path() / ("vantoro-floor-bench-" + std::to_string(getpid()));
    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<game::Main> root;
    std::shared_ptr<game::MainPop> floor;

    Shop() {
        std::filesystem::remove_all(storage);
        const std::filesystem::path appDir = VANTORO_BENCH_APP_DIR;
        rt::LaunchOptions options;
        options.headless = true;
        options.appDir = appDir.string();
        options.dataDir = storage.string();
        runtime = std::make_unique<rt::Runtime>();
        runtime->log().setMinLevel(rt::LogLevel::Error);
        const auto paths = rt::AppPaths::resolve(options);
        runtime->setService(std::make_shared<rt::AppPaths>(*paths));
        auto library = std::make_shared<rt::ClipLibrary>();
        library->loadFolder(appDir / "clips", appDir / "art");
        rt::ClipLibrary::install(*runtime, library);
        rt::installServices(*runtime, options, *paths);
        root = game::launchGame(*runtime, options);
        for (int n = 0; n < 10000; ++n) {
            tick();
            const auto started = root->sceneController ? root->sceneController->getStartClass() : std::nullopt;
            if (started && started->name() == game::TitleScene::CLASS_NAME && !root->sceneController->isChanging()) break;
        }
        root->saveDataManager->setMainTutorialFlg(0);
        for (int row = 1; row <= 8; ++row) root->saveDataManager->changeShopImage(row, 3);
        root->pro->kansyaBonus = 1;
        floor = std::make_shared<game::MainPop>();
        runtime->stage().addChild(floor);
        floor->upgradeShopImage();
        floor->layerManager();
    }
    ~Shop() {
        floor.reset();
        runtime->stage().removeChildren();
        root.reset();
        game::Main::resetInstance();
        runtime.reset();
        std::filesystem::remove_all(storage);
    }
    void tick() {
        runtime->ticker().tick();
        runtime->virtualClock().advance(kFrameMs);
    }
    // The runtime's tick, then the floor's, as the main scene's business state runs it.
    void businessFrame() {
        tick();
        floor->ActiveFloor = 1;
        floor->play_loop();
    }
    void plan(int guests) {
        auto& p = root->pro->cookingNum;
        p.clear();
        for (int slot = 1; slot <= 5; ++slot) p[slot] = {slot, guests / 5, std::to_string(100 * slot)};
    }
    void openShop() {
        floor->popClose();
        floor->startInit();
        for (int i = 0; i < 60 && floor->door()->frameLabel() != "OPEN_END"; ++i) tick();
    }
    // Every seat taken by a bonus guest, and walkers on their way in to the first seats.
    void fillHouse() {
        for (int s = 1; s <= game::Pro::seatsMax; ++s) {
            floor->seat(s)->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>(s - 1)], 1, 1, s);
        }
        for (int i = 1; i <= 40; ++i) {
            const auto walker = floor->moveChara(i);
            if (walker->active() == 0) {
                walker->Init(game::Pro::CHARA_TYPE_ARR[static_cast<std::size_t>((i + 20) % 30)], 1 + i % 21, 1, 1, 0);
            }
        }
    }
    // Runs until the door rests closed; the number of frames it took.
    int runDay(int limit = 20000) {
        int frames = 0;
        while (floor->notifyParentBours() == 0 && frames < limit) {
            businessFrame();
            ++frames;
        }
        return frames;
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

void BM_FullHouseBusinessFrame(benchmark::State& state) {
    Shop& s = shop();
    s.plan(5000);
    s.openShop();
    s.floor->gameSpeedChange();
    s.floor->gameSpeedChange();
    rt::Renderer renderer;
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
        s.businessFrame();
        const auto t1 = std::chrono::steady_clock::now();
        renderer.renderStage(s.runtime->stage(), *target);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(target->data());
        logicMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++frames;
    }
    state.counters["logic_ms"] = logicMs / static_cast<double>(frames);
    state.counters["render_ms"] = renderMs / static_cast<double>(frames);
    state.counters["logic_of_frame"] = logicMs / static_cast<double>(frames) / kFrameMs;
    state.counters["render_of_frame"] = renderMs / static_cast<double>(frames) / kFrameMs;
    state.counters["frame_of_frame"] = (logicMs + renderMs) / static_cast<double>(frames) / kFrameMs;
    s.floor->timer = 24 * 180 + 1;
    s.runDay();
}
BENCHMARK(BM_FullHouseBusinessFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// The home screen at rest: the runtime's tick and the render, no business.
void BM_IdleHomeFrame(benchmark::State& state) {
    Shop& s = shop();
    s.floor->popClose();
    for (int i = 0; i < 60; ++i) s.tick();
    rt::Renderer renderer;
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    renderer.renderStage(s.runtime->stage(), *target);
    for (auto _ : state) {
        s.tick();
        renderer.renderStage(s.runtime->stage(), *target);
        benchmark::DoNotOptimize(target->data());
    }
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// A whole day at speed 1, logic only, as a headless run plays it.
void BM_HeadlessBusinessDay(benchmark::State& state) {
    Shop& s = shop();
    double wallMs = 0, gameMs = 0;
    for (auto _ : state) {
        s.plan(200);
        s.openShop();
        const auto t0 = std::chrono::steady_clock::now();
        const int frames = s.runDay();
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        gameMs += frames * kFrameMs;
    }
    state.counters["wall_over_game"] = wallMs / gameMs;
}
BENCHMARK(BM_HeadlessBusinessDay)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap allocations of the floor's own tick, per business frame of a day after the first, with the
// floor looked at (argument 1: its sound effects play) or another floor looked at (2: silent).
void BM_FloorTickAllocations(benchmark::State& state) {
    const auto looked = static_cast<std::int32_t>(state.range(0));
    Shop& s = shop();
    s.plan(200);
    s.openShop();
    s.runDay(); // day one: routes, pictures and ingredient lists are looked up once
    long long frames = 0, floorAllocations = 0, tickAllocations = 0;
    for (auto _ : state) {
        s.plan(200);
        s.openShop();
        while (s.floor->notifyParentBours() == 0 && frames < 100000) {
            allocations = 0;
            counting = true;
            s.tick();
            counting = false;
            tickAllocations += allocations;
            allocations = 0;
            counting = true;
            s.floor->ActiveFloor = looked;
            s.floor->play_loop();
            counting = false;
            floorAllocations += allocations;
            ++frames;
        }
    }
    state.counters["floor_allocations_per_frame"] = static_cast<double>(floorAllocations) / static_cast<double>(frames);
    state.counters["floor_allocations"] = static_cast<double>(floorAllocations);
    state.counters["runtime_tick_allocations_per_frame"] = static_cast<double>(tickAllocations) / static_cast<double>(frames);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FloorTickAllocations)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
