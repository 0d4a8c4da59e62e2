#pragma once
#include <cstdint>

namespace rt {

// Proleptic Gregorian calendar arithmetic on day numbers (day 0 = 1970-01-01), valid far
// beyond any date the game meets.
struct CivilDate {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

std::int64_t daysFromCivil(std::int64_t year, int month, int day);
CivilDate civilFromDays(std::int64_t days);
int weekdayOfDays(std::int64_t days); // 0 = Sunday
bool isLeapYear(std::int64_t year);
int daysInMonth(std::int64_t year, int month);

// Floor division and its remainder, for times before 1970.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

} // namespace rt
