/*
 * Pins the results of the numeric helpers: colours, integer maths, random ranges, angles and
 * distances, and elapsed time. Tests of exact random results replace the runtime's random source
 * with a fixed list of draws, while one uses the seeded source to cover a whole range. The time
 * test reads the runtime's virtual clock, so its differences come out exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/util/Color.h"
#include "game/util/K3.h"
#include "game/util/MathF.h"
#include "game/util/Random.h"
#include "game/util/TimeUtil.h"
#include "support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace {

using game::Color;
using game::K3;
using game::MathF;
using game::Random;

class NumbersTest : public rt::test::RuntimeFixture {
protected:
    // Draws are consumed in order, so the list must match the sequence of random calls in the
    // test.
    void script(std::vector<double> values) { rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::move(values))); }
};

TEST(ColorTest, TheKeywordsWriteTheirHtmlCodesAndReadBack) {
    struct Case {
        std::uint32_t colour;
        const char* code; // as HTML 4.01 lists the keyword
    };
    const Case cases[] = {
        {Color::BLACK, "#000000"},  {Color::SILVER, "#c0c0c0"}, {Color::GRAY, "#808080"},
        {Color::WHITE, "#ffffff"},  {Color::MAROON, "#800000"}, {Color::RED, "#ff0000"},
        {Color::PURPLE, "#800080"}, {Color::FUCHSIA, "#ff00ff"}, {Color::GREEN, "#008000"},
        {Color::LIME, "#00ff00"},   {Color::OLIVE, "#808000"},  {Color::YELLOW, "#ffff00"},
        {Color::NAVY, "#000080"},   {Color::BLUE, "#0000ff"},   {Color::TEAL, "#008080"},
        {Color::AQUA, "#00ffff"},
    };
    for (const Case& c : cases) {
        // Tested in both directions, so small values must keep their leading zeros: navy is 0x80
        // but writes "#000080".
        EXPECT_EQ(Color::HexToCode(c.colour), c.code);
        EXPECT_EQ(Color::CodeToHex(c.code), c.colour) << c.code;
    }
}

TEST(ColorTest, Conversions) {
    EXPECT_EQ(Color::RGBToHex(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(Color::RGBToHex(0, 256, 0), 0x010000u);  // unmasked: spills into red
    // The top byte, 0xFF here, is dropped.
    EXPECT_EQ(Color::HexToRGB(0xFF123456), (Color::RGB{0x12, 0x34, 0x56}));
}

TEST(MathFTest, AbsFloorPow) {
    EXPECT_EQ(MathF::abs(-2.5), 2.5);
    EXPECT_EQ(MathF::abs(3), 3);
    struct FloorCase {
        double value;
        std::int32_t expected;
    };
    // Rounds down rather than toward zero, and NaN gives 0. The last value floors to -2147483649,
    // one below the 32-bit minimum, and comes out as the maximum.
    const FloorCase floors[] = {{-1.5, -2}, {-2, -2}, {1.9, 1}, {0, 0}, {-0.1, -1},
                                {std::nan(""), 0}, {-2147483648.5, 2147483647}};  // wraps like the 32-bit type
    for (const auto& c : floors) EXPECT_EQ(MathF::floor(c.value), c.expected) << c.value;
    EXPECT_EQ(MathF::pow(2, 0), 1);
    // A negative exponent gives 1, the same as exponent 0, not a fraction.
    EXPECT_EQ(MathF::pow(2, -1), 1);
    EXPECT_EQ(MathF::pow(2, 10), 1024);
    EXPECT_EQ(MathF::pow(-3, 3), -27);
}

TEST_F(NumbersTest, RangeIncludesBothEnds) {
    // For 1 to 6 there are six values: 0.999999 * 6 floors to 5, plus 1 is 6. For -3 to 3 there
    // are seven: 0.5 * 7 floors to 3, giving 0.
    script({0, 0.999999, 0.5});
    EXPECT_EQ(Random::range(1, 6), 1);
    EXPECT_EQ(Random::range(1, 6), 6);
    EXPECT_EQ(Random::range(-3, 3), 0);
}

TEST_F(NumbersTest, RangeOnTheSeededSourceHitsEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        const int v = MathF::random(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
        EXPECT_EQ(Random::range(3, 3), 3);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(NumbersTest, RangeNumberAndRangeUint) {
    script({0.5, 0.5, std::nextafter(1.0, 0.0), 0});
    EXPECT_DOUBLE_EQ(Random::rangeNumber(100, 110), 105);
    // The distance is taken without its sign: 10 + 0.5 * 10 = 15.
    EXPECT_DOUBLE_EQ(Random::rangeNumber(10, 0), 15);  // max below min: beyond min
    // Ids: no 32-bit wrap in max - min + 1.
    EXPECT_EQ(Random::rangeUint(1, 4294967295u), 4294967295u);
    EXPECT_EQ(Random::rangeUint(1, 4294967295u), 1u);
}

TEST(K3Test, AnglesDistancesAndHits) {
    EXPECT_DOUBLE_EQ(K3::rad(0, 0, 0, 10), M_PI / 2);  // y downward
    EXPECT_DOUBLE_EQ(K3::deg(0, 0, -1, 0), 180);
    EXPECT_DOUBLE_EQ(K3::radToDeg(K3::degToRad(45)), 45);
    EXPECT_DOUBLE_EQ(K3::dist(0, 0, 3, 4), 5);
    // The distance 5 equals the radii 2 + 3 and is no hit; at 4.9 it is one.
    EXPECT_FALSE(K3::hitTest(0, 0, 2, 5, 0, 3));  // touching circles do not hit
    EXPECT_TRUE(K3::hitTest(0, 0, 2, 4.9, 0, 3));
    try {
        K3::hitTest(0, 0, 1, 0, 0, 1, K3::SHAPE_SQUARE);
        FAIL() << "square hit test is not implemented";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "未実装");
    }
}

TEST_F(NumbersTest, ElapsedTimeNeverNegative) {
    const auto now = static_cast<double>(rt().clock().wallMs());
    EXPECT_EQ(game::TimeUtil::getElapsedTime(now - 5000), 5000);
    EXPECT_EQ(game::TimeUtil::getElapsedTime(now + 5000), 0);  // the clock was set back
    // A negative timestamp counts as no time at all; subtracting it would give the entire wall
    // time.
    EXPECT_EQ(game::TimeUtil::getElapsedTime(-1), 0);
    EXPECT_EQ(game::TimeUtil::getElapsedTime(std::nan("")), 0);
    rt().virtualClock().shiftWall(900000);
    EXPECT_EQ(game::TimeUtil::getElapsedTime(now), 900000);
}

} // namespace
