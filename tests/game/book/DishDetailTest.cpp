// The dishes-by-ingredient grid, the monster detail and the dish detail over the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/book/BookLook.h"
#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/cookingContainer.h"
#include "game/data/Tables.h"
#include "game/util/MyScroll.h"
#include "game/util/Str.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/Overlap.h"
#include "support/SaveScreenshot.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

// Each test sets up the save, chooses a subject through the shared selection numbers or
// SetCookingNo, opens the pop through its whole opening, and compares what it shows with values
// read straight from the tables. A test that opens a pop twice also checks that nothing from the
// first opening survives into the second, except where a test says so.
class DishDetailTest : public BookFixture {
protected:
    // Walks the dish numbers upwards and asks for the units of the ingredient in each recipe, so a
    // dish that names it three times still enters the list once. The grid's own list is compared
    // with this one, order included.
    std::vector<std::int32_t> dishesUsing(std::int32_t item) {
        std::vector<std::int32_t> out;
        for (std::int32_t d = 1; d <= Pro::COOKING_MAX; ++d)
            if (cookingContainer::unitsOf(tables().getcookingItems(d), item) > 0) out.push_back(d);
        return out;
    }
    // The stored flag runs against the parameter: 0 means announced, 1 means still waiting. The
    // change goes into the store first and addToPlayData comes last, because the save model takes
    // its flags from the store at that call.
    void announce(std::int32_t dish, bool on) {
        Value flags = root->so->get("newFoodPopFlgDatas");
        flags.set(static_cast<std::size_t>(tables().getcookingSaveKanriNo(dish)), Value(on ? 0 : 1));
        root->so->set("newFoodPopFlgDatas", flags);
        root->so->flush();
        save().addToPlayData();
    }
};

TEST_F(DishDetailTest, TheGridFaceWinsAndScrollsFromNineDishes) {
    std::int32_t few = 0, many = 0;
    for (std::int32_t i = 1; i <= Pro::ITEM_MAX; ++i) {
        const std::size_t n = dishesUsing(i).size();
        // Keeps the first ingredient on each side of the scroll limit. An ingredient that no dish
        // uses has n = 0 and counts for neither side, since an empty grid would leave no first
        // cell to measure.
        if (n > 0 && n < DetailALLPop::SCROLL_FROM && !few) few = i;
        if (n >= DetailALLPop::SCROLL_FROM && !many) many = i;
    }
    ASSERT_TRUE(few && many);
    const auto pop = place<DetailALLPop>();
    EXPECT_FALSE(anyMissingChild());
    struct Case {
        std::int32_t item, cooking, enemy;
        bool grid, monster;
    };
    // A cooking choice wins over a monster choice, which the first case shows by setting both. A
    // monster shows only when the cooking choice is 0, and with both at 0 neither face shows.
    for (const Case c : {Case{few, few, 1, true, false}, Case{many, many, 0, true, false}, Case{few, 0, 3, false, true},
                         Case{few, 0, 0, false, false}}) {
        // Packs the three numbers into one trace figure: item 12, cooking 12 and monster 1 give
        // 12000 + 120 + 1 = 12121.
        SCOPED_TRACE(c.item * 1000 + c.cooking * 10 + c.enemy);
        pro().selectItemNo = c.item;
        pro().selectCooking = c.cooking;
        pro().selectEnemyNo = c.enemy;
        openFully(*pop);
        EXPECT_EQ(pop->cookingFace()->visible(), c.grid);
        EXPECT_EQ(pop->enemyFace()->visible(), c.monster);
        if (c.grid) {
            EXPECT_EQ(pop->dishes(), dishesUsing(c.item)) << "every dish once, ascending";
            EXPECT_EQ(pop->cells().size(), pop->dishes().size());
            const bool scrolls = pop->dishes().size() >= DetailALLPop::SCROLL_FROM;
            EXPECT_EQ(pop->scroller() != nullptr, scrolls);
            EXPECT_EQ(pop->gradation()->visible(), scrolls);
            const auto& cells = pop->cells();
            EXPECT_DOUBLE_EQ(cells[0]->x(), -170);
            // The fourth cell is the first one below the top row, so it gives the row step, and
            // the second cell gives the column step. With fewer than four dishes there is no
            // second row to measure.
            if (cells.size() >= 4) {
                // The drawn cell's size, before a picture is in it.
                const auto fresh = rt::make<cookingContainer>();
                EXPECT_DOUBLE_EQ(cells[1]->x() - cells[0]->x(), fresh->width() + 24);
                EXPECT_DOUBLE_EQ(cells[3]->y() - cells[0]->y(), fresh->height() + 20);
                EXPECT_DOUBLE_EQ(cells[3]->x(), -(fresh->width() + 24));
            }
            for (const auto& cell : cells)
                EXPECT_EQ(cell->unitsText()->text(),
                          std::to_string(cookingContainer::unitsOf(tables().getcookingItems(cell->cookingNo()), c.item)));
        }
        tapAndStep(*pop, c.grid ? pop->closeCooking() : pop->closeEnemy());
        // With neither face shown there is no close on screen to tap, so this case steps the pop
        // once and closes it directly. The comma keeps both calls under the one condition.
        if (!c.grid && !c.monster) pop->play_loop(), pop->popClose();
        EXPECT_EQ(pro().selectCooking, 0);
        EXPECT_EQ(pro().selectEnemyNo, 0);
        ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
        // The cells must be gone once the pop is hidden: the same pop serves the next case, which
        // again counts its cells against its dishes.
        EXPECT_TRUE(pop->cells().empty());
    }
}

TEST_F(DishDetailTest, AGridTapNamesItsDishAndACloseDuringTheOpeningEmptiesTheGridOnly) {
    const std::int32_t item = 1;
    const auto dishes = dishesUsing(item);
    ASSERT_FALSE(dishes.empty());
    // Both fields take the ingredient number. selectCooking holds the ingredient whose dishes are
    // listed, not the number of a dish.
    pro().selectItemNo = pro().selectCooking = item;
    const auto pop = place<DetailALLPop>();
    openFully(*pop);
    tapAndStep(*pop, pop->cells().front());
    // Here itemNo carries the dish number of the tapped cell. The test sets it back to 0 itself
    // before it goes on.
    EXPECT_EQ(pop->itemNo, dishes.front());
    pop->itemNo = 0;

    pop->popClose();
    ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
    pro().selectCooking = item;
    pop->popOpen();
    // A single tick leaves the opening under way. openFully would run past the state that this
    // part needs.
    tick();
    ASSERT_TRUE(pop->isPlaying());
    // Its buttons take input while it opens: no dialog locks them.
    tapAndStep(*pop, pop->closeCooking());
    EXPECT_TRUE(pop->cells().empty());
    EXPECT_EQ(pro().selectCooking, 0);
    tickUntil([&] { return !pop->isPlaying(); }, 60);
    EXPECT_TRUE(pop->isDisp()) << "the refused close leaves it shown";
}

// The undefeated round has to come first, because both rounds share one save and a counted defeat
// stays in it. Each round places its own pop and removes it at the end, so the second look is
// built from the changed save alone.
TEST_F(DishDetailTest, AMonsterNeverDefeatedShowsItsLockedLook) {
    const std::int32_t monster = 5;
    for (const bool defeated : {false, true}) {
        SCOPED_TRACE(defeated);
        if (defeated) save().knockDownCountUp(monster);
        pro().selectCooking = 0;
        pro().selectEnemyNo = monster;
        const auto pop = place<DetailALLPop>();
        openFully(*pop);
        const std::int32_t drop = tables().getEnemyDropItemTag(monster);
        EXPECT_EQ(pop->enemyText("text_enemyName")->text(), defeated ? tables().getEnemyName(monster) : "？？？？？");
        EXPECT_EQ(pop->enemyText("text_knockDownCount")->text(), std::to_string(save().knockDownCount(monster)));
        EXPECT_EQ(pop->enemyText("text_explanation")->text(),
                  defeated ? pop->enemyText("text_explanation")->text() : "まだ情報が解放されていません。");
        EXPECT_EQ(pop->enemyText("text_popMap")->text(), defeated ? tables().getEnemyPopMapName(monster) : "？？？？？");
        EXPECT_EQ(pop->enemyText("text_dropItem")->text(), defeated ? tables().getIngredientsName(drop) : "？？？");
        EXPECT_DOUBLE_EQ(pop->enemyImage()->alpha(), defeated ? 1 : 0.6);
        EXPECT_TRUE(pop->dropPicture()->picture()) << "the drop's picture shows either way";
        pop->remove();
    }
}

TEST_F(DishDetailTest, TheDishDetailListsItsRecipeAndLocksUntilAnnounced) {
    // A dish with a still and at least two ingredients.
    std::int32_t dish = 0;
    // Two recipe rows are needed because the first ingredient stays found while the second is made
    // unknown. The search stops short of COOKING_MAX so that dish + 1, requested later while the
    // pop is shown, is still a dish number.
    for (std::int32_t d = 1; d < Pro::COOKING_MAX && !dish; ++d)
        if (Str::splitAndTrim(tables().getcookingScenarioFlg(d)).size() >= 2 &&
            CookingDetailPop::recipeRows(tables().getcookingItems(d)).size() >= 2)
            dish = d;
    ASSERT_GT(dish, 0);
    const auto rows = CookingDetailPop::recipeRows(tables().getcookingItems(dish));
    // All ingredients of the recipe are marked found before the flag list is read. The list
    // written back therefore keeps those marks and differs only in the second ingredient, whose
    // flag 1 means not found.
    for (const auto& [item, units] : rows) save().itemFlgFalse(item);
    Value flags = root->so->get("newItemFlgDatas");
    flags.set(static_cast<std::size_t>(tables().getIngredientsSaveKanriNo(rows[1].first)), Value(1));
    root->so->set("newItemFlgDatas", flags);
    root->so->flush();
    save().addToPlayData();
    const auto price = book::priceFigure(tables().getcookingValue(dish));

    const auto pop = place<CookingDetailPop>();
    EXPECT_FALSE(anyMissingChild());
    // One pop serves both rounds, announced first, so the locked round also proves that the name,
    // the price and the picture's full alpha do not linger from the round before.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced);
        announce(dish, announced);
        // The dish number is held in two places, the shared selection and the pop itself. The
        // close has to return both to 0, which the end of the round checks.
        pro().ZukanCookingNo = dish;
        pop->SetCookingNo(dish);
        openFully(*pop);
        EXPECT_EQ(pop->text("text_cookingName")->text(), announced ? tables().getcookingName(dish) : "？？？？？");
        EXPECT_EQ(pop->text("text_foodNum")->text(), announced ? price.figure : "？？？");
        EXPECT_TRUE(pop->coinPicture()->picture()) << "the coin stays on the locked look";
        // Text fields count from 1 and recipe rows from 0, so field 1 shows rows[0] and field 2
        // shows rows[1], the ingredient whose flag was set to not found.
        EXPECT_EQ(pop->itemText(1)->text(), tables().getIngredientsName(rows[0].first) + " × " + std::to_string(rows[0].second));
        EXPECT_EQ(pop->itemText(2)->text(), "？？？") << "an ingredient not yet found";
        EXPECT_EQ(pop->itemNumText(2)->text(), "0");
        EXPECT_TRUE(pop->itemPicture(2)->picture());
        // The field after the last row may not exist, and where it does it must be empty. With two
        // rows this looks at field 3.
        EXPECT_EQ(pop->itemText(rows.size() + 1) ? pop->itemText(rows.size() + 1)->text() : "", "");
        EXPECT_EQ(pop->stillButton()->inputEnabled(), announced);
        EXPECT_DOUBLE_EQ(pop->cookingImage()->alpha(), announced ? 1 : 0.6);

        // A request while shown is dropped: the close resets the dish.
        pop->SetCookingNo(dish + 1);
        pop->popOpen();
        EXPECT_EQ(pop->text("text_cookingName")->text(), announced ? tables().getcookingName(dish) : "？？？？？");
        // The still can be opened only for an announced dish. In the locked round the button takes
        // no input, so the steps through the still view are left out.
        if (announced) {
            tapAndStep(*pop, pop->stillButton());
            EXPECT_TRUE(pop->stillView()->visible());
            EXPECT_TRUE(pop->stillPicture()->picture());
            tapAndStep(*pop, pop->stillCloseButton());
            EXPECT_FALSE(pop->stillView()->visible());
        }
        tapAndStep(*pop, pop->closeButtonClip());
        EXPECT_EQ(pop->cookingNo, 0);
        EXPECT_EQ(pro().ZukanCookingNo, 0);
        ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
    }
    // An opening leaves the still view as its buttons left it.
    announce(dish, true);
    // The dish has to be named again before each opening, since the close before it set the number
    // to 0.
    pop->SetCookingNo(dish);
    openFully(*pop);
    tapAndStep(*pop, pop->stillButton());
    // Closes the pop without using the still's own close button, so the still view is up when the
    // pop goes away and must be up again at the next opening.
    pop->popClose();
    ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
    pop->SetCookingNo(dish);
    openFully(*pop);
    EXPECT_TRUE(pop->stillView()->visible());
}

// A scenario cell that holds only the filler sign gives the dish no still. The dish is announced
// here, so the dead, half-dark button comes from the missing still and not from the locked look.
TEST_F(DishDetailTest, ADishWithoutAStillHasADeadStillButton) {
    std::int32_t dish = 0;
    for (std::int32_t d = 1; d < Pro::COOKING_MAX && !dish; ++d)
        if (tables().getcookingScenarioFlg(d) == "│") dish = d;
    ASSERT_GT(dish, 0);
    announce(dish, true);
    const auto pop = place<CookingDetailPop>();
    pop->SetCookingNo(dish);
    openFully(*pop);
    EXPECT_FALSE(pop->stillButton()->inputEnabled());
    EXPECT_DOUBLE_EQ(pop->stillButton()->colorAdjust().redMul, 0.5);
}

// The dish detail's name stands between the largest picture the detail shows and the still
// button's row, and that row keeps its button clear of the price and the count.
TEST_F(DishDetailTest, TheNameLiesBetweenTheLargestPictureAndTheStillButton) {
    // Installed before the pop is placed, because the checks below compare text bounds and those
    // depend on how the text is measured.
    rt::installPangoText(rt());
    std::int32_t dish = 0;
    for (std::int32_t d = 1; d < Pro::COOKING_MAX && !dish; ++d)
        if (Str::splitAndTrim(tables().getcookingScenarioFlg(d)).size() >= 2) dish = d;
    ASSERT_GT(dish, 0);
    announce(dish, true);
    const auto pop = place<CookingDetailPop>();
    pop->SetCookingNo(dish);
    openFully(*pop);
    rt::test::saveScreenshot(stage(), "vantoro-book", "dish-detail");
    // The picture node's origin is the middle of the picture. The rectangle is built around it
    // from the largest allowed size, not from the picture now shown, so the layout is checked for
    // larger pictures than this dish's too.
    const rt::Vec2 middle = pop->cookingImage()->localToGlobal({0, 0});
    const rt::Rect largest{middle.x - CookingDetailPop::PICTURE_WIDTH / 2, middle.y - CookingDetailPop::PICTURE_HEIGHT / 2,
                           CookingDetailPop::PICTURE_WIDTH, CookingDetailPop::PICTURE_HEIGHT};
    // The parts have different parents, so their bounds are all taken relative to the stage before
    // they are compared.
    const auto onStage = [&](const std::shared_ptr<rt::Node>& node) { return node->bounds(&stage()); };
    const auto name = pop->text("text_cookingName");
    const auto still = pop->stillButton();
    EXPECT_TRUE(::test::apart(largest, onStage(name))) << "the name and the largest picture";
    EXPECT_TRUE(::test::apart(largest, onStage(pop->closeButtonClip()))) << "the close and the largest picture";
    EXPECT_TRUE(::test::apart(onStage(name), onStage(still))) << "the name and the still button";
    EXPECT_TRUE(::test::apart(onStage(pop->text("text_foodNum")), onStage(still))) << "the price and the still button";
    EXPECT_TRUE(::test::apart(onStage(pop->coinPicture()), onStage(still))) << "the coin and the still button";
    EXPECT_TRUE(::test::apart(onStage(pop->text("text_cookingNum")), onStage(still))) << "the count and the still button";
    EXPECT_TRUE(::test::apart(onStage(name), onStage(pop->text("text_foodNum")))) << "the name and the price";
}

} // namespace
} // namespace game::test
