#pragma once
// Gathers what the day planner reads: the saved stock, cooked counts and story flags, and the
// dish and side-story tables. The tables never change while the game runs, so their recipes and
// prices are read once; a recipe that cannot be made is logged then, and only then.
#include <optional>
#include <string>
#include <vector>

#include "game/business/DayPlanner.h"

namespace game {

class SaveDataManager;
class Tables;

class DayPlanSource {
public:
    DayPlanner::Input read(Tables& tables, SaveDataManager& save);
    // The price cell of a dish as the table writes it.
    const std::string& priceText(std::int32_t dish) const;

    // The ingredient numbers of a recipe cell; empty when the cell is empty or any entry is not
    // an ingredient number (1..53).
    static std::vector<std::int32_t> parseRecipe(const std::string& cell);
    // The whole part of a price cell; a filler, a blank or a negative price is 0.
    static std::int32_t parsePrice(const std::string& cell);

private:
    struct DishRow {
        std::vector<std::int32_t> recipe;
        std::int32_t price = 0;
        std::string priceText;
    };
    void readTables(Tables& tables);

    std::optional<std::vector<DishRow>> dishes_;
    std::vector<DayPlanner::SideStory> sideStories_;
};

} // namespace game
