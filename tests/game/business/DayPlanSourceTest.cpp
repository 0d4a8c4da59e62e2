// The dish table's cells as the planner reads them: a recipe it cannot trust is no recipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/business/DayPlanSource.h"

namespace game {
namespace {

TEST(DayPlanSourceCells, RecipeCells) {
    struct Case {
        std::string cell;
        std::vector<std::int32_t> items;
    };
    const Case cases[] = {
        {"3,3", {3, 3}},   {" 1, 2 ,53", {1, 2, 53}}, {"", {}},       {"|", {}},       {"1,|", {}},
        {"1,,2", {}},      {"0,1", {}},                {"54", {}},     {"2.5", {}},     {"-1", {}},
        {"abc", {}},       {"1,x", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DayPlanSource::parseRecipe(c.cell), c.items) << "\"" << c.cell << "\"";
}

TEST(DayPlanSourceCells, PriceCells) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"205", 205}, {"39.9", 39}, {"", 0}, {"|", 0}, {"-10", 0}, {"x", 0}, {"99999999999", 2147483647},
    };
    for (const auto& [cell, price] : cases) EXPECT_EQ(DayPlanSource::parsePrice(cell), price) << "\"" << cell << "\"";
}

} // namespace
} // namespace game
