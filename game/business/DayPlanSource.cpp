/*
 * Turns table cells and save values into the plain input DayPlanner::plan works on. The first
 * read() parses the dish and side-story tables and keeps the result, while stock, cooked counts
 * and end flags are taken from the save on each call. priceText() has nothing to give before that
 * first read().
 */
#include "game/business/DayPlanSource.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/Log.h"
#include "game/util/Str.h"
#include "runtime/system/Numbers.h"

namespace game {

// One bad entry voids the whole recipe, so a dish is not planned with part of its ingredients:
// "3,7" gives 3 and 7, but "3,2.5" and "3,54" give an empty list. Repeated numbers are kept.
std::vector<std::int32_t> DayPlanSource::parseRecipe(const std::string& cell) {
    std::vector<std::int32_t> items;
    if (Str::trim(cell, true).empty()) return items;
    for (const auto& entry : Str::splitAndTrim(cell, ",")) {
        const double n = entry.empty() ? NAN : Value(entry).toNumber();
        if (std::isnan(n) || n != std::trunc(n) || n < 1 || n > DayPlanner::ITEM_MAX) return {};
        items.push_back(static_cast<std::int32_t>(n));
    }
    return items;
}

// "120.9" gives 120 and "-5" gives 0. The cap is applied while the value is still a double,
// because casting one too large for the integer type is undefined.
std::int32_t DayPlanSource::parsePrice(const std::string& cell) {
    const double n = Value(cell).toNumber();
    if (std::isnan(n) || n < 0) return 0;
    return rt::clampToInt32(static_cast<std::int64_t>(std::min(std::trunc(n), 2147483647.0)));
}

void DayPlanSource::readTables(Tables& tables) {
    std::vector<DishRow> dishes(Pro::COOKING_MAX + 1);
    for (std::int32_t dish = 1; dish <= Pro::COOKING_MAX; ++dish) {
        DishRow& row = dishes[static_cast<std::size_t>(dish)];
        const std::string cell = tables.getcookingItems(dish);
        row.recipe = parseRecipe(cell);
        if (row.recipe.empty())
            Log::logWarning("ConfirmWorkPop", "dish " + std::to_string(dish) + ": recipe \"" + cell +
                                                  "\" names no ingredients: never planned");
        row.priceText = tables.getcookingValue(dish);
        row.price = parsePrice(row.priceText);
    }
    // A filled dishes_ is what tells read() that the tables have been parsed.
    dishes_ = std::move(dishes);
    sideStories_.assign(Pro::SUB_SCENARIO_MAX + 1, {});
    for (std::int32_t r = 1; r <= Pro::SUB_SCENARIO_MAX; ++r)
        sideStories_[static_cast<std::size_t>(r)] = {tables.getSubStageUnlook_1(r), tables.getSubStageUnlook_2(r),
                                                      tables.getSubStageUnlook_3(r), false};
}

const std::string& DayPlanSource::priceText(std::int32_t dish) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (!dishes_ || dish < 1 || static_cast<std::size_t>(dish) >= dishes_->size()) return none;
    return (*dishes_)[static_cast<std::size_t>(dish)].priceText;
}

DayPlanner::Input DayPlanSource::read(Tables& tables, SaveDataManager& save) {
    if (!dishes_) readTables(tables);
    DayPlanner::Input in;
    for (std::int32_t item = 1; item <= DayPlanner::ITEM_MAX; ++item)
        in.stock[static_cast<std::size_t>(item)] = save.InventoryItemNum(item);
    in.dishes.resize(dishes_->size());
    for (std::size_t dish = 1; dish < dishes_->size(); ++dish) {
        const DishRow& row = (*dishes_)[dish];
        in.dishes[dish] = {row.recipe, row.price, save.GetcookingCnt(static_cast<std::int32_t>(dish))};
    }
    // The end flags are set in this copy; the kept rows hold only what the tables say.
    in.sideStories = sideStories_;
    for (std::size_t r = 1; r < in.sideStories.size(); ++r)
        in.sideStories[r].ended = save.isSubScenarioEndFlg(static_cast<std::int32_t>(r));
    // The save keeps end flags for the main stories after the tutorial ones only.
    constexpr std::int32_t mainStories = Pro::MAIN_SCENARIO_MAX - Pro::TUTORIAL_SCENARIO_MAX;
    // Element 0 is a spare, so stories are indexed from 1.
    in.mainStoryEnded.assign(mainStories + 1, false);
    for (std::int32_t story = 1; story <= mainStories; ++story)
        in.mainStoryEnded[static_cast<std::size_t>(story)] = save.isMainScenarioEndFlg(story);
    return in;
}

} // namespace game
