#pragma once
// The rules of a day's booking that need no display: the shop's new rank from its cumulative
// revenue, and the reward offer's chances and draw.
#include <array>
#include <cstdint>
#include <functional>

namespace game {

class DayBooking {
public:
    static constexpr std::int32_t PLACE_MAX = 1000;
    static constexpr std::int32_t STORY_MAX = 10;

    struct RankInput {
        // The rival's cumulative revenue at a place 1..PLACE_MAX.
        std::function<std::int32_t(std::int32_t place)> placeRevenue;
        // Indexed by main story 1..STORY_MAX.
        std::array<std::int32_t, STORY_MAX + 1> unlockRank{};
        std::array<bool, STORY_MAX + 1> started{};
        // 1..10, drawn on every booking.
        std::int32_t margin = 1;
        std::int32_t rankBefore = 0;
    };
    // The best place whose rival the revenue has not passed, held back so that a day passes at
    // most one not-started story's unlock rank, and never worse than the rank before.
    static std::int32_t newRank(std::int64_t cumulativeRevenue, const RankInput& in);

    // The day's total as a percentage of the reference revenue (0 when that is not above 0).
    static double dayShare(std::int64_t dayTotal, double revenueMax, double upgradeBonus, std::int32_t guestMax);
    // A weak day is more likely to be offered the quintuple reward.
    static std::int32_t quintupleChance(double share);
    // 0 none, 2 double, 5 quintuple, for a draw r of 1..100.
    static std::int32_t offer(std::int32_t r, std::int32_t doubleChance, std::int32_t quintupleChance);
};

} // namespace game
