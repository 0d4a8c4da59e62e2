#pragma once
#include <cstdint>
#include <string_view>

namespace game {

class MathF {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    static double abs(double value);
    // Toward zero to a 32-bit integer, minus 1 for a negative value that is not whole.
    static std::int32_t floor(double value);
    // value to the n-th power for n >= 1; 1 for n <= 0 (no negative powers).
    static double pow(double value, std::int32_t n);
    // Random::range.
    static std::int32_t random(std::int32_t min, std::int32_t max);
};

} // namespace game
