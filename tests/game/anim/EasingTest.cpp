#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/util/Easing.h"

namespace {

using game::Easing;

enum class Dir { In, Out, InOut };

double ease(Dir dir, double time, double duration, double b, double c, std::string_view type) {
    switch (dir) {
    case Dir::In: return Easing::easeIn(time, duration, b, c, type);
    case Dir::Out: return Easing::easeOut(time, duration, b, c, type);
    case Dir::InOut: return Easing::easeInOut(time, duration, b, c, type);
    }
    return 0;
}

const char* name(Dir d) { return d == Dir::In ? "in" : d == Dir::Out ? "out" : "in-out"; }

// Share of the change reached at a fraction of the duration, worked out by hand per curve.
struct Sample {
    std::string_view type;
    Dir dir;
    double at;    // fraction of the duration
    double share; // (value - start) / change
};

const double s = Easing::DEFAULT_OVERSHOOT;
const Sample samples[] = {
    {Easing::LINEAR, Dir::In, 0.5, 0.5},
    {Easing::LINEAR, Dir::Out, 0.25, 0.25},
    {Easing::LINEAR, Dir::InOut, 0.75, 0.75},
    {Easing::QUADRATIC, Dir::In, 0.5, 0.25},
    {Easing::QUADRATIC, Dir::Out, 0.5, 0.75},
    {Easing::QUADRATIC, Dir::InOut, 0.25, 0.125},
    {Easing::QUADRATIC, Dir::InOut, 0.75, 0.875},
    {Easing::CUBIC, Dir::In, 0.5, 0.125},
    {Easing::CUBIC, Dir::Out, 0.5, 0.875},
    {Easing::CUBIC, Dir::InOut, 0.25, 0.0625},
    {Easing::CUBIC, Dir::InOut, 0.75, 0.9375},
    {Easing::QUARTIC, Dir::In, 0.5, 0.0625},
    {Easing::QUARTIC, Dir::Out, 0.5, 0.9375},
    {Easing::QUARTIC, Dir::InOut, 0.25, 0.03125},
    {Easing::QUARTIC, Dir::InOut, 0.75, 0.96875},
    {Easing::QUINTIC, Dir::In, 0.5, 0.03125},
    {Easing::QUINTIC, Dir::Out, 0.5, 0.96875},
    {Easing::QUINTIC, Dir::InOut, 0.25, 0.015625},
    {Easing::QUINTIC, Dir::InOut, 0.75, 0.984375},
    {Easing::SINUSOIDAL, Dir::In, 0.5, 1 - std::sqrt(0.5)},
    {Easing::SINUSOIDAL, Dir::Out, 0.5, std::sqrt(0.5)},
    {Easing::SINUSOIDAL, Dir::InOut, 0.25, (1 - std::sqrt(0.5)) / 2},
    {Easing::EXPONENTIAL, Dir::In, 0.5, 1.0 / 32},
    {Easing::EXPONENTIAL, Dir::Out, 0.5, 31.0 / 32},
    {Easing::EXPONENTIAL, Dir::InOut, 0.25, 1.0 / 64},
    {Easing::EXPONENTIAL, Dir::InOut, 0.75, 1 - 1.0 / 64},
    {Easing::CIRCULAR, Dir::In, 0.5, 1 - std::sqrt(0.75)},
    {Easing::CIRCULAR, Dir::Out, 0.5, std::sqrt(0.75)},
    {Easing::CIRCULAR, Dir::InOut, 0.25, (1 - std::sqrt(0.75)) / 2},
    {Easing::CIRCULAR, Dir::InOut, 0.75, (1 + std::sqrt(0.75)) / 2},
    {Easing::BOUNCE, Dir::Out, 0.2, 7.5625 * 0.04},            // first arc
    {Easing::BOUNCE, Dir::Out, 0.5, 0.765625},                 // second arc
    {Easing::BOUNCE, Dir::Out, 0.8, 7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375},
    {Easing::BOUNCE, Dir::Out, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
    {Easing::BOUNCE, Dir::In, 0.5, 0.234375},
    {Easing::BOUNCE, Dir::InOut, 0.25, 0.234375 / 2},
    {Easing::BOUNCE, Dir::InOut, 0.75, 0.5 + 0.765625 / 2},
    {Easing::BACK, Dir::In, 0.5, 0.25 * ((s + 1) * 0.5 - s)},
    {Easing::BACK, Dir::Out, 0.5, 0.25 * ((s + 1) * -0.5 + s) + 1},
    {Easing::BACK, Dir::InOut, 0.5, 0.5},
};

TEST(EasingTest, SampleTimesOfEveryCurveAndDirection) {
    const double d = 10; // frames, as every caller counts
    for (const Sample& c : samples) {
        // From 0 by 1 the value is the share itself; from 10 by -4 it must scale and shift.
        EXPECT_NEAR(ease(c.dir, c.at * d, d, 0, 1, c.type), c.share, 1e-12) << c.type << " " << name(c.dir);
        EXPECT_NEAR(ease(c.dir, c.at * d, d, 10, -4, c.type), 10 - 4 * c.share, 1e-12)
            << c.type << " " << name(c.dir);
    }
}

TEST(EasingTest, EndsAreStartAndStartPlusChange) {
    const std::string_view types[] = {Easing::LINEAR,     Easing::QUADRATIC, Easing::CUBIC,  Easing::QUARTIC,
                                      Easing::QUINTIC,    Easing::SINUSOIDAL, Easing::CIRCULAR, Easing::BOUNCE,
                                      Easing::BACK};
    for (const std::string_view type : types) {
        for (const Dir dir : {Dir::In, Dir::Out, Dir::InOut}) {
            EXPECT_NEAR(ease(dir, 0, 8, 3, 5, type), 3, 1e-12) << type << " " << name(dir);
            EXPECT_NEAR(ease(dir, 8, 8, 3, 5, type), 8, 1e-12) << type << " " << name(dir);
        }
    }
    EXPECT_DOUBLE_EQ(Easing::easeOut(7, 7, 2, 3, Easing::BOUNCE), 5);
}

TEST(EasingTest, ExponentialHasNoSpecialCaseAtItsEnds) {
    EXPECT_DOUBLE_EQ(Easing::easeIn(0, 10, 0, 1, Easing::EXPONENTIAL), 0.0009765625);
    EXPECT_DOUBLE_EQ(Easing::easeOut(10, 10, 0, 1, Easing::EXPONENTIAL), 1023.0 / 1024);
    EXPECT_DOUBLE_EQ(Easing::easeInOut(0, 10, 0, 1, Easing::EXPONENTIAL), 0.5 / 1024);
    EXPECT_DOUBLE_EQ(Easing::easeInOut(10, 10, 0, 1, Easing::EXPONENTIAL), 1 - 0.5 / 1024);
}

TEST(EasingTest, BackInDipsAboutATenthBelowTheStart) {
    double lowest = 1;
    for (int t = 0; t <= 1000; ++t) lowest = std::min(lowest, Easing::easeIn(t, 1000, 0, 1, Easing::BACK));
    EXPECT_NEAR(lowest, -0.1, 1e-3);
    // A smaller overshoot dips less; 0 is a plain cubic.
    EXPECT_NEAR(Easing::easeIn(5, 10, 0, 1, Easing::BACK, 0), 0.125, 1e-12);
}

TEST(EasingTest, TimeBeyondTheDurationIsNotClamped) {
    EXPECT_DOUBLE_EQ(Easing::easeIn(20, 10, 1, 2, Easing::LINEAR), 5);
    EXPECT_DOUBLE_EQ(Easing::easeIn(20, 10, 0, 1, Easing::QUADRATIC), 4);
}

TEST(EasingTest, DefaultTypeIsQuadratic) {
    EXPECT_DOUBLE_EQ(Easing::easeIn(5, 10, 0, 1), 0.25);
    EXPECT_DOUBLE_EQ(Easing::easeOut(5, 10, 0, 1), 0.75);
}

TEST(EasingTest, ZeroDurationIsAFinishedTransition) {
    for (const Dir dir : {Dir::In, Dir::Out, Dir::InOut}) {
        const double v = ease(dir, 0, 0, 2, 3, Easing::EXPONENTIAL);
        EXPECT_EQ(v, 5) << name(dir);
    }
}

TEST(EasingTest, UnimplementedTypesRaiseAnArgumentError) {
    const std::string types[] = {"elastic", "flash", "Quadratic", "", "ease_in"};
    for (const std::string& type : types) {
        for (const Dir dir : {Dir::In, Dir::Out, Dir::InOut}) {
            for (const double duration : {10.0, 0.0}) {
                try {
                    ease(dir, 1, duration, 0, 1, type);
                    ADD_FAILURE() << "no error for \"" << type << "\" " << name(dir);
                } catch (const std::invalid_argument& e) {
                    EXPECT_EQ(std::string(e.what()), "未実装のイージングタイプ => " + type);
                }
            }
        }
    }
}

} // namespace
