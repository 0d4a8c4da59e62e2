#pragma once
// Eased transitions as pure functions of (time, duration, start, change, curve type). The
// duration comes second, and the exponential curves have no special cases at their ends, so
// an exponential ease-in starts at b + c / 1024.
#include <string_view>

namespace game {

class Easing {
public:
    static constexpr std::string_view VERSION = "1.1.0";

    static constexpr std::string_view LINEAR = "linear";
    static constexpr std::string_view QUADRATIC = "quadratic";
    static constexpr std::string_view CUBIC = "cubic";
    static constexpr std::string_view QUARTIC = "quartic";
    static constexpr std::string_view QUINTIC = "quintic";
    static constexpr std::string_view SINUSOIDAL = "sinusoidal";
    static constexpr std::string_view EXPONENTIAL = "exponential";
    static constexpr std::string_view CIRCULAR = "circular";
    static constexpr std::string_view BOUNCE = "bounce";
    static constexpr std::string_view BACK = "back";
    // Named, never implemented: asking for them is an error.
    static constexpr std::string_view ELASTIC = "elastic";
    static constexpr std::string_view FLASH = "flash";

    static constexpr std::string_view EASE_IN = "ease_in";
    static constexpr std::string_view EASE_OUT = "ease_out";
    static constexpr std::string_view EASE_IN_OUT = "ease_in_out";

    static constexpr double DEFAULT_OVERSHOOT = 1.70158;

    // Unknown types (elastic and flash included) throw std::invalid_argument
    // "未実装のイージングタイプ => <type>". Times past the duration are not clamped.
    // A duration of 0 counts as a finished transition: start + change.
    static double easeIn(double time, double duration, double startValue, double changeInValue,
                         std::string_view easingType = QUADRATIC, double option = DEFAULT_OVERSHOOT);
    static double easeOut(double time, double duration, double startValue, double changeInValue,
                          std::string_view easingType = QUADRATIC, double option = DEFAULT_OVERSHOOT);
    static double easeInOut(double time, double duration, double startValue, double changeInValue,
                            std::string_view easingType = QUADRATIC, double option = DEFAULT_OVERSHOOT);

protected:
    // (time, duration, start, change); the back curves take the overshoot last.
    static double linear(double t, double d, double b, double c);
    static double easeInQuadratic(double t, double d, double b, double c);
    static double easeOutQuadratic(double t, double d, double b, double c);
    static double easeInOutQuadratic(double t, double d, double b, double c);
    static double easeInCubic(double t, double d, double b, double c);
    static double easeOutCubic(double t, double d, double b, double c);
    static double easeInOutCubic(double t, double d, double b, double c);
    static double easeInQuartic(double t, double d, double b, double c);
    static double easeOutQuartic(double t, double d, double b, double c);
    static double easeInOutQuartic(double t, double d, double b, double c);
    static double easeInQuintic(double t, double d, double b, double c);
    static double easeOutQuintic(double t, double d, double b, double c);
    static double easeInOutQuintic(double t, double d, double b, double c);
    static double easeInSinusoidal(double t, double d, double b, double c);
    static double easeOutSinusoidal(double t, double d, double b, double c);
    static double easeInOutSinusoidal(double t, double d, double b, double c);
    static double easeInExponential(double t, double d, double b, double c);
    static double easeOutExponential(double t, double d, double b, double c);
    static double easeInOutExponential(double t, double d, double b, double c);
    static double easeInCircular(double t, double d, double b, double c);
    static double easeOutCircular(double t, double d, double b, double c);
    static double easeInOutCircular(double t, double d, double b, double c);
    static double easeInBounce(double t, double d, double b, double c);
    static double easeOutBounce(double t, double d, double b, double c);
    static double easeInOutBounce(double t, double d, double b, double c);
    static double easeInBack(double t, double d, double b, double c, double s);
    static double easeOutBack(double t, double d, double b, double c, double s);
    static double easeInOutBack(double t, double d, double b, double c, double s);
};

} // namespace game
