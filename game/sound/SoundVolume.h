#pragma once
// Volume arithmetic shared by the sound classes.
#include <cmath>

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

// A volume as a channel may get it: below 0, NaN or infinite is silence; above 1 is kept.
inline double nonNegativeVolume(double vol) { return std::isfinite(vol) && vol > 0 ? vol : 0; }

} // namespace game
