// The debug tools, headless, on the installed game started with and without --debug, each game
// in a storage folder of its own (one after another in this process):
// - 30 simulated plays from a fresh save through the balance debugger: plays per second, and the
//   share of the time that goes to the store's flushes (the same plays over a store that keeps
//   its data in memory and writes nothing, against the SQLite store);
// - a play with 2000 rows stored over a play with none;
// - the start-up to the title with 2000 and with 20,000 rows stored, over a --debug start-up
//   with none and over a plain start-up;
// - an idle title tick with --debug over a plain one;
// - the peak resident memory after twenty title entries through the reset button (a play
//   before each) over the peak after one;
// - a play's wall time over a headless business day's (a plain game past the tutorials, from
//   the preparation's start to the door closed after the last guest, speed 1, nothing rendered).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/MySqlLite.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Value.h"
#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"
#include "game/floor/MainPop.h"
#include "game/scenes/MainScene.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundDG.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 24;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The peak resident memory so far ("VmHWM:" of /proc/self/status), in kB.
double peakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
}

// A store that keeps its data and writes nothing.
class MemoryStore : public game::BaseSharedObject {
public:
    bool flush() override { return true; }
};

class Game {
public:
    Game(const std::string& folder, bool debug, bool memoryStore = false) {
        storage_ = std::filesystem::temp_directory_path() / ("vantoro-debug-bench-" + folder + "-" + std::to_string(getpid()));
        const std::filesystem::path appDir = VANTORO_BENCH_APP_DIR;
        rt::LaunchOptions options;
        options.headless = true;
        options.appDir = appDir.string();
        options.dataDir = storage_.string();
        options.debug = debug;
        runtime = std::make_unique<rt::Runtime>();
        runtime->log().setMinLevel(rt::LogLevel::Error);
        const auto paths = rt::AppPaths::resolve(options);
        runtime->setService(std::make_shared<rt::AppPaths>(*paths));
        runtime->setService(std::make_shared<rt::FileSystem>(runtime->tasks()));
        auto library = std::make_shared<rt::ClipLibrary>();
        library->loadFolder(appDir / "clips", appDir / "art");
        rt::ClipLibrary::install(*runtime, library);
        rt::installServices(*runtime, options, *paths);
        game::bindGameClasses(*library);
        input = std::make_unique<rt::InputDispatcher>(runtime->stage());
        game::Main::Settings settings = game::Main::settingsFrom(options);
        if (memoryStore) settings.openStore = [](const std::string&) { return std::make_shared<MemoryStore>(); };
        const auto start = Clock::now();
        root = game::Main::create(settings);
        runtime->stage().addChild(root);
        for (int i = 0; i < 20000 && !atTitle(); ++i) tick();
        if (!atTitle()) {
            std::fprintf(stderr, "debug_tools: the title was not reached\n");
            std::exit(1);
        }
        startUpSeconds = secondsSince(start);
    }
    ~Game() {
        runtime->stage().removeChildren();
        root.reset();
        game::Main::resetInstance();
        game::MainShori::resetInstance();
        game::SoundDG::resetInstance();
        game::MySqlLite::resetLocals();
        input.reset();
        runtime.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool atTitle() const {
        const auto s = root->sceneController ? root->sceneController->getStartClass() : std::nullopt;
        return s && s->name() == "TitleScene" && !root->sceneController->isChanging();
    }
    void tick() {
        runtime->ticker().tick();
        runtime->virtualClock().advance(kFrameMs);
    }
    // A tap on the title's child of that name; then the reloaded files and the new title.
    void tapTitleAndWait(const char* name) {
        const auto scene = std::dynamic_pointer_cast<rt::Container>(root->sceneController->getStartScene());
        const auto button = scene ? scene->getChildByName(name) : nullptr;
        if (!button) {
            std::fprintf(stderr, "debug_tools: no %s\n", name);
            std::exit(1);
        }
        const rt::Rect r = button->bounds(&runtime->stage());
        input->pointerDown({r.x + r.width / 2, r.y + r.height / 2});
        tick();
        input->pointerUp({r.x + r.width / 2, r.y + r.height / 2});
        for (int i = 0; i < 4; ++i) tick();
        for (int i = 0; i < 20000 && (root->textFileManager || !atTitle()); ++i) tick();
        for (int i = 0; i < 60; ++i) tick();
    }
    void removeStorage() const { std::filesystem::remove_all(storage_); }
    void storeRows(std::size_t n) const {
        std::vector<std::string> rows(n, std::string(300, 'x') + "\t");
        root->so->set(game::BalanceDebugger::KEY_LOGS, game::Value::stringVector(rows));
        root->so->flush();
    }
    // Seconds a run of plays takes.
    double play(int n) const {
        const auto start = Clock::now();
        game::Debug::autoPlay(n);
        return secondsSince(start);
    }
    void tap(double x, double y) {
        input->pointerDown({x, y});
        tick();
        input->pointerUp({x, y});
        for (int i = 0; i < 3; ++i) tick();
    }
    std::shared_ptr<game::MainScene> scene() const {
        return std::dynamic_pointer_cast<game::MainScene>(root->sceneController->getStartScene());
    }
    bool inState(std::int32_t state) const { return scene() && scene()->sceneStat() == state; }
    void need(bool reached, const char* what) const {
        if (reached) return;
        std::fprintf(stderr, "debug_tools: %s was not reached\n", what);
        std::exit(1);
    }
    // From the title to the home screen of a save past the tutorials and every lesson, with
    // nothing to announce, so the work button is free.
    void toHome() {
        game::SaveDataManager& save = *root->saveDataManager;
        save.TutorialEndDataLoad();
        save.setTutokansyaFlg(0);
        save.setFloorTutorial(0);
        save.setReviewFlg(1);
        for (std::int32_t story = 1; story <= 10; ++story) {
            save.setMainScenario(story);
            save.setMainScenarioEndFlg(story);
        }
        for (std::int32_t story = 1; story <= game::Pro::SUB_SCENARIO_MAX; ++story) save.setSubScenario(story);
        game::BaseSharedObject& so = *root->so;
        game::Value flags = so.get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, game::Value(0));
        so.set("newFoodPopFlgDatas", flags);
        so.set("chudanTime", static_cast<double>(runtime->clock().wallMs()));
        so.flush();
        for (int i = 0; i < 24; ++i) tick();
        tap(320, 400); // the intro skipped
        for (int i = 0; i < 200; ++i) tick();
        tap(320, 800); // start
        for (int i = 0; i < 2000 && !inState(game::MainScene::STAT_MAIN); ++i) tick();
        need(inState(game::MainScene::STAT_MAIN), "home");
        for (int i = 0; i < 120; ++i) tick(); // the curtain opens, the home buttons fade in
    }
    // Seconds of one business day of `guests`, from the door open to the end of business.
    double businessDaySeconds(int guests) {
        std::vector<game::Pro::CookingNumEntry> plan;
        for (int slot = 1; slot <= 5; ++slot) plan.push_back({slot, guests / 5, std::to_string(100 * slot)});
        scene()->parts().confirmWorkPop->usePlan(plan);
        tap(110, 960); // work
        for (int i = 0; i < 40; ++i) tick();
        tap(320, 940); // the preparation's start
        const auto open = [&] {
            return inState(game::MainScene::STAT_BUSINESS) && scene()->parts().mainPop->door()->frameLabel() == "OPEN_END";
        };
        for (int i = 0; i < 2000 && !open(); ++i) tick();
        need(open(), "business");
        const auto start = Clock::now();
        int frames = 0;
        for (; frames < 20000 && inState(game::MainScene::STAT_BUSINESS); ++frames) tick();
        const double seconds = secondsSince(start);
        need(!inState(game::MainScene::STAT_BUSINESS), "the end of business");
        return seconds;
    }
    double idleTickSeconds(int ticks) {
        const auto start = Clock::now();
        for (int i = 0; i < ticks; ++i) tick();
        return secondsSince(start) / ticks;
    }

    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::InputDispatcher> input;
    std::shared_ptr<game::Main> root;
    double startUpSeconds = 0;

private:
    std::filesystem::path storage_;
};

// The best of a few fresh starts, so that a busy machine's worst moments drop out.
double bestStartUp(const std::string& folder, bool debug, std::size_t rows) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        {
            // Every case starts over a folder that a game has used once.
            Game seed(folder, true);
            if (rows > 0) seed.storeRows(rows);
        }
        Game g(folder, debug);
        best = std::min(best, g.startUpSeconds);
        g.removeStorage();
    }
    return best;
}

void BM_ThirtyPlays(benchmark::State& state) {
    for (auto _ : state) {
        double sqlite = 0, memory = 0;
        {
            Game g("plays", true);
            sqlite = g.play(30);
            g.removeStorage();
        }
        {
            Game g("plays-memory", true, true);
            memory = g.play(30);
            g.removeStorage();
        }
        state.counters["plays_per_s"] = 30 / sqlite;
        state.counters["share_in_flushes"] = sqlite > 0 ? 1 - memory / sqlite : 0;
    }
}
BENCHMARK(BM_ThirtyPlays)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlayAt2000RowsOverNone(benchmark::State& state) {
    for (auto _ : state) {
        double none = 0, full = 0;
        {
            Game g("rows-none", true);
            g.play(1);
            none = g.play(5) / 5;
            g.removeStorage();
        }
        {
            {
                Game seed("rows-2000", true);
                seed.storeRows(2000);
            }
            Game g("rows-2000", true);
            g.play(1);
            full = g.play(5) / 5;
            g.removeStorage();
        }
        state.counters["play_2000_over_0"] = none > 0 ? full / none : 0;
    }
}
BENCHMARK(BM_PlayAt2000RowsOverNone)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CreationWithStoredRows(benchmark::State& state) {
    for (auto _ : state) {
        const double plain = bestStartUp("start-plain", false, 0);
        const double debug = bestStartUp("start-debug", true, 0);
        const double rows2000 = bestStartUp("start-2000", true, 2000);
        const double rows20000 = bestStartUp("start-20000", true, 20000);
        state.counters["debug_over_plain"] = debug / plain;
        state.counters["rows_2000_over_debug"] = rows2000 / debug;
        state.counters["rows_20000_over_debug"] = rows20000 / debug;
    }
}
BENCHMARK(BM_CreationWithStoredRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdleTitleTick(benchmark::State& state) {
    for (auto _ : state) {
        double plain = 0, debug = 0;
        {
            Game g("tick-plain", false);
            for (int i = 0; i < 400; ++i) g.tick(); // past the intro
            plain = g.idleTickSeconds(2000);
            g.removeStorage();
        }
        {
            Game g("tick-debug", true);
            for (int i = 0; i < 400; ++i) g.tick();
            debug = g.idleTickSeconds(2000);
            g.removeStorage();
        }
        state.counters["debug_tick_over_plain"] = plain > 0 ? debug / plain : 0;
        state.counters["plain_tick_ms"] = plain * 1000;
    }
}
BENCHMARK(BM_IdleTitleTick)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwentyResetsPeakOverOne(benchmark::State& state) {
    for (auto _ : state) {
        Game g("resets", true);
        g.play(1);
        g.tapTitleAndWait("resetButton");
        const double one = peakKb();
        for (int i = 1; i < 20; ++i) {
            g.play(1);
            g.tapTitleAndWait("resetButton");
        }
        state.counters["peak_20_over_1"] = one > 0 ? peakKb() / one : 0;
        g.removeStorage();
    }
}
BENCHMARK(BM_TwentyResetsPeakOverOne)->Unit(benchmark::kMillisecond)->Iterations(1);

// #10's headless business day: 200 guests at speed 1 in a plain game; the play as the title's
// x1 button runs it, after a first one.
void BM_PlayOverBusinessDay(benchmark::State& state) {
    for (auto _ : state) {
        double day = 0, play = 0;
        {
            Game g("business-day", false);
            g.toHome();
            day = g.businessDaySeconds(200);
            g.removeStorage();
        }
        {
            Game g("business-play", true);
            g.play(1);
            play = g.play(5) / 5;
            g.removeStorage();
        }
        state.counters["play_over_business_day"] = day > 0 ? play / day : 0;
        state.counters["business_day_ms"] = day * 1000;
        state.counters["play_ms"] = play * 1000;
    }
}
BENCHMARK(BM_PlayOverBusinessDay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
