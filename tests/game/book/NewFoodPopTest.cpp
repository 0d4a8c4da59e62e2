// The new-dish announcement over the title: which dishes it selects and marks, how it puts a
// dish on screen, the reveal and advance by skip taps, the counter and buttons, the rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/book/BookLook.h"
#include "game/book/NewFoodPop.h"
#include "game/data/Tables.h"
#include "game/util/Str.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

// Most tests follow one path: set which dishes wait, let newCookingSort select them, open the pop,
// then step it frame by frame. The selection writes to the store at once, so the flags have to be
// in place before it runs and cannot be reused for a second selection.
class NewFoodPopTest : public BookFixture {
protected:
    // Only these dishes wait: every other is marked announced.
    void onlyWaiting(const std::vector<std::int32_t>& dishes) {
        // The order matters: all dishes are first marked announced, then the chosen ones are set
        // waiting, and the save model loads the result last.
        nothingToAnnounce();
        for (const std::int32_t d : dishes) dishWaitsToBeAnnounced(d);
        save().addToPlayData();
    }
    // Reads the store and not the save model, so it shows what the selection really wrote: 1 is
    // waiting, 0 is announced.
    std::int32_t storedFlag(std::int32_t dish) {
        return root->so->get("newFoodPopFlgDatas").at(static_cast<std::size_t>(tables().getcookingSaveKanriNo(dish))).toInt();
    }
    // A pop with its selection made, opened and through its opening.
    std::shared_ptr<NewFoodPop> openOn(const std::vector<std::int32_t>& dishes) {
        onlyWaiting(dishes);
        auto pop = place<NewFoodPop>();
        // The selection has to come before the opening, because an opening with an empty selection
        // is refused. The check after it holds only if the caller names the dishes in rising order
        // and leaves out dish 110.
        pop->newCookingSort();
        EXPECT_EQ(pop->sortList(), dishes);
        openFully(*pop);
        return pop;
    }
    // Owner's frames: a tick, then the pop's step, until done() (at most `limit`).
    bool stepUntil(NewFoodPop& pop, const std::function<bool()>& done, int limit = 120) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is tested once more after the loop to catch a change made by the last allowed step.
        for (int i = 0; i < limit && !done(); ++i) {
            tick();
            pop.play_loop();
        }
        return done();
    }
    // A missing part counts as not visible, so a check that something is hidden would also pass
    // for a null pointer. The first test makes sure that the parts exist.
    static bool visible(const std::shared_ptr<rt::Node>& n) { return n && n->visible(); }
    static std::string label(const std::shared_ptr<rt::Clip>& c) { return c ? std::string(c->frameLabel()) : "?"; }
};

TEST_F(NewFoodPopTest, ItsClipFindsEveryPartOpensOnElevenAndParksOnEighteen) {
    const auto pop = place<NewFoodPop>();
    EXPECT_FALSE(anyMissingChild());
    const auto& p = pop->parts();
    // The parts of the reveal start hidden and are brought up one after another later. The loop
    // reads the name of a part when its check fails, so each one must exist.
    for (const auto& hidden : {p.newfoodUI, p.foodName, p.food, p.light, p.lightAnim})
        EXPECT_FALSE(visible(hidden)) << hidden->name();
    for (std::size_t k = 0; k < NewFoodPop::SLOTS; ++k) {
        ASSERT_TRUE(p.items[k] && p.itemPictures[k]) << k;
        EXPECT_EQ(p.items[k]->text(), "");
    }
    EXPECT_TRUE(p.foodPicture && p.coinPicture);
    // The medium rectangle is drawn 6 : 5, so its area is too.
    const rt::Rect ad = p.adDummy->bounds(p.adDummy.get());
    // The ratio is checked by cross-multiplying, which needs no division: an area of 300 by 250
    // gives 1500 on both sides.
    EXPECT_DOUBLE_EQ(ad.width * 5, ad.height * 6);

    onlyWaiting({1});
    pop->newCookingSort();
    pop->popOpen();
    const auto dialog = std::dynamic_pointer_cast<rt::Container>(pop->getChildByName("mc_dialog"));
    ASSERT_TRUE(dialog);
    // The dialog refuses input from the first moment of the opening and accepts it again only once
    // the clip has stopped on its last opening frame.
    EXPECT_FALSE(dialog->inputEnabled());
    ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
    EXPECT_EQ(pop->frame(), NewFoodPop::OPEN_END_FRAME);
    EXPECT_TRUE(dialog->inputEnabled());
    pop->popClose();
    ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
    EXPECT_EQ(pop->frame(), NewFoodPop::FRAME_END_FRAME);
    EXPECT_DOUBLE_EQ(pop->x(), BasePop::PARKED_X);
    pop->remove();
}

TEST_F(NewFoodPopTest, TheAnnouncementAndItsButtonSitHalfTheCorrectionHigher) {
    const auto plain = place<NewFoodPop>();
    root->adjY = 75;
    // Pro is made anew so that it takes up the changed adjY, and the second pop is placed only
    // after that. The first pop was placed under the old value and stays as the measure.
    root->pro = std::make_shared<Pro>(*root);
    ASSERT_EQ(pro().dispCorrectionY, 75);
    const auto moved = place<NewFoodPop>();
    // Half of 75 is 37.5, and moving up means a smaller y.
    EXPECT_DOUBLE_EQ(moved->parts().newfood->y(), plain->parts().newfood->y() - 37.5);
    EXPECT_DOUBLE_EQ(moved->parts().zukanButton->y(), plain->parts().zukanButton->y() - 37.5);
    EXPECT_DOUBLE_EQ(moved->parts().adDummy->y(), plain->parts().adDummy->y()) << "the ad area stays";
    EXPECT_DOUBLE_EQ(moved->closeButtonClip()->y(), plain->closeButtonClip()->y());
}

// The selection marks and flushes every dish it finds new, dish 110 too, and never lists 110;
// a dish once marked is not new again, whether or not its announcement was ever shown.
TEST_F(NewFoodPopTest, TheSelectionMarksNewDishesAtOnceAndNeverLists110) {
    ASSERT_EQ(tables().getcookingSaveKanriNo(NewFoodPop::UNLISTED_DISH), NewFoodPop::UNLISTED_DISH);
    struct Case {
        const char* what;
        std::vector<std::int32_t> waiting, listed;
    };
    // The waiting dishes 38, 2 and 5 are given out of order to show that the list comes out as 2,
    // 5, 38. In the third case two dishes are flushed and only one is listed, so the count of
    // flushes and the length of the list differ on purpose.
    for (const Case& c : {Case{"none waits", {}, {}}, Case{"in dish order", {38, 2, 5}, {2, 5, 38}},
                          Case{"110 marked, not listed", {3, NewFoodPop::UNLISTED_DISH}, {3}},
                          Case{"110 alone", {NewFoodPop::UNLISTED_DISH}, {}}}) {
        SCOPED_TRACE(c.what);
        onlyWaiting(c.waiting);
        const auto pop = place<NewFoodPop>();
        // Taken after onlyWaiting, so the difference below holds only the flushes made by the
        // selection.
        const std::size_t flushes = store->flushes.size();
        pop->newCookingSort();
        EXPECT_EQ(pop->sortList(), c.listed);
        EXPECT_EQ(pop->newFoodNumMax, static_cast<std::int32_t>(c.listed.size()));
        EXPECT_EQ(store->flushes.size() - flushes, c.waiting.size()) << "a flush for each";
        for (const std::int32_t d : c.waiting) {
            EXPECT_EQ(storedFlag(d), 0) << d;
            EXPECT_TRUE(save().logcookingPopFlg(d)) << d << " released in the book";
        }
        // The pop-up was never opened: the next scene's selection still finds nothing new.
        const auto next = place<NewFoodPop>();
        // The second pop shares the save but not the first pop's list. That it finds nothing
        // proves the marks were made at the selection and did not wait for an opening.
        next->newCookingSort();
        EXPECT_TRUE(next->sortList().empty());
        pop->remove();
        next->remove();
    }
}

// Flags the store holds badly read as the save model loads them: a text is 0 (announced), a
// list too short is padded with "not announced", so the dishes past its end count as new.
TEST_F(NewFoodPopTest, BadlyStoredFlagsReadAsTheSaveModelLoadsThem) {
    struct Case {
        const char* what;
        std::function<void(Value&)> spoil;
        bool listed;
    };
    // Cutting the list to 20 keeps positions 0 to 19, all announced, and drops position 38. The
    // padding then makes dish 38 new, together with other dishes from 20 upwards, while nothing
    // below 20 may appear.
    for (const Case& c : {Case{"a text at its position", [](Value& f) { f.set(38, Value("x")); }, false},
                          Case{"a list ending before it", [](Value& f) { f.resize(20); }, true}}) {
        SCOPED_TRACE(c.what);
        onlyWaiting({38});
        Value flags = root->so->get("newFoodPopFlgDatas");
        c.spoil(flags);
        root->so->set("newFoodPopFlgDatas", flags);
        // The spoilt list is flushed and then loaded again, because the selection works on what
        // the save model made of it.
        root->so->flush();
        save().addToPlayData();
        const auto pop = place<NewFoodPop>();
        pop->newCookingSort();
        const auto& list = pop->sortList();
        EXPECT_EQ(std::find(list.begin(), list.end(), 38) != list.end(), c.listed);
        for (const std::int32_t d : list) EXPECT_GE(d, 20) << "the stored positions kept their flags";
        EXPECT_EQ(storedFlag(38), 0);
        pop->remove();
    }
}

TEST_F(NewFoodPopTest, ADishWithAnIngredientNotYetFoundWaitsAndKeepsItsFlag) {
    onlyWaiting({});
    const auto items = Str::splitAndTrim(tables().getcookingItems(3));
    ASSERT_GE(items.size(), 2u);
    // Every ingredient of dish 3 is marked found first, and then only the last one is set back to
    // not found. That single gap is what must hold the dish back.
    for (const auto& cell : items) save().itemFlgFalse(std::stoi(cell));
    Value found = root->so->get("newItemFlgDatas");
    found.set(static_cast<std::size_t>(tables().getIngredientsSaveKanriNo(std::stoi(items.back()))), Value(1));
    root->so->set("newItemFlgDatas", found);
    // Dish 3 itself is set waiting, so that the missing ingredient is the only reason for leaving
    // it out.
    Value flags = root->so->get("newFoodPopFlgDatas");
    flags.set(3, Value(1));
    root->so->set("newFoodPopFlgDatas", flags);
    root->so->flush();
    save().addToPlayData();
    const auto pop = place<NewFoodPop>();
    pop->newCookingSort();
    EXPECT_TRUE(pop->sortList().empty());
    // The flag stays at 1, so the dish can still be announced by a later selection once the
    // ingredient is found.
    EXPECT_EQ(storedFlag(3), 1);
}

TEST(NewFoodPopRules, IngredientsShowOnceEachInOrderAtMostFive) {
    struct Case {
        const char* recipe;
        std::vector<std::int32_t> shown;
    };
    // Repeats and cells that are no ingredient are dropped, and the rest keep their order. In "1,
    // x ,54,0,2" the x is no number, 54 lies above the range and 0 below it, which leaves 1 and 2.
    // In "12,│,12,23" the filler and the second 12 go. The limit of five counts distinct
    // ingredients, so 6 is the one cut off in the long recipe.
    for (const Case& c : {Case{"7,7,7", {7}}, Case{"4,5,42,42,24", {4, 5, 42, 24}}, Case{"12,│,12,23", {12, 23}},
                          Case{"1,2,3,4,5,6,1", {1, 2, 3, 4, 5}}, Case{"1, x ,54,0,2", {1, 2}}, Case{"", {}},
                          Case{"│", {}}}) {
        EXPECT_EQ(NewFoodPop::shownIngredients(c.recipe), c.shown) << c.recipe;
    }
}

TEST(NewFoodPopRules, PicturesWiderThan240AreShrunkTo240) {
    // A wider picture is scaled by 240 divided by its width: 240 / 300 = 0.8 and 240 / 480 = 0.5.
    // A narrower one keeps its size and is not enlarged.
    for (const auto& [width, scale] : {std::pair{96.0, 1.0}, std::pair{240.0, 1.0}, std::pair{480.0, 0.5}, std::pair{300.0, 0.8}})
        EXPECT_DOUBLE_EQ(NewFoodPop::pictureScale(width), scale) << width;
}

TEST_F(NewFoodPopTest, ADishOnScreenShowsItsPictureNameIngredientsAndPrice) {
    // Dish 1 names one ingredient three times; dish 3 four ingredients, one of them twice.
    const auto pop = openOn({1, 3});
    const auto& p = pop->parts();
    struct Slot {
        std::string text, picture;
    };
    // Reads all slots afresh at each call, so the same helper sees the first dish and later the
    // second. A picture is noted only as shown or absent here, and which picture it is gets
    // compared in the check.
    const auto slots = [&] {
        std::vector<Slot> out;
        for (std::size_t k = 0; k < NewFoodPop::SLOTS; ++k)
            out.push_back({p.items[k]->text(), p.itemPictures[k]->picture() ? "shown" : ""});
        return out;
    };
    const auto check = [&](std::int32_t dish) {
        SCOPED_TRACE(dish);
        EXPECT_EQ(p.foodname->text(), tables().getcookingName(dish));
        ASSERT_TRUE(p.foodPicture->picture());
        // The picture is asked for again by name and compared with the one shown, which works
        // because the library gives the same picture for the same name.
        EXPECT_EQ(p.foodPicture->picture(), library->createPicture("Deformed_" + std::to_string(dish)));
        const double w = p.foodPicture->picture()->width(), h = p.foodPicture->picture()->height();
        // The picture is drawn from its top left corner, so moving it back by half its size
        // centres it on the node's origin: one 200 wide stands at x = -100.
        EXPECT_DOUBLE_EQ(p.foodPicture->x(), -w / 2);
        EXPECT_DOUBLE_EQ(p.foodPicture->y(), -h / 2);
        const auto items = NewFoodPop::shownIngredients(tables().getcookingItems(dish));
        const auto shown = slots();
        // The loop covers every slot and not just the filled ones, so a name or picture left over
        // from the dish before is found too.
        for (std::size_t k = 0; k < NewFoodPop::SLOTS; ++k) {
            const bool filled = k < items.size();
            EXPECT_EQ(shown[k].text, filled ? tables().getIngredientsName(items[k]) : "") << k;
            EXPECT_EQ(shown[k].picture, filled ? "shown" : "") << k;
            if (filled) {
                EXPECT_EQ(p.itemPictures[k]->picture(), library->createPicture("item_" + std::to_string(items[k])));
                EXPECT_EQ(p.items[k]->defaultStyle().letterSpacing, std::optional<double>(-2));
            }
        }
        const book::PriceFigure price = book::priceFigure(tables().getcookingValue(dish));
        EXPECT_EQ(p.foodNum->text(), price.figure);
        EXPECT_EQ(p.coinPicture->picture(), library->createPicture(price.coin));
    };
    // The expectations below depend on these exact recipes, so the test stops here if the data
    // changes. Dish 1 must fill one slot and dish 3 four.
    ASSERT_EQ(tables().getcookingItems(1), "40,40,40");
    ASSERT_EQ(tables().getcookingItems(3), "4,5,42,42,24");
    check(1);
    EXPECT_EQ(slots()[0].text, tables().getIngredientsName(40));
    EXPECT_EQ(slots()[1].text, "") << "the repeats leave no slot";
    // Reveal the first dish, then advance: the second dish replaces every slot.
    ASSERT_TRUE(stepUntil(*pop, [&] { return visible(p.light); }));
    touch(p.skipButton, [&] { pop->play_loop(); });
    ASSERT_EQ(pop->dishOnScreen(), 3);
    check(3);
    EXPECT_EQ(p.foodNum->text(), "55");
    EXPECT_EQ(p.coinPicture->picture(), library->createPicture("coin_SILVER"));
}

// Three dishes: the banner, then the dish, then its lights; each skip tap while a dish is
// revealed moves on; the counter runs 1/3 to 3/3 and the close comes with the last.
TEST_F(NewFoodPopTest, SkipTapsRevealThenAdvanceAndTheCloseComesWithTheLastDish) {
    // The rectangle is ready before the pop opens, so its only reason to stay away during the
    // opening is that the opening has not ended.
    ads->readyRectan = true;
    ads->clearCalls();
    onlyWaiting({2, 4, 5});
    const auto pop = place<NewFoodPop>();
    pop->newCookingSort();
    const auto& p = pop->parts();
    pop->popOpen();
    EXPECT_EQ(adCalls("closeFooter"), 1);
    EXPECT_TRUE(visible(p.count));
    EXPECT_EQ(p.count->text(), "1/3");
    // More than one dish is selected, so the close stays hidden until the last one is on screen.
    EXPECT_FALSE(visible(pop->closeButtonClip()));
    EXPECT_EQ(adCalls("showRectan"), 0) << "not before the opening ends";
    ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
    EXPECT_EQ(pop->newFoodNum(), 1);
    EXPECT_TRUE(visible(p.newfoodUI));
    EXPECT_TRUE(p.newfoodUI->isPlaying());
    EXPECT_EQ(ads->calls().back(), "showRectan(adDummy)");

    // The banner's end brings the dish and its name with the sound, the dish's end the lights.
    ASSERT_TRUE(stepUntil(*pop, [&] { return visible(p.food); }));
    EXPECT_EQ(label(p.newfoodUI), "ANIM_END");
    EXPECT_TRUE(visible(p.foodName));
    EXPECT_EQ(soundsPlayed("SE_NEW_FOOD"), 1);
    EXPECT_FALSE(visible(p.light));
    ASSERT_TRUE(stepUntil(*pop, [&] { return visible(p.light); }));
    EXPECT_EQ(label(p.food), "ANIM_END");
    EXPECT_TRUE(visible(p.lightAnim));
    EXPECT_TRUE(p.light->isPlaying() && p.lightAnim->isPlaying());
    EXPECT_TRUE(visible(p.skipButton));

    // The dish is fully revealed, so this tap advances. The next dish starts without the lights
    // and with its own clip playing, and its sound brings the count to 2.
    touch(p.skipButton, [&] { pop->play_loop(); });
    EXPECT_EQ(pop->newFoodNum(), 2);
    EXPECT_EQ(pop->dishOnScreen(), 4);
    EXPECT_EQ(p.count->text(), "2/3");
    EXPECT_FALSE(visible(p.light));
    EXPECT_FALSE(visible(p.lightAnim));
    EXPECT_TRUE(visible(p.food) && p.food->isPlaying());
    EXPECT_EQ(soundsPlayed("SE_NEW_FOOD"), 2);

    // A skip while the dish still grows completes it: the lights play, the dish stays.
    tick();
    pop->play_loop();
    // Makes sure that the dish is still growing. If its clip had already ended, the next tap would
    // advance and the checks would be about another case.
    ASSERT_NE(label(p.food), "ANIM_END");
    touch(p.skipButton, [&] { pop->play_loop(); });
    EXPECT_EQ(pop->newFoodNum(), 2);
    // The clips jump to different labels: the dish and the banner go to ANIM_SKIP, the name
    // straight to ANIM_END. The counter stays at 2/3 because completing a dish is not an advance.
    EXPECT_EQ(label(p.food), "ANIM_SKIP");
    EXPECT_EQ(label(p.foodName), "ANIM_END");
    EXPECT_EQ(label(p.newfoodUI), "ANIM_SKIP");
    EXPECT_TRUE(visible(p.light));
    EXPECT_EQ(p.count->text(), "2/3");

    touch(p.skipButton, [&] { pop->play_loop(); });
    EXPECT_EQ(pop->newFoodNum(), 3);
    EXPECT_EQ(p.count->text(), "3/3");
    // On the last dish there is nothing left to skip to, so the close takes the place of the skip
    // button.
    EXPECT_FALSE(visible(p.skipButton));
    EXPECT_TRUE(visible(pop->closeButtonClip()));

    touch(p.zukanButton, [&] { pop->play_loop(); });
    // The button hands over the dish now on screen, the third of 2, 4 and 5, and not its place in
    // the list.
    EXPECT_EQ(pop->zukanNumber, 5);
    EXPECT_TRUE(playedSound("SE_BUTTON"));

    ads->clearCalls();
    touch(pop->closeButtonClip(), [&] { pop->play_loop(); });
    // The whole list of calls is compared, so their order counts as well: the footer comes back
    // first, then the rectangle is closed. This happens at the tap, before the pop has finished
    // closing.
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"showFooter()", "closeRectan()"}));
    EXPECT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
}

TEST_F(NewFoodPopTest, OneDishHasNoCounterAndItsCloseShowsOnTheFirstFrameAfterTheOpening) {
    ads->clearCalls();
    const auto pop = openOn({38});
    // The opening is already over here but play_loop has not run, which is why the close is still
    // hidden. The first step afterwards brings it, without waiting for the dish to be revealed.
    const auto& p = pop->parts();
    EXPECT_FALSE(visible(p.count));
    EXPECT_EQ(adCalls("showRectan"), 0) << "none ready";
    EXPECT_FALSE(visible(pop->closeButtonClip()));
    pop->play_loop();
    EXPECT_FALSE(visible(p.skipButton));
    EXPECT_TRUE(visible(pop->closeButtonClip()));
    EXPECT_FALSE(visible(p.food)) << "still being revealed";

    // No rectangle was ready at the end of the opening; the owner's call shows one once ready.
    pop->RectanOpen();
    EXPECT_EQ(adCalls("showRectan"), 0);
    ads->readyRectan = true;
    pop->RectanOpen();
    pop->RectanOpen();
    EXPECT_EQ(adCalls("showRectan"), 1) << "once, while shown";
    pop->RectanClose();
    pop->RectanOpen();
    EXPECT_EQ(adCalls("showRectan"), 2);
}

TEST_F(NewFoodPopTest, ASkipBeforeTheBannerEndsJumpsPastItWithoutItsSound) {
    const auto pop = openOn({2, 4});
    const auto& p = pop->parts();
    // One frame is too short for the banner to end, so the dish is still hidden when the skip
    // arrives.
    tick();
    pop->play_loop();
    ASSERT_FALSE(visible(p.food));
    // The tap does the work of both steps at once, past the banner and to the end of the dish. The
    // sound belongs to the banner's own end and is left out, so the first sound heard is that of
    // the second dish.
    touch(p.skipButton, [&] { pop->play_loop(); });
    EXPECT_EQ(label(p.newfoodUI), "ANIM_SKIP");
    EXPECT_TRUE(visible(p.food));
    EXPECT_TRUE(visible(p.light)) << "the dish is complete";
    EXPECT_EQ(pop->newFoodNum(), 1);
    EXPECT_EQ(soundsPlayed("SE_NEW_FOOD"), 0);
    touch(p.skipButton, [&] { pop->play_loop(); });
    EXPECT_EQ(pop->newFoodNum(), 2);
    EXPECT_EQ(soundsPlayed("SE_NEW_FOOD"), 1);
}

TEST_F(NewFoodPopTest, OpeningWithNothingSelectedIsRefusedAndADoubleOpenIsOne) {
    onlyWaiting({});
    const auto pop = place<NewFoodPop>();
    pop->newCookingSort();
    pop->popOpen();
    EXPECT_FALSE(pop->isDisp());
    EXPECT_TRUE(logged("no new dish"));

    // The refused pop is used again, which shows that the refusal leaves it able to select and
    // open later.
    onlyWaiting({2});
    pop->newCookingSort();
    ads->clearCalls();
    pop->popOpen();
    // Three ticks put the second call in the middle of the opening. It must neither close the
    // footer again nor start the clip over, so the footer is closed once and the clip still stops
    // on its usual frame.
    tick(3);
    pop->popOpen();
    EXPECT_EQ(adCalls("closeFooter"), 1);
    ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
    EXPECT_EQ(pop->frame(), NewFoodPop::OPEN_END_FRAME);
}

// Recipe cells the shipped data never has: an entry outside 1..53 or a filler makes the dish
// impossible (logged once, however often the selection runs); more than five ingredients show
// five.
class NewFoodPopBadCells : public MainSceneFixture {
protected:
    // The rewrite is passed to the base fixture so that it runs before the tables are read. It
    // works on the base's appDir, which is already set by then.
    NewFoodPopBadCells() : MainSceneFixture([this] { rewriteRecipes(appDir); }) {}
    // Static: it runs before this fixture is made.
    static void rewriteRecipes(const std::filesystem::path& dir) {
        const auto path = dir / "textfile" / "CookingData.txt";
        // Binary mode on reading and on writing keeps the line endings as they stand, since no
        // translation takes place.
        std::ifstream in(path, std::ios::binary);
        std::string text, line;
        while (std::getline(in, line)) {
            // The row starts with one empty cell and each tab opens another, so empty cells are
            // kept: a, tab, tab, b gives three cells. The columns then stay in place when the row
            // is joined again.
            std::vector<std::string> cells(1);
            for (const char ch : line) {
                if (ch == '\t') cells.emplace_back();
                else cells.back() += ch;
            }
            // The size check protects the access to the fourth column, since a short or empty line
            // has none. The first column is compared as text, so 1 does not match 10.
            if (cells.size() > 3 && cells[0] == "1") cells[3] = "40,54,40";
            if (cells.size() > 3 && cells[0] == "2") cells[3] = "23,│,24";
            if (cells.size() > 3 && cells[0] == "3") cells[3] = "4,5,42,42,24,1,2";
            std::string joined;
            for (std::size_t i = 0; i < cells.size(); ++i) joined += (i ? "\t" : "") + cells[i];
            text += joined + "\n";
        }
        // The file is closed before the same path is opened for writing, which empties it. The
        // whole new text is already in memory by then.
        in.close();
        std::ofstream(path, std::ios::binary) << text;
    }
    // Sets the flags by dish number directly and leaves all others as they are, so flags set by an
    // earlier call or kept by the selection remain.
    void waiting(std::initializer_list<std::int32_t> dishes) {
        Value flags = root->so->get("newFoodPopFlgDatas");
        for (const std::int32_t d : dishes) flags.set(static_cast<std::size_t>(d), Value(1));
        root->so->set("newFoodPopFlgDatas", flags);
        root->so->flush();
        save().addToPlayData();
    }
};

TEST_F(NewFoodPopBadCells, ANonIngredientDisqualifiesOnceLoggedAndSixIngredientsShowFive) {
    ASSERT_EQ(tables().getcookingItems(1), "40,54,40");
    nothingToAnnounce();
    // Every ingredient counts as found, so the recipe cells alone can keep dishes 1 and 2 out of
    // the list.
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item) save().itemFlgFalse(item);
    waiting({1, 2, 3});
    const auto pop = rt::make<NewFoodPop>();
    root->addChild(pop);
    // The second run repeats the selection with the same bad recipes. A count of 1 after both runs
    // shows that each message is logged once, not once per selection.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        pop->newCookingSort();
        EXPECT_EQ(pop->sortList(), (std::vector<std::int32_t>{3}));
        EXPECT_EQ(countLogged("dish 1: recipe \"40,54,40\" names no ingredients: never announced"), 1);
        EXPECT_EQ(countLogged("dish 2: recipe \"23,│,24\" names no ingredients: never announced"), 1);
        EXPECT_EQ(root->so->get("newFoodPopFlgDatas").at(1).toInt(), 1) << "left as it was";
        // The selection has just marked dish 3 as announced, so it is set waiting again for the
        // next run. Dishes 1 and 2 need no such help, because their flags were never cleared.
        waiting({3});
    }
    pop->popOpen();
    ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
    std::vector<std::string> shown;
    for (const auto& item : pop->parts().items) shown.push_back(item->text());
    std::vector<std::string> expected;
    // The recipe 4,5,42,42,24,1,2 has six distinct ingredients. The second 42 takes no slot, so 1
    // still fits as the fifth and only 2 is left out.
    for (const std::int32_t i : {4, 5, 42, 24, 1}) expected.push_back(tables().getIngredientsName(i));
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(logged("names more than five ingredients: five shown"));
}

} // namespace
} // namespace game::test
