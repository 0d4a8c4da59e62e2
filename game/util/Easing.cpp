/*
 * Computes eased values by looking up a curve by type name and direction and then evaluating it.
 * The three public functions differ only in the direction they hand to ease(), which asks
 * EasingTable for the curve and deals with a zero duration. The curves share no state. Most first
 * scale time to a fraction of the duration; most in-out curves scale it to 0..2 instead, so that 1
 * is the midpoint where their two halves meet at b + c / 2.
 */
#include "game/util/Easing.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace game {

namespace {

enum class Direction { In, Out, InOut };

using Curve = double (*)(double t, double d, double b, double c, double s);

// One row of the table: a type name and its curve for each direction.
struct CurveSet {
    std::string_view type;
    Curve in, out, inOut;
};

} // namespace

// The dispatch table lives in a member so it may reach the protected curves.
struct EasingTable : Easing {
    // Finds the row by comparing names in order. The lambdas give the curves one common signature:
    // all but the back curves drop the overshoot s. Being captureless, they convert to plain
    // function pointers, so the table can be constexpr.
    static Curve pick(std::string_view type, Direction dir) {
        static constexpr CurveSet sets[] = {
            {LINEAR, [](double t, double d, double b, double c, double) { return linear(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return linear(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return linear(t, d, b, c); }},
            {QUADRATIC, [](double t, double d, double b, double c, double) { return easeInQuadratic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutQuadratic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutQuadratic(t, d, b, c); }},
            {CUBIC, [](double t, double d, double b, double c, double) { return easeInCubic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutCubic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutCubic(t, d, b, c); }},
            {QUARTIC, [](double t, double d, double b, double c, double) { return easeInQuartic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutQuartic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutQuartic(t, d, b, c); }},
            {QUINTIC, [](double t, double d, double b, double c, double) { return easeInQuintic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutQuintic(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutQuintic(t, d, b, c); }},
            {SINUSOIDAL, [](double t, double d, double b, double c, double) { return easeInSinusoidal(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutSinusoidal(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutSinusoidal(t, d, b, c); }},
            {EXPONENTIAL, [](double t, double d, double b, double c, double) { return easeInExponential(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutExponential(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutExponential(t, d, b, c); }},
            {CIRCULAR, [](double t, double d, double b, double c, double) { return easeInCircular(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutCircular(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutCircular(t, d, b, c); }},
            {BOUNCE, [](double t, double d, double b, double c, double) { return easeInBounce(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeOutBounce(t, d, b, c); },
             [](double t, double d, double b, double c, double) { return easeInOutBounce(t, d, b, c); }},
            {BACK, [](double t, double d, double b, double c, double s) { return easeInBack(t, d, b, c, s); },
             [](double t, double d, double b, double c, double s) { return easeOutBack(t, d, b, c, s); },
             [](double t, double d, double b, double c, double s) { return easeInOutBack(t, d, b, c, s); }},
        };
        for (const CurveSet& set : sets) {
            if (set.type != type) continue;
            switch (dir) {
            case Direction::In: return set.in;
            case Direction::Out: return set.out;
            case Direction::InOut: return set.inOut;
            }
        }
        // Reached when no row has the name, which includes the elastic and flash constants.
        throw std::invalid_argument("未実装のイージングタイプ => " + std::string(type));
    }
};

namespace {

double ease(Direction dir, double time, double duration, double b, double c, std::string_view type, double s) {
    const Curve curve = EasingTable::pick(type, dir); // unknown types fail even for a zero duration
    // The curves divide by the duration, so 0 must not get through to them.
    if (duration == 0) return b + c;
    return curve(time, duration, b, c, s);
}

} // namespace

double Easing::easeIn(double time, double duration, double startValue, double changeInValue,
                      std::string_view easingType, double option) {
    return ease(Direction::In, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::easeOut(double time, double duration, double startValue, double changeInValue,
                       std::string_view easingType, double option) {
    return ease(Direction::Out, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::easeInOut(double time, double duration, double startValue, double changeInValue,
                         std::string_view easingType, double option) {
    return ease(Direction::InOut, time, duration, startValue, changeInValue, easingType, option);
}

double Easing::linear(double t, double d, double b, double c) { return c * t / d + b; }

// With b = 0 and c = 100, half the duration gives 100 * 0.5 * 0.5 = 25.
double Easing::easeInQuadratic(double t, double d, double b, double c) {
    t /= d;
    return c * t * t + b;
}

// The mirror image of the ease-in: at half time -100 * 0.5 * (0.5 - 2) = 75.
double Easing::easeOutQuadratic(double t, double d, double b, double c) {
    t /= d;
    return -c * t * (t - 2) + b;
}

double Easing::easeInOutQuadratic(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    // Restarts t at 0 for the second half. At the midpoint the formula gives -c / 2 * (0 - 1) = c
    // / 2, the value the first half arrives at.
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double Easing::easeInCubic(double t, double d, double b, double c) {
    t /= d;
    return c * t * t * t + b;
}

double Easing::easeOutCubic(double t, double d, double b, double c) {
    // t now runs from -1 to 0, so the cube climbs from -1 to 0 and the + 1 lifts it to 0..1. Half
    // time gives 1 - 0.125 = 0.875 of the change.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

double Easing::easeInOutCubic(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Shifts 1..2 to -1..0. At the midpoint the bracket is -1 + 2 = 1, which continues from c / 2.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

double Easing::easeInQuartic(double t, double d, double b, double c) {
    t /= d;
    return c * t * t * t * t + b;
}

double Easing::easeOutQuartic(double t, double d, double b, double c) {
    t = t / d - 1;
    // An even power loses the sign of t, hence the negated form here where the cubic and quintic
    // add 1. Half time gives 1 - 0.0625 = 0.9375 of the change.
    return -c * (t * t * t * t - 1) + b;
}

double Easing::easeInOutQuartic(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    // At the midpoint t is -1 and the bracket is 1 - 2 = -1, so the minus sign in front yields c /
    // 2.
    return -c / 2 * (t * t * t * t - 2) + b;
}

double Easing::easeInQuintic(double t, double d, double b, double c) {
    t /= d;
    return c * t * t * t * t * t + b;
}

double Easing::easeOutQuintic(double t, double d, double b, double c) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

double Easing::easeInOutQuintic(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

double Easing::easeInSinusoidal(double t, double d, double b, double c) {
    // At time 0 the cosine is 1 and -c + c cancels to leave b; at the end it is 0 and b + c
    // remains, up to rounding.
    return -c * std::cos(t / d * (std::numbers::pi / 2)) + c + b;
}

double Easing::easeOutSinusoidal(double t, double d, double b, double c) {
    return c * std::sin(t / d * (std::numbers::pi / 2)) + b;
}

double Easing::easeInOutSinusoidal(double t, double d, double b, double c) {
    // The cosine falls from 1 to -1 over the duration, so the bracket goes from 0 to -2 and the
    // result from b to b + c.
    return -c / 2 * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

double Easing::easeInExponential(double t, double d, double b, double c) {
    return c * std::pow(2.0, 10 * (t / d - 1)) + b;
}

double Easing::easeOutExponential(double t, double d, double b, double c) {
    // Starts exactly at b but ends at b + c * 1023 / 1024, a little short of the target.
    return c * (1 - std::pow(2.0, -10 * t / d)) + b;
}

// Starts c / 2048 above b and ends c / 2048 below b + c, while the halves meet exactly at c / 2.
double Easing::easeInOutExponential(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (2 - std::pow(2.0, -10 * t)) + b;
}

double Easing::easeInCircular(double t, double d, double b, double c) {
    t /= d;
    // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2 of the change. The root needs t within -1..1,
    // so a time beyond the duration yields NaN.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}

double Easing::easeOutCircular(double t, double d, double b, double c) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}

double Easing::easeInOutCircular(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

// The ease-out bounce played backwards and subtracted from the full change. It is called with a
// start of 0 so that b is added only once.
double Easing::easeInBounce(double t, double d, double b, double c) { return c - easeOutBounce(d - t, d, 0, c) + b; }

// Four parabolas of the same steepness, 7.5625 = 2.75 * 2.75. The first reaches the full change at
// t = 1 / 2.75. Each later one is shifted to the middle of its interval and raised so that it
// touches the full change at both ends: in the second, 0.5 / 2.75 from the middle gives 0.25 +
// 0.75 = 1. Changing one constant alone makes the curve jump.
double Easing::easeOutBounce(double t, double d, double b, double c) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

// Each half runs a whole bounce at double speed and half height. Both give c / 2 at the midpoint,
// and b is added outside the scaling.
double Easing::easeInOutBounce(double t, double d, double b, double c) {
    if (t < d / 2) return easeInBounce(t * 2, d, 0, c) * 0.5 + b;
    return easeOutBounce(t * 2 - d, d, 0, c) * 0.5 + c * 0.5 + b;
}

double Easing::easeInBack(double t, double d, double b, double c, double s) {
    t /= d;
    // Negative while t is below s / (s + 1), about 0.63 for the default overshoot, so the value
    // first backs away from b. With c = 100, half time gives about -8.8.
    return c * t * t * ((s + 1) * t - s) + b;
}

double Easing::easeOutBack(double t, double d, double b, double c, double s) {
    t = t / d - 1;
    // Passes the target and comes back: half time gives about 1.088 of the change. An s of 0
    // leaves the plain cubic ease-out.
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double Easing::easeInOutBack(double t, double d, double b, double c, double s) {
    // Enlarges the overshoot for the half-height curves; s is a by-value copy, so the caller's
    // value stays as it was.
    s *= 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

} // namespace game
