// Render time of the busy restaurant frame (tests/support/BusyScene.h) over 1,000 animated frames:
// headless at 1:1 into the screenshot picture, and through the window's own path (scaled to the
// window, copied to the window's format and presented) when a display is there. Run the window
// case under a virtual X server of the window's size:
//   xvfb-run -a -s '-screen 0 800x1280x24' build/bench/busy_frame
// Counters: the median and the 99th percentile of a frame as a share of the 41.7 ms of a 24 fps
// frame ("of_frame") and as a multiple of one plain Cairo fill of the same target ("x_fill"), and
// the processor time that frames took on all of the process's threads, as a share of the frame
// ("cpu_"): on a loaded machine the wall time of a frame is mostly waiting for a core, its
// processor time the work itself.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/backend/Letterbox.h"
#include "runtime/backend/WindowBackend.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/loop/Clock.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Lifecycle.h"
#include "tests/support/BusyScene.h"

namespace {

constexpr double kFrameMs = 1000.0 / 24;
constexpr int kWindowW = 800, kWindowH = 1280;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The processor time of every thread of the process so far.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

// The median of one plain full-target fill, the floor that any frame of that size stands on.
double plainFillMs(int w, int h) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        cairo_set_source_rgb(cr.get(), 0.2, 0.4, 0.6);
        cairo_paint(cr.get());
        cairo_surface_flush(surface.get());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface.get()));
        times.push_back(msSince(start));
    }
    return quantile(times, 0.5);
}

double area(const rt::Renderer& renderer) {
    double a = 0;
    for (const rt::Rect& r : renderer.frameStats().drawn) a += r.width * r.height;
    return a;
}

void report(benchmark::State& state, const std::vector<double>& frames, const std::vector<double>& cpu, double fillMs) {
    const double median = quantile(frames, 0.5), p99 = quantile(frames, 0.99);
    state.counters["cpu_median_of_frame"] = quantile(cpu, 0.5) / kFrameMs;
    state.counters["cpu_p99_of_frame"] = quantile(cpu, 0.99) / kFrameMs;
    state.counters["median_of_frame"] = median / kFrameMs;
    state.counters["p99_of_frame"] = quantile(frames, 0.99) / kFrameMs;
    state.counters["median_x_fill"] = median / fillMs;
    state.counters["p99_x_fill"] = p99 / fillMs;
    state.counters["fill_ms"] = fillMs;
}

struct Scene {
    rt::Runtime runtime;
    std::unique_ptr<rt::test::BusyScene> scene;
    Scene() {
        rt::installPangoText(runtime);
        scene = std::make_unique<rt::test::BusyScene>(runtime);
    }
};

// state.range(0): bands (0: the window's choice for this machine).
rt::RenderOptions optionsFor(const benchmark::State& state) {
    rt::RenderOptions o = rt::RenderOptions::forFrames();
    if (state.range(0) > 0) o.bands = int(state.range(0));
    return o;
}

void BM_BusyFrameHeadless(benchmark::State& state) {
    Scene s;
    rt::Renderer renderer(optionsFor(state));
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    renderer.renderStage(s.runtime.stage(), *target);
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        s.scene->advance();
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        renderer.renderStage(s.runtime.stage(), *target);
        benchmark::DoNotOptimize(target->data());
        frames.push_back(msSince(start));
        cpu.push_back(cpuMs() - cpuStart);
    }
    report(state, frames, cpu, plainFillMs(rt::Stage::kWidth, rt::Stage::kHeight));
    state.counters["bands"] = renderer.frameStats().bands;
    state.counters["device_builds_per_frame"] = double(renderer.cacheStats().devicePictureBuilds) / double(frames.size() + 1);
}
BENCHMARK(BM_BusyFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(1000)->Arg(1)->Arg(0);

// The window's drawing alone: the stage scaled and letterboxed into an 800x1280 buffer, each
// frame drawn over the last (state.range(1): 1 draws only what changed, 0 everything).
void BM_BusyFrameScaled(benchmark::State& state) {
    Scene s;
    rt::RenderOptions options = optionsFor(state);
    options.damage = state.range(1) != 0;
    rt::Renderer renderer(options);
    std::vector<std::uint32_t> pixels(std::size_t(kWindowW) * kWindowH);
    const rt::Matrix fit = rt::Letterbox::fit(kWindowW, kWindowH, rt::Stage::kWidth, rt::Stage::kHeight).stageToPixels();
    std::vector<double> frames, cpu;
    double drawn = 0;
    bool kept = false;
    for (auto _ : state) {
        s.scene->advance();
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        renderer.renderStageTo(s.runtime.stage(), pixels.data(), kWindowW, kWindowH, kWindowW * 4, fit, kept);
        benchmark::DoNotOptimize(pixels.data());
        frames.push_back(msSince(start));
        cpu.push_back(cpuMs() - cpuStart);
        kept = true;
        drawn += area(renderer);
    }
    report(state, frames, cpu, plainFillMs(kWindowW, kWindowH));
    state.counters["bands"] = renderer.frameStats().bands;
    state.counters["drawn_share"] = drawn / double(frames.size()) / (kWindowW * kWindowH);
    state.counters["device_builds_per_frame"] = double(renderer.cacheStats().devicePictureBuilds) / double(frames.size());
}
BENCHMARK(BM_BusyFrameScaled)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})->Args({1, 1})->Args({2, 1});

void BM_BusyFrameWindow(benchmark::State& state) {
    Scene s;
    rt::InputDispatcher input(s.runtime.stage());
    rt::Lifecycle lifecycle;
    std::string error;
    rt::PacedClock clock; // only presenting here: nothing waits on it
    const auto window = rt::WindowBackend::open(s.runtime.stage(), input, lifecycle, clock, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // The window opens at the stage's size at most; the bench wants it filling an 800x1280 screen.
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    if (!sdlWindow) {
        state.SkipWithError("the window has no id 1");
        return;
    }
    SDL_SetWindowSize(sdlWindow, kWindowW, kWindowH);
    SDL_SetWindowPosition(sdlWindow, 0, 0);
    for (int i = 0; i < 20; ++i) {
        window->pumpEvents();
        window->present(s.runtime.stage(), true);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    if (w != kWindowW || h != kWindowH) {
        state.SkipWithError(("the window is " + std::to_string(w) + "x" + std::to_string(h) +
                             ", not 800x1280: run under xvfb-run -s '-screen 0 800x1280x24'")
                                .c_str());
        return;
    }
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        window->pumpEvents();
        s.scene->advance();
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        window->present(s.runtime.stage(), true);
        frames.push_back(msSince(start));
        cpu.push_back(cpuMs() - cpuStart);
    }
    report(state, frames, cpu, plainFillMs(w, h));
}
BENCHMARK(BM_BusyFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace

BENCHMARK_MAIN();
