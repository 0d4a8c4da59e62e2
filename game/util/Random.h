#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Draws from the runtime's random source (uniform in [0, 1), seeded per run).
class Random {
public:
    static constexpr std::string_view VERSION = "1.0.2";

    // min to max, both included.
    static std::int32_t range(std::int32_t min, std::int32_t max);
    // min + r * |max - min|.
    static double rangeNumber(double min, double max);
    // min to max, both included, without 32-bit wrap in between (ids from 1 to 2^32 - 1).
    static std::uint32_t rangeUint(std::uint32_t min, std::uint32_t max);
};

} // namespace game
