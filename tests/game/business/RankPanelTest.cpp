// The rank panel's numbers at the band borders.
#include <gtest/gtest.h>

#include "game/business/RankPanel.h"

namespace game {
namespace {

// Checks the rank panel's static number and text functions at the places where a band begins or
// ends. Each function is called directly with its inputs, so no pop-up or animation is involved.
TEST(RankPanel, StarTagsAndPlacesStillToClimbAtEveryBorder) {
    struct Case {
        std::int32_t rank, tag, toClimb;
    };
    // The places to climb lead to the border of the next better band: place 10 needs 7 to reach 3,
    // place 300 needs 200 to reach 100. Beyond 1000 there is no tag and the whole rank is
    // returned.
    const Case cases[] = {
        {1, 1, 0},     {2, 2, 1},      {3, 3, 1},      {4, 4, 1},      {10, 4, 7},     {11, 5, 1},
        {50, 5, 40},   {51, 6, 1},     {100, 6, 50},   {150, 7, 50},   {300, 7, 200},  {301, 8, 1},
        {600, 8, 300}, {601, 9, 1},    {800, 9, 200},  {999, 10, 199}, {1000, 10, 200}, {1001, 0, 1001},
        {1030, 0, 1030},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankPanel::rankStarAnimSet(c.rank), c.tag) << c.rank;
        EXPECT_EQ(RankPanel::rankStarGgetNum(c.rank), c.toClimb) << c.rank;
    }
}

TEST(RankPanel, MarkerMovesFromItsClassBaseAsTheRankClimbs) {
    struct Case {
        std::int32_t shopClass, border, rank;
        double y;
    };
    // The marker rises, so y falls, from its class base by the places gained since the border.
    // Classes 0 and 11 fall back to the base 227; there 499 places take off 132.
    const Case cases[] = {
        {1, 999, 999, 227},   {1, 999, 801, 175},  {2, 800, 601, 123},  {3, 600, 301, 71},
        {4, 300, 101, 18},    {5, 100, 51, -28},   {6, 50, 11, -73},    {7, 10, 4, -104},
        {8, 3, 3, -109},      {9, 2, 2, -143},     {10, 1, 1, -175},    {0, 999, 999, 227},
        {11, 999, 500, 227 - 132},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RankPanel::rankBarPos(c.shopClass, c.border, c.rank), c.y) << "class " << c.shopClass << " rank " << c.rank;
}

TEST(RankPanel, TextsLabelsAndTheClimb) {
    EXPECT_EQ(RankPanel::rankText(1030), "ランク外");
    EXPECT_EQ(RankPanel::rankText(1000), "1000位");
    EXPECT_EQ(RankPanel::rankText(1), "1位");
    EXPECT_EQ(RankPanel::starLabel(1), "RANK_10");
    EXPECT_EQ(RankPanel::starLabel(10), "RANK_1");
    // Thirty places times a row step of 115 make 3450.
    EXPECT_EQ(RankPanel::moveMax(1030, 1000, 115), 3450);
    EXPECT_EQ(RankPanel::moveMax(5, 5, 115), 0);
    EXPECT_EQ(RankPanel::moveMax(2, 1, 115), 115);
}

} // namespace
} // namespace game
