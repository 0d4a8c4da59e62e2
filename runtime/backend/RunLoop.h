#pragma once
// The one loop of both backends. Each turn is one Ticker::tick():
//   events hook = the backend's event pump, then the scripted input due by the clock reading;
//   render hook = the backend's present (the window; headless draws only for screenshots).
// Between ticks the backend waits for real time, or not, and moves the game clock. The loop ends
//   - after --frames ticks,
//   - after the tick in which Runtime::requestExit(code) ran or a Lifecycle Exit was sent
//     (code 0 unless the game asked for another),
//   - when the backend says so (the headless idle limit).
// Screenshots are of the logical stage, taken after the tick they show.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/loop/Ticker.h"
#include "runtime/render/Renderer.h"

namespace rt {

class Backend;
class Runtime;

struct RunLoopSettings {
    std::optional<long long> frames; // stop after this many ticks
    std::string screenshot;          // PNG of the last frame at exit
    int screenshotEvery = 0;         // with screenshotDir: DIR/frame-000123.png every K ticks
    std::string screenshotDir;
};

// The input script as the loop sees it.
struct ScriptedInput {
    std::function<void(double nowMs)> deliver;       // delivers every event due by nowMs
    std::function<std::optional<double>()> nextDue;  // the next event's time, none when done
};

class RunLoop {
public:
    RunLoop(Runtime& runtime, Backend& backend, RunLoopSettings settings);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    void setScriptedInput(ScriptedInput input) { input_ = std::move(input); }

    // Runs until one of the ends above; returns the exit code. A screenshot that cannot be
    // written makes a run that would have ended with 0 end with 1.
    int run();

    // File name of the periodic screenshot of a tick: frame-000123.png.
    static std::string frameFileName(std::uint64_t tick);

private:
    void onEvents();
    void onRender();
    std::optional<double> nextDue() const;
    bool saveScreenshot(const std::string& path);

    Runtime& runtime_;
    Backend& backend_;
    RunLoopSettings settings_;
    ScriptedInput input_;
    Renderer renderer_;
    ListenerId pollHook_ = 0;
    std::uint64_t lifecycleListener_ = 0;
    bool changed_ = false;
    bool screenshotFailed_ = false;
};

} // namespace rt
