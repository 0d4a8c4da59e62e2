/*
 * Runs the game by hanging callbacks on the ticker and calling tick() in a loop. Inside a tick,
 * the events callback works out whether the frame counts as changed, pending tasks can also raise
 * that flag, and the render callback passes it to the backend. Between ticks the loop tells the
 * backend what is due next and lets it wait. The callbacks capture this, so the destructor takes
 * them off again.
 */
#include "runtime/backend/RunLoop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "runtime/Runtime.h"
#include "runtime/backend/Backend.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Screenshot.h"
#include "runtime/system/Lifecycle.h"

namespace rt {

RunLoop::RunLoop(Runtime& runtime, Backend& backend, RunLoopSettings settings)
    : runtime_(runtime), backend_(backend), settings_(std::move(settings)) {}

// The runtime must outlive the loop, since its ticker is reached here. An id of 0 means run()
// never registered that hook, so there is nothing to remove.
RunLoop::~RunLoop() {
    Ticker& ticker = runtime_.ticker();
    ticker.setEventsHook({});
    ticker.setRenderHook({});
    if (pollHook_) ticker.removePollHook(pollHook_);
    if (lifecycleListener_) {
        if (auto* lifecycle = runtime_.findService<Lifecycle>()) lifecycle->removeListener(lifecycleListener_);
    }
}

std::string RunLoop::frameFileName(std::uint64_t tick) {
    char name[40];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(tick));
    return name;
}

// The earlier of the two times: a timer at 500 and a scripted event at 320 give 320. One alone is
// taken as it is.
std::optional<double> RunLoop::nextDue() const {
    std::optional<double> due = runtime_.ticker().nextTimerDue();
    if (input_.nextDue) {
        if (const auto scripted = input_.nextDue()) due = due ? std::min(*due, *scripted) : *scripted;
    }
    return due;
}

void RunLoop::onEvents() {
    // What will run in this tick decides whether a suspended window needs a new frame.
    const double now = runtime_.clock().nowMs();
    // Read before the script delivers, because a delivered event no longer counts as next.
    const auto due = nextDue();
    changed_ = runtime_.ticker().frameRate() > 0 || (due && *due <= now) || runtime_.ticker().realTimeHeld();
    if (backend_.pumpEvents()) changed_ = true;
    if (input_.deliver) input_.deliver(now);
}

void RunLoop::onRender() { backend_.present(runtime_.stage(), changed_); }

bool RunLoop::saveScreenshot(const std::string& path) {
    const auto picture = screenshot(renderer_, runtime_.stage());
    if (picture && picture->savePng(path)) return true;
    logError("cannot write the screenshot " + path);
    // Remembered rather than ending the run; run() turns it into the exit code.
    screenshotFailed_ = true;
    return false;
}

int RunLoop::run() {
    Ticker& ticker = runtime_.ticker();
    ticker.setEventsHook([this] { onEvents(); });
    ticker.setRenderHook([this] { onRender(); });
    // Registered after the services' own poll hooks, so it sees the completions they queued
    // for this tick.
    pollHook_ = ticker.addPollHook([this] {
        if (!runtime_.tasks().empty()) changed_ = true;
    });
    if (auto* lifecycle = runtime_.findService<Lifecycle>()) {
        lifecycleListener_ = lifecycle->addListener([this](Lifecycle::Event event) {
            // An exit the game has already requested keeps its own code.
            if (event == Lifecycle::Event::Exit && !runtime_.exitRequested()) runtime_.requestExit(0);
        });
    }
    const bool periodic = settings_.screenshotEvery > 0 && !settings_.screenshotDir.empty();
    if (periodic) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.screenshotDir, ec);
        if (ec) {
            logError("cannot create the screenshot folder " + settings_.screenshotDir + ": " + ec.message());
            return 1;
        }
    }

    long long ticks = 0;
    while (!settings_.frames || ticks < *settings_.frames) {
        ticker.tick();
        ++ticks;
        if (periodic && ticks % settings_.screenshotEvery == 0) {
            saveScreenshot((std::filesystem::path(settings_.screenshotDir) / frameFileName(ticker.tickCount())).string());
        }
        if (runtime_.exitRequested()) break;
        // Leaves before a pointless wait after the last tick; the loop condition itself covers a
        // limit of 0, which runs no tick.
        if (settings_.frames && ticks >= *settings_.frames) break;
        TickWait wait;
        wait.frameRate = ticker.frameRate();
        wait.nowMs = runtime_.clock().nowMs();
        wait.nextDueMs = nextDue();
        wait.workPending = !runtime_.tasks().empty();
        wait.realTimeHeld = ticker.realTimeHeld();
        if (!backend_.waitForNextTick(wait)) break;
    }

    if (!settings_.screenshot.empty()) saveScreenshot(settings_.screenshot);
    const int code = runtime_.exitRequested() ? runtime_.exitCode() : 0;
    // Only a 0 is replaced: a game that asked for 3 still ends with 3.
    return code == 0 && screenshotFailed_ ? 1 : code;
}

} // namespace rt
