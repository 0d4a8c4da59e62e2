// The picture book over the title: its four tabs as a save shows them, the opening's rules, the
// tap rule and the requests its owner polls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/book/BookLook.h"
#include "game/book/IconCookingMC.h"
#include "game/book/MainStoryMC.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/ProgressUi.h"
#include "game/book/SubStoryMC.h"
#include "game/book/tabCookingMC.h"
#include "game/book/tabEnemyMC.h"
#include "game/book/tabMainStoryMC.h"
#include "game/book/tabSubStoryMC.h"
#include "game/data/Tables.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/util/MyScroll.h"
#include "game/util/Tutility.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

// Drives the book alone, without the scene that would own it: a test writes the save, opens the
// book, then taps, steps and reads the cells, bars and requests. The save has to be ready before
// the book opens, because a later opening refreshes the stories but not the other collections.
// Requests surface through the book's polling methods and through numbers left in Pro.
class PictureBookTest : public BookFixture {
protected:
    // Nothing announced, nothing defeated, no story cleared.
    void nothingCollected() {
        // The dish list runs the other way from the rest: 1 there means still to be announced, so
        // not found, while 0 means nothing reached in the others.
        for (const char* key : {"newFoodPopFlgDatas", "enemyKnockDownCountDatas", "mainScenarioStats",
                                "mainScenarioEndFlg", "subScenarioStats"}) {
            Value list = root->so->get(key);
            const bool flag = std::string(key) == "newFoodPopFlgDatas";
            for (std::size_t i = 0; i < list.size(); ++i) list.set(i, Value(flag ? 1 : 0));
            root->so->set(key, list);
        }
        // Runs once after all five lists are changed, so a book placed next starts from the
        // finished save.
        root->so->flush();
        save().addToPlayData();
    }
    // Returns only after the opening has played out, so callers find the cells built and drawn.
    std::shared_ptr<PicturebooklistPop> openBook() {
        auto book = place<PicturebooklistPop>();
        openFully(*book);
        return book;
    }
    void selectTab(PicturebooklistPop& book, std::int32_t n) { tapAndStep(book, book.tabButton(n)); }
    std::string count(const std::shared_ptr<ProgressUi>& bar) { return bar->countText()->text(); }
};

TEST_F(PictureBookTest, ANewCollectionShowsOnlyTheFirstDishThePlayerAndTheOpeningStories) {
    nothingCollected();
    const auto book = openBook();
    EXPECT_FALSE(anyMissingChild());
    // Every dish flag is 1 here, yet one dish counts: OPEN_DISH is found without its flag.
    EXPECT_EQ(count(book->cookingTab()->progressBar()), "1/110");
    EXPECT_EQ(count(book->enemyTab()->progressBar()), "0/100");
    // Nothing of 100 gives a mask of exactly zero width, so no sliver of the bar shows.
    EXPECT_DOUBLE_EQ(book->enemyTab()->progressBar()->barMask()->width(), 0);
    // The five opening stories count from the start; the other ten rows are the numbered stories.
    EXPECT_EQ(count(book->mainTab()->progressBar()), "5/15");
    EXPECT_EQ(count(book->subTab()->progressBar()), "1/26");

    // The grid's first cell is dish 110: found, "ーーー" and no coin.
    const auto first = book->cookingTab()->cell(1);
    // A cell's position and its dish number differ: cell 1 holds the dish numbered OPEN_DISH.
    EXPECT_EQ(first->itemNo(), IconCookingMC::OPEN_DISH);
    EXPECT_TRUE(first->isRelease());
    EXPECT_EQ(first->priceText()->text(), "ーーー");
    EXPECT_FALSE(first->coinPicture()->picture());
    EXPECT_DOUBLE_EQ(first->image()->alpha(), 1);
    // A locked dish: a silhouette, "???" and the coin of its price.
    const auto locked = book->cookingTab()->cell(2);
    EXPECT_FALSE(locked->isRelease());
    EXPECT_EQ(locked->priceText()->text(), "???");
    ASSERT_TRUE(locked->coinPicture()->picture());
    EXPECT_DOUBLE_EQ(locked->image()->alpha(), 0.6);
    // A red factor of 0 takes the colour out of the picture, which leaves the dark shape.
    EXPECT_DOUBLE_EQ(locked->image()->colorAdjust().redMul, 0);
    // A monster has no price at all.
    const auto monster = book->enemyTab()->cell(1);
    EXPECT_FALSE(monster->priceGroup()->visible());
    EXPECT_DOUBLE_EQ(monster->image()->alpha(), 0.6);
    // The player's portrait stands with its shadow, the others are silhouettes without.
    EXPECT_TRUE(book->subTab()->cell(1)->isRelease());
    EXPECT_TRUE(book->subTab()->cell(1)->shadow()->visible());
    EXPECT_FALSE(book->subTab()->cell(3)->shadow()->visible());
    // The name belongs to the cell whether or not the character is found.
    EXPECT_EQ(book->subTab()->cell(2)->pictureName(), "kuroneko_normal");

    // Four to a row, each step the drawn cell's size plus the gap.
    const auto icon = rt::make<IconCookingMC>();
    const auto& dishes = *book->cookingTab();
    EXPECT_DOUBLE_EQ(dishes.cell(2)->x() - dishes.cell(1)->x(), icon->width() + 20);
    // Cell 5 has the x of cell 1, which is what proves the row breaks after four.
    EXPECT_DOUBLE_EQ(dishes.cell(5)->x(), dishes.cell(1)->x());
    EXPECT_DOUBLE_EQ(dishes.cell(5)->y() - dishes.cell(1)->y(), icon->height() + 20);
    const auto portrait = rt::make<SubStoryMC>();
    const auto& people = *book->subTab();
    EXPECT_DOUBLE_EQ(people.cell(4)->x() - people.cell(3)->x(), portrait->width() + 20);
    // Portraits stand 30 apart downwards but 20 sideways, unlike the dishes with 20 both ways.
    EXPECT_DOUBLE_EQ(people.cell(5)->y() - people.cell(1)->y(), portrait->height() + 30);

    for (std::int32_t row = 1; row <= 15; ++row) {
        SCOPED_TRACE(row);
        const auto r = book->mainTab()->row(row);
        const bool opening = row <= 5;
        EXPECT_EQ(r->released(), opening);
        EXPECT_EQ(r->inputEnabled(), opening);
        EXPECT_EQ(r->catMark()->visible(), opening);
        // Opening rows show their number on the cat mark, the others in their own field counted
        // from 1 again: row 5 reads "5", row 6 reads "1" and row 15 reads "10".
        EXPECT_EQ(opening ? r->catNumber()->text() : r->numberText()->text(), std::to_string(opening ? row : row - 5));
        EXPECT_EQ(r->title()->text(), opening ? tables().getStageTitle(row) : std::string("？？？"));
    }
}

TEST_F(PictureBookTest, FoundEntriesShowTheirLookAndPrice) {
    nothingCollected();
    // Positions in the book and item numbers are separate: position 2 gives a dish number here,
    // and the save flag below sits at yet another index, the one from getcookingSaveKanriNo.
    const std::int32_t dish = tables().getBookCookingList(2);
    const std::int32_t monster = tables().getBookEnemyList(1);
    Value flags = root->so->get("newFoodPopFlgDatas");
    flags.set(static_cast<std::size_t>(tables().getcookingSaveKanriNo(dish)), Value(0));
    root->so->set("newFoodPopFlgDatas", flags);
    root->so->flush();
    save().addToPlayData();
    // A single defeat is enough to release a monster.
    save().knockDownCountUp(monster);
    const auto book = openBook();
    const auto cell = book->cookingTab()->cell(2);
    EXPECT_TRUE(cell->isRelease());
    EXPECT_EQ(cell->priceText()->text(), book::priceFigure(tables().getcookingValue(dish)).figure);
    EXPECT_DOUBLE_EQ(cell->image()->alpha(), 1);
    // The dish open from the start plus the one just marked.
    EXPECT_EQ(count(book->cookingTab()->progressBar()), "2/110");
    EXPECT_TRUE(book->enemyTab()->cell(1)->isRelease());
    EXPECT_EQ(count(book->enemyTab()->progressBar()), "1/100");
    // One of 100 is a hundredth of the full width; the tolerance absorbs rounding in the division.
    EXPECT_NEAR(book->enemyTab()->progressBar()->barMask()->width(),
                book->enemyTab()->progressBar()->fullWidth() / 100, 1e-9);
}

TEST_F(PictureBookTest, EveryOpeningShowsTheDishTabAndRefreshesOnlyTheStories) {
    nothingCollected();
    const auto book = openBook();
    // Leaves another tab current before closing, so that the return to the dish tab can be seen.
    selectTab(*book, PicturebooklistPop::TAB_MAIN);
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_MAIN);
    tapAndStep(*book, book->closeButtonClip());
    ASSERT_TRUE(tickUntil([&] { return !book->isDisp(); }, 60));

    // Story 1 cleared and story 2 only started while the book exists; story 8 clears a
    // character, whose look waits for the next book.
    save().setMainScenario(1);
    // A main story needs both its started mark and its end flag. Story 1 gets both and opens row
    // 6, because the five openings come first. Story 2 gets only the first mark, story 8 only the
    // second, and neither counts: 5 + 1 gives 6/15.
    save().setMainScenarioEndFlg(1);
    save().setMainScenario(2);
    save().setMainScenarioEndFlg(8);
    openFully(*book);
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_COOKING);
    const auto& dialog = book->cookingTab()->parent();
    // The current tab lies directly under the close button, above the other tabs, and the button
    // stays reachable.
    EXPECT_EQ(dialog->getChildIndex(book->cookingTab().get()), dialog->getChildIndex(book->closeButtonClip().get()) - 1);
    for (std::int32_t n = 1; n <= 4; ++n) {
        // Only the current tab's clip takes input and keeps its full colour; the other three are
        // dimmed to half.
        EXPECT_EQ(book->tabClip(n)->inputEnabled(), n == 1) << n;
        EXPECT_DOUBLE_EQ(book->tabClip(n)->colorAdjust().redMul, n == 1 ? 1 : 0.5) << n;
    }
    EXPECT_TRUE(book->cookingTab()->container()->visible());
    EXPECT_FALSE(book->mainTab()->container()->visible());
    EXPECT_TRUE(book->mainTab()->row(6)->released());
    EXPECT_EQ(book->mainTab()->row(6)->title()->text(), tables().getStageTitle(6));
    EXPECT_FALSE(book->mainTab()->row(7)->released()) << "started, not yet played to its end";
    EXPECT_EQ(count(book->mainTab()->progressBar()), "6/15");
    // Story 8's character is still missing here: this tab keeps the state it was built with.
    EXPECT_EQ(count(book->subTab()->progressBar()), "1/26");
    EXPECT_FALSE(book->subTab()->cell(2)->isRelease());

    // Opened again while shown: still shown, back on the dish tab.
    selectTab(*book, PicturebooklistPop::TAB_ENEMY);
    // No close comes before this call, so it meets a book that is already up.
    book->popOpen();
    EXPECT_TRUE(book->isDisp());
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_COOKING);
}

// The first opening fills the dish grid at once, then draws its pictures and builds and draws the
// monster cells a share a frame while the dialog fades in: a cell not drawn yet shows an empty
// holder, never another entry's picture, and all is in place when the dialog takes input.
TEST_F(PictureBookTest, TheFirstOpeningDrawsWhileTheDialogFadesIn) {
    nothingCollected();
    // The monster at the last position is defeated. Its cell is among the 100 the bar must count
    // before they exist, and it is looked at again once the list is built.
    save().knockDownCountUp(tables().getBookEnemyList(100));
    const auto book = place<PicturebooklistPop>();
    book->popOpen();
    tick();
    // If everything were ready after one frame, the checks below would have no half-built state to
    // look at.
    ASSERT_FALSE(book->prepared());
    EXPECT_EQ(count(book->cookingTab()->progressBar()), "1/110");
    EXPECT_EQ(count(book->enemyTab()->progressBar()), "1/100") << "counted before its cells are built";
    EXPECT_EQ(book->cookingTab()->cell(2)->priceText()->text(), "???");
    BitmapDataMaster& pictures = *root->bitmapDataMaster;
    int undrawnSeen = 0;
    // Run on each frame of the fade over both grids. Each cell must carry its own name from the
    // moment it exists, and its holder is either empty or shows that name's picture.
    const auto eachCellShowsItsOwnOrNone = [&] {
        const auto check = [&](const std::shared_ptr<IconCookingMC>& c, const std::string& name) {
            // A cell not built yet is null and is passed over.
            if (!c) return;
            SCOPED_TRACE(name);
            EXPECT_EQ(c->pictureName(), name);
            if (!c->pictureDrawn()) ++undrawnSeen;
            if (!c->pictureDrawn()) {
                EXPECT_FALSE(c->picture()->picture());
                return;
            }
            const auto size = pictures.getGameBmpSize(name);
            // An ASSERT inside a lambda leaves only the lambda, so the frames go on after a
            // failure.
            ASSERT_TRUE(size);
            const double longer = std::max(size->first, size->second);
            // Pictures are only ever reduced: a longer side of twice MAX_SIDE gives 0.5, one below
            // MAX_SIDE keeps 1.
            const double scale = longer > IconCookingMC::MAX_SIDE ? IconCookingMC::MAX_SIDE / longer : 1;
            // Asks the master for the same name at the same scale, so a neighbour's picture fails
            // as surely as one drawn at another size.
            EXPECT_EQ(c->picture()->picture(), pictures.getGameBmpDrawnAt(name, scale));
        };
        for (std::int32_t i = 1; i <= tabCookingMC::COOKING_MAX; ++i) {
            const std::int32_t dish = tables().getBookCookingList(i);
            // Dish pictures are named by the save index of the dish, monster pictures below by the
            // monster number itself.
            check(book->cookingTab()->cell(i), "Deformed_" + std::to_string(tables().getcookingSaveKanriNo(dish)));
        }
        for (std::int32_t i = 1; i <= tabEnemyMC::ENEMY_MAX; ++i)
            check(book->enemyTab()->cell(i), "enemy_" + std::to_string(tables().getBookEnemyList(i)));
    };
    const auto dialog = std::dynamic_pointer_cast<rt::Container>(book->getChildByName("mc_dialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(tickUntil([&] {
        eachCellShowsItsOwnOrNone();
        // Reads as an implication: a dialog that takes input must be prepared. The reverse is
        // allowed, prepared but not yet taking input.
        EXPECT_TRUE(!dialog->inputEnabled() || book->prepared()) << "input before every cell is in place";
        return !book->isPlaying();
    }, 60));
    // Without one undrawn cell seen, the empty-holder check would have passed without being run.
    EXPECT_GT(undrawnSeen, 0);
    EXPECT_TRUE(book->prepared());

    // The monsters' pictures are drawn at the size the cell shows them.
    const auto monster = book->enemyTab()->cell(1)->picture();
    ASSERT_TRUE(monster->picture());
    EXPECT_DOUBLE_EQ(std::max(monster->width(), monster->height()), IconCookingMC::MAX_SIDE);
    // Scale 1 together with a longer side of MAX_SIDE means the bitmap itself was reduced, not
    // stretched or shrunk by the node.
    EXPECT_DOUBLE_EQ(monster->scaleX(), 1);
    // The list was measured again with every cell in: its last row can be scrolled to.
    selectTab(*book, PicturebooklistPop::TAB_ENEMY);
    EXPECT_TRUE(book->enemyTab()->cell(tabEnemyMC::ENEMY_MAX)->isRelease());
    const auto& scroller = *book->enemyTab()->scroller();
    // Measuring once more by hand must give the same range. A range taken while cells were missing
    // would grow here.
    const double range = scroller.distance();
    EXPECT_GT(range, 0);
    book->enemyTab()->scroller()->checkMySize();
    EXPECT_DOUBLE_EQ(scroller.distance(), range);
    // A touch on a cell is judged while the book is stepped, hence the play_loop handed in for the
    // frames of the touch.
    touch(book->enemyTab()->cell(6), [&] { book->play_loop(); });
    EXPECT_TRUE(book->isOpenEnemyDetail());
    EXPECT_EQ(pro().selectEnemyNo, tables().getBookEnemyList(6));
}

// Whatever lets a tab be chosen before the opening has built it, the tab is whole once current.
TEST_F(PictureBookTest, ATabChosenDuringTheOpeningIsWholeAtOnce) {
    nothingCollected();
    const auto book = place<PicturebooklistPop>();
    book->popOpen();
    tick();
    // The monster tab has to be unfinished at this point, or choosing it would prove nothing.
    ASSERT_FALSE(book->enemyTab()->prepared());
    // Input is forced on, because the fading dialog would refuse the tap on the tab.
    Tutility::toEnabled(std::dynamic_pointer_cast<rt::Container>(book->getChildByName("mc_dialog")), true);
    selectTab(*book, PicturebooklistPop::TAB_ENEMY);
    ASSERT_EQ(book->list, PicturebooklistPop::TAB_ENEMY);
    EXPECT_TRUE(book->enemyTab()->prepared());
    // ASSERT, since the last cell is dereferenced right after the loop.
    for (std::int32_t i = 1; i <= tabEnemyMC::ENEMY_MAX; ++i) ASSERT_TRUE(book->enemyTab()->cell(i)) << i;
    EXPECT_TRUE(book->enemyTab()->cell(tabEnemyMC::ENEMY_MAX)->picture()->picture());
    // The rest of the opening still runs after the early choice and has to finish without redoing
    // or undoing it.
    ASSERT_TRUE(tickUntil([&] { return !book->isPlaying(); }, 60));
    EXPECT_TRUE(book->prepared());
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_ENEMY) << "the fade's last frames change no tab";
    touch(book->enemyTab()->cell(2), [&] { book->play_loop(); });
    EXPECT_EQ(pro().selectEnemyNo, tables().getBookEnemyList(2));
}

TEST_F(PictureBookTest, TheSynopsisShowsOnceEveryMainStoryIsCleared) {
    nothingCollected();
    const auto book = openBook();
    // The text as first drawn is the reference: compared for equality while a story is missing,
    // for difference once all are cleared.
    const std::string drawn = book->mainTab()->synopsis()->text();
    // Stops one short: with the five openings, nine stories make 14 of 15.
    for (std::int32_t k = 1; k <= 9; ++k) {
        save().setMainScenario(k);
        save().setMainScenarioEndFlg(k);
    }
    book->popOpen();
    book->mainTab()->tabInit();
    EXPECT_EQ(book->mainTab()->synopsis()->text(), drawn);
    save().setMainScenario(10);
    save().setMainScenarioEndFlg(10);
    // Refreshing the tab alone is enough to bring the synopsis; the book is not opened again.
    book->mainTab()->tabInit();
    // Five openings and ten stories.
    EXPECT_EQ(count(book->mainTab()->progressBar()), "15/15");
    EXPECT_NE(book->mainTab()->synopsis()->text(), drawn);
    EXPECT_FALSE(book->mainTab()->synopsis()->text().empty());
}

TEST_F(PictureBookTest, ACellOpensOnlyOnAStillShortTouch) {
    nothingCollected();
    const auto book = openBook();
    struct Case {
        const char* what;
        rt::Vec2 shift;
        double heldMs;
        bool opens;
    };
    // 29 and 30 px stand on either side of the limit: a shift of 30 is already a drag and opens
    // nothing. The last case stays still and fails on time alone.
    const Case cases[] = {{"a tap", {0, 0}, 0, true},
                          {"moved 29 px", {29, 0}, 0, true},
                          {"moved 30 px", {30, 0}, 0, false},
                          {"held 600 ms", {0, 0}, 600, false}};
    std::int32_t cell = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that an opening from the case before cannot pass for this one.
        pro().ZukanCookingNo = 0;
        book->resetCookingDetail();
        const int before = soundsPlayed("SE_BUTTON");
        // Moves to a new cell each time, 2 to 5, so the expected number differs from case to case.
        const auto target = book->cookingTab()->cell(++cell);
        // A case without a hold time still keeps the finger down for one tick.
        touch(target, [&] { book->play_loop(); }, c.shift, c.heldMs > 0 ? ticksFor(c.heldMs) : 1);
        EXPECT_EQ(book->isOpenCookingDetail(), c.opens);
        EXPECT_EQ(pro().ZukanCookingNo, c.opens ? target->itemNo() : 0);
        EXPECT_EQ(soundsPlayed("SE_BUTTON") - before, c.opens ? 1 : 0);
        EXPECT_EQ(target->notifyParentDetailOpen, 0) << "a refused tap is dropped, not kept";
    }
}

TEST_F(PictureBookTest, ARequestLeftOnATabThatIsNoLongerCurrentIsDropped) {
    nothingCollected();
    const auto book = openBook();
    touch(book->cookingTab()->cell(3), [&] { book->play_loop(); });
    // The request is confirmed as pending first, so its absence after the change of tab means it
    // was dropped.
    ASSERT_TRUE(book->cookingTab()->isNotifiPopOpen());
    selectTab(*book, PicturebooklistPop::TAB_SUB);
    EXPECT_FALSE(book->isOpenCookingDetail());
    EXPECT_FALSE(book->cookingTab()->isNotifiPopOpen());
    // A number in Pro is therefore no sign of a request by itself; an owner has to ask the isOpen
    // methods.
    EXPECT_EQ(pro().ZukanCookingNo, book->cookingTab()->cell(3)->itemNo()) << "the number in Pro stays";

    // A locked character opens all the same; leaving the tab drops its request.
    touch(book->subTab()->cell(5), [&] { book->play_loop(); });
    EXPECT_EQ(pro().ZukanPerson, 5);
    EXPECT_TRUE(book->isOpenPersonDetail());
    selectTab(*book, PicturebooklistPop::TAB_COOKING);
    EXPECT_FALSE(book->isOpenPersonDetail());
    // Coming back does not revive the request either.
    selectTab(*book, PicturebooklistPop::TAB_SUB);
    EXPECT_FALSE(book->isOpenPersonDetail());

    selectTab(*book, PicturebooklistPop::TAB_ENEMY);
    touch(book->enemyTab()->cell(1), [&] { book->play_loop(); });
    EXPECT_EQ(pro().selectEnemyNo, tables().getBookEnemyList(1));
    EXPECT_TRUE(book->isOpenEnemyDetail());
    // Only the current tab is stepped: a report on another tab waits unjudged.
    book->cookingTab()->cell(4)->notifyParentDetailOpen = 9;
    book->play_loop();
    EXPECT_EQ(book->cookingTab()->cell(4)->notifyParentDetailOpen, 9);
}

TEST_F(PictureBookTest, TheCurrentTabButtonPlaysItsSoundAgainAndChangesNothingElse) {
    const auto book = openBook();
    const int before = soundsPlayed("SE_BUTTON");
    // The first tab is already current after opening, so this tap can change only the sound count.
    selectTab(*book, PicturebooklistPop::TAB_COOKING);
    EXPECT_EQ(soundsPlayed("SE_BUTTON") - before, 1);
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_COOKING);
}

TEST_F(PictureBookTest, AStoryRowAsksForItsReplay) {
    nothingCollected();
    const auto book = openBook();
    selectTab(*book, PicturebooklistPop::TAB_MAIN);
    struct Case {
        std::int32_t row, type, no;
    };
    // The first three rows each have a type of their own, 3, 4 and 5; rows 4 and 5 share type 1.
    // The number handed over is the row in each of the five.
    for (const Case c : {Case{1, 3, 1}, Case{2, 4, 2}, Case{3, 5, 3}, Case{4, 1, 4}, Case{5, 1, 5}}) {
        SCOPED_TRACE(c.row);
        // Both are zeroed so that a row that asks for nothing cannot pass on the values of the row
        // before.
        pro().testScenarioType = pro().testScenarioNo = 0;
        touch(book->mainTab()->row(c.row), [&] { book->play_loop(); });
        EXPECT_EQ(pro().testScenarioType, c.type);
        EXPECT_EQ(pro().testScenarioNo, c.no);
    }
    // Locked rows take no touch, so the mapping is asked directly. It returns type first and row
    // second, the reverse of the pairs listed here.
    for (const auto& [row, type] : {std::pair{13, 1}, std::pair{15, 1}}) EXPECT_EQ(tabMainStoryMC::replayOf(row), std::pair(type, row));
}

} // namespace
} // namespace game::test
