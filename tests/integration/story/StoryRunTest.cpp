// Stories over the shipped scripts, headless and input-scripted: a side story at the time-up of
// a business day, played by taps, the log, auto and skip; the main story the shop's place has
// unlocked, after the result; a main story's granted dishes kept through the saves of an upgrade
// and a hunt.
#include "tests/integration/day/DayRunFixture.h"

#include <algorithm>
#include <vector>

#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/story/ConversationWindow.h"

namespace game::test {
namespace {

class StoryRun : public DayRunFixture {
protected:
    // The shop at `place`, the tutorials done, main stories 1 to `storiesDone` seen.
    void startAt(std::int32_t place, std::int32_t storiesDone) {
        boot();
        save().TutorialEndDataLoad();
        for (std::int32_t s = 1; s <= storiesDone; ++s) {
            save().setMainScenario(s);
            save().setMainScenarioEndFlg(s);
        }
        so().set("rankingNum", place);
        so().flush();
        save().loadStatData();
        nothingToAnnounce();
        stock(1, 30); // ten skewers (dish 38)
        play("title.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // A day of six skewers at a pinned price, from home to the end of business.
    void runBusiness() {
        mainScene()->parts().confirmWorkPop->usePlan(std::vector<Pro::CookingNumEntry>{{38, 6, "50"}});
        play("preparation.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
        play("speed.txt");
        ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() != MainScene::STAT_BUSINESS; }, 6000));
    }
    // A day through its result up to the main story it leads to; a side story due at the close
    // plays first and is skipped.
    void dayToItsMainStory() {
        runBusiness();
        if (waitFor([this] { return storyUp(); }, 200)) skipStory();
        ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
        for (int i = 0; i < 20; ++i) frame();
        tapThroughResult();
        ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600)) << "state " << mainScene()->sceneStat();
    }
    ConversationWindow& window() { return *mainScene()->parts().conversationWindowMC; }
    bool storyUp() {
        const std::int32_t s = mainScene()->sceneStat();
        // The window's parts show once the first line's start delay has run.
        return s == MainScene::STAT_SCENARIO && window().visible() && window().getChildByName("txt_body")->visible();
    }
    // Skip from the story's first line to its end, through the input script.
    void skipStory() {
        ASSERT_TRUE(waitFor([this] { return storyUp(); }, 400));
        play("../story/skip.txt");
        ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() != MainScene::STAT_SCENARIO; }, 600));
    }
    bool seen(std::int32_t state) const { return std::find(states.begin(), states.end(), state) != states.end(); }
};

TEST_F(StoryRun, ASideStoryAtTimeUpThenTheMainStoryTheResultUnlocks) {
    startAt(750, 0);
    save().SetcookingCnt(32, 1);
    save().saveCookingCnt(32);
    ASSERT_EQ(storedAt("mainScenarioStats", 1), 0);
    ASSERT_EQ(storedAt("mainScenarioStats", 2), 0);

    runBusiness();
    ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600)) << "state " << mainScene()->sceneStat();
    EXPECT_EQ(mainScene()->stageScenarioTag(), "SUB_02");
    EXPECT_EQ(pro().subScenarioNo, 2);
    for (int i = 0; i < 24; ++i) frame();
    shoot("story_side_first_line");
    const std::size_t logged = mainScene()->parts().logPop->entryCount();
    play("../story/story.txt");
    EXPECT_GT(mainScene()->parts().logPop->entryCount(), logged + 2) << "taps and auto moved it on";
    ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() != MainScene::STAT_SCENARIO; }, 600));
    EXPECT_FALSE(window().isSkip()) << "skip ends with the script";
    EXPECT_EQ(storedAt("subScenarioStats", 2), 1);
    EXPECT_EQ(storedAt("mainScenarioStats", 1), 0) << "nothing of the main stories yet";

    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
    EXPECT_TRUE(seen(MainScene::STAT_CLOSE_SHOP));
    for (int i = 0; i < 20; ++i) frame();
    tapThroughResult();
    ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600)) << "state " << mainScene()->sceneStat();
    EXPECT_EQ(mainScene()->stageScenarioTag(), "MAIN2");
    EXPECT_EQ(pro().scenarioNo, 2);
    for (int i = 0; i < 24; ++i) frame();
    shoot("story_main2_first_line");
    skipStory();
    EXPECT_EQ(storedAt("mainScenarioEndFlg", 2), 1);
    EXPECT_EQ(storedAt("mainScenarioStats", 1), 1) << "passed over, yet started";
    EXPECT_EQ(storedAt("mainScenarioEndFlg", 1), 0);
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    EXPECT_EQ(save().getRankingNum(), 750) << "the day left the place where it was";
}

TEST_F(StoryRun, TheFifthMainStorysDishesAreCountedAndSurviveAnUpgradeAndAHunt) {
    startAt(100, 4);
    const std::int32_t dish76 = save().GetcookingCnt(76), dish92 = save().GetcookingCnt(92);

    ASSERT_NO_FATAL_FAILURE(dayToItsMainStory());
    EXPECT_EQ(mainScene()->stageScenarioTag(), "MAIN5");
    skipStory();
    EXPECT_EQ(storedAt("mainScenarioEndFlg", 5), 1);
    EXPECT_EQ(storedAt("cookingCountDatas", 76), dish76 + 1);
    EXPECT_EQ(storedAt("cookingCountDatas", 92), dish92 + 1);
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    EXPECT_EQ(save().getRankingNum(), 100);

    save().upgradeDataSave();
    catStrongEnoughForArea1();
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    for (int i = 0; i < 48; ++i) frame(); // the home buttons fade in after the next-day cut-in
    ASSERT_NO_FATAL_FAILURE(toTheHunt());
    play("fight.txt");
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 300));
    ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() == MainScene::STAT_MAIN || storyUp(); }, 600));
    EXPECT_EQ(save().GetcookingCnt(76), dish76 + 1);
    EXPECT_EQ(save().GetcookingCnt(92), dish92 + 1);
    EXPECT_EQ(storedAt("cookingCountDatas", 76), dish76 + 1);
    EXPECT_EQ(storedAt("cookingCountDatas", 92), dish92 + 1);
}

TEST_F(StoryRun, TheLastMainStoryEndsInTheReviewPromptWhoseTitleButtonLeadsToTheTitle) {
    startAt(1, 9);
    const int ownAds = ads->countOf("showJishaZengamen");
    ASSERT_NO_FATAL_FAILURE(dayToItsMainStory());
    EXPECT_EQ(mainScene()->stageScenarioTag(), "MAIN10");
    skipStory();
    ASSERT_TRUE(waitForState(MainScene::STAT_ENDING_THANK, 600));
    const auto tank = mainScene()->laterPops().endingTankPop;
    ASSERT_TRUE(waitFor([&] { return tank->pictureEnabled(); }, 400));
    input.pointerDown({320, 560});
    frame();
    input.pointerUp({320, 560});
    ASSERT_TRUE(waitFor([this] {
        return mainScene()->sceneStat() == MainScene::STAT_ENDING_SCENARIO && window().getChildByName("txt_body")->visible();
    }, 600));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "LAST");
    play("../story/skip.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_ENDING_RAVIEW, 600));
    const auto review = mainScene()->laterPops().endingReviewPop;
    ASSERT_TRUE(waitFor([&] { return review->isDisp() && !review->isPlaying(); }, 100));
    shoot("ending_review");
    play("review.txt");
    EXPECT_TRUE(review->panel2()->visible()) << "after the review button";
    ASSERT_TRUE(waitFor([this] { return titleStarted(); }, 600));
    EXPECT_EQ(ads->countOf("showJishaZengamen"), ownAds) << "no second own full-screen ad";
}

} // namespace
} // namespace game::test
