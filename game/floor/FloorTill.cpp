/*
 * Books payments and tap bonuses into the day's totals and picks the looks of the guests. A
 * payment goes from its number to a plan slot, then to dish and price, and from there to revenue
 * and stock. The ingredient lists are parsed once per dish and kept. For guests, a random order of
 * types is drawn first, and each new guest then takes the first type in it that is not in use.
 */
#include "game/floor/FloorTill.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "game/data/DataTable.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/DayPlan.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/coinAnimMC.h"
#include "game/util/Random.h"

namespace game {

namespace {
bool isFiller(std::string_view cell) { return cell.empty() || cell == "|" || cell == "│" || cell == "-"; }
} // namespace

std::int32_t FloorTill::coinAmount(double amount) {
    // Written as a negation so that a NaN amount also gives 0.
    if (!(amount > 0)) return 0;
    // Limited while still a double, because converting a value beyond the 32-bit range would be
    // undefined.
    return static_cast<std::int32_t>(std::min(std::trunc(amount), static_cast<double>(coinAnimMC::AMOUNT_MAX)));
}

std::optional<std::int32_t> FloorTill::pay(Pro& pro, SaveDataManager* save, Tables* tables, std::int32_t p,
                                           double factor) {
    const std::int32_t slot = DayPlan::slotOf(pro.cookingNum, p);
    if (slot == 0) return std::nullopt;
    const std::int32_t dish = DayPlan::dishOf(pro.cookingNum, slot);
    const double amount = static_cast<double>(DayPlan::priceOf(pro.cookingNum, slot)) * factor * pro.kansyaBonus;
    // Revenue keeps the fraction that the coin drops: price 25 at factor 1.5 and thanks-day factor
    // 1 books 37.5, while the coin shows at most 37.
    pro.revenue += amount;
    if (save) {
        save->SetcookingCnt(dish, 1);
        // A dish that uses two units of an item lists it twice, and each entry takes one unit.
        for (const std::int32_t item : ingredientsOf(tables, dish)) save->changedInventoryItem(item, -1);
    }
    return coinAmount(amount);
}

std::int32_t FloorTill::tapBonus(Pro& pro, const SaveDataManager& save) {
    const double amount = save.upgradeBonus() * (pro.bonusRewardFlg + 1) * pro.kansyaBonus;
    pro.tapGuestRevenue += amount;
    return coinAmount(amount);
}

const std::vector<std::int32_t>& FloorTill::ingredientsOf(Tables* tables, std::int32_t dish) {
    if (dish < 1 || dish > Pro::COOKING_MAX) return ingredients_[0];
    const auto d = static_cast<std::size_t>(dish);
    if (!ingredientsReady_[d]) {
        // Returns before the ready flag is set, so a later call that does have tables can still
        // load the list.
        if (!tables) return ingredients_[0];
        ingredientsReady_[d] = true;
        const std::string list = tables->getcookingItems(dish);
        std::size_t start = 0;
        // The last entry has no comma after it, so its end is held to the list's size and the next
        // start lies past it, which ends the loop. "3,3,-,7" gives 3, 3, 7.
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(',', start), list.size());
            const std::string_view entry(list.data() + start, end - start);
            if (!isFiller(entry)) {
                const std::int32_t item = DataTable::toWhole(entry);
                if (item > 0) ingredients_[d].push_back(item);
            }
            start = end + 1;
        }
    }
    return ingredients_[d];
}

void drawGuestTypeOrder(std::int32_t a, std::int32_t b, std::vector<std::int32_t>& pool, std::vector<std::int32_t>& out) {
    pool.clear();
    out.clear();
    const std::int32_t n = std::clamp<std::int32_t>(b, 0, static_cast<std::int32_t>(Pro::CHARA_TYPE_ARR.size()));
    for (std::int32_t i = 0; i < n; ++i) pool.push_back(i);
    std::int32_t kept = 0;
    while (!pool.empty()) {
        const auto pick = static_cast<std::size_t>(Random::range(0, static_cast<std::int32_t>(pool.size()) - 1));
        const std::int32_t type = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        // With a = 4 and b = 10, ten types are drawn and the first five kept. A negative a keeps
        // none.
        if (kept++ <= a) out.push_back(type);
    }
}

std::string_view firstIdleGuestType(std::span<const std::shared_ptr<GuestMoveMC>> walkers, const std::vector<std::int32_t>& order,
                                    std::array<std::int32_t, Pro::CHARA_TYPE_ARR.size()>& active) {
    active.fill(0);
    for (const auto& walker : walkers) {
        if (walker->active() == 0) continue;
        const std::int32_t type = walker->typeIndex();
        // A walker whose type name was unknown has index -1 and blocks no type.
        if (type >= 0) active[static_cast<std::size_t>(type)] = 1;
    }
    for (const std::int32_t type : order) {
        if (active[static_cast<std::size_t>(type)] != 0) continue;
        active[static_cast<std::size_t>(type)] = 1;
        return Pro::CHARA_TYPE_ARR[static_cast<std::size_t>(type)];
    }
    return {};
}

} // namespace game
