/*
 * Implements three clocks with two readings each: game milliseconds as a double, and wall
 * milliseconds since 1970 with any scripted shift added. RealClock measures game time on the
 * steady clock, so changes to the system time don't affect it. PacedClock and VirtualClock move
 * game time only through their setters, which refuse to go back.
 */
#include "runtime/loop/Clock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace rt {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t RealClock::wallMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + wallShift_;
}

std::int64_t PacedClock::wallMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + wallShift_;
}

void PacedClock::setNow(double ms) {
    // The negated comparison also rejects NaN; setting the current time again is allowed.
    if (!(ms >= now_)) throw std::invalid_argument("PacedClock::setNow: time never runs backwards");
    now_ = ms;
}

std::int64_t VirtualClock::wallMs() const {
    // With a wall start of 1000 and now_ at 41.7, this gives 1041 plus the shift.
    return wallStart_ + static_cast<std::int64_t>(std::floor(now_)) + wallShift_;
}

void VirtualClock::advance(double ms) {
    if (!(ms >= 0)) throw std::invalid_argument("VirtualClock::advance: negative or NaN step");
    now_ += ms;
}

void VirtualClock::setNow(double ms) {
    if (!(ms >= now_)) throw std::invalid_argument("VirtualClock::setNow: time never runs backwards");
    now_ = ms;
}

} // namespace rt
