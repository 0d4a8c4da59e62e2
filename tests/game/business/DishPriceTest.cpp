// A dish row's price, picture fit and recipe strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/business/DishPrice.h"

namespace game {
namespace {

// Checks the three static helpers behind a dish row, each on its own and without a scene: a price
// becomes a number and a coin, a picture's size becomes a scale, and a recipe becomes a short
// strip of pictures. They share no state, so the cases can run in any order.
TEST(DishPrice, OneFigureBesideOneCoin) {
    struct Case {
        std::int64_t price;
        const char* text;
        const char* coin;
    };
    // The coin changes at 1000 and at 1000000, and the number is divided to match without trailing
    // zeros: 1250000 becomes 1.25 in gold.
    const Case cases[] = {
        {0, "0", "BRONZE"},        {205, "205", "BRONZE"},         {999, "999", "BRONZE"},
        {1000, "1", "SILVER"},      {1500, "1.5", "SILVER"},        {14000, "14", "SILVER"},
        {210000, "210", "SILVER"},  {999999, "999.999", "SILVER"},  {1000000, "1", "GOLD"},
        {1250000, "1.25", "GOLD"},  {2147483647, "2147.483647", "GOLD"},
    };
    for (const auto& c : cases) {
        const auto shown = DishPrice::of(c.price);
        EXPECT_EQ(shown.text, c.text) << c.price;
        EXPECT_EQ(shown.coin, c.coin) << c.price;
    }
}

TEST(DishPrice, PicturesFitIntoTheSquareOnTheirLongerSide) {
    struct Case {
        double w, h, shownW, shownH;
    };
    // A side over 350 sets the scale, so 500 by 300 shrinks by 0.7 to 350 by 210. Smaller pictures
    // are never enlarged.
    const Case cases[] = {
        {500, 300, 350, 210}, {300, 500, 210, 350}, {400, 400, 350, 350},
        {200, 100, 200, 100}, {350, 350, 350, 350}, {351, 10, 350, 350.0 / 351 * 10},
    };
    for (const auto& c : cases) {
        const double s = DishPrice::fitScale(c.w, c.h);
        EXPECT_DOUBLE_EQ(c.w * s, c.shownW) << c.w << "×" << c.h;
        EXPECT_DOUBLE_EQ(c.h * s, c.shownH) << c.w << "×" << c.h;
    }
}

TEST(DishPrice, OneStripPictureARunAtMostFive) {
    using V = std::vector<std::string>;
    struct Case {
        V recipe;
        V strip;
        std::size_t dropped;
    };
    // Only neighbours merge, so 3, 5, 3 keeps both threes. A "0" is skipped without counting as
    // dropped; pictures beyond the fifth are counted.
    const Case cases[] = {
        {{"1", "1", "1"}, {"1"}, 0},
        {{"3", "5", "3"}, {"3", "5", "3"}, 0},
        {{"3", "3", "5", "5"}, {"3", "5"}, 0},
        {{}, {}, 0},
        {{"1", "2", "3", "4", "5", "6", "7"}, {"1", "2", "3", "4", "5"}, 2},
        {{"0", "4"}, {"4"}, 0},
    };
    for (const auto& c : cases) {
        // Starts at an impossible count, so a call that leaves it unwritten fails.
        std::size_t dropped = 99;
        EXPECT_EQ(DishPrice::stripOf(c.recipe, &dropped), c.strip);
        EXPECT_EQ(dropped, c.dropped);
    }
}

} // namespace
} // namespace game
