// The tutorial pages, the interrupted-story prompt and the story title banner under the real
// root and the whole game library, stepped as their owners step them.
#include <string>

#include "game/data/Pro.h"
#include "game/data/Tables.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/opening/TutorialPop.h"
#include "game/opening/TyudanPop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/title/TitleFixture.h"

namespace game::test {
namespace {

// Runs three story pop-ups, the tutorial pages, the prompt and the title banner, from opening to
// closing. Each test places a pop on the running title, opens it, steps it and reads back what its
// owner would poll: stat(), which falls to 0 once a pop has closed, and the notifyParent fields.
// The helpers take the pop as an argument and are templates, since the pops have different types.
// Layout values come from root->pro, so a test that needs another layout replaces that object
// before it places the pop.
class StoryPopsTest : public TitleFixture {
protected:
    void SetUp() override {
        // Goes in before the title boots; the banner's size rule depends on the measured width of
        // real text.
        rt::installPangoText(rt());
        boot();
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    }
    template <class T>
    void step(T& pop, int n = 1) {
        // The title's tick comes before the pop's own loop, and both make up one step.
        for (int i = 0; i < n; ++i) {
            tick();
            pop.play_loop();
        }
    }
    template <class T>
    void opened(T& pop) {
        // A pop counts as opened when its clip stops playing; 40 steps are the most it may take.
        for (int i = 0; i < 40 && pop.isPlaying(); ++i) step(pop);
        ASSERT_FALSE(pop.isPlaying());
    }
    template <class T>
    void press(T& pop, const std::shared_ptr<rt::Node>& node) {
        // The pages look buttons up by name and give null for a missing one, so this fails before
        // the node is used.
        ASSERT_TRUE(node);
        // Bounds are taken in stage coordinates, where the pointer works, so the press hits the
        // middle wherever the pop has been placed.
        const rt::Rect r = node->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(at);
        input.pointerUp(at);
        step(pop, 3); // past the buttons' guard against a repeated press
    }
};

// --- the tutorial pages ----------------------------------------------------------------------

TEST_F(StoryPopsTest, TutorialPagesGoFromOneToTwoWithNoWayBackAndCloseOnlyFromTwo) {
    const auto pop = place<TutorialPop>();
    EXPECT_FALSE(logged("TutorialPop() @"));
    pop->popOpen();
    opened(*pop);
    EXPECT_TRUE(pop->page1()->visible());
    EXPECT_FALSE(pop->page2()->visible());
    EXPECT_FALSE(pop->kansyaPage()->visible());
    EXPECT_FALSE(pop->page1()->getChildByName("mc_closeButton")) << "page 1 has no close";
    press(*pop, pop->page1()->getChildByName("mc_nextButton"));
    EXPECT_FALSE(pop->page1()->visible());
    EXPECT_TRUE(pop->page2()->visible());
    EXPECT_TRUE(playedSound("SE_BUTTON"));
    press(*pop, pop->page2()->getChildByName("mc_closeButton"));
    // Closing is animated, so the pop gets up to 30 steps to come down to stat 0.
    for (int i = 0; i < 30 && pop->stat() > 0; ++i) step(*pop);
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_FALSE(pop->visible());

    // The same object is opened again after being closed on page 2, so a page left visible would
    // show here.
    pop->popOpen();
    opened(*pop);
    EXPECT_TRUE(pop->page1()->visible()) << "a reopening starts from page 1";
    EXPECT_FALSE(pop->page2()->visible());
}

TEST_F(StoryPopsTest, TheThanksDayPageShowsAloneAndClosesByItsOwnButton) {
    const auto pop = place<TutorialPop>();
    // The argument 1 selects the thanks page instead of the two numbered ones.
    pop->popOpen(1);
    opened(*pop);
    EXPECT_FALSE(pop->page1()->visible());
    EXPECT_FALSE(pop->page2()->visible());
    EXPECT_TRUE(pop->kansyaPage()->visible());
    press(*pop, pop->kansyaPage()->getChildByName("mc_closeButton"));
    for (int i = 0; i < 30 && pop->stat() > 0; ++i) step(*pop);
    EXPECT_EQ(pop->stat(), 0);
}

TEST_F(StoryPopsTest, ThePointerOfPageTwoRisesWithTheDisplayAdjustment) {
    // Measured under the layout in force before the change, as the base for the comparison.
    const double plain = place<TutorialPop>()->page2()->getChildByName("mc_arrowIcon")->y();
    Pro::Layout layout;
    layout.adjY = 70;
    // The second pop is placed after the exchange and picks up the new layout without being
    // opened. Y grows downwards, so an adjustment of 70 is subtracted.
    root->pro = std::make_shared<Pro>(layout, Pro::Links{});
    EXPECT_EQ(place<TutorialPop>()->page2()->getChildByName("mc_arrowIcon")->y(), plain - 70);
}

// --- the prompt --------------------------------------------------------------------------------

TEST_F(StoryPopsTest, ThePromptReportsWatchAndDeclineAndTheLastPressOfAStepWins) {
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        // The values the owner reads: watching sets open to 1, declining sets close to 100, and
        // the other one stays 0.
        std::int32_t open, close;
    };
    for (const Case& c : {Case{"watch", {"mc_OpenButton"}, 1, 0}, Case{"no", {"mc_CloseButton"}, 0, 100},
                          Case{"both in one step", {"mc_OpenButton", "mc_CloseButton"}, 0, 100},
                          Case{"both the other way", {"mc_CloseButton", "mc_OpenButton"}, 1, 0}}) {
        SCOPED_TRACE(c.name);
        const auto pop = place<TyudanPop>();
        EXPECT_FALSE(logged("TyudanPop() @"));
        pop->popOpen();
        opened(*pop);
        const auto dialog = pop->child<rt::Container>("mc_dialog");
        // The pointer is sent directly because press() would step between the two buttons; here
        // both presses must fall into the same step.
        for (const char* name : c.presses) {
            const rt::Rect r = dialog->getChildByName(name)->bounds(&stage());
            const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
            input.pointerDown(at);
            input.pointerUp(at);
        }
        step(*pop, 2);
        EXPECT_EQ(pop->notifyParentOpen, c.open);
        EXPECT_EQ(pop->notifyParentClose, c.close);
        // Further steps must not clear the answer, since the owner may read it later.
        step(*pop, 5);
        EXPECT_EQ(pop->notifyParentOpen, c.open) << "kept until the owner resets it";
        pop->remove();
    }
}

// --- the banner --------------------------------------------------------------------------------

class Banner : public StoryPopsTest {
protected:
    // Steps until the opening has ended; the steps taken.
    int untilOpened(ScenarioTitleAnimPop& pop) {
        // The count is 0 if the end flag is already set, so the flag must be down before an
        // opening is measured.
        int n = 0;
        while (pop.notifyParentTitleAnimEnd == 0 && n < 200) {
            step(pop);
            ++n;
        }
        return n;
    }
};

TEST_F(Banner, TitleTexts) {
    struct Case {
        const char* name;
        // Main rows sit 5 above the story number shown: row 6 is story 1 and row 15 is story 10. A
        // selected main story 3 therefore reads row 8. Side stories use their number as the row.
        std::int32_t main, sub; // the opener: setMainTitle(main) / setSubTitle(sub) / popOpen with Pro's
        bool byPro;
        std::string expected;
    };
    // Expected titles are read from the same tables as the banner's, so the test checks the
    // number, the row and the frame around the title, not the wording.
    const auto m = [&](std::int32_t row) { return root->dataTable->getStageTitle(row); };
    const auto s = [&](std::int32_t row) { return root->dataTable->getSubStageTitle(row); };
    const Case cases[] = {
        {"main row 6", 6, 0, false, "メインストーリー1「" + m(6) + "」"},
        {"main row 15", 15, 0, false, "メインストーリー10「" + m(15) + "」"},
        {"side 21", 0, 21, false, "サブストーリー21「" + s(21) + "」"},
        {"selected main 3", 3, 4, true, "メインストーリー3「" + m(8) + "」"},
        {"selected side 7", 0, 7, true, "サブストーリー7「" + s(7) + "」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pop = place<ScenarioTitleAnimPop>();
        if (c.byPro) {
            // When both numbers are set, as in the row with 3 and 4, the main story decides the
            // title.
            root->pro->scenarioNo = c.main;
            root->pro->subScenarioNo = c.sub;
            pop->popOpen();
        } else if (c.main) {
            pop->setMainTitle(c.main);
        } else {
            pop->setSubTitle(c.sub);
        }
        EXPECT_EQ(pop->titleText()->text(), c.expected);
        EXPECT_EQ(pop->titleText()->text().find(' '), std::string::npos);
        pop->remove();
    }
    // If the tables were empty, the comparisons above would still match on empty quotes; this
    // shows that there is a real title.
    EXPECT_FALSE(m(6).empty());
}

TEST_F(Banner, NothingSelectedKeepsTheTextAndStillPlaysTheOpening) {
    const auto pop = place<ScenarioTitleAnimPop>();
    pop->setSubTitle(2);
    untilOpened(*pop);
    const std::string before = pop->titleText()->text();
    pop->popClose();
    for (int i = 0; i < 10 && pop->stat() > 0; ++i) step(*pop);
    // With both numbers at 0, popOpen() has no title to set and must leave the old one standing.
    root->pro->scenarioNo = 0;
    root->pro->subScenarioNo = 0;
    pop->popOpen();
    // The end flag of the first opening is down again when popOpen() returns; otherwise
    // untilOpened() would return 0 without a step.
    EXPECT_EQ(pop->notifyParentTitleAnimEnd, 0);
    EXPECT_GT(untilOpened(*pop), 0);
    EXPECT_EQ(pop->titleText()->text(), before);
}

// The width is the field's as drawn; a wide title is 4 points smaller and 4 lower, and the next
// opening measures again at the default size.
TEST_F(Banner, TheSizeRuleMeasuresAtTheDefaultSizeOnEveryOpening) {
    const auto pop = place<ScenarioTitleAnimPop>();
    // A separate copy of the title bar gives the size and width as drawn, untouched by anything
    // the pop has done to its own field.
    const auto drawn = std::dynamic_pointer_cast<rt::TextField>(
        rt::make<rt::Clip>(std::string_view("BannerTitleBar"))->getChildByName("text_title"));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(pop->titleDefaultWidth(), drawn->boxWidth());
    EXPECT_EQ(pop->defaultFontSize(), static_cast<int>(drawn->resolvedDefaultStyle().size));
    struct Case {
        std::int32_t row;
        bool wide;
    };
    // Narrow and wide titles alternate: a second narrow one that stayed small, or a second wide
    // one that shrank by 8, would show that the previous size had been kept.
    for (const Case c : {Case{8, false}, Case{6, true}, Case{8, false}, Case{6, true}}) {
        SCOPED_TRACE(c.row);
        // Closes the previous title first, so that each row is a new opening and not a text change
        // on an open banner.
        pop->popClose();
        for (int i = 0; i < 10 && pop->stat() > 0; ++i) step(*pop);
        pop->setMainTitle(c.row);
        const auto& field = *pop->titleText();
        EXPECT_EQ(static_cast<int>(field.styleAt(0).size), pop->defaultFontSize() - (c.wide ? 4 : 0));
        EXPECT_EQ(field.y(), pop->defaultTextY() + (c.wide ? 4 : 0));
        // The picture is taken once the opening has ended, with the title at rest.
        untilOpened(*pop);
        rt::test::saveScreenshot(stage(), "vantoro-title", std::string("banner-") + (c.wide ? "wide" : "fits"));
    }
}

TEST_F(Banner, TheOpeningGatesTheStoryAndCloseIsIgnoredUntilItRests) {
    const auto pop = place<ScenarioTitleAnimPop>();
    pop->setMainTitle(7);
    EXPECT_EQ(pop->stat(), 1);
    // Three steps in, the opening is still running, so the close that follows must have no effect.
    step(*pop, 3);
    pop->popClose();
    EXPECT_GT(untilOpened(*pop), 0);
    EXPECT_EQ(pop->stat(), 1) << "the close during the opening was dropped";
    EXPECT_EQ(pop->frameLabel(), "ANIM_STAND");
    EXPECT_FALSE(pop->isPlaying());
    const auto bar = pop->child<rt::Clip>("mc_titleBar");
    // The inner title bar has to have run to its last frame when the end is reported.
    EXPECT_EQ(bar->frame(), bar->frameCount());
    EXPECT_FALSE(pop->inputEnabled());
    step(*pop, 20);
    EXPECT_EQ(pop->frameLabel(), "ANIM_STAND") << "it rests while the story plays";
    // Put down as the owner would do, so the last check can tell that closing does not raise it
    // again.
    pop->notifyParentTitleAnimEnd = 0;
    pop->popClose();
    for (int i = 0; i < 10 && pop->stat() > 0; ++i) step(*pop);
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->notifyParentTitleAnimEnd, 0);
}

TEST_F(Banner, ATallScreenMovesItUpOncePerOpening) {
    Pro::Layout layout;
    layout.adjY = 60;
    // Exchanged before the banner is placed, so its opening uses the adjustment of 60.
    root->pro = std::make_shared<Pro>(layout, Pro::Links{});
    const auto pop = place<ScenarioTitleAnimPop>();
    pop->setSubTitle(1);
    EXPECT_EQ(pop->y(), -60);
    pop->setSubTitle(2); // opened already: the text changes, the place does not
    // Applying the adjustment on each title would have moved it to -120.
    EXPECT_EQ(pop->y(), -60);
}

} // namespace
} // namespace game::test
