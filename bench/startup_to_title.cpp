// Start-up to the title scene, headless: the whole game from an empty runtime until the
// title scene has started, in ticks (reported as a counter) and wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/GameLauncher.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "tests/support/UniqueTempDir.h"

namespace {

// The timer is not paused, so an iteration's time covers the whole loop body: making the folder,
// loading the clips, launching, ticking and tearing down. Each iteration has a temporary folder of
// its own, declared ahead of the runtime and so destroyed after it.
void StartupToTitle(benchmark::State& state) {
    const std::filesystem::path appDir = VANTORO_BENCH_APP_DIR;
    double ticks = 0;
    for (auto _ : state) {
        const ::test::UniqueTempDir folder("vantoro-bench-startup");
        const auto storage = folder / "storage";
        rt::LaunchOptions options;
        options.headless = true;
        options.appDir = appDir.string();
        options.dataDir = storage.string();
        {
            rt::Runtime runtime;
            runtime.log().setMinLevel(rt::LogLevel::Error);
            const auto paths = rt::AppPaths::resolve(options);
            runtime.setService(std::make_shared<rt::AppPaths>(*paths));
            auto library = std::make_shared<rt::ClipLibrary>();
            library->loadFolder(appDir / "clips", appDir / "art");
            rt::ClipLibrary::install(runtime, library);
            rt::installServices(runtime, options, *paths);
            auto root = game::launchGame(runtime, options);
            int n = 0;
            // Virtual time moves on one frame per tick, without sleeping. n rises before the test,
            // so a title found after the third tick counts as 3; the cap ends a run that never
            // gets there.
            while (n < 10000) {
                runtime.ticker().tick();
                runtime.virtualClock().advance(runtime.ticker().frameIntervalMs());
                ++n;
                // A null controller and a controller with no started scene both count as not there
                // yet.
                const auto started = root->sceneController ? root->sceneController->getStartClass() : std::nullopt;
                if (started && started->name() == game::TitleScene::CLASS_NAME) break;
            }
            // Overwritten by each iteration: the counter shows the last one, not a mean.
            ticks = n;
            // Done while the runtime still exists; it is destroyed at the end of this block.
            runtime.stage().removeChildren();
            game::Main::resetInstance();
        }
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(StartupToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
