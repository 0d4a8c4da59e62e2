#pragma once
// Where a channel is after some milliseconds of playing: plain arithmetic shared by the
// clock-driven channels and the mixer's (which count their played samples instead).
#include <algorithm>
#include <cmath>

namespace rt {

struct PlayTiming {
    double lengthMs = 0;  // the whole sound
    double startMs = 0;   // every loop starts here
    int loops = 1;

    // Bad input is made safe here: NaN or negative start is 0, loops below 1 are 1.
    static PlayTiming make(double lengthMs, double startMs, int loops) {
        const double length = std::isfinite(lengthMs) && lengthMs > 0 ? lengthMs : 0;
        const double start = std::isfinite(startMs) && startMs > 0 ? std::min(startMs, length) : 0;
        return PlayTiming{length, start, std::max(loops, 1)};
    }
    double passMs() const { return lengthMs - startMs; }
    double totalMs() const { return passMs() * loops; }
    bool finishedAfter(double elapsedMs) const { return elapsedMs >= totalMs(); }
    double positionAfter(double elapsedMs) const {
        if (finishedAfter(elapsedMs)) return lengthMs;
        return startMs + std::fmod(std::max(elapsedMs, 0.0), passMs());
    }
};

} // namespace rt
