/*
 * Maps draws of the runtime's random source onto whole or real ranges, computing in double so that
 * wide spans do not overflow.
 */
#include "game/util/Random.h"

#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {
double draw() { return rt::Runtime::current().random().next(); }
} // namespace

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    const double span = static_cast<double>(max) - min + 1;
    // Rounding down before adding min keeps negative ranges even: for 1 to 6, a draw of 0.5 gives
    // 3 + 1 = 4.
    return rt::toInt32(std::floor(draw() * span) + min);
}

double Random::rangeNumber(double min, double max) { return min + draw() * std::fabs(max - min); }

std::uint32_t Random::rangeUint(std::uint32_t min, std::uint32_t max) {
    const double span = static_cast<double>(max) - min + 1;
    return rt::toUint32(std::floor(draw() * span) + min);
}

} // namespace game
