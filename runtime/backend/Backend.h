#pragma once
// What the run loop needs of a platform: its events, its way of showing a frame and its way of
// waiting for the next tick. The window backend paces the game clock by the real one (late
// under load, never skipping), the headless one moves the virtual clock; the loop itself
// (RunLoop) is the same for both.
#include <optional>

namespace rt {

class Stage;

// What the loop knows between two ticks, for the backend to decide how long to wait.
struct TickWait {
    double frameRate = 0;             // 0: suspended (clips and tick listeners stand still)
    double nowMs = 0;                 // the clock now
    std::optional<double> nextDueMs;  // the earliest timer or scripted input event
    bool workPending = false;         // completions queued for the next tick
    bool realTimeHeld = false;        // real work in flight (a network request)
};

class Backend {
public:
    virtual ~Backend() = default;

    // Step 1 of a tick: platform events go to the input dispatcher and the life-cycle.
    // True when there was at least one.
    virtual bool pumpEvents() = 0;
    // Step 6: shows the stage. `changed` says whether anything ran that may have changed it;
    // a backend may skip the frame when nothing did.
    virtual void present(const Stage& stage, bool changed) = 0;
    // Between ticks: returns once the next tick is due. False ends the run.
    virtual bool waitForNextTick(const TickWait& wait) = 0;
};

} // namespace rt
