/*
 * Builds and tears down the runtime and keeps the pointer through which other code finds it. Each
 * runtime remembers the one that was current before it and restores it when destroyed, so nested
 * runtimes must be destroyed in reverse order of creation.
 */
#include "runtime/Runtime.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
Runtime* g_current = nullptr; // the platform instance; see the header
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(const Options& options)
    : clock_(options.virtualClock ? std::unique_ptr<Clock>(std::make_unique<VirtualClock>())
             : options.pacedClock ? std::unique_ptr<Clock>(std::make_unique<PacedClock>())
                                  : std::unique_ptr<Clock>(std::make_unique<RealClock>())),
      ticker_(*clock_, tasks_),
      random_(std::make_unique<SeededRandom>(options.seed)),
      clips_(std::make_unique<ClipScheduler>()) {
    log_.setMinLevel(options.logLevel);
    previous_ = g_current;
    // Set before the stage is made, so code run by that construction can already find this
    // runtime.
    g_current = this;
    stage_ = std::make_shared<Stage>(ticker_);
    ticker_.setClipsHook([this] { clips_->advanceAll(*stage_, ticker_.tickCount()); });
}

Runtime::~Runtime() {
    // Services go first, while the stage still exists and this runtime is still current for their
    // destructors.
    services_.clear();
    stage_.reset();
    g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("Runtime::current: no runtime exists");
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

VirtualClock& Runtime::virtualClock() {
    auto* v = dynamic_cast<VirtualClock*>(clock_.get());
    if (!v) throw std::logic_error("Runtime::virtualClock: the runtime runs on the real clock");
    return *v;
}

PacedClock& Runtime::pacedClock() {
    auto* p = dynamic_cast<PacedClock*>(clock_.get());
    if (!p) throw std::logic_error("Runtime::pacedClock: the runtime runs on another clock");
    return *p;
}

void Runtime::requestExit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
}

} // namespace rt
