// The day's plan as every floor reads it: which slot the k-th guest or payment of the shop takes.
#include <gtest/gtest.h>

#include "game/floor/DayPlan.h"

namespace game::test {
namespace {

DayPlan::Plan planOf(std::initializer_list<std::pair<const std::int32_t, Pro::CookingNumEntry>> slots) { return slots; }

TEST(DayPlan, TheKthGuestOrPaymentTakesTheFirstSlotWhoseRunningSumReachesIt) {
    const auto plan = planOf({{1, {11, 3, "100"}}, {2, {22, 2, "50"}}});
    struct Case {
        std::int32_t k;
        std::int32_t slot;
    };
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 0}, Case{0, 0}, Case{-1, 0}}) {
        EXPECT_EQ(DayPlan::slotOf(plan, c.k), c.slot) << c.k;
    }
    EXPECT_EQ(DayPlan::dishOf(plan, 2), 22);
    EXPECT_EQ(DayPlan::dishOf(plan, 0), 0);
    EXPECT_EQ(DayPlan::guestTotal(plan), 5);
}

TEST(DayPlan, MissingSlotsAndSlotsOfNoGuestsCountNothing) {
    // Slot 2 is missing, slot 3 has a negative count, slot 6 is past the plan's five.
    const auto plan = planOf({{1, {11, 1, "10"}}, {3, {33, -4, "10"}}, {4, {44, 2, "10"}}, {6, {66, 9, "10"}}});
    EXPECT_EQ(DayPlan::guestTotal(plan), 3);
    EXPECT_EQ(DayPlan::slotOf(plan, 2), 4);
    EXPECT_EQ(DayPlan::slotOf(plan, 4), 0);
    EXPECT_EQ(DayPlan::guestTotal(planOf({})), 0);
    EXPECT_EQ(DayPlan::guestTotal(planOf({{1, {1, 2147483647, "1"}}, {2, {2, 2147483647, "1"}}})), 2147483647);
}

TEST(DayPlan, APriceThatIsNoNumberOrBelowZeroPaysNothing) {
    struct Case {
        const char* price;
        std::int32_t paid;
    };
    for (const Case c : {Case{"60", 60}, Case{"12.7", 12}, Case{"-5", 0}, Case{"abc", 0}, Case{"", 0}, Case{"│", 0},
                         Case{"99999999999", 2147483647}}) {
        EXPECT_EQ(DayPlan::priceOf(planOf({{1, {1, 1, c.price}}}), 1), c.paid) << c.price;
    }
    EXPECT_EQ(DayPlan::priceOf(planOf({}), 1), 0);
}

} // namespace
} // namespace game::test
