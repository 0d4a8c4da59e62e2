#pragma once
#include <cstdint>
#include <string>

namespace rt {

// The game's integers are 32-bit. A real becomes one by truncation toward zero, wrapping
// modulo 2^32, so that every real has a defined answer (a plain cast has none out of range);
// NaN and the infinities become 0. Sums that must not wrap use the clamped helpers below.
std::int32_t toInt32(double value);
std::uint32_t toUint32(double value);

// A real as the game shows it: shortest text that reads back to the same value, no ".0" on
// whole numbers ("12", "0.1", "-3.5"), "NaN", "Infinity", "-Infinity".
std::string formatNumber(double value);

// Money and revenue sums never wrap: they stop at the 32-bit limits.
std::int32_t clampToInt32(std::int64_t value);
std::int32_t addClamped(std::int32_t a, std::int64_t b);

} // namespace rt
