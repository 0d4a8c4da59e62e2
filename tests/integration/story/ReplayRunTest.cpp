// The replay over the shipped scripts, headless and input-scripted: the picture book's story row
// pushes a main story, its log and quit dialog are used, the way back shows the scene-change
// interstitial when one is loaded; then the last main story runs through the thanks picture and
// the closing story back home, with no interstitial loaded. The save is the same throughout, but
// for the play and suspend times.
#include "tests/integration/day/DayRunFixture.h"

#include "game/ads/VideoAdResult.h"
#include "game/book/MainStoryMC.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/tabMainStoryMC.h"
#include "game/scenes/ReplayScene.h"
#include "game/story/ConversationWindow.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/story/ReplayTyudanPop.h"

namespace game::test {
namespace {

class ReplayRun : public DayRunFixture {
protected:
    std::shared_ptr<ReplayScene> replay() {
        return std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    }
    // The window's body shows once the first line's start delay has run.
    bool storyUp() {
        const auto r = replay();
        return r && (r->sceneStat() == ReplayScene::STAT_SCENARIO || r->sceneStat() == ReplayScene::STAT_ENDING_SCENARIO) &&
               r->parts().conversationWindowMC->getChildByName("txt_body")->visible();
    }
    void tapAt(double x, double y) {
        input.pointerDown({x, y});
        frame();
        input.pointerUp({x, y});
        for (int i = 0; i < 3; ++i) frame();
    }
    void expectStoreAsBefore() {
        for (const auto& [key, value] : before) {
            if (key == "playTime" || key == "chudanTime") continue;
            const auto it = so().data.find(key);
            EXPECT_TRUE(it != so().data.end() && it->second == value) << key;
        }
        EXPECT_EQ(so().data.size(), before.size());
    }
    // Back in the waiting main scene, at home, its picture book still open, not pushed again.
    void expectHome(const std::shared_ptr<MainScene>& home) {
        ASSERT_TRUE(waitFor([&] { return controller().getStartScene() == home && !controller().loading->isShown(); }, 600));
        EXPECT_EQ(home->sceneStat(), MainScene::STAT_MAIN);
        EXPECT_EQ(pro().testScenarioNo, 0);
        for (int i = 0; i < 48; ++i) frame();
        EXPECT_EQ(controller().getStartScene(), home);
        expectStoreAsBefore();
    }
    ValueMap before;
};

TEST_F(ReplayRun, AMainStoryWithLogAndQuitDialogThenTheLastStoryThroughTheClosingStory) {
    boot();
    save().TutorialEndDataLoad();
    for (std::int32_t s = 1; s <= 10; ++s) {
        save().setMainScenario(s);
        save().setMainScenarioEndFlg(s);
    }
    so().flush();
    nothingToAnnounce();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    const auto home = mainScene();
    so().flush();
    before = so().data;

    // The picture book, its story tab, then the first main story's row.
    playScript("500 tap 570 310\n1500 tap 390 222\n", "book");
    ASSERT_TRUE(home->laterPops().zukanPop);
    tapOn(home->laterPops().zukanPop->mainTab()->row(6), "first main story's row");
    ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600));
    EXPECT_EQ(replay()->testScenarioNo, 6);
    EXPECT_EQ(replay()->player().stageScenarioTag(), "MAIN1");
    for (int i = 0; i < 48; ++i) frame();
    tapAt(578, 996); // the log
    ASSERT_TRUE(waitFor([this] { return replay()->parts().logPop->stat() > 0 && !replay()->parts().logPop->isPlaying(); }, 60));
    EXPECT_EQ(replay()->parts().logPop->entryCount(), 1u) << "only the replayed line";
    shoot("replay_log");
    tapAt(548, 248); // its close button
    ASSERT_TRUE(waitFor([this] { return !replay()->parts().logPop->isDisp(); }, 60));
    const std::int32_t row = replay()->player().scenarioIdx();
    tapAt(86, 996); // the end button
    auto& quit = *replay()->parts().replayTyudanPop;
    ASSERT_TRUE(waitFor([&] { return quit.isDisp() && !quit.isPlaying(); }, 60));
    shoot("replay_quit_dialog");
    tapAt(440, 640); // cancel
    ASSERT_TRUE(waitFor([&] { return !quit.isDisp(); }, 60));
    EXPECT_EQ(replay()->player().scenarioIdx(), row) << "the story goes on at the same row";
    ads->readyInterstitial = true;
    ads->clearCalls();
    tapAt(86, 996);
    ASSERT_TRUE(waitFor([&] { return quit.isDisp() && !quit.isPlaying(); }, 60));
    tapAt(200, 640); // OK
    ASSERT_TRUE(waitFor([&] { return ads->countOf("playInterstitial") == 1; }, 200)) << "shown behind the curtain";
    ads->finishVideo(VideoAdResult::FINISHED);
    expectHome(home);

    // The picture book is still open: the next request pushes the last main story.
    ads->readyInterstitial = false;
    ads->clearCalls();
    pro().testScenarioType = 1;
    pro().testScenarioNo = ReplayScene::LAST_MAIN_ROW;
    ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600));
    EXPECT_EQ(replay()->player().stageScenarioTag(), "MAIN10");
    tapAt(370, 996); // skip
    ASSERT_TRUE(waitFor([this] { return replay()->sceneStat() == ReplayScene::STAT_ENDING_THANK; }, 3000));
    auto tank = replay()->laterPops().endingTankPop;
    ASSERT_TRUE(waitFor([&] { return tank->pictureEnabled(); }, 400));
    tapAt(320, 560);
    ASSERT_TRUE(waitFor([this] { return storyUp(); }, 600));
    EXPECT_EQ(replay()->player().stageScenarioTag(), "LAST");
    const auto review = replay()->laterPops().endingReviewPop;
    ASSERT_TRUE(review);
    tapAt(370, 996);
    ASSERT_TRUE(waitFor([&] { return controller().getStartScene() == home; }, 3000));
    EXPECT_FALSE(review->isDisp()) << "the review prompt never opens in a replay";
    EXPECT_EQ(ads->countOf("playInterstitial"), 0);
    expectHome(home);
}

} // namespace
} // namespace game::test
