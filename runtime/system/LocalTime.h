#pragma once
#include <cstdint>

#include "runtime/system/TimeZone.h"

namespace rt {

// A wall-clock instant as a calendar shows it in one time zone. The game's date patterns
// (year-month-day, hour:minute:second, file times in the error screens) format these fields.
struct LocalTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;    // 0 = Sunday .. 6 = Saturday
    int dayOfYear = 1;  // 1..366
    int utcOffsetSeconds = 0;

    bool operator==(const LocalTime&) const = default;
};

// Wall-clock milliseconds since 1970 (UTC) in the zone. Instants beyond ±8.64e15 ms (the
// range of the game's original date type) are clamped to it.
LocalTime breakDown(std::int64_t wallMs, const TimeZone& zone);

// The zone local dates use: the current runtime's TimeZone service when one is set, else the
// system's local zone.
TimeZone currentTimeZone();
// breakDown in currentTimeZone().
LocalTime localTime(std::int64_t wallMs);

} // namespace rt
