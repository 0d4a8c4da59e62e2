#pragma once
#include <chrono>
#include <cstdint>

namespace rt {

// The two clocks the game reads: milliseconds since start (timers, frame gates) and
// wall-clock milliseconds since 1970 (idle bonus, report dates). Headless runs and tests
// inject a VirtualClock so time is deterministic.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    virtual std::int64_t wallMs() const = 0;
    // True when time only moves when told to (the headless backend may jump it).
    virtual bool isVirtual() const { return false; }
};

// Real time for runs without a window of their own (tools, benches, tests of real waits).
class RealClock final : public Clock {
public:
    RealClock();
    double nowMs() const override;
    std::int64_t wallMs() const override;
    // Scripted inputs may move the wall clock forward (a long suspend) even on real time.
    void shiftWall(std::int64_t deltaMs) { wallShift_ += deltaMs; }

private:
    std::chrono::steady_clock::time_point start_;
    std::int64_t wallShift_ = 0;
};

// The window's clock. Game time moves only when the window backend sets it, one tick's worth
// at a time paced by the real clock, so a loaded machine makes the game late but never makes
// it skip; the wall clock is the system's, so a suspended computer still counts as time away.
class PacedClock final : public Clock {
public:
    double nowMs() const override { return now_; }
    std::int64_t wallMs() const override;
    void setNow(double ms);
    // Scripted inputs may move the wall clock forward (a long suspend).
    void shiftWall(std::int64_t deltaMs) { wallShift_ += deltaMs; }

private:
    double now_ = 0;
    std::int64_t wallShift_ = 0;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t wallStartMs = 1767225600000LL /* 2026-01-01 00:00 UTC */)
        : wallStart_(wallStartMs) {}
    double nowMs() const override { return now_; }
    std::int64_t wallMs() const override;
    bool isVirtual() const override { return true; }
    void advance(double ms);
    void setNow(double ms);
    void shiftWall(std::int64_t deltaMs) { wallShift_ += deltaMs; }
    void setWallStart(std::int64_t ms) { wallStart_ = ms; }

private:
    double now_ = 0;
    std::int64_t wallStart_;
    std::int64_t wallShift_ = 0;
};

} // namespace rt
