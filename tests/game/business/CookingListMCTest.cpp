// A dish row over the shipped dish table: what a filled row shows and what clearing takes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/business/CookingListMC.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

// Fills a single dish row from the dish table and the save, then reads back its texts, visibility
// flags and pictures. The row joins root once in the constructor and leaves it in the destructor;
// the helpers look the row's parts up again on each call, so a check sees what the latest
// SetFoodData left. The first test refills one row with six dishes in turn, and the step from four
// strip pictures to three would expose leftovers. The second takes a dish from uncooked to cooked,
// then clears the row by filling it with dish 0.
class CookingRow : public MainSceneFixture {
protected:
    CookingRow() {
        row = rt::make<CookingListMC>();
        row->setPosition(50, 500);
        root->addChild(row);
    }
    ~CookingRow() override { row->removeFromParent(); }

    std::string textOf(const char* name) { return row->child<rt::TextField>(name)->text(); }
    bool shown(const char* name) { return row->getChildByName(name)->visible(); }
    // Null when the holder is missing, holds no child or several, or holds something other than a
    // picture node. A refill that added a second coin instead of replacing the first would
    // therefore fail here.
    std::shared_ptr<rt::PictureNode> only(const char* holder) {
        const auto h = row->child<rt::Container>(holder);
        return h && h->numChildren() == 1 ? std::dynamic_pointer_cast<rt::PictureNode>(h->getChildAt(0)) : nullptr;
    }
    std::size_t stripShown() {
        std::size_t n = 0;
        for (const auto& p : row->stripPictures()) n += p->picture() ? 1 : 0;
        return n;
    }

    std::shared_ptr<CookingListMC> row;
};

TEST_F(CookingRow, ShowsPriceCoinAndOnePicturePerRunOfIngredients) {
    struct Case {
        std::int32_t dish;
        const char* price;   // the table's price, shown by its coin's unit
        const char* coin;
        // Equal neighbours share one picture: 34,34,7,40,33 has the runs 34, 7, 40 and 33, so 4.
        std::size_t strip;   // recipe runs
    };
    for (const Case& c : {Case{1, "60", "BRONZE", 1},    // 40,40,40
                          Case{48, "1.5", "SILVER", 2},  // 1500: 11,11,26,26
                          Case{6, "210", "SILVER", 4},   // 210000: 34,34,7,40,33
                          Case{81, "1", "GOLD", 3},      // 1000000: 10,10,48,53
                          Case{50, "1.2", "GOLD", 4},    // 1200000
                          Case{9, "60", "SILVER", 5}}) { // 60000: five different ingredients
        SCOPED_TRACE(c.dish);
        row->SetFoodData(3, c.dish, 12);
        EXPECT_EQ(row->GetFoodSubScenarioData(), c.dish);
        EXPECT_EQ(textOf("text_getMoney"), c.price);
        EXPECT_EQ(textOf("text_cookingNum"), "12");
        EXPECT_EQ(textOf("text_foodName"), tables().getcookingName(c.dish));
        ASSERT_TRUE(only("mc_moneyContainer"));
        EXPECT_EQ(only("mc_moneyContainer")->picture(), root->bitmapDataMaster->getGameBmp(c.coin));
        EXPECT_EQ(only("mc_foodNumber")->picture(), root->bitmapDataMaster->getGameBmp("foodNum_3"));
        // Asserted, because the loop below indexes the strip up to this count and dereferences
        // each picture.
        ASSERT_EQ(stripShown(), c.strip);
        double x = 0;
        for (std::size_t i = 0; i < c.strip; ++i) {
            EXPECT_DOUBLE_EQ(row->stripPictures()[i]->x(), x) << "picture " << i << " stands right of the one before";
            x += row->stripPictures()[i]->picture()->width();
        }
        const auto food = row->foodPicture();
        ASSERT_TRUE(food->picture());
        EXPECT_DOUBLE_EQ(food->x(), -food->picture()->width() * food->scaleX() / 2) << "centred on its holder";
        EXPECT_TRUE(shown("mc_recipeButton"));
    }
}

TEST_F(CookingRow, NewMarkFollowsTheCookedCountAndClearingHidesEverything) {
    // The search can also end at COOKING_MAX on a cooked dish, so the count is asserted
    // afterwards.
    std::int32_t dish = 1;
    while (dish < Pro::COOKING_MAX && save().GetcookingCnt(dish) != 0) ++dish;
    ASSERT_EQ(save().GetcookingCnt(dish), 0) << "a dish never cooked";
    row->SetFoodData(1, dish, 5);
    row->setSubScenarioIcon();
    EXPECT_TRUE(shown("mc_newUI"));
    EXPECT_TRUE(shown("mc_storyIcon"));
    EXPECT_TRUE(shown("mc_foodFrame"));

    save().SetcookingCnt(dish, 4);
    row->SetFoodData(1, dish, 5);
    EXPECT_FALSE(shown("mc_newUI"));
    EXPECT_FALSE(shown("mc_storyIcon")) << "the icon lasts until the next fill";

    // The fill before has hidden the icon; it is switched on again so that clearing has something
    // to hide.
    row->setSubScenarioIcon();
    row->SetFoodData(1, 0, 0);
    EXPECT_EQ(row->GetFoodSubScenarioData(), 0);
    for (const char* name : {"mc_newUI", "mc_storyIcon", "mc_foodFrame", "mc_recipeButton", "mc_itemALL"})
        EXPECT_FALSE(shown(name)) << name;
    for (const char* name : {"text_foodName", "text_cookingNum", "text_getMoney"}) EXPECT_EQ(textOf(name), "") << name;
    EXPECT_FALSE(row->foodPicture()->picture());
    // Clearing empties the picture but leaves its node in the holder; without the node, only()
    // would return null here.
    EXPECT_FALSE(only("mc_moneyContainer")->picture());
    EXPECT_EQ(stripShown(), 0u);
}

} // namespace
} // namespace game::test
