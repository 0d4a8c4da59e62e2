// The day preparation over the shipped data: planning once per opening, the start gate, the
// dish rows, the owner's flags, the tutorial gate and the rewarded video's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/business/ConfirmWorkPop.h"
#include "game/business/CookingListMC.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"
#include "tests/support/NodePath.h"

namespace game::test {
namespace {

// Runs the pop-up as a bare child of the root, with the test in the owner's place. Ticks play its
// animations, while play_loop is called by hand to turn taps into the notifyParent values that are
// read and then reset. Stock and tutorial flag live in the shared save, the plan and its revenue
// in Pro, so they must be set before an opening reads them.
class ConfirmWork : public MainSceneFixture {
protected:
    // The tutorial is off unless a test turns it on before opening.
    ConfirmWork() {
        save().setMainTutorialFlg(0);
        pro().kansyaBonus = 1;
        pop = rt::make<ConfirmWorkPop>();
        root->addChild(pop);
    }
    // A test may already have let go of the pop-up, hence the null check.
    ~ConfirmWork() override {
        if (pop) pop->removeFromParent();
    }

    // Looks the node up anew from the dialog on each call, so no test holds on to a child.
    std::shared_ptr<rt::Node> inDialog(const std::vector<const char*>& path) {
        return ::test::nodeAt(pop->child<rt::Container>("mc_dialog"), path);
    }
    // Opened and played to the end of its opening, as the owner's frames do.
    void openFully() {
        pop->popOpen();
        tickUntil([this] { return !pop->isPlaying(); }, 40);
    }
    void emptyStock() {
        // Takes away exactly what is held, item by item. The count is widened to 64 bits before
        // the minus sign, so the negation cannot wrap.
        for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item)
            save().changedInventoryItem(item, -static_cast<std::int64_t>(save().InventoryItemNum(item)));
        save().battleDataSave();
    }
    std::vector<std::int32_t> plannedDishes() {
        std::vector<std::int32_t> dishes;
        for (const auto& [slot, entry] : pro().cookingNum) dishes.push_back(entry.ListNum);
        return dishes;
    }

    std::shared_ptr<ConfirmWorkPop> pop;
};

TEST_F(ConfirmWork, PlansOncePerOpeningAndSnapshotsCookedCountsOnlyWhenOpened) {
    stockEverything(30);
    openFully();
    const auto first = plannedDishes();
    // Guards the first.front() calls below, which need at least one planned dish.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(pro().guestMax, 4995);
    EXPECT_EQ(pro().cookingCountDatasOld[static_cast<std::size_t>(first.front())], save().GetcookingCnt(first.front()));

    // The stock changes while the pop-up is open: a second opening call plans nothing.
    emptyStock();
    pop->popOpen();
    EXPECT_EQ(plannedDishes(), first);

    pop->popClose();
    // The wait matters: an opening while the pop-up is still shown would plan nothing.
    tickUntil([this] { return !pop->isDisp(); }, 40);
    openFully();
    EXPECT_TRUE(plannedDishes().empty()) << "a new opening plans from the stock now saved";

    save().SetcookingCnt(1, 7);
    // A value no cooked count can have. With 7 in the save, a snapshot would replace it at once.
    pro().cookingCountDatasOld[1] = -1;
    pop->DebugConfirmWork();
    EXPECT_EQ(pro().cookingCountDatasOld[1], -1) << "the debug plan takes no snapshot";
}

TEST_F(ConfirmWork, StartIsGatedByAnExpectedRevenueAboveZero) {
    struct Case {
        bool stocked;
        bool startLit;
        int nekoFrame;
        bool notice;
    };
    // The empty stock sits between two full ones, so the gate is seen to close and to open again
    // on the same pop-up.
    for (const Case& c : {Case{true, true, 1, false}, Case{false, false, 2, true}, Case{true, true, 1, false}}) {
        if (c.stocked) stockEverything(20);
        else emptyStock();
        openFully();
        const auto start = inDialog({"mc_startButton"});
        EXPECT_EQ(start->inputEnabled(), c.startLit) << c.stocked;
        EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(inDialog({"mc_cookingList", "mc_neko"}))->frame(), c.nekoFrame);
        EXPECT_EQ(inDialog({"mc_cookingList", "mc_harigami"})->visible(), c.notice);
        EXPECT_EQ(pro().expectedRevenue > 0, c.startLit);
        if (!c.startLit) {
            EXPECT_TRUE(pro().cookingNum.empty());
            // Rows are counted from 1, and index 0 is left out.
            for (std::int32_t k = 1; k <= ConfirmWorkPop::SLOT_MAX; ++k)
                EXPECT_EQ(pop->rows()[static_cast<std::size_t>(k)]->GetFoodSubScenarioData(), 0) << "row " << k;
            // The tap lands on a button without input, and stepping afterwards shows that no start
            // was kept for later.
            tap(start);
            pop->play_loop();
            EXPECT_EQ(pop->notifyParentStart, 0);
            tap(inDialog({"mc_closeButton"}));
            pop->play_loop();
            EXPECT_EQ(pop->notifyParentClose, 100) << "close always leads out";
            // Reset by hand, as the pop-up leaves the value standing for its owner.
            pop->notifyParentClose = 0;
        }
        pop->popClose();
        tickUntil([this] { return !pop->isDisp(); }, 40);
    }
}

TEST_F(ConfirmWork, RowsShowThePlanInSlotOrderAndTheRestAreCleared) {
    // Puts a fixed plan in place of the one made from stock: three of dish 1 and two of dish 48,
    // the price given as text.
    pop->usePlan(std::vector<Pro::CookingNumEntry>{{1, 3, "60"}, {48, 2, "1500"}});
    openFully();
    const auto& rows = pop->rows();
    EXPECT_EQ(rows[1]->GetFoodSubScenarioData(), 1);
    EXPECT_EQ(rows[2]->GetFoodSubScenarioData(), 48);
    // Rows beyond the plan hold dish 0 and hide their recipe button, so they cannot ask for a
    // recipe.
    for (std::int32_t k = 3; k <= ConfirmWorkPop::SLOT_MAX; ++k) {
        EXPECT_EQ(rows[static_cast<std::size_t>(k)]->GetFoodSubScenarioData(), 0);
        EXPECT_FALSE(rows[static_cast<std::size_t>(k)]->getChildByName("mc_recipeButton")->visible());
    }
    EXPECT_EQ(rows[2]->child<rt::TextField>("text_cookingNum")->text(), "2");
}

TEST_F(ConfirmWork, RecipeTapsReachTheOwnerOnePerFrameLowestRowFirst) {
    stockEverything(30);
    openFully();
    const auto& rows = pop->rows();
    // Row 4 must hold a dish, or its tap would report 0 and look like no request.
    ASSERT_NE(rows[4]->GetFoodSubScenarioData(), 0);
    // Row 4 is tapped first but row 2 is reported first: the order comes from the row, not from
    // the time of the tap.
    tap(rows[4]->getChildByName("mc_recipeButton"));
    tap(rows[2]->getChildByName("mc_recipeButton"));
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentCookingNo, rows[2]->GetFoodSubScenarioData());
    // Clears the answer between steps, so the next value can only come from the next play_loop.
    pop->notifyParentCookingNo = 0;
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentCookingNo, rows[4]->GetFoodSubScenarioData());
    pop->notifyParentCookingNo = 0;
    pop->play_loop();
    // Both taps are used up and neither is reported twice.
    EXPECT_EQ(pop->notifyParentCookingNo, 0);
}

TEST_F(ConfirmWork, ButtonsShrinkToNineTenthsWhilePressed) {
    stockEverything(30);
    openFully();
    const auto panel = std::dynamic_pointer_cast<rt::Container>(inDialog({"mc_workskipPop"}));
    for (const auto& node : {inDialog({"mc_startButton"}), pop->rows()[1]->getChildByName("mc_recipeButton"),
                             inDialog({"mc_closeButton"}), inDialog({"mc_workskipPop", "mc_ok"}),
                             inDialog({"mc_workskipPop", "mc_close"})}) {
        // The confirmation covers the dialog: shown only for its own buttons.
        panel->setVisible(panel->contains(node.get()));
        // Bounds are taken in stage coordinates, where the pointer works, and the press goes to
        // the middle.
        const rt::Rect r = node->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(at);
        tick(3);
        EXPECT_DOUBLE_EQ(node->scaleX(), 0.9) << node->name();
        input.pointerUp(at);
        tick(3);
        // The release completes a tap; stepping here deals with it before the next button is
        // pressed.
        pop->play_loop();
    }
}

TEST_F(ConfirmWork, ClosingReportsCloseWithTheSlideSoundAndClearsTheDaysRevenues) {
    stockEverything(30);
    openFully();
    tap(inDialog({"mc_closeButton"}));
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentClose, 100);
    EXPECT_TRUE(playedSound("SE_SLIDE_CLOSE"));
    // Set after the close was reported but before popClose, which shows that the clearing belongs
    // to popClose and not to the button.
    pro().revenue = 50;
    pro().tapGuestRevenue = 7;
    pop->popClose();
    EXPECT_EQ(pro().revenue, 0);
    EXPECT_EQ(pro().tapGuestRevenue, 0);
    EXPECT_EQ(pop->notifyParentLetterCollection(), 0);
}

TEST_F(ConfirmWork, ExpectedRevenueIsClampedAndSplitIntoCoins) {
    struct Case {
        std::vector<Pro::CookingNumEntry> plan;
        std::int64_t atMost;
        std::int64_t atLeast;
    };
    // Two dishes at 999 times 2,000,000,000 make 3,996,000,000,000, far beyond 32 bits, and are
    // held at 999,999,999. The small plan is worth 10 times 100, and its result may lie within 5
    // percent of 1000.
    for (const Case& c : {Case{{{1, 999, "2000000000"}, {2, 999, "2000000000"}}, 999999999, 999999999},
                          Case{{{1, 10, "100"}}, 1050, 950}}) {
        pop->usePlan(c.plan);
        pop->DebugConfirmWork();
        EXPECT_LE(pro().expectedRevenue, c.atMost);
        EXPECT_GE(pro().expectedRevenue, c.atLeast);
    }
    pop->usePlan(std::vector<Pro::CookingNumEntry>{{1, 999, "2000000000"}});
    pop->DebugConfirmWork();
    const auto panel = pop->child<rt::Container>("mc_dialog")->child<rt::Container>("mc_expectedRevenue");
    // The clamped 999,999,999 splits into three groups of three digits, one for each coin.
    for (const char* name : {"text_gold", "text_silver", "text_bronze"})
        EXPECT_EQ(panel->child<rt::TextField>(name)->text(), "999") << name;
    EXPECT_FALSE(panel->visible()) << "the panel stays hidden";
}

TEST_F(ConfirmWork, TutorialOverlayWaitsThreeFramesOnceAndNextLeadsToStart) {
    stockEverything(30);
    save().setMainTutorialFlg(1);
    openFully();
    ASSERT_EQ(pop->tutorialMode(), 1);
    // Three steps pass with the overlay hidden and the whole pop-up refusing input; the fourth
    // brings both.
    for (int frame = 1; frame <= 3; ++frame) {
        pop->play_loop();
        EXPECT_FALSE(pop->tutorial_1->visible()) << frame;
        EXPECT_FALSE(pop->inputEnabled()) << frame;
    }
    pop->play_loop();
    EXPECT_TRUE(pop->tutorial_1->visible());
    EXPECT_TRUE(pop->inputEnabled());

    // Next ends the overlay but not the guidance: the mode falls to 0 while the hint and the fade
    // stay until start is tapped.
    tap(pop->tutorial_1->getChildByName("mc_tutorial_nextButton"));
    pop->play_loop();
    EXPECT_EQ(pop->tutorialMode(), 0);
    EXPECT_FALSE(pop->tutorial_1->visible());
    EXPECT_TRUE(inDialog({"mc_tutorial_3"})->visible());
    EXPECT_TRUE(inDialog({"mc_tutorial_fade"})->visible());
    const auto dialog = pop->child<rt::Container>("mc_dialog");
    // Start is the topmost child, so it lies above the fade and can still be tapped.
    EXPECT_EQ(dialog->getChildIndex(inDialog({"mc_startButton"}).get()), dialog->numChildren() - 1);

    tap(inDialog({"mc_startButton"}));
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentStart, 1);
    EXPECT_FALSE(inDialog({"mc_tutorial_3"})->visible());
    EXPECT_FALSE(inDialog({"mc_tutorial_fade"})->visible());

    // The counter is never reset: the next opening shows the overlay at once.
    pop->popClose();
    tickUntil([this] { return !pop->isDisp(); }, 40);
    openFully();
    // A single step is enough this time, against four at the first opening.
    pop->play_loop();
    EXPECT_TRUE(pop->tutorial_1->visible());
}

TEST_F(ConfirmWork, TutorialWithNothingMakeableStillLetsCloseThrough) {
    emptyStock();
    save().setMainTutorialFlg(1);
    openFully();
    // As many steps as the overlay needs to appear. Here the fade is up without any tap on next.
    for (int frame = 0; frame < 4; ++frame) pop->play_loop();
    ASSERT_TRUE(inDialog({"mc_tutorial_fade"})->visible());
    // With nothing to cook start is no way out, so close has to work through the fade.
    tap(inDialog({"mc_closeButton"}));
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentClose, 100);
}

TEST_F(ConfirmWork, RewardedVideoGrantsTheDoubleBonusOnlyWhenWatched) {
    struct Case {
        const char* reply;
        std::int32_t bonus;
        std::int32_t failure;
        bool panelOpen;
    };
    // Only "finished" grants the bonus and shuts the panel. "canceled" is the viewer's choice and
    // reports no failure; any other reply, even an unknown or empty one, does.
    for (const Case& c : {Case{"canceled", 0, 0, true}, Case{"failed", 0, 1, true}, Case{"timeout", 0, 1, true},
                          Case{"no such answer", 0, 1, true}, Case{"", 0, 1, true}, Case{"finished", 1, 0, false}}) {
        SCOPED_TRACE(c.reply);
        pro().bonusRewardFlg = 0;
        stockEverything(30);
        openFully();
        inDialog({"mc_expectedRevenue"})->setVisible(true); // the panel's button, reached by hand
        tap(inDialog({"mc_expectedRevenue", "mc_koukokuButton"}));
        pop->play_loop();
        ASSERT_TRUE(inDialog({"mc_workskipPop"})->visible());
        // The reply is queued to arrive after 12 ticks, which leaves room for a second OK while
        // the request is open and matches the tick(12) below.
        ads->rewardedReplies.push_back({c.reply, 12});
        // The count runs on through all the cases, so the difference is what matters.
        const int before = ads->rewardedRequestCount();
        tap(inDialog({"mc_workskipPop", "mc_ok"}));
        pop->play_loop();
        tap(inDialog({"mc_workskipPop", "mc_ok"})); // OK again while the video runs
        pop->play_loop();
        EXPECT_EQ(ads->rewardedRequestCount(), before + 1) << "one request at a time";
        tick(12);
        EXPECT_EQ(pro().bonusRewardFlg, c.bonus);
        EXPECT_EQ(pop->notifyParentAdFailure, c.failure);
        EXPECT_EQ(inDialog({"mc_workskipPop"})->visible(), c.panelOpen);
        // Once the bonus is granted the button is dead, so it cannot be asked for twice.
        EXPECT_EQ(inDialog({"mc_expectedRevenue", "mc_koukokuButton"})->inputEnabled(), c.bonus == 0);
        pop->notifyParentAdFailure = 0;
        pop->popClose();
        tickUntil([this] { return !pop->isDisp(); }, 40);
    }
}

TEST_F(ConfirmWork, AnAnswerAfterThePopUpIsGoneRunsNothing) {
    stockEverything(30);
    openFully();
    inDialog({"mc_workskipPop"})->setVisible(true);
    tap(inDialog({"mc_workskipPop", "mc_ok"}));
    pop->play_loop();
    // No reply was queued, so the request is still waiting when the pop-up goes.
    ASSERT_EQ(ads->rewardedRequestCount(), 1);
    pop->removeFromParent();
    pop->remove();
    // Drops the fixture's own pointer too, so that the answer arrives with the test no longer
    // holding the pop-up.
    pop.reset();
    pro().bonusRewardFlg = 0;
    ads->replyRewarded("finished");
    // "finished" would have set this to 1 with the pop-up still there.
    EXPECT_EQ(pro().bonusRewardFlg, 0);
}

} // namespace
} // namespace game::test
