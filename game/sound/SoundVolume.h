#pragma once
// Volume arithmetic shared by the sound classes.
#include <cmath>
#include <cstdint>

namespace game {

// Truncates toward zero to 1/scale (100: two decimals, 1000: three). The product of two
// binary doubles lands a hair under the decimal the user chose (0.29 x 100 = 28.999...), so a
// tolerance far below one step keeps such values where they are; 0.579 still becomes 0.57.
// NaN and the infinities become 0, as the game's integer conversion makes them.
inline double truncateVolume(double vol, double scale) {
    if (!std::isfinite(vol)) return 0;
    constexpr double tolerance = 1e-7;
    const double scaled = vol * scale;
    return std::trunc(scaled + (scaled < 0 ? -tolerance : tolerance)) / scale;
}

// The whole percent that `part` is of `whole`, cut by the same tolerance (29 of 100 is 29, not
// 28), for the bars that show a share in whole percent. No whole (0, NaN) gives 0.
inline std::int32_t wholePercent(double part, double whole) {
    if (!(whole > 0) && !(whole < 0)) return 0;
    const double p = truncateVolume(part / whole, 100) * 100;
    if (!std::isfinite(p)) return 0;
    return static_cast<std::int32_t>(std::round(std::fmax(std::fmin(p, 2147483647.0), -2147483648.0)));
}

// A volume as a channel may get it: below 0, NaN or infinite is silence; above 1 is kept.
inline double nonNegativeVolume(double vol) { return std::isfinite(vol) && vol > 0 ? vol : 0; }

} // namespace game
