#include "runtime/backend/HeadlessBackend.h"

#include <algorithm>
#include <thread>

#include "runtime/loop/Clock.h"
#include "runtime/loop/LogSink.h"

namespace rt {

bool HeadlessBackend::waitForNextTick(const TickWait& wait) {
    const double now = wait.nowMs;
    double target = now;
    if (wait.frameRate > 0) {
        target = now + 1000.0 / wait.frameRate;
        idleMs_ = 0;
    } else if (wait.nextDueMs) {
        // At least a millisecond, so a zero-delay repeating timer cannot freeze the clock.
        target = std::max(*wait.nextDueMs, now + 1);
        idleMs_ = 0;
    } else if (wait.workPending || wait.realTimeHeld) {
        target = now + 1;
        idleMs_ = 0;
    } else {
        if (idleMs_ >= limits_.idleLimitMs) {
            logInfo("headless: nothing to do at frame rate 0 for " + std::to_string(idleMs_ / 1000) +
                    " s of virtual time; ending the run");
            return false;
        }
        target = now + limits_.idleStepMs;
        idleMs_ += limits_.idleStepMs;
    }
    // Suspended, a far timer would otherwise make the loop sleep past the network's answer.
    if (wait.realTimeHeld && wait.frameRate <= 0) target = std::min(target, now + limits_.heldStepMs);
    keepBehindRealTime(target, wait.realTimeHeld);
    clock_.setNow(target);
    return true;
}

void HeadlessBackend::keepBehindRealTime(double targetMs, bool held) {
    if (!held) {
        holdAnchor_.reset();
        return;
    }
    const auto realNow = std::chrono::steady_clock::now();
    if (!holdAnchor_) holdAnchor_.emplace(clock_.nowMs(), realNow);
    const double virtualAhead = targetMs - holdAnchor_->first;
    const double realElapsed = std::chrono::duration<double, std::milli>(realNow - holdAnchor_->second).count();
    if (virtualAhead > realElapsed)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(virtualAhead - realElapsed));
}

} // namespace rt
