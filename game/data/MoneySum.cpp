/*
 * Does the additions behind a money total: whole amounts go through the runtime's clamped add,
 * reals are summed as doubles and cut toward zero.
 */
#include "game/data/MoneySum.h"

#include <cmath>
#include <limits>

#include "runtime/system/Numbers.h"

namespace game {

std::int32_t MoneySum::addInt64(std::int32_t total, std::int64_t amount) { return rt::addClamped(total, amount); }

std::int32_t MoneySum::addReal(std::int32_t total, double amount) {
    if (std::isnan(amount)) return total;
    const double sum = std::trunc(static_cast<double>(total) + amount);
    // Both limits are tested before the cast, which is undefined for a double out of range. In
    // between, -5 + 3.9 stores -1.
    if (sum >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return rt::clampToInt32(static_cast<std::int64_t>(sum));
}

} // namespace game
