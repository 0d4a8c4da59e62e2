#pragma once
// No window and no SDL: the virtual clock moves 1000/fps ms after each tick. At frame rate 0
// it jumps to the next due timer or scripted event; with neither it creeps on in idle steps
// and ends the run once it has been idle for the idle limit. While real work is in flight
// (Ticker::realTimeHeld) virtual time never runs ahead of real time: the backend sleeps the
// difference, so real time-outs and virtual timers agree.
#include <chrono>
#include <optional>

#include "runtime/backend/Backend.h"

namespace rt {

class VirtualClock;

class HeadlessBackend final : public Backend {
public:
    struct Limits {
        double idleStepMs = 100;     // how far an idle clock moves per tick at frame rate 0
        double idleLimitMs = 10000;  // idle virtual time that ends the run
        double heldStepMs = 10;      // the longest virtual step while real time holds
    };

    explicit HeadlessBackend(VirtualClock& clock) : HeadlessBackend(clock, Limits{}) {}
    HeadlessBackend(VirtualClock& clock, Limits limits) : clock_(clock), limits_(limits) {}

    bool pumpEvents() override { return false; }
    void present(const Stage&, bool) override {}
    bool waitForNextTick(const TickWait& wait) override;

private:
    void keepBehindRealTime(double targetMs, bool held);

    VirtualClock& clock_;
    Limits limits_;
    double idleMs_ = 0;
    // Where virtual and real time stood when the current hold began.
    std::optional<std::pair<double, std::chrono::steady_clock::time_point>> holdAnchor_;
};

} // namespace rt
