// The ingredient book and the ingredient detail over the title: what a fill lists and marks,
// the unflushed mark, the tap rule, the tabs' scroll and the detail's outputs.
#include <gtest/gtest.h>

#include <vector>

#include "game/book/IllustratedBookPop.h"
#include "game/book/IllustratedMC.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/book/tabListMC.h"
#include "game/data/Tables.h"
#include "game/util/MyScroll.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

// Controls the two things that decide what the book lists, the found flags and the stock, and then
// reads the result from the tabs, the live store and the flushed copies. In the flags 1 means not
// found and 0 means found.
class IngredientBookTest : public BookFixture {
protected:
    // Nothing found and nothing in stock but `stocked`.
    void onlyStocked(const std::vector<std::int32_t>& stocked) {
        // Every flag is set to not found and loaded into the save model before the stock is
        // changed. Whatever the book then lists was marked by the book itself on account of its
        // stock.
        Value flags = root->so->get("newItemFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, Value(1));
        root->so->set("newItemFlgDatas", flags);
        root->so->flush();
        save().addToPlayData();
        save().resetInventoryItem();
        // The amount 3 is the figure that the first test expects to read in the row.
        for (const std::int32_t item : stocked) save().changedInventoryItem(item, 3);
        save().battleDataSave();
    }
    // Gives the ingredients of one type in rising order. The tests pair type 1 with tab 1, so the
    // order also stands for the expected order of the rows.
    std::vector<std::int32_t> ofType(std::int32_t type) {
        std::vector<std::int32_t> items;
        for (std::int32_t i = 1; i <= Pro::ITEM_MAX; ++i)
            if (tables().getIngredientsType(i) == type) items.push_back(i);
        return items;
    }
    std::shared_ptr<IllustratedBookPop> openBook() {
        auto book = place<IllustratedBookPop>();
        openFully(*book);
        return book;
    }
    // Takes the data map as a parameter so that the same lookup serves the live store and a
    // flushed copy. The position comes from the table and need not be the ingredient number.
    std::int32_t storedFlag(const ValueMap& data, std::int32_t item) {
        return rt::toInt32(data.at("newItemFlgDatas")[static_cast<std::size_t>(tables().getIngredientsSaveKanriNo(item))].toNumber());
    }
};

TEST_F(IngredientBookTest, AStockedIngredientIsMarkedFoundInTheStoreWithoutAFlush) {
    const auto meat = ofType(1);
    ASSERT_GE(meat.size(), 3u);
    // The higher ingredient is given first, so a list in stock order would fail the comparison
    // below.
    onlyStocked({meat[2], meat[0]});
    // Counted after the setup, which flushes too, so the later comparison covers only what the
    // book does.
    const std::size_t flushes = store->flushes.size();
    const auto book = openBook();
    EXPECT_FALSE(anyMissingChild());
    EXPECT_EQ(book->tab(1)->listed(), (std::vector<std::int32_t>{meat[0], meat[2]})) << "ascending, only the found";
    EXPECT_TRUE(save().itemFlg(meat[0]));
    EXPECT_EQ(storedFlag(root->so->data, meat[0]), 0);
    EXPECT_EQ(store->flushes.size(), flushes) << "the book never flushes";
    // At this point the two copies differ: the live data says found (0), while the last flushed
    // copy still says not found (1). The next flush brings them together.
    EXPECT_EQ(storedFlag(store->flushes.back(), meat[0]), 1);
    root->so->flush();
    EXPECT_EQ(storedFlag(store->flushes.back(), meat[0]), 0) << "the next flush anywhere keeps it";

    const auto row = book->tab(1)->row(1);
    EXPECT_EQ(row->nameText()->text(), tables().getIngredientsName(meat[0]));
    EXPECT_EQ(row->stockText()->text(), "3");
    EXPECT_TRUE(book->tab(2)->listed().empty());
    EXPECT_TRUE(book->tab(2)->framePicture()->picture()) << "an empty tab still shows its frame";
}

TEST_F(IngredientBookTest, RowsAreMadeOnceAndALongerListAddsRows) {
    const auto meat = ofType(1);
    onlyStocked({meat[0]});
    const auto book = openBook();
    // Kept to compare the row object itself after the second opening, not just its contents.
    const auto first = book->tab(1)->row(1);
    tapAndStep(*book, book->closeButtonClip());
    ASSERT_TRUE(tickUntil([&] { return !book->isDisp(); }, 60));
    // Only the stock is raised, and the found flag is left alone. The next opening has to mark the
    // ingredient itself before it can list it as a second row.
    save().changedInventoryItem(meat[1], 2);
    openFully(*book);
    EXPECT_EQ(book->tab(1)->row(1), first) << "refilled, not remade";
    ASSERT_TRUE(book->tab(1)->row(2));
    EXPECT_EQ(book->tab(1)->row(2)->itemNo(), meat[1]);
    // Rows are set closer than their height: the step from one to the next is the height less
    // ROW_OVERLAP.
    EXPECT_DOUBLE_EQ(book->tab(1)->row(2)->y() - first->y(), first->height() - tabListMC::ROW_OVERLAP);
    EXPECT_TRUE(logged("lists more than at its first fill"));
}

TEST_F(IngredientBookTest, OnlyAStillShortTouchOnARowAsksForTheDetail) {
    const auto meat = ofType(1);
    onlyStocked({meat[0], meat[1]});
    const auto book = openBook();
    struct Case {
        const char* what;
        rt::Vec2 shift;
        double heldMs;
        bool opens;
    };
    // The two refused touches come before the tap, because an accepted one hides the close button
    // and would spoil the check that it is still visible.
    for (const Case c : {Case{"moved 35 px", {35, 0}, 0, false}, Case{"held 550 ms", {0, 0}, 550, false},
                         Case{"a tap", {0, 0}, 0, true}}) {
        SCOPED_TRACE(c.what);
        pro().selectItemNo = 0;
        // A hold is turned from milliseconds into ticks. The other two cases last one tick, so the
        // moved touch fails by its distance alone.
        touch(book->tab(1)->row(2), [&] { book->play_loop(); }, c.shift, c.heldMs > 0 ? ticksFor(c.heldMs) : 1);
        EXPECT_EQ(pro().selectItemNo, c.opens ? meat[1] : 0);
        EXPECT_EQ(book->closeButtonClip()->visible(), !c.opens) << "no close while a detail is asked for";
    }
    // Two rows in one frame: the last in the list wins.
    pro().selectItemNo = 0;
    // The requests are written straight into the rows, since one touch cannot reach two rows in
    // the same frame.
    book->tab(1)->row(1)->notifyParentDetailOpen = meat[0];
    book->tab(1)->row(2)->notifyParentDetailOpen = meat[1];
    book->play_loop();
    EXPECT_EQ(pro().selectItemNo, meat[1]);
}

TEST_F(IngredientBookTest, ATabSwitchKeepsTheScrollAndAnOpeningPutsEveryListBackAtTheTop) {
    std::vector<std::int32_t> all;
    for (std::int32_t i = 1; i <= Pro::ITEM_MAX; ++i) all.push_back(i);
    onlyStocked(all);
    const auto book = openBook();
    const auto& scroll = book->tab(1)->scroller();
    ASSERT_GT(scroll->distance(), 0) << "tab 1 must be longer than its window";
    // The scroll percentage runs down from the top: 1 is the top of the list, which the reopening
    // restores, and 0.5 leaves it halfway.
    scroll->OrderDepth(0.5);
    const double y = book->tab(1)->container()->y();
    tapAndStep(*book, book->tabButton(2));
    EXPECT_EQ(book->tab(2)->stat, 1);
    EXPECT_EQ(book->tab(1)->stat, 0);
    EXPECT_FALSE(book->tab(1)->container()->visible());
    EXPECT_TRUE(book->tab(1)->framePicture()->visible()) << "the frames stay as tab cards";
    tapAndStep(*book, book->tabButton(1));
    EXPECT_DOUBLE_EQ(book->tab(1)->container()->y(), y);
    tapAndStep(*book, book->closeButtonClip());
    ASSERT_TRUE(tickUntil([&] { return !book->isDisp(); }, 60));
    tapAndStep(*book, book->tabButton(3)); // a press on a parked book does nothing
    openFully(*book);
    EXPECT_EQ(book->tab(1)->stat, 1);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
    for (std::int32_t n = 2; n <= 4; ++n) EXPECT_EQ(book->tab(n)->stat, 0) << n;
}

class IngredientDetailTest : public BookFixture {
protected:
    // Collects monsters in rising number, so the front of the list is the lowest one, and that is
    // the monster the detail is expected to offer.
    std::vector<std::int32_t> droppersOf(std::int32_t item) {
        std::vector<std::int32_t> out;
        for (std::int32_t m = 1; m <= Pro::ENEMY_MAX; ++m)
            if (tables().getEnemyDropItemTag(m) == item) out.push_back(m);
        return out;
    }
};

TEST_F(IngredientDetailTest, TheButtonsChooseOneFaceAndTheCloseClearsTheIngredient) {
    std::int32_t item = 0;
    // Two droppers are required so that showing the lowest one is a real choice and not the only
    // possibility.
    for (std::int32_t i = 1; i <= Pro::ITEM_MAX && !item; ++i)
        if (droppersOf(i).size() >= 2) item = i;
    ASSERT_GT(item, 0) << "no ingredient with two droppers in the data";
    pro().selectItemNo = item;
    const auto detail = place<IngredientDetailsPop>();
    openFully(*detail);
    EXPECT_FALSE(anyMissingChild());
    EXPECT_EQ(detail->enemyKey(), droppersOf(item).front());
    EXPECT_EQ(detail->enemyName()->text(), tables().getEnemyName(droppersOf(item).front()));
    EXPECT_EQ(detail->nameText()->text(), tables().getIngredientsName(item));

    tapAndStep(*detail, detail->cookingButton());
    // The button hands over the ingredient number, from which the grid finds its dishes. Choosing
    // one face sets the other choice to 0, so the two are never both set by these buttons.
    EXPECT_EQ(pro().selectCooking, item);
    EXPECT_EQ(pro().selectEnemyNo, 0);
    EXPECT_FALSE(detail->closeButtonClip()->visible());
    // The first button has already hidden the close. It is shown again by hand so that hiding it
    // can be put down to the second button.
    detail->closeButtonClip()->setVisible(true);
    tapAndStep(*detail, detail->enemyButton());
    EXPECT_EQ(pro().selectEnemyNo, droppersOf(item).front());
    EXPECT_EQ(pro().selectCooking, 0);
    EXPECT_FALSE(detail->closeButtonClip()->visible());

    // The grid or the monster closes: both choices 0 bring the close back.
    pro().selectEnemyNo = 0;
    detail->play_loop();
    EXPECT_TRUE(detail->closeButtonClip()->visible());
    tapAndStep(*detail, detail->closeButtonClip());
    EXPECT_EQ(pro().selectItemNo, 0);
    EXPECT_TRUE(tickUntil([&] { return !detail->isDisp(); }, 60));
}

TEST_F(IngredientDetailTest, AnIngredientNoMonsterDropsGetsAnEmptyDeadButton) {
    // One past the last ingredient is a number that no monster drops, which gives the detail an
    // empty monster key.
    pro().selectItemNo = Pro::ITEM_MAX + 1;
    const auto detail = place<IngredientDetailsPop>();
    openFully(*detail);
    EXPECT_EQ(detail->enemyKey(), 0);
    EXPECT_EQ(detail->enemyName()->text(), "");
    EXPECT_FALSE(detail->enemyButton()->inputEnabled());
    EXPECT_DOUBLE_EQ(detail->enemyButton()->colorAdjust().redMul, 0.5);
    EXPECT_TRUE(logged("no monster drops ingredient"));
    // Input is switched back on by hand so that the tap reaches the button's handler. Even then,
    // with a monster key of 0, no monster may be chosen.
    detail->enemyButton()->setInputEnabled(true);
    tapAndStep(*detail, detail->enemyButton());
    EXPECT_EQ(pro().selectEnemyNo, 0);
}

} // namespace
} // namespace game::test
