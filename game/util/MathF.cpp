/*
 * Small stateless number helpers that keep to 32-bit integer results where they round or draw.
 */
#include "game/util/MathF.h"

#include <cmath>

#include "game/util/Random.h"
#include "runtime/system/Numbers.h"

namespace game {

double MathF::abs(double value) { return value < 0 ? -value : value; }

// -2.5 is cut to -2 and then lowered to -3, while -2.0 is already whole and stays -2.
std::int32_t MathF::floor(double value) {
    const std::int32_t cut = rt::toInt32(value);
    if (value < 0 && std::isfinite(value) && value != std::trunc(value)) {
        // Wraps like the 32-bit integers it imitates instead of overflowing.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(cut) - 1U);
    }
    return cut;
}

// Multiplies n times, so the cost grows with n.
double MathF::pow(double value, std::int32_t n) {
    double result = 1;
    for (std::int32_t i = 0; i < n; ++i) result *= value;
    return result;
}

std::int32_t MathF::random(std::int32_t min, std::int32_t max) { return Random::range(min, max); }

} // namespace game
