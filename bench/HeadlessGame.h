#pragma once
// The installed game started headless in a storage folder of its own, up to its title, for the
// benches that drive whole scenes: ticks on the virtual clock and taps on nodes by their bounds.
// One per process: the store and the root are the process's own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/GameLauncher.h"
#include "game/shell/BasePop.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/backend/Services.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "tests/support/UniqueTempDir.h"

namespace bench {

// The shop's frame; the hunt runs its own.
constexpr double kFrameMs = 1000.0 / 24;

class HeadlessGame {
public:
    // `frameMs`: the virtual time one tick advances. `server` and `caFile` as --server and --ca-file.
    HeadlessGame(std::string_view benchName, double frameMs, std::string server = {}, std::string caFile = {})
        : name_(benchName), frameMs_(frameMs) {
        storage = ::test::uniqueTempDir("vantoro-" + name_);
        const std::filesystem::path appDir = VANTORO_BENCH_APP_DIR;
        rt::LaunchOptions options;
        options.headless = true;
        options.appDir = appDir.string();
        options.dataDir = storage.string();
        options.server = std::move(server);
        options.caFile = std::move(caFile);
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
        need(waitFor([&] { return started("TitleScene"); }, 10000), "the title");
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

    void need(bool reached, const char* what) const {
        if (reached) return;
        std::fprintf(stderr, "%s: %s was not reached\n", name_.c_str(), what);
        std::exit(1);
    }
    bool started(std::string_view scene) const {
        const auto s = root->sceneController ? root->sceneController->getStartClass() : std::nullopt;
        return s && s->name() == scene && !root->sceneController->isChanging();
    }
    void setFrameMs(double frameMs) { frameMs_ = frameMs; }
    void tick() {
        runtime->ticker().tick();
        runtime->virtualClock().advance(frameMs_);
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    bool waitFor(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) tick();
        return done();
    }
    void tap(double x, double y) {
        input->pointerDown({x, y});
        tick();
        input->pointerUp({x, y});
        tick(3); // the release reaches its handler on a 1 ms timer, the owner reads it next
    }
    // Through the title: its intro skipped, then its start once the button takes taps.
    void startFromTitle() {
        tick(24);
        tap(320, 400);
        tick(200);
        tap(320, 800);
    }
    // The `i`th step through the day's result while it shows: its panels tapped on, and half a
    // step later the offer of a video declined, which comes by chance. No taps once it is gone:
    // the decline sits over the home's buttons.
    void resultStep(int i, const game::BasePop& result) {
        if (!result.isDisp()) return;
        if (i % 24 == 0) tap(320, 1065);
        else if (i % 24 == 12) tap(480, 985);
    }
    void tap(const rt::Node& node) {
        const rt::Rect r = node.bounds(&runtime->stage());
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    std::filesystem::path storage;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::InputDispatcher> input;
    std::shared_ptr<game::Main> root;

private:
    std::string name_;
    double frameMs_;
};

} // namespace bench
