// The new rank over a ranking whose rival at place i has (1001 - i) × 1000 (place 1: -1) and
// the shipped stories' unlock ranks; the reward offer's chances.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "game/business/DayBooking.h"

namespace game {
namespace {

// Checks the rank and reward arithmetic of DayBooking on plain numbers. shipped() builds a full
// rank input around rival(), and each case then varies the revenue, the stories not yet started,
// the margin or the rank before. Revenue equal to a rival's passes it, which is why reaching(450)
// is rival(451) = 550000, short of the 551000 at place 450. The offer tests take the share of the
// day, the chance drawn from it and the draw itself one at a time.
std::int32_t rival(std::int32_t place) { return place == 1 ? -1 : (1001 - place) * 1000; }
// Just enough to pass the rival one place behind `place`, not the one at it.
std::int64_t reaching(std::int32_t place) { return rival(place + 1); }

// The story number is the index into unlockRank and started, so entry 0 is filler. Stories in
// notStarted are the ones that can hold the rank back; an empty list leaves the place reached as
// it is.
DayBooking::RankInput shipped(std::initializer_list<std::int32_t> notStarted, std::int32_t margin,
                              std::int32_t before) {
    DayBooking::RankInput in;
    in.placeRevenue = rival;
    in.unlockRank = {0, 999, 800, 600, 300, 100, 50, 10, 3, 2, 1};
    in.started.fill(true);
    for (const auto story : notStarted) in.started[static_cast<std::size_t>(story)] = false;
    in.margin = margin;
    in.rankBefore = before;
    return in;
}

TEST(DayBookingRank, PlacesMarginsAndTheHeldBackRows) {
    struct Case {
        const char* name;
        std::int64_t revenue;
        DayBooking::RankInput in;
        std::int32_t rank;
    };
    // With two or more unstarted stories passed, the second one's unlock rank plus the margin
    // limits the climb. Reaching 450 from 850 passes story 2 at 800 and story 3 at 600, so margin
    // 1 gives 601. The last case would give 2 + 10 = 12, but the rank before was 5 and stays.
    const Case cases[] = {
        {"behind every rival", 0, shipped({}, 5, 1030), 1000},
        {"a new game's first day", 10, shipped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 1030), 1000},
        {"the value at place 2 passes it", rival(2), shipped({}, 5, 3), 1},
        {"place 450, nothing to pass", reaching(450), shipped({}, 5, 850), 450},
        {"one story passed: the place itself", reaching(700), shipped({2}, 5, 850), 700},
        {"two passed, margin 1", reaching(450), shipped({2, 3}, 1, 850), 601},
        {"two passed, margin 10", reaching(450), shipped({2, 3}, 10, 850), 610},
        {"three passed: the second's rank plus the margin", reaching(250), shipped({2, 3, 4}, 4, 850), 604},
        {"no rival ahead, stories 8 to 10 open, margin 1", rival(2), shipped({8, 9, 10}, 1, 20), 3},
        {"no rival ahead, stories 8 to 10 open, margin 10", rival(2), shipped({8, 9, 10}, 10, 20), 12},
        {"no rival ahead, only story 10 open", rival(2), shipped({10}, 7, 20), 1},
        {"never behind the rank before", rival(2), shipped({8, 9, 10}, 10, 5), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayBooking::newRank(c.revenue, c.in), c.rank);
    }
}

TEST(DayBookingRank, DamagedRankingDataStillGivesAPlace) {
    struct Case {
        const char* name;
        std::function<std::int32_t(std::int32_t)> rivals;
        std::int32_t rank;
    };
    // The place is set by the first rival still ahead, counted from the bottom. In the unsorted
    // case 100 beats the 10s at places 1000 to 995, then meets 5000 at 994 = 7 × 142.
    const Case cases[] = {
        {"rows missing (read as 0)", [](std::int32_t) { return 0; }, 1},
        {"only the first rows", [](std::int32_t p) { return p <= 10 ? rival(p) : 0; }, 10},
        {"unsorted", [](std::int32_t p) { return p % 7 == 0 ? 5000 : 10; }, 994},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = shipped({}, 5, 1030);
        in.placeRevenue = c.rivals;
        EXPECT_EQ(DayBooking::newRank(100, in), c.rank);
    }
    auto in = shipped({1, 2}, 10, 1030);
    in.unlockRank[2] = 999;
    EXPECT_EQ(DayBooking::newRank(reaching(900), in), 1000) << "999 + 10 is past the last place";
}

TEST(DayBookingOffer, QuintupleChanceFallsWithTheDaysShare) {
    // Each bound belongs to the lower chance: 9.99 still gives 50, while 10 gives 40. From 50
    // upwards the chance stays 0.
    const std::pair<double, std::int32_t> cases[] = {{0, 50},  {9.99, 50}, {10, 40}, {19.9, 40}, {20, 30},
                                                     {30, 20}, {40, 10},   {49.9, 10}, {50, 0},  {400, 0}};
    for (auto [share, chance] : cases) EXPECT_EQ(DayBooking::quintupleChance(share), chance) << share;
}

TEST(DayBookingOffer, ShareOfTheReferenceRevenue) {
    EXPECT_DOUBLE_EQ(DayBooking::dayShare(1000, 900, 10, 40), 100) << "900 + 10 × 40 / 4";
    EXPECT_DOUBLE_EQ(DayBooking::dayShare(0, 900, 10, 40), 0);
    EXPECT_DOUBLE_EQ(DayBooking::dayShare(1000, 0, 0, 4995), 0) << "no reference: no share";
    EXPECT_DOUBLE_EQ(DayBooking::dayShare(1000, -500, 0, 4995), 0);
}

TEST(DayBookingOffer, TheDrawAgainstBothChances) {
    struct Case {
        std::int32_t r, two, five, offer;
    };
    // One draw serves both chances, bounds included, and five is tried before two: 50 against
    // 50/50 gives 5, 51 against 100/50 gives 2. Draws start at 1, so a chance of 0 cannot hit.
    const Case cases[] = {
        {1, 50, 0, 2},   {50, 50, 0, 2},  {51, 50, 0, 0},  {50, 50, 50, 5},
        {51, 100, 50, 2}, {100, 100, 0, 2}, {1, 0, 0, 0},    {10, 100, 10, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayBooking::offer(c.r, c.two, c.five), c.offer) << c.r << " against " << c.two << "/" << c.five;
}

} // namespace
} // namespace game
