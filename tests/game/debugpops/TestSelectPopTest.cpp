// The debug title's story selectors: the rows they build, which touches choose a story, how a
// choice is marked, and what goes when the title does.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Tables.h"
#include "game/debug/TestSelectListMC.h"
#include "game/debug/TestSelectPop.h"
#include "game/scenes/ReplayScene.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/MyClickManager.h"
#include "game/util/MyScroll.h"
#include "runtime/display/TextField.h"
#include "tests/game/debugpops/DebugPopsFixture.h"
#include "tests/game/debugpops/SelectorFrames.h"

namespace game::test {
namespace {

// Follows a choice from touch to replay. A touch on a row's button, or a direct pick(), leaves the
// row's number in notifyParentDetailOpen; the list takes one such report a tick and, if it accepts
// it, writes the number and type to the root's pro and re-marks its rows. Starting from the title
// carries the two values into ReplayScene. Both lists begin hidden, so a test shows one before
// touching it. The last tests check what is released when the title goes or a list is removed.
class TestSelectPopTest : public DebugPopsFixture {
protected:
    void SetUp() override {
        boot();
        mainList = title->testSelect(1);
        sideList = title->testSelect(2);
        ASSERT_TRUE(mainList && sideList);
    }
    // Shows one list by its toggle on the title.
    void show(int which) {
        // The button is a toggle, so the list should be hidden when this is called. A failed
        // assertion here leaves only this helper; the calling test goes on.
        tap(title->getChildByName(which == 1 ? "button_testReset" : "button_testReset_2"));
        ASSERT_TRUE(title->testSelect(which)->isShown());
    }
    // Rounds to the nearest tick. At 24 ticks a second 541 ms is 12.98 and gives 13, 458 ms is
    // 10.99 and gives 11, and 400 ms is 9.6 and gives 10.
    int ticksFor(double ms) const { return static_cast<int>(std::lround(ms * root->fps / 1000.0)); }

    // Owning pointers: a test that expects the lists to be freed must reset them first.
    std::shared_ptr<TestSelectPop> mainList, sideList;
};

TEST_F(TestSelectPopTest, TheListsHoldTheirRowsNumberedAndTitledAndStandStillUntilShown) {
    Tables& tables = *root->dataTable;
    struct Case {
        std::shared_ptr<TestSelectPop> list;
        std::int32_t type, first, last;
        double firstY;
    };
    // The last number is also the expected stageMax(), which is the highest row number and not a
    // count: the main list runs from 4 to 15 and so has 12 rows.
    for (const Case& c : {Case{mainList, TestSelectPop::TYPE_MAIN, 4, 15, 35}, Case{sideList, TestSelectPop::TYPE_SUB, 1, 21, 115}}) {
        SCOPED_TRACE(c.type);
        const TestSelectPop& list = *c.list;
        EXPECT_EQ(list.scenarioType(), c.type);
        EXPECT_EQ(list.stageMax(), c.last);
        EXPECT_FALSE(list.isShown()) << "the title hides both at its start";
        EXPECT_EQ(list.x(), 0);
        EXPECT_FALSE(list.isPlaying()) << "a playing selector would never take a report";
        EXPECT_EQ(list.container()->mask(), list.mask());
        // Numbers below the first row, 0 included, give a null row, so code that walks from 1 to
        // stageMax() has to test each one.
        for (std::int32_t n = 0; n < c.first; ++n) EXPECT_FALSE(list.row(n)) << n;
        for (std::int32_t n = c.first; n <= c.last; ++n) {
            const auto r = list.row(n);
            ASSERT_TRUE(r) << n;
            EXPECT_EQ(r->parent(), list.container().get());
            EXPECT_EQ(r->y(), c.firstY + (n - c.first) * TestSelectPop::ROW_PITCH) << n;
            EXPECT_LT(r->height(), TestSelectPop::ROW_PITCH) << "rows must not overlap";
            EXPECT_EQ(r->stageNo, n);
            // Padded to four digits: 7 shows as 0007 and 15 as 0015.
            EXPECT_EQ(r->noText()->text(), (n < 10 ? "000" : "00") + std::to_string(n));
            EXPECT_EQ(r->nameText()->text(), c.type == TestSelectPop::TYPE_MAIN ? tables.getStageTitle(n) : tables.getSubStageTitle(n));
            EXPECT_FALSE(r->nameText()->text().empty()) << n;
            EXPECT_EQ(r->waku()->frame(), TestSelectListMC::WAKU_NOT_SELECTED) << "nothing chosen yet";
            EXPECT_FALSE(r->noText()->inputEnabled());
            EXPECT_FALSE(r->waku()->inputEnabled());
        }
    }
}

// Only a touch that stays put and is let go of within half a second chooses: the list's tap
// rule (Utility::isListTap) at both of its edges, on row 6 of the shown main list.
TEST_F(TestSelectPopTest, OnlyAStillShortTapChoosesARowAndARefusedReportIsConsumed) {
    show(1);
    struct Case {
        const char* name;
        rt::Vec2 offset;
        double holdMs;
        int steps;
        bool chosen;
    };
    // The cases close in on each limit from both sides: 29 px aside chooses and 30 does not, 11
    // ticks choose and 13 do not. The drag is held for an accepted time, so only its movement can
    // refuse it.
    const std::vector<Case> cases = {
        {"drag over the row", {0, -120}, 400, 6, false},
        {"0.6 s hold", {0, 0}, 600, 0, false},
        {"13 ticks (541 ms)", {0, 0}, 541, 0, false},
        {"30 px aside", {30, 0}, 400, 0, false},
        {"29 px aside", {29, 0}, 400, 0, true},
        {"11 ticks (458 ms)", {0, 0}, 458, 0, true},
        {"0.4 s tap", {0, 0}, 400, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a choice left by an earlier one would pass for a new one.
        root->pro->testScenarioNo = 0;
        root->pro->testScenarioType = 0;
        // Undoes the scrolling of the drag case. The row's position is measured only after the
        // ticks below, since a press aimed at an old position could miss row 6.
        mainList->scroller()->OrderDepth(1);
        mainList->scroller()->movementReset();
        tick(3);
        const auto row = mainList->row(6);
        const rt::Vec2 from = middle(row->button());
        press(from, {from.x + c.offset.x, from.y + c.offset.y}, ticksFor(c.holdMs), c.steps);
        tick(30); // the list settles; nothing later may choose
        EXPECT_EQ(root->pro->testScenarioNo, c.chosen ? 6 : 0);
        EXPECT_EQ(root->pro->testScenarioType, c.chosen ? TestSelectPop::TYPE_MAIN : 0);
        // A refused report has to be cleared too. Left in place, it would be taken on a later
        // tick, once the list stands still.
        EXPECT_EQ(row->notifyParentDetailOpen, 0) << "the report is consumed either way";
    }
}

TEST_F(TestSelectPopTest, ATapWhileTheListStillGlidesChoosesNothing) {
    show(1);
    const rt::Vec2 from = middle(mainList->row(8)->button());
    // Four moves of 50 px with the release straight after them leave the list gliding, which the
    // assertion confirms before the report is made.
    press(from, {from.x, from.y - 200}, 5, 4);
    ASSERT_TRUE(mainList->scroller()->isMoving());
    mainList->pick(7); // a release reported while the list moves
    tick();
    EXPECT_EQ(root->pro->testScenarioNo, 0);
    EXPECT_EQ(mainList->row(7)->notifyParentDetailOpen, 0);
}

// Side stories 2 then 10: only 10 stays marked; the main list's mark stays when the side list
// takes the choice.
TEST_F(TestSelectPopTest, EachChoiceReMarksEveryRowOfItsList) {
    show(1);
    tap(mainList->row(9)->button());
    ASSERT_EQ(root->pro->testScenarioNo, 9);
    show(2);
    tap(sideList->row(2)->button());
    // Compares the frames of all rows, so a mark left on any other row fails as well.
    EXPECT_EQ(wakuFrames(*sideList), onlyMarked(*sideList, 2));
    // Row 10 lies below the mask: the list is dragged up by five rows first.
    const rt::Vec2 row3 = middle(sideList->row(3)->button());
    press(row3, {row3.x, row3.y - 400}, 12, 10);
    // Lets the glide end, because a tap on a moving list is refused.
    tick(60);
    // Makes sure the drag has brought row 10 up far enough to be touched; otherwise the tap below
    // would fail for the wrong reason.
    ASSERT_LT(middle(sideList->row(10)->button()).y, middle(sideList->mask()).y + 250);
    tap(sideList->row(10)->button());
    EXPECT_EQ(root->pro->testScenarioNo, 10);
    EXPECT_EQ(root->pro->testScenarioType, TestSelectPop::TYPE_SUB);
    EXPECT_EQ(wakuFrames(*sideList), onlyMarked(*sideList, 10));
    EXPECT_EQ(wakuFrames(*mainList), onlyMarked(*mainList, 9));
}

TEST_F(TestSelectPopTest, OneReportATickInRowOrderAndNoneWhileTheClipPlays) {
    show(2);
    // Reported in the order 7, 3 so that the result tells row order from the order of arrival.
    sideList->pick(7);
    sideList->pick(3);
    tick();
    EXPECT_EQ(root->pro->testScenarioNo, 3) << "the lower row first";
    EXPECT_EQ(sideList->row(7)->notifyParentDetailOpen, 7) << "the other waits for the next tick";
    tick();
    EXPECT_EQ(root->pro->testScenarioNo, 7);

    // While the clip plays, reports are neither taken nor dropped: row 12 keeps its number through
    // two ticks and is chosen on the first tick after stop().
    sideList->play();
    sideList->pick(12);
    tick(2);
    EXPECT_EQ(root->pro->testScenarioNo, 7);
    EXPECT_EQ(sideList->row(12)->notifyParentDetailOpen, 12);
    sideList->stop();
    tick();
    EXPECT_EQ(root->pro->testScenarioNo, 12);
}

TEST_F(TestSelectPopTest, RowSixThenStartReplaysMainOneAndNothingChosenReplaysNothing) {
    struct Case {
        std::int32_t row; // 0: none chosen
        std::int32_t no, type;
    };
    for (const Case c : {Case{6, 6, TestSelectPop::TYPE_MAIN}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.row);
        // The first case uses the title booted by SetUp. The second finds it null after the
        // teardown at the end of the loop and boots again.
        if (!title) boot();
        mainList = title->testSelect(1);
        ASSERT_TRUE(tickUntil([this] { return title->getChildByName("startButton")->visible(); }, 600));
        show(1);
        if (c.row > 0) tap(mainList->row(c.row)->button(), ticksFor(400));
        // Gives the list time to take the report before the start button leaves the title.
        tick(20);
        tap(title->getChildByName("startButton"));
        ASSERT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
        const auto replay = std::dynamic_pointer_cast<ReplayScene>(root->sceneController->getStartScene());
        ASSERT_TRUE(replay);
        EXPECT_EQ(replay->testScenarioNo, c.no);
        EXPECT_EQ(replay->testScenarioType, c.type);
        tick(40);
        EXPECT_EQ(static_cast<bool>(replay->laterPops().titleAnimPop), c.row > 0) << "MAIN1 opens with its banner";
        if (c.row > 0) {
            EXPECT_EQ(replay->player().stageScenarioTag(), root->dataTable->getScenarioTag(c.row));
        }
        // Takes the whole game down so that the next case can boot a new one: the root leaves the
        // stage, the test's pointers to root and title go, and then the single instances are
        // reset.
        root->removeFromParent();
        root.reset();
        title.reset();
        Main::resetInstance();
        MainShori::resetInstance();
        SoundDG::resetInstance();
    }
}

// The title never calls remove: dropping the title alone lets the rows, their scrollers and
// the button entries go.
TEST_F(TestSelectPopTest, LeavingTheTitleFreesRowsScrollersAndButtonEntries) {
    // Weak pointers throughout, so that recording the objects does not keep them alive.
    std::vector<std::weak_ptr<rt::Node>> rows, buttons;
    std::vector<std::weak_ptr<MyScroll>> scrollers;
    for (const auto& list : {mainList, sideList}) {
        scrollers.push_back(list->scroller());
        for (std::int32_t n = 1; n <= list->stageMax(); ++n) {
            if (const auto r = list->row(n)) {
                rows.push_back(r);
                buttons.push_back(r->button());
            }
        }
    }
    // Main rows 4 to 15 and side rows 1 to 21. Without this check, empty vectors would let the
    // loops below pass without testing anything.
    ASSERT_EQ(rows.size(), 12u + 21u);
    const std::weak_ptr<TestSelectPop> weakList = mainList;
    // The fixture's own pointers have to go first, or they would keep the lists and the title
    // alive whatever the scene change does.
    mainList.reset();
    sideList.reset();
    title.reset();
    root->pro->setTitleSceneToMainScene(1);
    root->sceneController->toScene<MainScene>();
    ASSERT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<MainScene>(); }, 200));
    // The new scene may be in place a little before the old one is let go, so a few ticks pass
    // before the checks.
    tick(5);
    EXPECT_TRUE(weakList.expired());
    for (const auto& r : rows) EXPECT_TRUE(r.expired());
    for (const auto& s : scrollers) EXPECT_TRUE(s.expired()) << "a scroller left would listen on the stage";
    // The button manager holds its buttons weakly: a dead button is a dead entry.
    for (const auto& b : buttons) EXPECT_TRUE(b.expired());
}

TEST_F(TestSelectPopTest, RemoveReleasesTheRowsTheMaskAndTheScroller) {
    const std::weak_ptr<TestSelectListMC> row = mainList->row(5);
    // Held by an owning pointer so that its children and mask can still be examined after
    // remove(), while the row is held weakly to show that it was freed.
    const auto container = mainList->container();
    mainList->remove();
    EXPECT_TRUE(row.expired());
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(container->mask());
    EXPECT_FALSE(mainList->scroller());
    EXPECT_FALSE(mainList->row(5));
    mainList->pick(5);
    tick(); // a removed list takes nothing
}

} // namespace
} // namespace game::test
