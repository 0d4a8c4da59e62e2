#include "game/business/DayBooking.h"

#include <algorithm>

namespace game {

std::int32_t DayBooking::newRank(std::int64_t cumulativeRevenue, const RankInput& in) {
    // With no rival left ahead the scan ends on place 1, held back like any other place: several
    // stories started in one result would play only the last of them.
    std::int32_t place = 1;
    for (std::int32_t i = PLACE_MAX; i >= 1; --i) {
        if (cumulativeRevenue < static_cast<std::int64_t>(in.placeRevenue(i))) {
            place = i;
            break;
        }
    }
    std::int32_t rank = place;
    std::int32_t picked = 0;
    for (std::int32_t story = 1; story <= STORY_MAX; ++story) {
        const auto s = static_cast<std::size_t>(story);
        if (in.unlockRank[s] < place || in.started[s]) continue;
        if (++picked == 2) {
            rank = in.unlockRank[s] + in.margin;
            break;
        }
    }
    // Close unlock ranks plus the margin can land behind where the shop stood.
    if (in.rankBefore > 0) rank = std::min(rank, in.rankBefore);
    return std::clamp(rank, 1, PLACE_MAX);
}

double DayBooking::dayShare(std::int64_t dayTotal, double revenueMax, double upgradeBonus, std::int32_t guestMax) {
    const double reference = revenueMax + upgradeBonus * guestMax / 4;
    if (!(reference > 0)) return 0;
    return static_cast<double>(dayTotal) / reference * 100;
}

std::int32_t DayBooking::quintupleChance(double share) {
    if (share >= 50) return 0;
    if (share >= 40) return 10;
    if (share >= 30) return 20;
    if (share >= 20) return 30;
    if (share >= 10) return 40;
    return 50;
}

std::int32_t DayBooking::offer(std::int32_t r, std::int32_t doubleChance, std::int32_t quintupleChance) {
    if (r <= quintupleChance) return 5;
    if (r <= doubleChance) return 2;
    return 0;
}

} // namespace game
