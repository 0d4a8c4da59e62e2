// Entry point of the game: the command line, the runtime and its services, a backend, the loop.
// Until the game shell lands it shows the stage's background, and with --boot-symbol one
// library symbol on it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "game/GameLauncher.h"
#include "runtime/Runtime.h"
#include "runtime/backend/HeadlessBackend.h"
#include "runtime/backend/Options.h"
#include "runtime/backend/RunLoop.h"
#include "runtime/backend/Services.h"
#include "runtime/backend/StopSignals.h"
#include "runtime/backend/WindowBackend.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/input/InputScript.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/Lifecycle.h"
#include "runtime/system/Platform.h"

#ifndef VANTORO_APP_DIR
#define VANTORO_APP_DIR ""
#endif

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig and Pango keep their font caches for the life of the process, and this SDL
// leaves its D-Bus connection's buffers to the process exit; LeakSanitizer reports them at
// exit. They are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libdbus-1.so\n";
}
#endif

namespace {

constexpr int kFailed = 1;

void fail(const std::string& message) { std::fprintf(stderr, "vantoro: %s\n", message.c_str()); }

// Headless runs repeat themselves unless told otherwise; a window plays a fresh game.
std::uint64_t seedFor(const rt::LaunchOptions& options) {
    if (options.seedGiven || options.headless) return options.seed;
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

void shiftWallClock(rt::Clock& clock, std::int64_t deltaMs) {
    if (auto* v = dynamic_cast<rt::VirtualClock*>(&clock)) v->shiftWall(deltaMs);
    if (auto* p = dynamic_cast<rt::PacedClock*>(&clock)) p->shiftWall(deltaMs);
}

// The library under <appDir>/clips, when the folder holds library files. Every problem is printed; any
// problem stops the start, since a half library shows broken screens.
bool loadClipLibrary(rt::Runtime& runtime, const std::filesystem::path& appDir) {
    std::error_code ec;
    const auto folder = appDir / "clips";
    if (!std::filesystem::is_directory(folder, ec)) return true;
    bool anyFile = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") anyFile = true;
    }
    if (!anyFile) {
        rt::logWarning("no clip library files in " + folder.string() + "; the stage stays empty");
        return true;
    }
    auto library = std::make_shared<rt::ClipLibrary>();
    const auto result = library->loadFolder(folder, appDir / "art");
    if (!result.ok()) {
        for (const auto& error : result.errors) fail("clip library: " + error);
        return false;
    }
    rt::ClipLibrary::install(runtime, library);
    return true;
}

int run(const rt::LaunchOptions& options) {
    // From the very start, so that a stop asked for during start-up still ends the run cleanly.
    std::optional<rt::StopSignals> stopSignals;
    if (options.headless) stopSignals.emplace();
    rt::Runtime runtime(rt::Runtime::Options{options.headless, seedFor(options),
                                             options.debug ? rt::LogLevel::Debug : rt::LogLevel::Info,
                                             !options.headless});
    auto launch = std::make_shared<rt::LaunchOptions>(options);
    runtime.setService(launch);

    const auto paths = rt::AppPaths::resolve(options);
    if (!paths) return kFailed; // resolve() said why
    runtime.setService(std::make_shared<rt::AppPaths>(*paths));

    rt::Stage& stage = runtime.stage();
    auto lifecycle = std::make_shared<rt::Lifecycle>();
    runtime.setService(lifecycle);
    auto input = std::make_shared<rt::InputDispatcher>(stage);
    runtime.setService(input);

    if (!loadClipLibrary(runtime, paths->appDir)) return kFailed;
    if (!options.bootSymbol.empty()) {
        const auto* library = runtime.findService<rt::ClipLibrary>();
        auto node = library ? library->createInstance(options.bootSymbol) : nullptr;
        if (!node) {
            fail("--boot-symbol: no symbol \"" + options.bootSymbol + "\" in the clip library of " +
                 paths->appDir.string());
            return kFailed;
        }
        stage.addChild(std::move(node));
    }

    std::unique_ptr<rt::InputScriptPlayer> player;
    if (!options.inputScript.empty()) {
        auto loaded = rt::InputScript::load(options.inputScript);
        if (!loaded.ok()) {
            fail("bad input script: " + loaded.error.describe());
            return kFailed;
        }
        rt::Clock& clock = runtime.clock();
        player = std::make_unique<rt::InputScriptPlayer>(std::move(*loaded.script), *input, *lifecycle,
                                                         [&clock](std::int64_t ms) { shiftWallClock(clock, ms); });
    }

    std::unique_ptr<rt::Backend> backend;
    if (options.headless) {
        stage.setScreenSize(rt::Stage::kWidth, rt::Stage::kHeight);
        auto headless = std::make_unique<rt::HeadlessBackend>(runtime.virtualClock());
        headless->stopOn(*lifecycle, [] { return rt::StopSignals::requested(); });
        backend = std::move(headless);
    } else {
        std::string error;
        backend = rt::WindowBackend::open(stage, *input, *lifecycle, runtime.pacedClock(), error);
        if (!backend) {
            fail("cannot open a window (no display?): " + error + "; use --headless");
            return kFailed;
        }
    }

    auto platform = std::make_shared<rt::Platform>(rt::Platform::detect());
    platform->screenWidth = stage.fullScreenWidth();
    platform->screenHeight = stage.fullScreenHeight();
    runtime.setService(platform);
    rt::installServices(runtime, options, *paths);
    // --boot-symbol shows one library symbol instead of the game (a development aid).
    std::shared_ptr<game::Main> root;
    if (options.bootSymbol.empty()) root = game::launchGame(runtime, options);

    rt::RunLoop loop(runtime, *backend,
                     rt::RunLoopSettings{options.frames, options.screenshot, options.screenshotEvery,
                                         options.screenshotDir});
    if (player) {
        loop.setScriptedInput({[&player](double now) { player->update(now); },
                               [&player] { return player->nextDue(); }});
    }
    const int code = loop.run();
    stage.removeChildren(); // before the services that display objects may call go away
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = rt::parseLaunchOptions(argc, argv, rt::LaunchDefaults::fromEnvironment(VANTORO_APP_DIR));
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& e) {
        fail(std::string("fatal error: ") + e.what());
        return kFailed;
    }
}
