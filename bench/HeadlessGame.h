#pragma once
// The installed game started headless for a benchmark: the clips, the data files and a fresh
// save in a storage folder of its own, on a virtual clock advanced one frame per tick. The
// benchmarks that drive scenes build on it.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/GameLauncher.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/Services.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"

namespace bench {

constexpr double kFrameMs = 1000.0 / 24;

struct HeadlessGame {
    std::filesystem::path storage;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::InputDispatcher> input;
    std::shared_ptr<game::Main> root;

    // `name` names the storage folder, unique per process.
    explicit HeadlessGame(std::string_view name)
        : storage(std::filesystem::temp_directory_path() / ("vantoro-" + std::string(name) + "-" + std::to_string(getpid()))) {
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
        input = std::make_unique<rt::InputDispatcher>(runtime->stage());
        root = game::launchGame(*runtime, options);
    }
    ~HeadlessGame() {
        runtime->stage().removeChildren();
        root.reset();
        game::Main::resetInstance();
        input.reset();
        runtime.reset();
        std::filesystem::remove_all(storage);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void tick() {
        runtime->ticker().tick();
        runtime->virtualClock().advance(kFrameMs);
    }
    void tap(double x, double y) {
        input->pointerDown({x, y});
        input->pointerUp({x, y});
        tick();
    }
    bool waitFor(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) tick();
        return done();
    }
    // The scene `name` has started and no change of scene is under way.
    bool started(std::string_view name) const {
        const auto s = root->sceneController ? root->sceneController->getStartClass() : std::nullopt;
        return s && s->name() == name && !root->sceneController->isChanging();
    }
};

} // namespace bench
