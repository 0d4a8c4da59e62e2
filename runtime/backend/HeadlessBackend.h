#pragma once
// No window and no SDL: the virtual clock moves 1000/fps ms after each tick. At frame rate 0
// it jumps to the next due timer or scripted event; with neither it creeps on in idle steps
// and ends the run once it has been idle for the idle limit. While real work is in flight
// (Ticker::realTimeHeld) virtual time never runs ahead of real time: the backend sleeps the
// difference, so real time-outs and virtual timers agree.
//
// Its only platform event is a request to stop (stopOn): the first time it is seen, the
// backend sends the life-cycle's Exit, as the window does when it is closed.
#include <functional>
#include <optional>
#include <utility>

#include "runtime/backend/Backend.h"

namespace rt {

class Lifecycle;
class VirtualClock;

class HeadlessBackend final : public Backend {
public:
    struct Limits {
        double idleStepMs = 100;     // how far an idle clock moves per tick at frame rate 0
        double idleLimitMs = 10000;  // idle virtual time that ends the run
        double heldStepMs = 10;      // the longest virtual step while real time holds
    };
    // Real time as the backend reads and spends it; tests give their own.
    struct RealTime {
        std::function<double()> nowMs;          // a steady clock
        std::function<void(double ms)> sleep;
        static RealTime system();
    };

    explicit HeadlessBackend(VirtualClock& clock) : HeadlessBackend(clock, Limits{}) {}
    HeadlessBackend(VirtualClock& clock, Limits limits, RealTime realTime = RealTime::system())
        : clock_(clock), limits_(limits), realTime_(std::move(realTime)) {}

    // From now on, `requested` is asked before every tick; once it answers true, Exit goes
    // to `lifecycle` (once).
    void stopOn(Lifecycle& lifecycle, std::function<bool()> requested);

    bool pumpEvents() override;
    void present(const Stage&, bool) override {}
    bool waitForNextTick(const TickWait& wait) override;

private:
    void keepBehindRealTime(double targetMs, bool held);

    VirtualClock& clock_;
    Limits limits_;
    RealTime realTime_;
    Lifecycle* lifecycle_ = nullptr;
    std::function<bool()> stopRequested_;
    bool exitSent_ = false;
    double idleMs_ = 0;
    // Where virtual and real time stood when the current hold began.
    std::optional<std::pair<double, double>> holdAnchor_;
};

} // namespace rt
