#pragma once
// When the window's next tick is due in real time, and what the game clock reads then.
//
// Game time moves as the headless clock moves it: 1000/fps ms a tick while playing; while
// suspended, to the next due timer or scripted event (at least 1 ms on), or on with real time
// when nothing is due. Each game time is matched to a real time by an anchor pair; the tick
// runs once real time has reached it. A machine that falls behind makes the game late, never
// skip: a tick up to one frame late is made up by a shorter next wait (the cadence holds);
// further behind, the anchor moves and the game runs on late from there, without a burst.
// So the same input script meets the same ticks in the window as headless, whatever the load.
#include <optional>

#include "runtime/backend/Backend.h"

namespace rt {

class TickPacer {
public:
    // Suspended, a tick comes at least this often with nothing due, as the headless idle step.
    static constexpr double kIdleStepMs = 100;
    // Suspended with real work in flight (a network request), the longest step.
    static constexpr double kHeldStepMs = 10;

    struct Step {
        double gameMs = 0;       // the game clock when the tick is due
        double realDueMs = 0;    // the real time it is due at
        bool suspended = false;  // a platform event may end the wait early
    };

    // Before the wait; `realNowMs` is the steady clock now.
    Step plan(const TickWait& wait, double realNowMs);
    // After the wait: the game clock for the coming tick. Playing, always the planned time; a
    // suspended wait cut short by an event reads the real time elapsed, never past the plan.
    double arrive(const Step& step, double gameNowMs, double realNowMs) const;

private:
    struct Anchor {
        double gameMs;
        double realMs;
    };
    std::optional<Anchor> anchor_;
};

} // namespace rt
