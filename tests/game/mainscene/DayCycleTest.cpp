// The main scene's day cycle: home, the preparation, business, the closing, the result, the
// next day, the hunt, the upgrades, the idle talks, the scroll rule and the freeze, with the
// state each change leaves in oldSceneStat.
#include "game/floor/TalkBalloons.h"
#include "tests/game/mainscene/MainSceneFixture.h"

#include "game/ads/AdFailurePop.h"
#include "game/scenes/BattleScene.h"
#include "game/services/MyAnalytics.h"
#include "game/shell/MainShori.h"
#include "game/sound/SoundMaster.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/opening/TyudanPop.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/util/GroupMCScroll.h"

namespace game::test {
namespace {

class DayCycle : public MainSceneFixture {};

TEST_F(DayCycle, WorkOpensThePreparationWhoseStartLeadsThroughTheOpeningCutInIntoBusiness) {
    // The plan is drawn from the stock, so with empty shelves the check on cookingNum below would
    // have nothing to find.
    stockEverything(5);
    enter();
    tick(30);
    ASSERT_EQ(parts().homeButtonAll->stat, 1);
    tick(4);
    tap(parts().homeButtonAll->getChildByName("mc_workStartButton"));
    EXPECT_TRUE(parts().confirmWorkPop->isDisp());
    EXPECT_EQ(parts().homeButtonAll->stat, 0);
    EXPECT_FALSE(pro().cookingNum.empty()) << "the stand-in plans from the stock";
    tick(20);
    // Forgets the sounds of home and of the preparation, so that the business music found below
    // must have started with the press.
    audio->clearCalls();
    tap(parts().confirmWorkPop->child<rt::Container>("mc_dialog")->getChildByName("mc_startButton"));
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_OPEN_SHOP);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(parts().cutInPop->type, "OPEN_CUT_IN");
    EXPECT_TRUE(playedSound("BGM_EIGYO"));
    EXPECT_EQ(pro().revenue.value(), 0) << "the preparation's close starts the day's revenues afresh";
    // Counted from the press, so the number covers the whole cut-in. A change to business straight
    // away, or after only a few frames, would fail the next check.
    const int ticks = ticksUntilState(MainScene::STAT_BUSINESS);
    EXPECT_GT(ticks, 30) << "only once the cut-in has played and closed";
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_OPEN_SHOP);
    EXPECT_TRUE(parts().mainUIPop->isDisp());
    EXPECT_EQ(shopStatus(), "START_OPEN");
}

TEST_F(DayCycle, BusinessStepsTheOverlayFirstAndTheFloorOnlyWhileTheFloorTutorialIsHidden) {
    enter();
    openShop();
    MainUIPop& ui = *parts().mainUIPop;
    ui.floorTutorial->setVisible(true);
    // 99 is a marker, not a real floor: a single step of the floor would overwrite it with the
    // overlay's value, so finding it intact after three ticks proves that no step ran.
    floor().ActiveFloor = 99;
    // The speed press is a request that stays at 1 until the floor is stepped. Then magnification
    // goes from 1 to 2 and the request falls back to 0, all in one tick.
    ui.notifyParentSpeed = 1;
    tick(3);
    EXPECT_EQ(ui.ActiveFloor, 1) << "the overlay is told every frame";
    EXPECT_EQ(floor().ActiveFloor, 99) << "the floor stands still under the tutorial";
    EXPECT_EQ(floor().magnification, 1);
    EXPECT_EQ(ui.notifyParentSpeed, 1) << "the speed press waits too";
    ui.floorTutorial->setVisible(false);
    tick();
    EXPECT_EQ(floor().ActiveFloor, 1);
    EXPECT_EQ(floor().magnification, 2);
    EXPECT_EQ(ui.notifyParentSpeed, 0);
}

TEST_F(DayCycle, TheClosedDoorWithoutASideStoryPlaysTheClosingCutInThenOpensTheResult) {
    enter();
    openShop();
    audio->clearCalls();
    // Both notices are raised in the same frame, so one tick has to take them together, change the
    // state and put each back to 0.
    floor().setNotifyParentTimeUp(1);
    floor().setNotifyParentBours(1);
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_CLOSE_SHOP);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_BUSINESS);
    EXPECT_EQ(parts().cutInPop->type, "CLOSE_CUT_IN");
    EXPECT_TRUE(playedSound("SE_NIGHT_JINGLE"));
    EXPECT_EQ(shopStatus(), "START_CLOSE");
    EXPECT_EQ(floor().notifyParentTimeUp(), 0);
    EXPECT_EQ(floor().notifyParentBours(), 0);
    // Cleared after the cut-in has begun, so the one closeFooter counted below belongs to the way
    // from there to the result.
    ads->clearCalls();
    ASSERT_GT(ticksUntilState(MainScene::STAT_RESULT), 0);
    EXPECT_TRUE(parts().mainResultPop->isDisp());
    EXPECT_FALSE(parts().adDummy->visible());
    // Fails only if the overlay is still shown at frame 16 or later. Hidden already, or shown at
    // an earlier frame, both pass, because the exact frame depends on how long the wait took.
    EXPECT_FALSE(parts().mainUIPop->isDisp() && parts().mainUIPop->frame() < 16) << "the overlay closes";
    EXPECT_EQ(adCalls("closeFooter"), 1);
    EXPECT_TRUE(playedSound("BGM_RESULT"));
}

TEST_F(DayCycle, ASideStoryDueAtTheClosedDoorPlaysBeforeTheClosingCutIn) {
    enter();
    openShop();
    // The second side story's dish has been cooked: the story is due at the closed door.
    save().SetcookingCnt(32, 1);
    save().saveCookingCnt(32);
    floor().timeUpflg = true;
    // Only the time-up notice is raised at first, which gives the overlay a tick to show its
    // animation. The state moves on with the second notice below, so the two steps can be checked
    // apart.
    floor().setNotifyParentTimeUp(1);
    tick();
    const auto timeUp = parts().mainUIPop->timeUpAnim();
    EXPECT_TRUE(timeUp->visible());
    EXPECT_EQ(timeUp->child<rt::Clip>("mc_nekoFukidasi")->frame(), 1) << "a story follows the day";
    floor().setNotifyParentBours(1);
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_FADE_IN);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_BUSINESS);
    EXPECT_EQ(scene->floor, 1);
    EXPECT_EQ(floor().notifyParentTimeUp(), 0);
    EXPECT_GT(ticksUntilState(MainScene::STAT_TITLE_ANIM), 0) << "the banner follows the fade";
    // The banner is reached through a pointer that may be empty, so its presence is checked once
    // its state has been reached.
    ASSERT_TRUE(scene->laterPops().titleAnimPop);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_TITLE_ANIM);
    EXPECT_EQ(scene->stageScenarioTag(), "SUB_02");
    // The tag and the number have to name the same story: "SUB_02" goes with 2.
    EXPECT_EQ(pro().subScenarioNo, 2);
}

// One row of the next-day table. Without a loaded interstitial the result goes straight to the
// cut-in; with one it passes through two interstitial states first, even when the video is then
// declined.
struct NextDayCase {
    const char* name;
    bool ready;      // a video interstitial is loaded
    bool sinsa;      // review mode: the controller declines to show it
    // The state expected one tick after the result's next button, before any video could play.
    std::int32_t afterResult;
};

class NextDayTable : public DayCycle, public ::testing::WithParamInterface<NextDayCase> {};

// Follows the result's next button through the optional interstitial, the day cut-in and the
// day-start talk back to home. The three rows differ only in the middle part and share the checks
// after it.
TEST_P(NextDayTable, TheResultLeadsToTheNextDayCutInWithOrWithoutTheInterstitial) {
    const auto c = GetParam();
    enter();
    toResult();
    ads->readyInterstitial = c.ready;
    ads->sinsaMode = c.sinsa;
    audio->clearCalls();
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    EXPECT_EQ(scene->sceneStat(), c.afterResult);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_RESULT);
    EXPECT_EQ(parts().mainResultPop->notifyParentNext, 0);
    if (c.ready) {
        tick();
        EXPECT_EQ(scene->sceneStat(), MainScene::STAT_INTERSTITIAL_END);
        const int wait = ticksUntilState(MainScene::STAT_DAY_CUT_IN, 200);
        if (c.sinsa) {
            // A declined video costs a single tick in this state, with no curtain and no
            // playInterstitial call.
            EXPECT_EQ(wait, 1);
        } else {
            // The cut-in starts behind the curtain once it has closed for the video.
            EXPECT_GT(wait, 1);
            EXPECT_TRUE(controller().loading->isShown());
            // The order matters: the video has to be running before the test can finish it, and
            // the curtain is awaited only after that, since it stays up for the video.
            ASSERT_TRUE(tickUntil([this] { return ads->isPlayingInterstitial(); }, 100));
            ads->finishVideo(VideoAdResult::FINISHED);
            ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 100));
        }
        if (c.sinsa) {
            EXPECT_EQ(adCalls("playInterstitial"), 0);
        }
    }
    EXPECT_TRUE(playedSound("SE_NEXT_DAY"));
    EXPECT_EQ(parts().cutInPop->type, "DAY_CUT_IN");
    // Read while the cut-in is still on, then used to work out the bonus that must be in place
    // when the day starts.
    const std::int32_t day = save().dayCount();
    ASSERT_GT(ticksUntilState(MainScene::STAT_DAY_SATRT, 200), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_DAY_CUT_IN);
    EXPECT_EQ(shopStatus(), "START_PREPARATION");
    EXPECT_TRUE(playedSound("BGM_DAY_LOOP"));
    // Only the last digit of the day counts: day 16 or 29 gives 1.2, day 20 or 61 gives 1.0.
    EXPECT_EQ(pro().kansyaBonus, std::to_string(day).back() == '6' || std::to_string(day).back() == '9' ? 1.2 : 1.0);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 1) << "the day-start talk ends";
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_DAY_SATRT);
    EXPECT_EQ(scene->floor, 1);
}

// The last argument turns each row's name into the test's suffix, so a failure reads as "Shown" or
// "Declined" and not as an index. The names must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Interstitial, NextDayTable,
                         ::testing::Values(NextDayCase{"NoneLoaded", false, false, MainScene::STAT_DAY_CUT_IN},
                                           NextDayCase{"Shown", true, false, MainScene::STAT_INTERSTITIAL_START},
                                           NextDayCase{"Declined", true, true, MainScene::STAT_INTERSTITIAL_START}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayCycle, TheDeclinedInterstitialStartsTheCutInTwoTicksAfterTheResultEnded) {
    enter();
    toResult();
    ads->readyInterstitial = true;
    ads->sinsaMode = true;
    parts().mainResultPop->notifyParentNext = 1;
    // Traced: the first tick leaves the result for the interstitial's start, the second moves to
    // its end state, and the third finds nothing playing and starts the cut-in.
    EXPECT_EQ(ticksUntilState(MainScene::STAT_DAY_CUT_IN, 10), 3) << "result, 61, then 62's first tick";
}

TEST_F(DayCycle, TheFirstDaysResultPlaysTheThirdTutorialStoryAndSavesTheGrantedDish) {
    save().MainTutorialData();
    // Taken before the scene runs, so the grant is measured as one more than whatever the save
    // held, not as a fixed count.
    const std::int32_t dish110 = save().GetcookingCnt(110);
    enter();
    ASSERT_EQ(save().MainTutorialFlg(), 1);
    toResult();
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_OP_FADE_IN);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_RESULT);
    EXPECT_EQ(save().MainTutorialFlg(), 0);
    EXPECT_EQ(save().tutorialFlg(), 0);
    EXPECT_EQ(save().ReFacilityTutorialFlg(), 0);
    EXPECT_EQ(scene->tutorialPopDispFlg(), 1);
    // Read from the stored object and not through save(), whose lists in memory would show the
    // grant even if it had never been written.
    EXPECT_EQ(root->so->get("cookingCountDatas").at(110).toInt(), dish110 + 1) << "saved, not only in memory";
    // Events already sent and those still queued are looked at together, so the check doesn't
    // depend on when the queue empties. It proves that both stages were reported, not in which
    // order.
    const auto waiting = root->mainShori->analytics->sentAndWaiting();
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), "Stage-First-000-Clear"), waiting.end());
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), "Stage-First-001-Begin"), waiting.end());
    // A hunt's save reloads the lists: the grant survives it.
    save().battleDataSave();
    EXPECT_EQ(save().GetcookingCnt(110), dish110 + 1);
    ASSERT_GT(ticksUntilState(MainScene::STAT_EPISODE_3), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_RESULT) << "set directly after the opening fade";
    EXPECT_EQ(scene->stageScenarioTag(), "TUTORIAL_03");
    EXPECT_FALSE(parts().mainResultPop->visible());
}

TEST_F(DayCycle, AFailedRewardedVideoOfTheResultShowsTheNoticeAndTheResultStays) {
    enter();
    toResult();
    parts().mainResultPop->notifyParentAdFailure = 1;
    tick();
    // The notice's pointer is tested before it is used; an assertion stops the test here, where an
    // expectation would go on to dereference an empty one.
    ASSERT_TRUE(scene->laterPops().adFailurePop);
    EXPECT_TRUE(scene->laterPops().adFailurePop->isDisp());
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_RESULT);
}

TEST_F(DayCycle, TheHuntButtonDepartsAfterTheTalkOrAtOnceInTheBattleTutorial) {
    enter();
    tick(2);
    // Kept for comparison: a departure sets the new state without recording the one it came from,
    // so this value must come through unchanged.
    const std::int32_t old = scene->oldSceneStat();
    parts().homeButtonAll->notifyParentBattle = HomeButtonAllMC::BUTTON_BATTLE;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_DEPARTURE);
    EXPECT_EQ(scene->oldSceneStat(), old) << "set directly";
    EXPECT_FALSE(controller().isChanging()) << "the departure talk plays first";
    // The limit of 2000 ticks only keeps a talk that never ends from hanging the test; the talk's
    // length itself is not checked.
    ASSERT_TRUE(tickUntil([this] { return controller().isChanging(); }, 2000)) << "then the hunt";
    EXPECT_EQ(pro().battleNextIconFlg, 0);
    ASSERT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<BattleScene>(); }, 200));

    save().setBattleTutorialFlg(1);
    enter(0);
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_BATTLETUTORIAL);
    // Raised by hand so that the 0 expected after the press shows a real change and not a leftover
    // from the first half.
    pro().battleNextIconFlg = 1;
    parts().homeButtonAll->notifyParentBattle = HomeButtonAllMC::BUTTON_BATTLE;
    tick();
    EXPECT_TRUE(controller().isChanging());
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_BATTLETUTORIAL) << "no departure talk";
    EXPECT_EQ(pro().battleNextIconFlg, 0);
}

TEST_F(DayCycle, TheUpgradeStatesReturnToTheirListAndTheListToHome) {
    enter();
    tick(2);
    parts().homeButtonAll->notifyParentShop = HomeButtonAllMC::BUTTON_SHOP;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_LIST);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_MAIN);
    // Picks the object to upgrade. The list reacts on its next tick by opening the check page for
    // that number, which is why selectNo() must answer 3.
    pro().updateObjectNumber = 3;
    // Taken before the tick, because placing the check page among the children could shift this
    // index, and the expected place is the old index plus one.
    const int adDummyAt = scene->getChildIndex(parts().adDummy.get());
    tick();
    auto& check = *parts().updateCheckPop;
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CHECK);
    EXPECT_EQ(check.selectNo(), 3);
    EXPECT_EQ(scene->getChildIndex(&check), adDummyAt + 1) << "over it: its index plus one";
    tick(20);
    // The footer calls made while the page was opening are dropped, so the single showFooter below
    // comes from the look change.
    ads->clearCalls();
    const std::int32_t lookedAt = check.selectedLevel();
    save().SetupgradeShop(3); // a fresh load would look at the level after this one
    check.notifyParentRelease = UpdateCheckPop::RELEASE_LOOK;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CHECK) << "a look change stays";
    EXPECT_EQ(check.selectedLevel(), lookedAt) << "reloaded keeping the level looked at";
    EXPECT_EQ(adCalls("showFooter"), 1);
    pro().changeRefacility = save().upgradeShop(3) + 1;
    // The purchase draws on this money, so it is set before the buy request is raised.
    tables().setMoney(10000000);
    check.notifyParentRelease = UpdateCheckPop::RELEASE_BUY;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_CUT_IN);
    auto& cutIn = *parts().shopUpdateAnimMC;
    // The test closes the cut-in itself, but only once its dialog has reached the closing label;
    // by then the upgrade must already be marked as done.
    ASSERT_TRUE(tickUntil([&] { return cutIn.dialog->frameLabel() == "CLOSE_ANIM_START"; }, 200));
    EXPECT_TRUE(cutIn.upgradeFlg);
    cutIn.popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_RESULT, 100), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_SHOP_UPDATE_CUT_IN);
    tick(20);
    parts().updateResultPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_CHECK, 100), 0);
    EXPECT_TRUE(parts().saveIconMC->isPlaying()) << "the purchase was saved";
    check.popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_SHOP_UPDATE_LIST, 100), 0);
    // The 3 set above is what led from the list to the check page, so it is cleared before the
    // list is closed for home.
    pro().updateObjectNumber = 0;
    scene->floor = 3; // a locked floor on screen
    parts().facilityUpdateListPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_SHOP_UPDATE_LIST);
    EXPECT_EQ(parts().homeButtonAll->stat, 1);
    // Either answer is right: the scroll may still be on its way or may already have arrived,
    // depending on the ticks spent waiting for home. Floor 1 is the highest open one here.
    EXPECT_TRUE(scene->mainPopScroll()->isJumping() || scene->floor == 1) << "to the highest open floor";
}

TEST_F(DayCycle, TheRefitTutorialsListHandsOverToTheBusinessTutorialWhenItCloses) {
    save().ReFacilityTutorialData();
    enter();
    parts().homeButtonAll->notifyParentShop = HomeButtonAllMC::BUTTON_SHOP;
    tick(30); // the list's opening
    // This value ties the close to the tutorial: on the way home the refit flag drops to 0, the
    // business flag rises to 1, and the type itself returns to 0, so a later close doesn't hand
    // over again.
    parts().facilityUpdateListPop->tutorialType = 1;
    parts().facilityUpdateListPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    EXPECT_EQ(save().ReFacilityTutorialFlg(), 0);
    EXPECT_EQ(save().MainTutorialFlg(), 1);
    EXPECT_EQ(root->so->get("MaintutorialFlg").toInt(), 1) << "stored";
    EXPECT_EQ(parts().facilityUpdateListPop->tutorialType, 0);
}

TEST_F(DayCycle, AShownModalPopUpFreezesTheStateWorkAndTheIdleCountersButNotTheDispatch) {
    enter();
    tick(10);
    parts().headerMC->notifyParentMenu = Header::REPORT_MENU;
    tick();
    ASSERT_TRUE(parts().menuPop->isDisp());
    // Sampled once the menu is up. Ten more ticks must leave it exactly the same, where an idle
    // home would have counted on.
    const std::int32_t frozen = scene->s_randam();
    tick(10);
    EXPECT_EQ(scene->s_randam(), frozen);
    // The home buttons and the preparation are still served under the menu...
    parts().homeButtonAll->notifyParentWork = HomeButtonAllMC::BUTTON_WORK;
    tick(20);
    ASSERT_TRUE(parts().confirmWorkPop->isDisp());
    EXPECT_EQ(scene->s_randam(), 0) << "every home-button action resets the counters";
    // Raises the start request directly in place of a tap, because only the dispatch under the
    // menu is of interest.
    parts().confirmWorkPop->notifyParentStart = 1;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_OPEN_SHOP);
    // ...but the opening cut-in's state waits, however long it has played.
    tick(80);
    // The cut-in's clip has had 80 ticks to play, yet the step that would notice its end belongs
    // to the frozen state work.
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_OPEN_SHOP);
    EXPECT_EQ(scene->s_randam(), 0);
    // The same request that opened the menu closes it when the menu is already up.
    parts().headerMC->notifyParentMenu = Header::REPORT_MENU;
    EXPECT_GT(ticksUntilState(MainScene::STAT_BUSINESS, 60), 0) << "once the menu is gone";
}

// The master speaks once his counter passes fps × 10 ticks and starts counting again when his
// line ends; the cat's counter grows only while the master's is below that, and the cat dozes once
// its own passes fps × 30.
TEST_F(DayCycle, IdleCountersLetTheMasterSpeakEveryTenSecondsAndTheCatDozeAfterThirty) {
    enter();
    parts().homeButtonAll->notifyParentAnimSkip = HomeButtonAllMC::BUTTON_ANIMSKIP; // counters to 0
    std::vector<int> masterStarts, masterEnds;
    int napAt = -1;
    std::int32_t napCounter = 0;
    // At 24 frames a second this is 100 seconds: room for several of the master's lines and for
    // the 720 counted ticks the cat has to pass, although its counter doesn't grow on every tick.
    for (int t = 1; t <= 2400; ++t) {
        // The flags are read on both sides of the tick, so a change between the two readings marks
        // the very tick at which a line started or ended.
        const std::int32_t masterBefore = floor().talks().houtitalkLoadFlg();
        const auto catBefore = floor().talks().catLoaded();
        // Read before the tick, because the tick that starts the doze may also reset the counter;
        // the value wanted is the one that triggered it.
        const std::int32_t catCounter = scene->nekoHouti();
        tick();
        const std::int32_t masterNow = floor().talks().houtitalkLoadFlg();
        if (masterBefore == 0 && masterNow == 1) masterStarts.push_back(t);
        if (masterBefore == 1 && masterNow == 0) masterEnds.push_back(t);
        if (napAt < 0 && catBefore != TalkBalloons::Kind::Houti &&
            floor().talks().catLoaded() == TalkBalloons::Kind::Houti) {
            napAt = t;
            napCounter = catCounter;
        }
    }
    // 240 counted ticks, one past 240, and the line: the first at 242.
    ASSERT_GE(masterStarts.size(), 2u);
    EXPECT_EQ(masterStarts.front(), 242);
    ASSERT_GT(napAt, 0) << "the cat dozes";
    // Pairs each start with the end of the same line and with the next start. Both bounds are
    // needed, since the run may stop in the middle of a line and leave the last start without an
    // end.
    for (std::size_t i = 0; i + 1 < masterStarts.size() && i < masterEnds.size(); ++i) {
        EXPECT_GE(masterEnds[i] - masterStarts[i], 41) << "a line stands 41 frames";
        // While the cat dozes the master's counter waits.
        if (masterStarts[i + 1] < napAt) {
            EXPECT_EQ(masterStarts[i + 1] - masterEnds[i], 242) << "counting starts again at the end";
        }
    }
    EXPECT_GT(napCounter, 24 * 30);
}

TEST_F(DayCycle, TheReviewPromptOpensOnceOnDayFour) {
    for (const std::int32_t day : {4, 5}) {
        root->so->set("dayCount", day);
        root->so->set("reviewFlg", 0);
        root->so->flush();
        // Brings the stored day and flag into the save's own fields; the scene must be entered
        // after this, or it would still see the earlier day.
        save().loadStatData();
        enter();
        tick(2);
        EXPECT_EQ(parts().reviewPop->isDisp(), day == 4) << "day " << day;
        // The flag is set when the prompt opens, not when it is closed, and that keeps it from
        // opening a second time.
        EXPECT_EQ(save().getReviewFlg(), day == 4 ? 1 : 0);
        // On day five nothing has opened, so there is nothing to close and the steps below don't
        // apply.
        if (day != 4) break;
        tick(20);
        parts().reviewPop->closeCommon();
        tick(30);
        EXPECT_FALSE(parts().reviewPop->isDisp()) << "never again that day";
    }
}

TEST_F(DayCycle, WithOneOpenFloorDraggingIsOffAtHomeAndOnInTheUpgradeList) {
    enter();
    tick();
    EXPECT_FALSE(scene->mainPopScroll()->scrollActive());
    parts().homeButtonAll->notifyParentShop = HomeButtonAllMC::BUTTON_SHOP;
    tick(2);
    EXPECT_TRUE(scene->mainPopScroll()->scrollActive());
    // Opens a second floor while the list is up, so that the return home meets the rule for more
    // than one floor.
    save().setFloorStat(2);
    tick(30); // the list's opening
    parts().facilityUpdateListPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    // The list leaves dragging on, so home gets a tick to apply its own rule before the answer is
    // read.
    tick();
    EXPECT_TRUE(scene->mainPopScroll()->scrollActive()) << "two open floors";
}

// The idle bonus closing with new dishes waiting opens the announcement; the interrupted-story
// prompt opened at entry waits under it, and the announcement's end leads to it.
TEST_F(DayCycle, TheAnnouncementAfterTheIdleBonusLeadsToAWaitingInterruptedStory) {
    nothingToAnnounce();
    // Comes after the general clearing, so that dish 38 is the one left waiting for an
    // announcement.
    dishWaitsToBeAnnounced(38);
    idleBonusDue();
    save().setMainScenario(2);
    startByHand(1);
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_SCENARIOTYUDAN);
    ASSERT_TRUE(scene->laterPops().houchiBonusPop->isDisp());
    // None of the changes up to the prompt's return records a previous state, so this value has to
    // hold through both the announcement and the way back.
    const std::int32_t old = scene->oldSceneStat();
    tick(20);
    scene->laterPops().houchiBonusPop->notifyParentClose = 1;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_NEW_FOOD);
    EXPECT_EQ(scene->oldSceneStat(), old) << "set directly";
    EXPECT_TRUE(parts().newFoodPop->isDisp());
    tick(20);
    parts().newFoodPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIOTYUDAN, 100), 0);
    EXPECT_EQ(scene->oldSceneStat(), old);
    // Closing the prompt without resuming is the refusal: the story is then marked as finished and
    // the prompt is released, so its pointer tests empty.
    scene->laterPops().tyudanPop->notifyParentClose = 1;
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_TRUE(save().isMainScenarioEndFlg(2)) << "declined: counted as finished";
    EXPECT_FALSE(scene->laterPops().tyudanPop);
}

TEST_F(DayCycle, TheAnnouncementAfterTheIdleBonusGoesHomeWithoutAPrompt) {
    nothingToAnnounce();
    dishWaitsToBeAnnounced(38);
    idleBonusDue();
    enter();
    tick(20);
    scene->laterPops().houchiBonusPop->notifyParentClose = 1;
    tick();
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_NEW_FOOD);
    tick(20);
    parts().newFoodPop->popClose();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    // Still the value the scene began with: neither the announcement nor the way home went through
    // the change that records a previous state.
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_END) << "set directly";
}

TEST_F(DayCycle, TheHomecomingWithNewDishesFadesIntoItsStoryAndTheShortOneGoesHome) {
    nothingToAnnounce();
    dishWaitsToBeAnnounced(38);
    // Marks the return from a hunt. With 1 the scene starts in the full homecoming, with 0, as in
    // the second half, in the short one.
    pro().battleFlg = 1;
    startByHand(0);
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_HOME);
    tick();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_FADE_IN) << "the new dishes skip the talk";
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_HOME);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_HOME) << "the story's end knows the homecoming by it";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: a tag with an ending after "HOMECOME_NEW" passes, and one without the prefix gives
    // npos.
    EXPECT_EQ(scene->stageScenarioTag().rfind("HOMECOME_NEW", 0), 0u);

    // The first scene is shut down and taken off its parent by hand before another is started, so
    // that the two don't run side by side.
    scene->_remove();
    scene->removeFromParent();
    pro().battleFlg = 0;
    startByHand(0);
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_HOME_SHORT);
    const std::int32_t old = scene->oldSceneStat();
    EXPECT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 1) << "after the short homecoming talk";
    EXPECT_EQ(scene->oldSceneStat(), old) << "set directly";
}

} // namespace
} // namespace game::test
