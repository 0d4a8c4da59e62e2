// The day's plan over small stock fixtures: dish d is made of ingredient d unless a case says
// otherwise, so each case's stock reads as the portions it allows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "game/business/DayPlanner.h"

namespace game {

// Runs the day planner on small hand-made inputs and compares the slots it returns, in order, with
// their portions and story icons. The fixture starts with ten dishes of price 10, each cooked
// once, no stock and no side story, so a test sets just what differs and then calls plan(). The
// input lives as long as the test, so loops over cases must set again whatever an earlier case
// changed. This printer lets a failed comparison show a slot as {dish 2, 1248}; it has to be in
// the namespace of DayPlanner for the test library to find it.
void PrintTo(const DayPlanner::Slot& s, std::ostream* os) {
    *os << "{dish " << s.dish << ", " << s.portions << (s.storyIcon ? ", story}" : "}");
}

namespace {

using Slot = DayPlanner::Slot;

class DayPlannerTest : public ::testing::Test {
protected:
    DayPlannerTest() {
        // Eleven entries make the dish number the index, with 0 unused. The 10 is the price and
        // the 1 the cooked count, which keeps the dishes from being preferred as new.
        input.dishes.resize(11);
        for (std::int32_t d = 1; d <= 10; ++d) input.dishes[static_cast<std::size_t>(d)] = {{d}, 10, 1};
        // Entry 0 is filler here too, so the first row a test pushes has index 1.
        input.sideStories.resize(1);
        input.mainStoryEnded.assign(11, false);
    }
    DayPlanner::Dish& dish(std::int32_t d) { return input.dishes[static_cast<std::size_t>(d)]; }
    void stock(std::int32_t item, std::int32_t n) { input.stock[static_cast<std::size_t>(item)] = n; }
    std::vector<Slot> plan() { return DayPlanner::plan(input).slots; }

    DayPlanner::Input input;
};


TEST(DayPlannerPortions, ClosedFormOverTheRecipesMultiplicities) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> recipe;
        std::vector<std::pair<std::int32_t, std::int32_t>> stock;
        std::int32_t portions;
    };
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // Stock divided by how often the recipe names the ingredient, rounded down, and the smallest
    // result counts. For 3,5,3 with nine of 3 and two of 5 that is min(9 / 2, 2 / 1) = min(4, 2) =
    // 2.
    const Case cases[] = {
        {"one unit", {4}, {{4, 7}}, 7},
        {"three of one kind", {1, 1, 1}, {{1, 7}}, 2},
        {"the scarcest ingredient decides", {3, 5, 3}, {{3, 9}, {5, 2}}, 2},
        {"missing ingredient", {3, 5}, {{3, 9}}, 0},
        {"negative stock is none", {2}, {{2, -5}}, 0},
        {"empty recipe", {}, {{1, 100}}, 0},
        {"entry 0", {0, 1}, {{1, 100}}, 0},
        {"entry past the last ingredient", {54}, {{1, 100}}, 0},
        {"the largest stock", {53}, {{53, big}}, big},
        {"the largest stock, halved", {53, 53}, {{53, big}}, big / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed, so an ingredient the case does not list counts as missing.
        DayPlanner::Stock stock{};
        for (auto [item, n] : c.stock) stock[static_cast<std::size_t>(item)] = n;
        EXPECT_EQ(DayPlanner::portionsOf(c.recipe, stock), c.portions);
    }
}

TEST(DayPlannerPortions, CapSharesTheGuestMaximumBelowFiveDishes) {
    // Below five candidates the cap is 4995 / n rounded down, so 2 gives 2497. From five on it
    // stays at 999, where dividing by 40 would give 124; no candidates give 0 without a division.
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0},    {1, 4995}, {2, 2497}, {3, 1665},
                                                           {4, 1248}, {5, 999},  {40, 999}};
    for (auto [n, cap] : cases) EXPECT_EQ(DayPlanner::portionCap(n), cap) << n << " candidates";
}

TEST_F(DayPlannerTest, NothingMakeablePlansNothing) {
    EXPECT_TRUE(plan().empty());
    dish(1).recipe = {};
    stock(1, 50);
    EXPECT_TRUE(plan().empty()) << "a dish without a recipe is never made";
}

TEST_F(DayPlannerTest, FourDishesShareTheGuestMaximum) {
    for (std::int32_t d = 1; d <= 4; ++d) stock(d, 3000);
    dish(2).price = 50;
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0], (Slot{2, 1248, false})) << "four candidates: cap 1248, past 999";
    // The capped dish stays makeable and is picked again with the rest of its stock.
    EXPECT_EQ(slots[1], (Slot{2, 1248, false}));
    // Two picks leave 3000 - 2 × 1248 = 504 portions, and 504 × 50 = 25200 still beats 1248 × 10 =
    // 12480.
    EXPECT_EQ(slots[2].dish, 2);
}

TEST_F(DayPlannerTest, FiveDishesAreCappedAt999AndACappedDishComesBack) {
    for (std::int32_t d = 1; d <= 5; ++d) stock(d, 10);
    stock(3, 3000);
    dish(3).price = 20;
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0], (Slot{3, 999, false}));
    EXPECT_EQ(slots[1], (Slot{3, 999, false}));
    // Three picks use 2997 of the 3000. The last 3 portions would score 3 × 20 = 60, below the 10
    // × 10 = 100 of the other dishes, so the run ends here.
    EXPECT_EQ(slots[2], (Slot{3, 999, false}));
}

TEST_F(DayPlannerTest, TheScoreIsPriceTimesPortionsWithoutWrap) {
    const std::int32_t maxPrice = std::numeric_limits<std::int32_t>::max();
    dish(1) = {{1}, maxPrice, 1};
    dish(2) = {{2}, maxPrice / 2, 1};
    stock(1, 2);
    stock(2, 5);
    // The scores are 5 × 1073741823 = 5368709115 and 2 × 2147483647 = 4294967294, both beyond what
    // a signed 32-bit integer holds.
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], (Slot{2, 5, false})) << "5 × max/2 beats 2 × max only without a 32-bit wrap";
}

TEST_F(DayPlannerTest, TheFifthSlotTakesTheMostPortions) {
    // Dish 1 pays best per portion; dishes 2..5 fill slots 1..4 only after it.
    for (std::int32_t d = 1; d <= 6; ++d) stock(d, 10);
    // Dish 1 scores 10000 and dishes 2 to 4 score 1000 each, which fills slots 0 to 3 and leaves
    // dishes 5 and 6 to compete for the last.
    dish(1).price = 1000;
    stock(6, 60);
    dish(6).price = 1;
    for (std::int32_t d = 2; d <= 4; ++d) dish(d).price = 100;
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[4].dish, 6) << "60 × 1 loses on score to dish 5's 10 × 10 but wins on portions";
    EXPECT_EQ(slots[4].portions, 60);
}

TEST_F(DayPlannerTest, TiesGoToTheLowerDishNumber) {
    // Equal in price, stock and cooked count, so the number alone decides. The stock is set out of
    // order to show that the order of setting does not matter.
    for (std::int32_t d : {7, 3, 9}) stock(d, 4);
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].dish, 3);
    EXPECT_EQ(slots[1].dish, 7);
    EXPECT_EQ(slots[2].dish, 9);
}

TEST_F(DayPlannerTest, NeverCookedDishesComeBeforeBetterPayingOnes) {
    stock(1, 10);
    stock(2, 10);
    // Dish 1 scores 10000 against 100 for dish 2, so the score alone would put it first.
    dish(1).price = 1000;
    dish(2).cookedCount = 0;
    const auto slots = plan();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].dish, 2);
    EXPECT_EQ(slots[1].dish, 1);
}

TEST_F(DayPlannerTest, ASideStoryPairTakesTheFirstTwoSlotsAndHoldsBackTheRest) {
    // Row 1: dishes 1 and 2, both new. Row 2: dish 3, new, pending too.
    input.sideStories.push_back({1, 2, 0, false});
    // A row holds the lead dish, its partner or 0, the main story that must have ended or 0, and
    // whether the side story itself has ended.
    input.sideStories.push_back({3, 0, 0, false});
    for (std::int32_t d : {1, 2, 3}) dish(d).cookedCount = 0;
    // Dish 4 is made of dish 3's ingredient and pays far better.
    dish(4) = {{3}, 500, 1};
    stock(1, 5);
    stock(2, 5);
    stock(3, 8);
    dish(1).price = 40;
    // Calls the planner directly instead of the fixture's plan(), which returns the slots without
    // the stock left over.
    const auto plan = DayPlanner::plan(input);
    ASSERT_EQ(plan.slots.size(), 2u);
    EXPECT_EQ(plan.slots[0], (Slot{1, 5, true}));
    EXPECT_EQ(plan.slots[1], (Slot{2, 5, true}));
    EXPECT_EQ(plan.stockLeft[3], 0) << "dish 3's ingredient is held back, so dish 4 gets nothing";
}

TEST_F(DayPlannerTest, StoryIconsFollowTheLeadDishsRow) {
    struct Case {
        const char* name;
        DayPlanner::SideStory row;
        std::int32_t partnerStock;
        std::int32_t partnerCooked;
        std::vector<Slot> slots;
    };
    // The lead dish loses its icon just in the second case, where the partner is still new but
    // cannot be made. A partner cooked before no longer matters to the icon, and when the ordinary
    // pass picks it, it carries none.
    const Case cases[] = {
        {"one-dish row", {1, 0, 0, false}, 0, 1, {{1, 5, true}}},
        {"partner not makeable", {1, 2, 0, false}, 0, 0, {{1, 5, false}}},
        {"partner cooked before", {1, 2, 0, false}, 0, 3, {{1, 5, true}}},
        {"partner cooked and makeable: the full pass takes it", {1, 2, 0, false}, 4, 3, {{1, 5, true}, {2, 4, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the list instead of adding to it, so a row from an earlier case cannot take
        // part.
        input.sideStories = {{}, c.row};
        dish(1).cookedCount = 0;
        dish(2).cookedCount = c.partnerCooked;
        stock(1, 5);
        stock(2, c.partnerStock);
        EXPECT_EQ(plan(), c.slots);
    }
}

TEST_F(DayPlannerTest, AConditionedRowOffersCookedDishesUntilItsStoryEnds) {
    // Dish 5 counts as cooked and scores 3 × 1 against 3 × 50 for dish 6, so it comes first
    // through its story row or not at all.
    input.sideStories.push_back({5, 0, 2, false});
    dish(5).price = 1;
    stock(5, 3);
    stock(6, 3);
    dish(6).price = 50;
    struct Case {
        const char* name;
        bool mainEnded;
        bool sideEnded;
        std::int32_t first;
    };
    const Case cases[] = {
        {"main story not ended", false, false, 6},
        {"open: cooked before, still first", true, false, 5},
        {"side story ended", true, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.mainStoryEnded[2] = c.mainEnded;
        input.sideStories[1].ended = c.sideEnded;
        const auto slots = plan();
        ASSERT_FALSE(slots.empty());
        EXPECT_EQ(slots[0].dish, c.first);
    }
}

TEST_F(DayPlannerTest, ANewSideStoryDishIsNoLongerOfferedOnceCooked) {
    input.sideStories.push_back({5, 0, 0, false});
    stock(5, 3);
    stock(6, 3);
    dish(6).price = 50;
    dish(5).cookedCount = 0;
    EXPECT_EQ(plan().front().dish, 5);
    dish(5).cookedCount = 1;
    // Dish 6 is now new and pays more, but an open story row would still put dish 5 in front; its
    // absence shows that cooking the dish closed the offer.
    dish(6).cookedCount = 0;
    EXPECT_EQ(plan().front().dish, 6);
}

TEST_F(DayPlannerTest, TheSameStockGivesTheSamePlan) {
    // Gives the ten ingredients the amounts 1 to 10 in mixed order, starting 4, 8, 1, 5, so each
    // dish can be made and no two stocks tie.
    for (std::int32_t d = 1; d <= 10; ++d) stock(d, d * 37 % 11);
    input.sideStories.push_back({4, 7, 0, false});
    dish(4).cookedCount = 0;
    EXPECT_EQ(plan(), plan());
}

} // namespace
} // namespace game
