#pragma once
// What a payment books, alike on every floor: the p-th payment of the day, counted over the
// whole shop, books the dish of the plan slot that p falls in (not the dish the guest was
// shown) at the slot's price times the floor's factor times the thanks-day factor, counts the
// dish as cooked and takes its ingredients from the stock. A payment beyond the plan books
// nothing. The tap bonus is the facility bonus, doubled after the rewarded video, times the
// thanks-day factor.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/Pro.h"

namespace game {

class GuestMoveMC;
class SaveDataManager;
class Tables;

class FloorTill {
public:
    // Payment p of the day at `factor` times the plan's price; the amount the coin shows, or
    // none beyond the plan.
    std::optional<std::int32_t> pay(Pro& pro, SaveDataManager* save, Tables* tables, std::int32_t p, double factor);
    // The tap bonus, booked into the day's tap revenue; the amount the coin shows.
    static std::int32_t tapBonus(Pro& pro, const SaveDataManager& save);
    // The amount a coin shows: truncated toward zero, held to what a coin can show.
    static std::int32_t coinAmount(double amount);

    // The dish's ingredient numbers, one per unit used, read from the tables once per dish.
    const std::vector<std::int32_t>& ingredientsOf(Tables* tables, std::int32_t dish);

private:
    // By dish; entry 0 stays empty and stands for no dish.
    std::array<std::vector<std::int32_t>, Pro::COOKING_MAX + 1> ingredients_{};
    std::array<bool, Pro::COOKING_MAX + 1> ingredientsReady_{};
};

// The day's order of the guest types: a random order of the indexes 0..b-1 (b at most 30) of
// which the first a+1 are kept. The whole order is always drawn, so one seed gives one order.
// `pool` is scratch; both lists keep their storage.
void drawGuestTypeOrder(std::int32_t a, std::int32_t b, std::vector<std::int32_t>& pool, std::vector<std::int32_t>& out);

// The look of the next guest: the first type of the day's `order` that no active walker wears,
// marked in `active` (rebuilt from the walkers); none while every type of the order is out.
std::string_view firstIdleGuestType(std::span<const std::shared_ptr<GuestMoveMC>> walkers, const std::vector<std::int32_t>& order,
                                    std::array<std::int32_t, Pro::CHARA_TYPE_ARR.size()>& active);

} // namespace game
