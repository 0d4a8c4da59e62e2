/*
 * Plain two-point geometry without state; with y downward, positive angles turn clockwise, so a
 * point straight below gives 90 degrees.
 */
#include "game/util/K3.h"

#include <cmath>
#include <stdexcept>

namespace game {

double K3::rad(double aX, double aY, double bX, double bY) { return std::atan2(bY - aY, bX - aX); }

double K3::deg(double aX, double aY, double bX, double bY) { return rad(aX, aY, bX, bY) * RAD_TO_DEG; }

double K3::dist(double aX, double aY, double bX, double bY) {
    const double dx = bX - aX;
    const double dy = bY - aY;
    return std::sqrt(dx * dx + dy * dy);
}

// Centres 5 apart with radii 2 and 3 do not hit, as 5 < 5 fails.
bool K3::hitTest(double aX, double aY, double aR, double bX, double bY, double bR, std::string_view shape) {
    if (shape != SHAPE_CIRCLE) throw std::logic_error("未実装");
    return dist(aX, aY, bX, bY) < aR + bR;
}

} // namespace game
