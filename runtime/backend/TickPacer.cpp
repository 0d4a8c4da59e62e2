/*
 * Plans each tick as a game time matched to a real time through the anchor, then settles what the
 * game clock reads once the wait is over.
 */
#include "runtime/backend/TickPacer.h"

#include <algorithm>

namespace rt {

TickPacer::Step TickPacer::plan(const TickWait& wait, double realNowMs) {
    if (!anchor_) anchor_ = Anchor{wait.nowMs, realNowMs};
    Step step;
    double slack = 0;
    if (wait.frameRate > 0) {
        slack = 1000.0 / wait.frameRate;
        step.gameMs = wait.nowMs + slack;
    } else {
        step.suspended = true;
        if (wait.nextDueMs) {
            // At least a millisecond, so a zero-delay repeating timer cannot freeze the clock.
            step.gameMs = std::max(*wait.nextDueMs, wait.nowMs + 1);
        } else if (wait.workPending) {
            step.gameMs = wait.nowMs + 1;
        } else {
            step.gameMs = wait.nowMs + kIdleStepMs;
        }
        if (wait.realTimeHeld) step.gameMs = std::min(step.gameMs, wait.nowMs + kHeldStepMs);
    }
    step.realDueMs = anchor_->realMs + (step.gameMs - anchor_->gameMs);
    // With the anchor at game 0, real 1000 and 50 fps, game time 40 plans 60, due at 1060. At real
    // 1075 the anchor holds; at 1085 it moves. Suspended, slack is 0, so any lateness moves it.
    if (realNowMs > step.realDueMs + slack) {
        anchor_ = Anchor{step.gameMs, realNowMs};
        step.realDueMs = realNowMs;
    }
    return step;
}

double TickPacer::arrive(const Step& step, double gameNowMs, double realNowMs) const {
    if (!step.suspended || realNowMs >= step.realDueMs || !anchor_) return step.gameMs;
    const double elapsed = anchor_->gameMs + (realNowMs - anchor_->realMs);
    // The lower bound keeps the game clock from running backwards.
    return std::clamp(elapsed, gameNowMs, step.gameMs);
}

} // namespace rt
