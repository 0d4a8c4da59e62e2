/*
 * Pins the number rules the runtime's scripts and sums depend on: conversion to 32 bits wraps,
 * while addClamped stops at the limits. Formatting is compared as exact text, and seeded random
 * sequences must repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/system/Numbers.h"
#include "runtime/system/Random.h"

namespace rt {
namespace {

TEST(NumbersTest, RealToInt32TruncatesWrapsAndZeroesNonFinite) {
    // Wrapping is modulo 4294967296: 2147483648 less that is -2147483648, and -2147483649 plus it
    // is 2147483647. The 1e20 case does not even fit in 64 bits, so its expected value comes from
    // fmod.
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {2147483647.0, 2147483647},
        {2147483648.0, -2147483648},
        {4294967296.0 + 5, 5},
        {-2147483649.0, 2147483647},
        {1e20, static_cast<std::int32_t>(static_cast<std::uint32_t>(std::fmod(1e20, 4294967296.0)))},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt32(c.in), c.out) << c.in;
}

TEST(NumbersTest, FormatsRealsAsTheGameShowsThem) {
    // Negative zero loses its sign, and 1e21 is written with an exponent.
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {12, "12"},        {12.5, "12.5"}, {-3, "-3"},          {0.1, "0.1"},          {-0.0, "0"},
        {1e6, "1000000"},  {1e21, "1e+21"}, {std::nan(""), "NaN"}, {1.0 / 0.0, "Infinity"}, {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.in), c.out) << c.in;
}

TEST(NumbersTest, MoneySumsClampInsteadOfWrapping) {
    EXPECT_EQ(addClamped(2147483000, 1000), 2147483647);
    EXPECT_EQ(addClamped(-2147483000, -1000), std::numeric_limits<std::int32_t>::min());
    // Here even the 64-bit sum would overflow, so the limit must hold without relying on it.
    EXPECT_EQ(addClamped(5, std::numeric_limits<std::int64_t>::max()), 2147483647);
    EXPECT_EQ(addClamped(100, -30), 70);
}

TEST(RandomTest, SameSeedSameSequenceAlwaysBelowOne) {
    // All three generators advance in step; c need differ from a only once.
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        if (x != c.next()) differs = true;
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace rt
