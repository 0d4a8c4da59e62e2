#include "runtime/system/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rt {

std::int32_t toInt32(double value) {
    return static_cast<std::int32_t>(toUint32(value));
}

std::uint32_t toUint32(double value) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    // fmod keeps the value exact for any magnitude; the result lies in (-2^32, 2^32).
    double m = std::fmod(truncated, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0"; // also -0
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    // to_chars may pick the exponent form for large whole numbers (1e+20); below 1e21 the
    // game shows every digit.
    if (text.find('e') != std::string::npos && std::fabs(value) < 1e21 && std::fabs(value) >= 1) {
        const auto [end2, ec2] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec2 == std::errc()) text.assign(buf, end2);
    }
    return text;
}

std::int32_t clampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t addClamped(std::int32_t a, std::int64_t b) {
    // b is at most 2^63 in magnitude; saturate before adding to avoid overflow.
    if (b > (std::int64_t{1} << 40)) b = std::int64_t{1} << 40;
    if (b < -(std::int64_t{1} << 40)) b = -(std::int64_t{1} << 40);
    return clampToInt32(static_cast<std::int64_t>(a) + b);
}

} // namespace rt
