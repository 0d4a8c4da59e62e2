// The books in the main scene, from its home buttons: every picture-book tab, a replay and back,
// a character, and the ingredient book through its detail, the monster, the grid and the dish.
#include <gtest/gtest.h>

#include <string>

#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/book/MainStoryMC.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/IconCookingMC.h"
#include "game/book/SubStoryMC.h"
#include "game/book/IllustratedMC.h"
#include "game/book/cookingContainer.h"
#include "game/book/tabCookingMC.h"
#include "game/book/tabEnemyMC.h"
#include "game/book/tabListMC.h"
#include "game/book/tabMainStoryMC.h"
#include "game/book/tabSubStoryMC.h"
#include "game/data/Tables.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/story/ReplayTyudanPop.h"
#include "game/profile/PersonDetailPop.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

class BookSceneTest : public BookFixture {
protected:
    void toHome() {
        rt::installPangoText(rt()); // the screenshots show the text fields
        enterHome();
    }
    std::shared_ptr<rt::Node> homeButton(const char* name) { return parts().homeButtonAll->getChildByName(name); }
    // A tap, then frames for the scene to act and the pop-ups to open.
    void tapInScene(const std::shared_ptr<rt::Node>& node, int frames = 20) {
        // The default of 20 frames leaves room for an opening to finish; callers that go on to
        // wait for a condition can pass fewer.
        tap(node);
        tick(frames);
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-book", name); }
};

TEST_F(BookSceneTest, EveryBookTabAReplayAndBackAndACharacter) {
    toHome();
    EXPECT_FALSE(scene->laterPops().zukanPop) << "built at the first press";
    tapInScene(homeButton("mc_picturebooklistButton"));
    // This pointer is held to the end of the test, where a second press of the home button must
    // give the same object.
    const auto book = scene->laterPops().zukanPop;
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->isDisp());
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_COOKING);
    shoot("book-1-dishes");

    // A dish opens its detail above the book.
    const auto dishCell = book->cookingTab()->cell(2);
    tapInScene(dishCell);
    const auto dish = scene->laterPops().cookingDetailPop;
    ASSERT_TRUE(dish);
    EXPECT_TRUE(dish->isDisp());
    EXPECT_EQ(dish->cookingNo, dishCell->itemNo());
    // A later child is drawn in front, so a higher index means the dish covers the book.
    EXPECT_GT(scene->getChildIndex(dish.get()), scene->getChildIndex(book.get()));
    shoot("book-1-dish-detail");
    tapInScene(dish->closeButtonClip());
    EXPECT_FALSE(dish->isDisp());
    // Closing the detail must also clear the dish request, or the number would outlive the pop-up
    // it was meant for.
    EXPECT_EQ(pro().ZukanCookingNo, 0);

    tapInScene(book->tabButton(PicturebooklistPop::TAB_ENEMY));
    shoot("book-2-monsters");
    tapInScene(book->enemyTab()->cell(1));
    // Unlike the book and the dish detail, this pop-up is taken from the scene's fixed parts and
    // not from those built on demand.
    const auto& monster = parts().detailAllPop;
    EXPECT_TRUE(monster->isDisp());
    EXPECT_TRUE(monster->enemyFace()->visible());
    // Stricter than for the dish: the monster has to sit directly above the book, with nothing
    // between them.
    EXPECT_EQ(scene->getChildIndex(monster.get()), scene->getChildIndex(book.get()) + 1);
    shoot("book-2-monster-detail");
    tapInScene(monster->closeEnemy());
    EXPECT_FALSE(monster->isDisp());
    EXPECT_EQ(pro().selectEnemyNo, 0);

    tapInScene(book->tabButton(PicturebooklistPop::TAB_MAIN));
    shoot("book-3-stories");
    // Only five frames here, because this tap leaves the main scene and the wait below follows the
    // change.
    tapInScene(book->mainTab()->row(1), 5);
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    const auto replay = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->testScenarioType, 3);
    // The number comes from the pressed row: row 1 asks for scenario 1.
    EXPECT_EQ(replay->testScenarioNo, 1);
    // The change of start class comes before the loading cover is gone, so the test waits for both
    // before it drives the new scene.
    ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
    auto& quit = *replay->parts().replayTyudanPop;
    quit.popOpen();
    // The answer is written straight to the pop-up instead of tapping its button; the scene picks
    // it up in the frames that follow and goes back.
    quit.notifyParentOK = 1;
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 200));
    EXPECT_EQ(pro().testScenarioNo, 0) << "the request is cleared on the way back";
    ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
    // Asked of the pointer taken before the replay, and the taps below go on with it: the book has
    // to come through the trip open and on the tab it was left on.
    EXPECT_TRUE(book->isDisp()) << "the book waits open on its tab";
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_MAIN);

    tapInScene(book->tabButton(PicturebooklistPop::TAB_SUB));
    ASSERT_EQ(book->list, PicturebooklistPop::TAB_SUB);
    shoot("book-4-characters");
    tapInScene(book->subTab()->cell(3));
    const auto person = scene->laterPops().personDetailPop;
    ASSERT_TRUE(person);
    EXPECT_TRUE(person->isDisp());
    // Cell 3 must select person 3, so the cell's position and the person's number agree here.
    EXPECT_EQ(pro().ZukanPerson, 3);
    // The book's own request must be down once the detail is showing.
    EXPECT_FALSE(book->isOpenPersonDetail());

    const auto personDialog = std::dynamic_pointer_cast<rt::Container>(person->getChildByName("mc_dialog"));
    // The cast gives null for a missing child as well as for one that is no container, and the
    // next line needs a real container.
    ASSERT_TRUE(personDialog);
    tapInScene(personDialog->getChildByName("mc_closeButton"));
    EXPECT_FALSE(person->isDisp());

    // The book is kept for the scene: a second press opens the same one on the dish tab.
    tapInScene(book->closeButtonClip());
    EXPECT_FALSE(book->isDisp());
    tapInScene(homeButton("mc_picturebooklistButton"));
    EXPECT_EQ(scene->laterPops().zukanPop, book);
    EXPECT_TRUE(book->isDisp());
    // The book was closed on the character tab, so reopening has to reset the tab and not just
    // show the old state.
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_COOKING);
}

TEST_F(BookSceneTest, IngredientBookToDetailMonsterGridAndDish) {
    // Stocked before home is entered, so the scene starts with the items already in the save.
    stockEverything(3);
    toHome();
    tapInScene(homeButton("mc_ingredientsButton"));
    const auto& book = parts().illustratedBook;
    ASSERT_TRUE(book->isDisp());
    shoot("ingredients-1");
    const auto row = book->tab(1)->row(1);
    ASSERT_TRUE(row);
    // Read before the tap, so the selection is compared with what the row held when it was
    // pressed.
    const std::int32_t item = row->itemNo();
    tapInScene(row);
    EXPECT_EQ(pro().selectItemNo, item);
    const auto& detail = parts().ingredientDetailsPop;
    ASSERT_TRUE(detail->isDisp());
    // The book hides its own close button while the detail lies over it; it must return once the
    // detail is closed, as checked at the end.
    EXPECT_FALSE(book->closeButtonClip()->visible());
    shoot("ingredients-2-detail");

    tapInScene(detail->enemyButton());
    const auto& all = parts().detailAllPop;
    ASSERT_TRUE(all->isDisp());
    // One pop-up has two faces: the detail's enemy button brings up the monster, its cooking
    // button the grid of dishes further down.
    EXPECT_TRUE(all->enemyFace()->visible());
    EXPECT_EQ(scene->getChildIndex(all.get()), scene->getChildIndex(detail.get()) + 1);
    shoot("ingredients-3-monster");
    tapInScene(all->closeEnemy());
    // Closing the monster gives the detail its close button back, without which the player could
    // not leave it.
    EXPECT_TRUE(detail->closeButtonClip()->visible());

    tapInScene(detail->cookingButton());
    ASSERT_TRUE(all->isDisp());
    EXPECT_TRUE(all->cookingFace()->visible());
    // The grid must have a cell, since front() on an empty list is undefined.
    ASSERT_FALSE(all->cells().empty());
    shoot("ingredients-4-grid");
    const std::int32_t dishNo = all->cells().front()->cookingNo();
    tapInScene(all->cells().front());
    const auto dish = scene->laterPops().cookingDetailPop;
    ASSERT_TRUE(dish);
    EXPECT_TRUE(dish->isDisp());
    EXPECT_EQ(dish->cookingNo, dishNo);
    // The grid's request must read 0 once the dish is up.
    EXPECT_EQ(all->itemNo, 0);
    EXPECT_GT(scene->getChildIndex(dish.get()), scene->getChildIndex(all.get()));
    shoot("ingredients-5-dish");

    // Closed in order: dish, grid, detail, book.
    tapInScene(dish->closeButtonClip());
    tapInScene(all->closeCooking());
    tapInScene(detail->closeButtonClip());
    EXPECT_EQ(pro().selectItemNo, 0);
    // A few more frames, so the book can notice that its detail has gone and show its close button
    // again.
    tick(3);
    EXPECT_TRUE(book->closeButtonClip()->visible());
    tapInScene(book->closeButtonClip());
    EXPECT_FALSE(book->isDisp());
}

} // namespace
} // namespace game::test
