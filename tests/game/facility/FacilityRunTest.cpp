// Whole runs through the main scene from prepared saves, pressed on the stage: the refit
// tutorial, the list's pages, a purchase with its cut-in and result, a look change, the floor-2
// unlock, and the idle bonus paid twice by a finished video. Screenshots go to
// vantoro-facility/ (see SaveScreenshot.h) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "game/facility/FloorUnlockMC.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "support/SaveScreenshot.h"
#include "runtime/render/PangoText.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Helpers that each carry a run from one scene state to the next: openList(), toCheck(),
// buyFromCheck() and closeCheck() in that order. Their ASSERTs leave the helper but not the test
// that called it, so after a failure the later steps run on and may fail too.
class FacilityRun : public FacilityFixture {
protected:
    // The screenshots show the figures too.
    FacilityRun() { rt::installPangoText(rt()); }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-facility", name); }
    // These four look the pop-up up at each call and keep no reference from one use to the next.
    ReFacilityPop& list() { return *parts().facilityUpdateListPop; }
    UpdateCheckPop& check() { return *parts().updateCheckPop; }
    ShopUpdateAnimMC& cutIn() { return *parts().shopUpdateAnimMC; }
    UpdateResultPop& result() { return *parts().updateResultPop; }
    void openList() {
        tick(2);
        // Gives the scene the home button's notice directly, without a tap on the stage.
        parts().homeButtonAll->notifyParentShop = HomeButtonAllMC::BUTTON_SHOP;
        ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_LIST, 10), 0);
        ASSERT_TRUE(tickUntil([&] { return !list().isPlaying(); }, 60));
    }
    void toCheck(const std::shared_ptr<rt::Node>& row) {
        tap(row);
        ASSERT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CHECK);
        ASSERT_TRUE(tickUntil([&] { return !check().isPlaying(); }, 60));
        tick();
    }
    // From the release through the cut-in and the result back to the check.
    void buyFromCheck(const std::string& shots) {
        tap(check().releaseButton);
        ASSERT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CUT_IN);
        // The cut-in's dialog rests at this label once its animation has played, and is closed by
        // a tap from there.
        ASSERT_TRUE(tickUntil([&] { return cutIn().dialog->frameLabel() == "CLOSE_ANIM_START"; }, 200));
        tick();
        shoot(shots + "-cut-in");
        tap(cutIn().animClose);
        ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_RESULT, 60), 0);
        // The close button of the result fades in, so the run waits for full opacity before
        // tapping it.
        ASSERT_TRUE(tickUntil([&] { return result().resultClose->alpha() >= 1; }, 300));
        shoot(shots + "-result");
        tap(result().resultClose);
        ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_CHECK, 60), 0);
        ASSERT_TRUE(tickUntil([&] { return !result().isDisp(); }, 60));
    }
    void closeCheck() {
        tap(check().closePopButton);
        ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_LIST, 60), 0);
    }
    void restartFromStore() {
        // Puts the last flushed data in place of the data in memory and reloads the save and the
        // tables from it. Whatever was changed but not flushed is lost, so the checks after this
        // call prove what was really stored. At least one flush must have happened, since back()
        // needs a non-empty list.
        root->so->data = store->flushes.back();
        save().loadStatData();
        tables().loadSaveData();
    }
};

TEST_F(FacilityRun, TheRefitTutorialBuysTheFirstTableAndHandsOverToTheBusinessTutorial) {
    save().ReFacilityTutorialData();
    enter();
    // Read before the purchase, as the checks at the end compare against level + 1 and not against
    // a fixed level.
    const std::int32_t level = save().upgradeShop(6);
    openList();
    shoot("tutorial-1-list");
    EXPECT_TRUE(list().tutorialFade->visible());
    toCheck(list().tutorialButton);
    EXPECT_EQ(check().selectNo(), 6);
    shoot("tutorial-2-check");
    buyFromCheck("tutorial-3");
    EXPECT_EQ(check().tutorialFlg2, 1);
    EXPECT_TRUE(check().tapIcon2->visible());
    shoot("tutorial-4-check-again");
    closeCheck();
    EXPECT_TRUE(list().closeTutorial->visible());
    shoot("tutorial-5-close-hint");
    tap(list().closePopButton);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    EXPECT_EQ(save().ReFacilityTutorialFlg(), 0);
    EXPECT_EQ(save().MainTutorialFlg(), 1);
    restartFromStore();
    EXPECT_EQ(save().upgradeShop(6), level + 1);
    EXPECT_EQ(save().upgradeShopImage(6), level + 1);
    EXPECT_EQ(save().money(), 0) << "the 100 spent";
    // The stored bonus must agree with the one worked out from the reloaded levels, both cut to
    // whole numbers.
    EXPECT_EQ(rt::toInt32(stored("setubiBonus").toNumber()), rt::toInt32(save().upgradeBonus()));
}

TEST_F(FacilityRun, PagesAPurchaseALookChangeAndTheSecondFloor) {
    haveMoney(3000000);
    enter();
    openList();
    shoot("list-1");
    for (int page = 2; page <= 4; ++page) {
        tap(list().downScroll);
        // A page turn is animated; the next tap waits until scroolAnim is back at 0.
        ASSERT_TRUE(tickUntil([&] { return list().scroolAnim == 0; }, 40));
        EXPECT_EQ(list().activeFloor, page);
        shoot("list-" + std::to_string(page));
    }
    // Goes back up through pages 3, 2 and 1, because the counter's row used next is on the first
    // page.
    for (int page = 3; page >= 1; --page) {
        tap(list().upScroll);
        ASSERT_TRUE(tickUntil([&] { return list().scroolAnim == 0; }, 40));
    }
    ASSERT_EQ(list().activeFloor, 1);

    // The counter from 1 to 2, then its look 1 again.
    const double bonus = save().upgradeBonus();
    toCheck(list().slot(2).button);
    shoot("check-counter");
    buyFromCheck("counter");
    EXPECT_EQ(save().upgradeShop(2), 2);
    EXPECT_EQ(check().selectedLevel(), 3) << "the next level";
    EXPECT_EQ(save().upgradeBonus(), bonus + 15);
    EXPECT_EQ(tables().getNowMoney(), 3000000 - 2400);
    EXPECT_EQ(textOf(list().slot(2).level), "2") << "the list refreshed";
    // After the purchase the check offers level 3, so two taps lead over 2 to 1, a level already
    // owned.
    tap(check().beforeButton);
    tap(check().beforeButton);
    ASSERT_EQ(check().selectedLevel(), 1);
    // On an owned level the same button changes the look and buys nothing: the image goes to 1
    // while the level stays at 2, and the final sum shows no charge for it.
    tap(check().releaseButton);
    EXPECT_EQ(save().upgradeShopImage(2), 1);
    EXPECT_TRUE(check().nowImageIcon->visible()) << "reloaded: look 1 in use";
    shoot("check-look-change");
    closeCheck();

    // Floor 2's unlock from page 2.
    tap(list().downScroll);
    ASSERT_TRUE(tickUntil([&] { return list().scroolAnim == 0; }, 40));
    toCheck(list().unlockRow(2)->unlockButton);
    // An unlock goes through the same check as a table, with 102 as its number for floor 2.
    EXPECT_EQ(check().selectNo(), 102);
    buyFromCheck("floor-2");
    EXPECT_EQ(save().getFloorStat(2), 1);
    EXPECT_TRUE(list().slot(9).row->visible()) << "its tables are shown now";
    EXPECT_TRUE(list().unlockRow(3)->isActive()) << "floor 3 can be bought next";
    closeCheck();
    shoot("list-floor-2-open");
    tap(list().closePopButton);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    restartFromStore();
    EXPECT_EQ(save().getFloorStat(2), 1);
    EXPECT_EQ(save().upgradeShop(2), 2);
    EXPECT_EQ(save().upgradeShopImage(2), 1);
    // 3000000 - 2400 for the counter - 150000 for the floor = 2847600. The bonus rises by 15 and
    // 40 in the same two purchases, 55 in all.
    EXPECT_EQ(save().money(), 3000000 - 2400 - 150000);
    EXPECT_EQ(save().upgradeBonus(), bonus + 15 + 40);
}

// The release pressed twice in a row, as a double tap gives it: one cut-in, one purchase, and
// back at the check the next level waits for its own press.
TEST_F(FacilityRun, ADoubleReleaseBuysOnce) {
    haveMoney(3000000);
    enter();
    openList();
    toCheck(list().slot(2).button);
    // Taken before the first press, so that the last check can tell that the purchase was flushed.
    const std::size_t flushes = store->flushes.size();
    // Worked out once, before the presses, so both land on the same point even if the first one
    // has already moved or hidden the button. A button at x 100 with width 80 is pressed at 140.
    const auto at = [&] {
        const rt::Rect r = check().releaseButton->bounds(&stage());
        return rt::Vec2{r.x + r.width / 2, r.y + r.height / 2};
    }();
    for (int press = 0; press < 2; ++press) {
        input.pointerDown(at);
        // A tick between down and up lets the scene react between the two halves of a press, and
        // so between the two presses as well.
        tick();
        input.pointerUp(at);
        tick();
    }
    tick(3);
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CUT_IN);
    ASSERT_TRUE(tickUntil([&] { return cutIn().dialog->frameLabel() == "CLOSE_ANIM_START"; }, 200));
    tick();
    tap(cutIn().animClose);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_RESULT, 60), 0);
    ASSERT_TRUE(tickUntil([&] { return result().resultClose->alpha() >= 1; }, 300));
    tap(result().resultClose);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_CHECK, 60), 0);
    // Gives a second press that had been kept back time to start another cut-in before the state
    // is checked.
    tick(10);
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CHECK) << "no second cut-in";
    EXPECT_EQ(save().upgradeShop(2), 2);
    EXPECT_EQ(tables().getNowMoney(), 3000000 - 2400);
    EXPECT_EQ(check().selectedLevel(), 3);
    EXPECT_GT(store->flushes.size(), flushes);
}

// Two hours away from the main scene: the resume reboots to the title, and the way back into the
// main scene pays two thirds of yesterday's revenue, and as much again for a finished video.
TEST_F(FacilityRun, ASuspendOfTwoHoursRebootsAndTheIdleBonusPaysAgainForAFinishedVideo) {
    nothingToAnnounce();
    haveMoney(1000);
    save().setYesterdayRevenue(540000);
    // haveMoney() saved before the revenue was set, so another save is needed to store it.
    save().dayDataSave();
    enter();
    tick(5);
    // The pop-up may not have been made yet, so the pointer is tested first. No bonus may be
    // showing before the suspend, or the one found later would prove nothing.
    ASSERT_FALSE(scene->laterPops().houchiBonusPop && scene->laterPops().houchiBonusPop->isDisp());
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    // Moves the wall clock on by 7200000 ms between the two lifecycle events, so the time away is
    // seen at the resume without ticking through it.
    rt().virtualClock().shiftWall(2 * 3600 * 1000LL);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    ASSERT_TRUE(tickUntil([&] { return titleStarted(); }, 400)) << "rebooted to the title";
    ASSERT_TRUE(tickUntil([&] { return !controller().loading->isShown(); }, 200));
    enter();
    // Fetched after the second enter(), since the scene from before the reboot is not the one that
    // pays.
    auto& bonus = *scene->laterPops().houchiBonusPop;
    ASSERT_TRUE(bonus.isDisp());
    ASSERT_TRUE(tickUntil([&] { return !bonus.isPlaying(); }, 60));
    shoot("idle-1-first");
    // Two hours and the seconds the reboot took: 50 a second.
    const std::int32_t paid = bonus.houchiMoney;
    EXPECT_GE(paid, 360000);
    // Two thirds of 540000 is 360000, and over 7200 seconds that makes 50 a second. The upper
    // limit leaves 60 seconds for the reboot, which is 3000 more.
    EXPECT_LE(paid, 360000 + 50 * 60);
    // Time counts in whole seconds, so the sum is a multiple of 50.
    EXPECT_EQ(paid % 50, 0);
    // The first payment is in the store before any button of the pop-up is tapped.
    EXPECT_EQ(rt::toInt32(stored("money").toNumber()), 1000 + paid);
    tap(bonus.getBonus);
    shoot("idle-2-offer");
    // The reply has to be queued before the tap that asks for the video.
    ads->rewardedReplies.push_back({"finished", 3});
    tap(bonus.okButton);
    tick(5);
    // The video adds the same sum once more: with 360000 paid, the store holds 1000 + 720000 =
    // 721000.
    EXPECT_EQ(rt::toInt32(stored("money").toNumber()), 1000 + 2 * paid);
    ASSERT_TRUE(tickUntil([&] { return !bonus.kakuninPopAnim->isPlaying(); }, 60));
    shoot("idle-3-confirmation");
    tap(bonus.kakuninClose);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    EXPECT_EQ(tables().getNowMoney(), 1000 + 2 * paid);
    // The stored time has to lie within ten seconds of the present wall clock, so the two hours
    // already paid for cannot count again.
    EXPECT_GE(stored("chudanTime").toNumber(), static_cast<double>(rt().clock().wallMs()) - 10000);
    restartFromStore();
    EXPECT_FALSE(save().houchiBonusMoney()) << "paid once";
}

} // namespace
} // namespace game::test
