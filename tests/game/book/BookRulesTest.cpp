// The rules the book screens share: the price in its coin, the strip's fade, a recipe's rows and
// when a character counts as met.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/book/BookLook.h"
#include "game/book/CookingDetailPop.h"
#include "game/book/SubStoryMC.h"
#include "game/book/cookingContainer.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

TEST(BookPrice, APriceShowsInTheLargestCoinItReachesWithoutRounding) {
    struct Case {
        const char* cell;
        const char* figure;
        const char* coin;
    };
    // The coin changes at 1000 and at 1000000, and the figure is the price divided by that step
    // with its decimals kept. So 1500 gives 1.5 in silver, 999999 stays silver as 999.999 rather
    // than rounding up to gold, and 1234567 gives 1.234567 in gold. Spaces around a whole number
    // are accepted.
    for (const Case c : {Case{"205", "205", "coin_BRONZE"}, Case{"999", "999", "coin_BRONZE"},
                         Case{"1000", "1", "coin_SILVER"}, Case{"1500", "1.5", "coin_SILVER"},
                         Case{"14000", "14", "coin_SILVER"}, Case{"999999", "999.999", "coin_SILVER"},
                         Case{"1000000", "1", "coin_GOLD"}, Case{"1500000", "1.5", "coin_GOLD"},
                         Case{"1234567", "1.234567", "coin_GOLD"}, Case{"2000000000", "2000", "coin_GOLD"},
                         // cells that are no whole number: 0 in bronze
                         Case{"│", "0", "coin_BRONZE"}, Case{"", "0", "coin_BRONZE"}, Case{"abc", "0", "coin_BRONZE"},
                         Case{"12.5", "0", "coin_BRONZE"}, Case{"1e6", "0", "coin_BRONZE"}, Case{" 300 ", "300", "coin_BRONZE"}}) {
        const book::PriceFigure p = book::priceFigure(c.cell);
        EXPECT_EQ(p.figure, c.figure) << c.cell;
        EXPECT_EQ(p.coin, c.coin) << c.cell;
    }
}

TEST(BookStrip, TheStripFadesOnlyOverTheLastFifthOfTheList) {
    // The expected values follow fraction / 0.2 held between 0 and 1: 0.1 gives 0.5, 0.21 is
    // already full, and a negative fraction stays at 0.
    for (const auto& [fraction, alpha] : {std::pair{1.0, 1.0}, std::pair{0.5, 1.0}, std::pair{0.21, 1.0},
                                          std::pair{0.2, 1.0}, std::pair{0.1, 0.5}, std::pair{0.0, 0.0},
                                          std::pair{-0.3, 0.0}})
        EXPECT_DOUBLE_EQ(book::stripAlpha(fraction), alpha) << fraction;
}

TEST(BookRecipe, RowsCountUnitsInTheOrderIngredientsFirstAppear) {
    using Rows = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Case {
        const char* recipe;
        // Pairs of ingredient number and unit count, in the order the rows are shown.
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"5,5,5,5", {{5, 4}}},
        {"3,1,3", {{3, 2}, {1, 1}}},
        {"│", {}},
        {"", {}},
        {"1,x,2", {{1, 1}, {2, 1}}},              // a bad entry is skipped
        {"1,2,3,4,5,6,7", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}}, // five shown
        {"1,2,3,4,5,6,1", {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}}, // a shown one still counts its units
    };
    // Order is by first appearance, not by number: "3,1,3" lists 3 with two units before 1. The
    // limit of five applies to distinct ingredients, so the seventh entry of "1,2,3,4,5,6,1" still
    // raises the first row to 2.
    for (const auto& c : cases) EXPECT_EQ(CookingDetailPop::recipeRows(c.recipe), c.rows) << c.recipe;
    EXPECT_EQ(cookingContainer::unitsOf("1,1,3,1", 1), 3);
    // Entries are compared whole: the digits of 11 do not count as units of ingredient 1.
    EXPECT_EQ(cookingContainer::unitsOf("11,1", 1), 1);
    EXPECT_EQ(cookingContainer::unitsOf("│", 1), 0);
}

class CharacterRelease : public BookFixture {};

TEST_F(CharacterRelease, ACharacterIsMetOnceAnyOfItsStoriesIsCleared) {
    struct Case {
        const char* cell;
        int mainCleared; // 0: none
        int subCleared;
        bool met;
    };
    // A cell without stories counts as met from the start. Otherwise one cleared story is enough,
    // and numbers must match in full: 7 and 20 do not satisfy MAIN8,SUB_21, nor does 1 satisfy
    // MAIN10. Entries that name no readable story, such as OTHER or MAINx, release nothing even
    // with stories cleared.
    for (const Case c : {Case{"│", 0, 0, true}, Case{"MAIN8,SUB_21", 0, 0, false}, Case{"MAIN8,SUB_21", 8, 0, true},
                         Case{"MAIN8,SUB_21", 0, 21, true}, Case{"MAIN8,SUB_21", 7, 20, false},
                         Case{"SUB_03", 0, 3, true}, Case{"MAIN10", 1, 0, false}, Case{"OTHER", 8, 21, false},
                         Case{"MAINx,SUB_y", 8, 21, false}}) {
        SCOPED_TRACE(c.cell);
        // a save with nothing cleared
        for (const char* key : {"mainScenarioEndFlg", "subScenarioStats"}) {
            Value list = root->so->get(key);
            // Entries are zeroed one by one, so the list keeps its length.
            for (std::size_t i = 0; i < list.size(); ++i) list.set(i, Value(0));
            root->so->set(key, list);
        }
        // The cases share one save, so the reset has to come before this case's own flags are set;
        // done afterwards it would wipe them.
        root->so->flush();
        save().addToPlayData();
        // 0 stands for no story, so no flag is set for it.
        if (c.mainCleared > 0) save().setMainScenarioEndFlg(c.mainCleared);
        if (c.subCleared > 0) save().setSubScenario(c.subCleared);
        EXPECT_EQ(SubStoryMC::storiesReleased(c.cell), c.met);
    }
}

} // namespace
} // namespace game::test
