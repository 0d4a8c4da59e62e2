/*
 * Drives the loop on a virtual clock, which waitForNextTick() moves. Each wait picks a target
 * time, lets keepBehindRealTime() sleep if real work is in flight, and then sets the clock. The
 * run can end in two ways: a stop request sends Exit through pumpEvents(), and a long idle stretch
 * makes the wait return false.
 */
#include "runtime/backend/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "runtime/loop/Clock.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Lifecycle.h"

namespace rt {

HeadlessBackend::RealTime HeadlessBackend::RealTime::system() {
    return RealTime{[] {
                        const auto now = std::chrono::steady_clock::now().time_since_epoch();
                        return std::chrono::duration<double, std::milli>(now).count();
                    },
                    [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }};
}

void HeadlessBackend::stopOn(Lifecycle& lifecycle, std::function<bool()> requested) {
    lifecycle_ = &lifecycle;
    stopRequested_ = std::move(requested);
}

bool HeadlessBackend::pumpEvents() {
    // Once Exit is sent, the test stops at the flag and the request is not asked again.
    if (exitSent_ || !lifecycle_ || !stopRequested_ || !stopRequested_()) return false;
    exitSent_ = true;
    logInfo("headless: asked to stop; ending the run as a closed window does");
    lifecycle_->send(Lifecycle::Event::Exit);
    return true;
}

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
        // With the default limits, 100 idle waits of 100 ms add up to 10000 and the next one ends
        // the run. Any other kind of wait sets the count back to 0.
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
    // Must come before setNow(): a new hold anchors on the clock as it stood before this step.
    keepBehindRealTime(target, wait.realTimeHeld);
    clock_.setNow(target);
    return true;
}

void HeadlessBackend::keepBehindRealTime(double targetMs, bool held) {
    if (!held) {
        // Dropped so that the next hold does not count virtual time that ran ahead in between.
        holdAnchor_.reset();
        return;
    }
    const double realNow = realTime_.nowMs();
    // The anchor stays for the whole hold, so a sleep that ran long is made up in later steps.
    // Anchored at virtual 1000 and real 50, a target of 1010 at real 53 sleeps 10 - 3 = 7 ms.
    if (!holdAnchor_) holdAnchor_.emplace(clock_.nowMs(), realNow);
    const double virtualAhead = targetMs - holdAnchor_->first;
    const double realElapsed = realNow - holdAnchor_->second;
    if (virtualAhead > realElapsed) realTime_.sleep(virtualAhead - realElapsed);
}

} // namespace rt
