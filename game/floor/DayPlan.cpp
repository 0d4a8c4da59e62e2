/*
 * Finds a guest's or payment's slot by a running sum of guests, then reads that slot's dish and
 * price. The 0 that slotOf gives beyond the plan can be passed straight on, as dishOf and priceOf
 * answer 0 for it.
 */
#include "game/floor/DayPlan.h"

#include <algorithm>

#include "game/data/DataTable.h"
#include "runtime/system/Numbers.h"

namespace game {

std::int64_t DayPlan::guestsOf(const Plan& plan, std::int32_t slot) {
    const auto it = plan.find(slot);
    return it == plan.end() ? 0 : std::max<std::int64_t>(it->second.Num, 0);
}

std::int32_t DayPlan::guestTotal(const Plan& plan) {
    std::int64_t sum = 0;
    for (std::int32_t slot = 1; slot <= SLOT_MAX; ++slot) sum += guestsOf(plan, slot);
    return rt::clampToInt32(sum);
}

std::int32_t DayPlan::slotOf(const Plan& plan, std::int32_t k) {
    if (k < 1) return 0;
    std::int64_t sum = 0;
    for (std::int32_t slot = 1; slot <= SLOT_MAX; ++slot) {
        // With 3, 0 and 2 guests in slots 1 to 3, k = 3 gives slot 1 and k = 4 gives slot 3.
        sum += guestsOf(plan, slot);
        if (sum >= k) return slot;
    }
    return 0;
}

std::int32_t DayPlan::dishOf(const Plan& plan, std::int32_t slot) {
    const auto it = plan.find(slot);
    return slot >= 1 && it != plan.end() ? it->second.ListNum : 0;
}

std::int32_t DayPlan::priceOf(const Plan& plan, std::int32_t slot) {
    const auto it = plan.find(slot);
    if (slot < 1 || it == plan.end()) return 0;
    return std::max(DataTable::toWhole(it->second.Value), 0);
}

} // namespace game
