#pragma once
// The day's plan as every floor reads it: the k-th guest and the k-th payment of the day, counted
// over the whole shop, belong to the first slot whose running sum of guests reaches k. Slots 1 to
// 5 are read; a slot that is missing, or has fewer than 0 guests, counts 0. A price that is no
// number, or below 0, pays 0.
#include <cstdint>
#include <map>

#include "game/data/Pro.h"

namespace game {

class DayPlan {
public:
    using Plan = std::map<std::int32_t, Pro::CookingNumEntry>;
    static constexpr std::int32_t SLOT_MAX = 5;

    // The guests of the whole day: the sum over slots 1..5, at most the 32-bit limit.
    static std::int32_t guestTotal(const Plan& plan);
    // The slot 1..5 of the k-th guest or payment; 0 when k lies beyond the plan (or below 1).
    static std::int32_t slotOf(const Plan& plan, std::int32_t k);
    // The slot's dish number; 0 for no slot.
    static std::int32_t dishOf(const Plan& plan, std::int32_t slot);
    // The slot's price as a whole number, 0 for no slot, a price that is no number or below 0.
    static std::int32_t priceOf(const Plan& plan, std::int32_t slot);

private:
    static std::int64_t guestsOf(const Plan& plan, std::int32_t slot);
};

} // namespace game
