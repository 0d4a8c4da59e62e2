// Stories in the main scene, over the story test scripts: what the end of a script leads to in
// each story state, what it saves, the opening through character creation, the freeze while the
// log or the menu is open, and presses in awkward frames.
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/opening/TyudanPop.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

// Runs the stories inside the real main scene. A test prepares the save data, enters, and then
// follows the scene's state number. What has to be due on entry must be stored before enter is
// called.
class StoryScene : public MainSceneFixture {
protected:
    StoryScene() : MainSceneFixture([this] { useStoryTestScripts(appDir); }) {}

    ConversationWindow& window() { return *parts().conversationWindowMC; }
    std::int32_t state() const { return scene->sceneStat(); }
    // Goes through the pointer and the hit area, so a window that is locked or has its input taken
    // away does not receive it, unlike a tap flag set by hand.
    void tapWindow() { tap(window().getChildByName("mc_dummyHitArea")); }
    // Skip on, then ticks until the scene leaves `story`.
    void skipThrough(std::int32_t story) {
        // A failed assertion here leaves this helper but not the calling test, which runs on into
        // its own checks.
        ASSERT_EQ(state(), story);
        // The mode buttons show once the first line's start delay has run.
        const auto skip = window().getChildByName("button_skip");
        ASSERT_TRUE(tickUntil([&] { return skip->visible() || state() != story; }, 100));
        if (state() != story) return;
        // The button is a toggle, so tapping it with skip already on would switch skip off.
        if (!window().isSkip()) tap(skip);
        // The scene may already have left the story during the tap, and the end of a script
        // switches skip off, so either outcome is accepted.
        ASSERT_TRUE(window().isSkip() || state() != story);
        ASSERT_TRUE(tickUntil([&] { return state() != story; }, 400)) << "still in " << story;
    }
    // Taps the window until the scene leaves `story` (the opening has no skip); the first
    // state seen after it, checked every tick, or `story` when the taps ran out.
    std::int32_t tapThrough(std::int32_t story, int taps = 60) {
        // The point is worked out once and pressed with raw pointer events, so that the state can
        // be looked at after each tick. A short state such as a fade could otherwise be passed
        // over between two taps.
        const auto area = window().getChildByName("mc_dummyHitArea");
        const rt::Rect r = area->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // One tap takes four ticks, with the release before the second, so the default of 60 taps
        // covers at most 240 ticks.
        for (int i = 0; i < taps; ++i) {
            input.pointerDown(at);
            for (int t = 0; t < 4; ++t) {
                if (t == 1) input.pointerUp(at);
                tick();
                if (state() != story) {
                    // The scene left in the first tick, with the pointer still down. It is
                    // released here so that the next press starts from a released pointer.
                    if (t == 0) input.pointerUp(at);
                    return state();
                }
            }
        }
        return story;
    }
    // Writes the rank straight into the shared object and has the save manager load it again, so
    // the manager does not go on with its earlier value.
    void storeRanking(std::int32_t rank) {
        root->so->set("rankingNum", rank);
        root->so->flush();
        save().loadStatData();
    }
    // Marks the stories from 1 to the given number as both started and finished, which leaves the
    // following one as the next due. With 4, for example, and a good enough rank, MAIN5 is the
    // story that plays.
    void storiesDone(std::int32_t upTo) {
        for (std::int32_t s = 1; s <= upTo; ++s) {
            save().setMainScenario(s);
            save().setMainScenarioEndFlg(s);
        }
    }
    // The result ends and the main story due plays after its banner.
    void resultIntoStory() {
        toResult();
        parts().mainResultPop->notifyParentNext = 1;
        ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
    }
    // Reads the shared object itself rather than the save manager's getters, so a check sees what
    // was written there.
    std::int32_t stored(const char* key, std::size_t at) { return root->so->get(key).at(at).toInt(); }
};

// --- the end table ---------------------------------------------------------------------------

TEST_F(StoryScene, TheSecondTutorialsEndSavesTheUpgradeLessonDueAndItselfDoneThenGoesHome) {
    // This flag makes the entry begin in the second tutorial's state, and the story's end clears
    // it again.
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    ASSERT_EQ(state(), MainScene::STAT_EPISODE_2);
    // Read before the script runs on, because one of its tags adds the 100 checked below.
    const std::int32_t money = tables().getNowMoney();
    skipThrough(MainScene::STAT_EPISODE_2);
    EXPECT_EQ(state(), MainScene::STAT_OP_FADE_IN);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_EPISODE_2);
    EXPECT_EQ(root->so->get("ReFacilitytutorialFlg").toInt(), 1);
    EXPECT_EQ(root->so->get("Ep02Flg").toInt(), 0);
    EXPECT_EQ(tables().getNowMoney(), money + 100) << "its money tag";
    EXPECT_FALSE(window().visible());
    EXPECT_FALSE(window().isSkip());
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 400), 0);
}

TEST_F(StoryScene, TheHomecomingTalkEndsInTheAnnouncementWithoutAFadeAndSavesNothing) {
    nothingToAnnounce();
    dishWaitsToBeAnnounced(38);
    pro().battleFlg = 1;
    enter(0);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
    // A prefix match, as the rest of the id is left open.
    ASSERT_EQ(scene->stageScenarioTag().rfind("HOMECOME_NEW", 0), 0u);
    // Counted once the talk has begun, so saves made on the way into it do not blur the
    // comparison.
    const std::size_t flushes = store->flushes.size();
    skipThrough(MainScene::STAT_SCENARIO);
    EXPECT_EQ(state(), MainScene::STAT_NEW_FOOD);
    // The previous state still reads home, since the change to the announcement does not pass
    // through a fade that would record the story as the state left.
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_HOME) << "set directly";
    EXPECT_TRUE(parts().newFoodPop->isDisp());
    EXPECT_FALSE(parts().footerMC->visible());
    EXPECT_FALSE(parts().statFadeMC->visible()) << "no fade";
    EXPECT_EQ(store->flushes.size(), flushes) << "nothing saved";
}

TEST_F(StoryScene, AMainStoryAfterTheResultPlaysAfterItsBannerAndItsEndIsSaved) {
    nothingToAnnounce();
    // This rank makes stories 1 and 2 available together, so the test sees which one is picked and
    // what is stored for the other.
    storeRanking(750);
    enter();
    resultIntoStory();
    EXPECT_EQ(scene->stageScenarioTag(), "MAIN2") << "the higher of the two unlocked";
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_TITLE_ANIM);
    EXPECT_EQ(pro().scenarioNo, 2);
    EXPECT_EQ(parts().logPop->entryCount(), 1u) << "the log was emptied, then the first row";
    skipThrough(MainScene::STAT_SCENARIO);
    EXPECT_EQ(state(), MainScene::STAT_FADE_IN);
    EXPECT_EQ(scene->player().scenarioEndFlg, 1);
    EXPECT_EQ(stored("mainScenarioEndFlg", 2), 1);
    EXPECT_EQ(stored("mainScenarioStats", 1), 1);
    EXPECT_EQ(stored("mainScenarioEndFlg", 1), 0) << "passed over: started, not finished";
    // The end flag stays up through the fade and is cleared by the time the day's cut-in is
    // reached.
    ASSERT_GT(ticksUntilState(MainScene::STAT_DAY_CUT_IN, 400), 0);
    EXPECT_EQ(scene->player().scenarioEndFlg, 0);
}

TEST_F(StoryScene, TheFifthMainStoryGrantsItsDishesAndTheGrantSurvivesTheNextSaves) {
    nothingToAnnounce();
    storiesDone(4);
    storeRanking(100);
    enter();
    // The counts are noted before the story, so the checks hold whatever the save starts with.
    const std::int32_t skewers76 = save().GetcookingCnt(76), dish92 = save().GetcookingCnt(92);
    resultIntoStory();
    ASSERT_EQ(scene->stageScenarioTag(), "MAIN5");
    skipThrough(MainScene::STAT_SCENARIO);
    EXPECT_EQ(stored("cookingCountDatas", 76), skewers76 + 1);
    EXPECT_EQ(stored("cookingCountDatas", 92), dish92 + 1);
    // These saves write the manager's data again. A grant missing from the manager's own copy
    // would be overwritten here with the old counts.
    save().battleDataSave();
    save().upgradeDataSave();
    EXPECT_EQ(save().GetcookingCnt(76), skewers76 + 1);
    EXPECT_EQ(save().GetcookingCnt(92), dish92 + 1);
}

// Our choice: a main story whose script is missing stays started, and the day goes on; it is
// not offered at the next entry either.
TEST_F(StoryScene, AMainStoryWithoutAScriptStaysStartedAndTheDayGoesOn) {
    nothingToAnnounce();
    // With six stories done the seventh is due, and the test scripts hold no rows for it.
    storiesDone(6);
    storeRanking(10);
    enter();
    toResult();
    parts().mainResultPop->notifyParentNext = 1;
    // A single tick is enough: with no script there is neither banner nor fade between the result
    // and the day's cut-in.
    tick();
    EXPECT_EQ(state(), MainScene::STAT_DAY_CUT_IN);
    EXPECT_EQ(stored("mainScenarioStats", 7), 1);
    EXPECT_EQ(pro().scenarioNo, 0);
    EXPECT_TRUE(logged("MAIN7"));
    // The scene is taken down and started again to go through a second entry with the same save
    // data.
    scene->_remove();
    scene->removeFromParent();
    startByHand(1);
    // The resume banner is not even created, although story 7 is stored as started and not
    // finished.
    EXPECT_FALSE(scene->laterPops().tyudanPop);
    EXPECT_EQ(state(), MainScene::STAT_MAIN);
}

TEST_F(StoryScene, ASideStoryAtTheClosedDoorIsMarkedSeenAndLeadsToTheClosingCutIn) {
    nothingToAnnounce();
    enter();
    // Owning this dish is what makes the side story due, so it is stored before the shop opens.
    save().SetcookingCnt(32, 1);
    save().saveCookingCnt(32);
    parts().homeButtonAll->notifyParentWork = HomeButtonAllMC::BUTTON_WORK;
    tick(21);
    parts().confirmWorkPop->notifyParentStart = 1;
    ASSERT_GT(ticksUntilState(MainScene::STAT_BUSINESS), 0);
    // Both reports from the floor are raised together, and the scene answers them with the side
    // story before it closes the shop.
    floor().setNotifyParentTimeUp(1);
    floor().setNotifyParentBours(1);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
    EXPECT_EQ(scene->stageScenarioTag(), "SUB_02");
    skipThrough(MainScene::STAT_SCENARIO);
    // The index is the number in the story's id, 2 for SUB_02.
    EXPECT_EQ(stored("subScenarioStats", 2), 1);
    ASSERT_GT(ticksUntilState(MainScene::STAT_CLOSE_SHOP, 400), 0);
    EXPECT_EQ(parts().cutInPop->type, "CLOSE_CUT_IN");
    EXPECT_TRUE(playedSound("SE_NIGHT_JINGLE"));
    // The time-up report has been taken back; left standing, it could start the closing over
    // again.
    EXPECT_EQ(floor().notifyParentTimeUp(), 0);
}

TEST_F(StoryScene, TheClosingStoryAfterTheThanksPictureEndsInTheReviewPrompt) {
    nothingToAnnounce();
    // Nine stories done and the top rank make the tenth due. From its end the scene runs through
    // the thanks picture and the story LAST to the review prompt, and the waits below follow that
    // order.
    storiesDone(9);
    storeRanking(1);
    enter();
    resultIntoStory();
    ASSERT_EQ(scene->stageScenarioTag(), "MAIN10");
    skipThrough(MainScene::STAT_SCENARIO);
    ASSERT_GT(ticksUntilState(MainScene::STAT_ENDING_THANK, 400), 0);
    ASSERT_TRUE(scene->laterPops().endingTankPop);
    tick(20);
    // Stands in for the player closing the picture, which is what lets the scene go on.
    scene->laterPops().endingTankPop->_notifyParentClose = 1;
    ASSERT_GT(ticksUntilState(MainScene::STAT_ENDING_SCENARIO, 400), 0);
    EXPECT_EQ(scene->stageScenarioTag(), "LAST");
    EXPECT_TRUE(parts().talkcharaPop->shopHaikei()->visible()) << "outside, in daylight";
    EXPECT_FALSE(parts().talkcharaPop->night()->visible());
    // The thanks picture fades out over the story's first frames.
    ASSERT_TRUE(tickUntil([&] { return !scene->laterPops().endingTankPop->isDisp(); }, 40));
    skipThrough(MainScene::STAT_ENDING_SCENARIO);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_ENDING_SCENARIO);
    // The prompt already exists while the scene is still on its way to the prompt's state, and it
    // must be displayed once that state is reached.
    ASSERT_TRUE(scene->laterPops().endingReviewPop);
    ASSERT_GT(ticksUntilState(MainScene::STAT_ENDING_RAVIEW, 400), 0);
    EXPECT_TRUE(scene->laterPops().endingReviewPop->isDisp());
}

// A new game: the opening's pictures hold the script, the creation dialogs take the window's
// input away until they are answered, the opening's end leads through the white fade into the
// first tutorial story, whose own fade hides the opening pop-up without stopping the story.
TEST_F(StoryScene, TheOpeningRunsThroughCharacterCreationIntoTheFirstTutorialAndTheBattleLesson) {
    // Both flags go in before the entry: the first starts the opening, the second leaves the
    // battle lesson due after the tutorial story.
    save().setOpeningFlg(1);
    save().setBattleTutorialFlg(1);
    nothingToAnnounce();
    enter();
    ASSERT_EQ(state(), MainScene::STAT_OPENING_1);
    // The pop-up is created by the scene some frames after entry, so it is waited for before the
    // reference below is taken.
    ASSERT_TRUE(tickUntil([this] { return scene->laterPops().openingPop && scene->laterPops().openingPop->startFlg == 1; }, 60));
    // The reference is used far into the first tutorial story, so the scene must keep the pop-up
    // alive after the opening's own state has ended.
    OpeningPop& opening = *scene->laterPops().openingPop;
    EXPECT_FALSE(window().getChildByName("button_skip")->visible()) << "no skip while the opening is unfinished";
    ASSERT_TRUE(tickUntil([&] { return !opening.isAnim(); }, 200));
    // Each dialog answered as a player would: a choice where there is one, then its OK.
    for (int dialog = 3; dialog <= 6; ++dialog) {
        // Taps carry the script to the row that opens the next dialog, with a wait for the
        // picture's animation after each. The inner wait may run out unnoticed; the assertion
        // after the loop decides.
        for (int i = 0; i < 200 && opening.OpeningStat != dialog; ++i) {
            tapWindow();
            tickUntil([&] { return !opening.isAnim(); }, 200);
        }
        ASSERT_EQ(opening.OpeningStat, dialog);
        ASSERT_TRUE(tickUntil([&] { return !opening.isAnim(); }, 60)) << "the dialog has opened";
        EXPECT_FALSE(window().takesInput()) << "enabled_false: the dialog has the input";
        // Noted with the dialog open. The story must stand exactly one row further once the dialog
        // closes, so a stray tap that moved it as well would be caught.
        const std::int32_t row = scene->scenarioIdx();
        tapWindow();
        EXPECT_EQ(scene->scenarioIdx(), row) << "the window takes no tap";
        // Dialogs 3 and 4 take their second button before the OK, which gives the gender 2 and the
        // word "僕" checked below. The other two are confirmed as offered.
        switch (dialog) {
        case 3:
            tap(opening.part("mc_op02_select01/mc_op02_dialog/mc_select01_button2"));
            tap(opening.part("mc_op02_select01/mc_op02_dialog/mc_select01_OKbutton"));
            break;
        case 4:
            tap(opening.part("mc_op02_select02/mc_op02_dialog/select_02_button2"));
            tap(opening.part("mc_op02_select02/mc_op02_dialog/mc_select02_OKbutton"));
            break;
        case 5: tap(opening.part("mc_op02_select03/mc_op03_dialog/mc_select03_OKbutton")); break;
        default: tap(opening.part("mc_op02_select04/mc_op04_dialog/mc_select04_OKbutton")); break;
        }
        ASSERT_TRUE(tickUntil([&] { return scene->scenarioIdx() == row + 1; }, 60)) << "the closed dialog moves the story on";
    }
    EXPECT_EQ(save().charaGender(), 2);
    EXPECT_EQ(root->so->get("firstPerson").toString(), "僕");
    EXPECT_EQ(root->so->get("playerName").toString(), "主人");
    tick(3);
    EXPECT_TRUE(window().takesInput()) << "enabled_true";
    // tapThrough reports the first state after the story, which tells this fade from the black one
    // that interrupts the next story.
    EXPECT_EQ(tapThrough(MainScene::STAT_OPENING_1), MainScene::STAT_OP_FADE_IN) << "the white fade";
    ASSERT_GT(ticksUntilState(MainScene::STAT_EPISODE_1, 400), 0);
    EXPECT_EQ(scene->stageScenarioTag(), "TUTORIAL_01");
    EXPECT_EQ(opening.OpeningStat, OpeningPop::STAT_OP03_ANIM_1);
    EXPECT_EQ(tapThrough(MainScene::STAT_EPISODE_1), MainScene::STAT_FADE_IN) << "its black fade";
    ASSERT_GT(ticksUntilState(MainScene::STAT_EPISODE_1, 400), 0);
    EXPECT_FALSE(opening.visible()) << "hidden by the fade";
    EXPECT_GT(opening.stat(), 0) << "yet up, so the story goes on";
    EXPECT_EQ(tapThrough(MainScene::STAT_EPISODE_1), MainScene::STAT_OP_FADE_IN);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_EPISODE_1);
    // Counted from the first tick of the fade, where tapThrough stopped, the lesson begins after
    // exactly 76 ticks. Changing the length of one stage breaks this sum.
    EXPECT_EQ(ticksUntilState(MainScene::STAT_BATTLETUTORIAL, 400), 20 + 12 + 20 + 24)
        << "darken, hold, clear, then a wait of 24 ticks";
    tick(3);
    EXPECT_EQ(state(), MainScene::STAT_BATTLETUTORIAL) << "until the hunt clears its flag";
    EXPECT_EQ(save().openingFlg(), 0) << "stored in the battle lesson's first tick";
}

// --- the freeze and awkward presses ----------------------------------------------------------

TEST_F(StoryScene, WhileTheLogIsOpenTheStoryWaitsAndATapPendingActsOnceItCloses) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    // Gives the first line's start delay time to pass, so the log button is there to be tapped.
    tick(60);
    const std::int32_t row = scene->scenarioIdx();
    // The log button and the tap area in one frame.
    tap(window().getChildByName("button_log"));
    EXPECT_TRUE(parts().logPop->isDisp());
    // Set by hand, because the tap has to be pending while the log is open and the story is not
    // being stepped.
    window().tapFlg = 1;
    tick(30);
    EXPECT_EQ(scene->scenarioIdx(), row) << "frozen";
    parts().logPop->notifyParentClose = 1;
    ASSERT_TRUE(tickUntil([&] { return scene->scenarioIdx() == row + 1; }, 40));
    // A flag not cleared when it was acted on would move the story again in these extra ticks.
    tick(30);
    EXPECT_EQ(scene->scenarioIdx(), row + 1) << "once";
}

TEST_F(StoryScene, TheMenuSwitchesSkipOffAndLeavesAuto) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    tap(window().getChildByName("button_skip"));
    ASSERT_TRUE(window().isSkip());
    // The same report opens the menu and closes it, so the test raises it in pairs.
    parts().headerMC->notifyParentMenu = 1;
    tick();
    EXPECT_TRUE(parts().menuPop->isDisp());
    EXPECT_FALSE(window().isSkip());
    const std::int32_t row = scene->scenarioIdx();
    tick(30);
    EXPECT_EQ(scene->scenarioIdx(), row);
    parts().headerMC->notifyParentMenu = 1;
    // The menu gets 20 ticks to close before auto goes on, so the next report opens it afresh.
    tick(20);
    window().changeAutoFlg();
    parts().headerMC->notifyParentMenu = 1;
    tick();
    EXPECT_TRUE(window().isAuto()) << "the menu leaves auto on";
    parts().headerMC->notifyParentMenu = 1;
    tick(20);
}

TEST_F(StoryScene, TheMenuOverAFadeHoldsItWhereItIs) {
    nothingToAnnounce();
    storeRanking(750);
    enter();
    toResult();
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    // The fade that leads to the banner has just begun when the menu is opened over it.
    ASSERT_EQ(state(), MainScene::STAT_FADE_IN);
    parts().headerMC->notifyParentMenu = 1;
    tick(20);
    EXPECT_EQ(state(), MainScene::STAT_FADE_IN);
    parts().headerMC->notifyParentMenu = 1;
    // Reaching the story shows that the held fade went on from where it stood and did not have to
    // be started again.
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
}

// The menu opened on the last row, a tap waiting: the end waits for the menu, then comes once.
TEST_F(StoryScene, TheMenuOnTheLastRowHoldsTheEndUntilItCloses) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    // Finds the last spoken row: the index moves up until the next row's id cell is "end". With
    // that row at index 9, for example, it stops at 8, and the size check keeps it inside the
    // table.
    const auto& rows = scene->player().stageScenarios();
    std::int32_t last = scene->scenarioIdx();
    while (static_cast<std::size_t>(last + 1) < rows.size() && rows[static_cast<std::size_t>(last + 1)][0] != "end") ++last;
    // A tap may merely complete the line, so a row can need two of them; 40 is the limit for the
    // whole script.
    for (int i = 0; i < 40 && scene->scenarioIdx() != last; ++i) tapWindow();
    ASSERT_EQ(scene->scenarioIdx(), last);
    // On a line still being written, the pending tap would just complete it and the end would not
    // come.
    ASSERT_TRUE(tickUntil([&] { return !window().isWriteStart(); }, 200)) << "the last line typed whole";
    parts().headerMC->notifyParentMenu = 1;
    tick();
    ASSERT_TRUE(parts().menuPop->isDisp());
    window().tapFlg = 1;
    tick(30);
    EXPECT_EQ(state(), MainScene::STAT_EPISODE_2) << "frozen on the last row";
    // The flag is cleared by the story's end, so a value of 1 shows that the end's saving has not
    // run either.
    EXPECT_EQ(root->so->get("Ep02Flg").toInt(), 1);
    parts().headerMC->notifyParentMenu = 1;
    ASSERT_GT(ticksUntilState(MainScene::STAT_OP_FADE_IN, 400), 0);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_EPISODE_2);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 400), 0);
    // A second end would take the scene out of the home state again, and these ticks give it time
    // to do so.
    tick(30);
    EXPECT_EQ(state(), MainScene::STAT_MAIN) << "the end came once";
    EXPECT_EQ(root->so->get("Ep02Flg").toInt(), 0);
}

TEST_F(StoryScene, TheMenusSpeedReportTakesEffectFromTheNextLine) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    tick(60);
    // The setting is stored and reported separately, as the window learns of the new speed through
    // the menu's report.
    save().changeWriteSpeedStat(SaveDataManager::WRITE_SPEED_FASTEST);
    parts().menuPop->notifyParentChangeWriteSpeed = SaveDataManager::WRITE_SPEED_FASTEST;
    tick();
    EXPECT_EQ(window().writeSpeed(), 0);
    tapWindow();
    tick();
    // At speed 0 no frame may show the line as being written with nothing in it yet.
    EXPECT_FALSE(window().isWriteStart() && window().child<rt::TextField>("txt_body")->text().empty());
    EXPECT_EQ(window().child<rt::TextField>("txt_body")->text(), "ニャ、お客さんだ。") << "whole at once";
}

// The hunt button pressed in the frames a story starts at home takes no effect, then or after.
TEST_F(StoryScene, AHuntPressAsAStoryStartsIsNotActedOn) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    ASSERT_EQ(state(), MainScene::STAT_EPISODE_2);
    const auto hunt = parts().homeButtonAll->getChildByName("mc_syokuzaiButton");
    ASSERT_TRUE(hunt);
    const rt::Rect r = hunt->bounds(&stage());
    const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    // Pressed and released with raw events, so the press is held over a frame in which the story
    // has just taken over the home screen.
    input.pointerDown(at);
    tick();
    input.pointerUp(at);
    tick(5);
    EXPECT_EQ(state(), MainScene::STAT_EPISODE_2);
    skipThrough(MainScene::STAT_EPISODE_2);
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 400), 0);
    // A press kept for later would be acted on once the home state runs, so the scene is watched
    // for 30 more ticks and its start class compared too.
    tick(30);
    EXPECT_EQ(state(), MainScene::STAT_MAIN) << "no departure left over";
    EXPECT_EQ(controller().getStartClass(), SceneClass::of<MainScene>());
}

// The interrupted story's resume: the banner, then the story, as after a result.
TEST_F(StoryScene, AStoryKilledMidwayIsOfferedAtTheNextEntryAndResumesFromItsStart) {
    nothingToAnnounce();
    // Started but not finished is what a story cut off midway leaves in the save, and the entry
    // looks for exactly that.
    save().setMainScenario(3);
    enter();
    ASSERT_EQ(state(), MainScene::STAT_SCENARIOTYUDAN);
    EXPECT_EQ(scene->stageScenarioTag(), "MAIN3");
    tick(20);
    // Stands in for the player's answer to the banner. Until it comes, the scene stays in the
    // banner's state.
    scene->laterPops().tyudanPop->notifyParentOpen = 1;
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
    EXPECT_EQ(scene->player().stageScenarios()[static_cast<std::size_t>(scene->scenarioIdx())][0], "MAIN3");
    skipThrough(MainScene::STAT_SCENARIO);
    EXPECT_EQ(stored("mainScenarioEndFlg", 3), 1);
}

} // namespace
} // namespace game::test
