/*
 * Turns a UTC instant into calendar fields by shifting it by the zone's offset and splitting the
 * result into a day number, which CivilDate converts, and a second of the day.
 */
#include "runtime/system/LocalTime.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/system/CivilDate.h"

namespace rt {

LocalTime breakDown(std::int64_t wallMs, const TimeZone& zone) {
    constexpr std::int64_t kLimit = 8'640'000'000'000'000LL;
    // The limit is 100 million days either way, which also keeps the year within int.
    wallMs = std::clamp(wallMs, -kLimit, kLimit);
    // Rounds down, so -1 ms becomes second -1 and millisecond 999: 23:59:59.999 on 1969-12-31 in
    // UTC.
    const std::int64_t utcSeconds = floorDiv(wallMs, 1000);
    const int offset = zone.offsetAt(utcSeconds);
    const std::int64_t local = utcSeconds + offset;
    const std::int64_t days = floorDiv(local, 86400);
    const std::int64_t secondOfDay = local - days * 86400;
    const CivilDate date = civilFromDays(days);

    LocalTime t;
    t.year = static_cast<int>(date.year);
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    t.millisecond = static_cast<int>(floorMod(wallMs, 1000));
    t.weekday = weekdayOfDays(days);
    t.dayOfYear = static_cast<int>(days - daysFromCivil(date.year, 1, 1)) + 1;
    t.utcOffsetSeconds = offset;
    return t;
}

// Returns a copy, so the result does not depend on the service's lifetime.
TimeZone currentTimeZone() {
    if (const Runtime* runtime = Runtime::currentOrNull()) {
        if (const TimeZone* zone = runtime->findService<TimeZone>()) return *zone;
    }
    return TimeZone::systemLocal();
}

LocalTime localTime(std::int64_t wallMs) { return breakDown(wallMs, currentTimeZone()); }

} // namespace rt
