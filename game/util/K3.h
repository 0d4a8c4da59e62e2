#pragma once
#include <string_view>

namespace game {

// Angles and distances between two points (screen coordinates, y downward).
class K3 {
public:
    static constexpr std::string_view VERSION = "1.0.0";
    static constexpr std::string_view SHAPE_CIRCLE = "circle";
    static constexpr std::string_view SHAPE_SQUARE = "square";
    static constexpr double RAD_TO_DEG = 57.29577951308232;
    static constexpr double DEG_TO_RAD = 0.017453292519943295;

    // Direction from a to b in radians, -pi to pi.
    static double rad(double aX, double aY, double bX, double bY);
    static double deg(double aX, double aY, double bX, double bY);
    static double degToRad(double degrees) { return degrees * DEG_TO_RAD; }
    static double radToDeg(double radians) { return radians * RAD_TO_DEG; }
    static double dist(double aX, double aY, double bX, double bY);
    // Circles hit when their centres are closer than the sum of the radii (touching is no hit).
    // Any other shape throws std::logic_error("未実装").
    static bool hitTest(double aX, double aY, double aR, double bX, double bY, double bR,
                        std::string_view shape = SHAPE_CIRCLE);
};

} // namespace game
