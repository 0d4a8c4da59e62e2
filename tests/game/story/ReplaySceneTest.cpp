// The replay scene pushed over the main scene, over the story test scripts: each kind of story
// to its way back, the quit dialog, the freeze while a pop-up is shown, the closing story after
// the last main story, and requests no writer makes. A replay never changes the save.
#include "game/scenes/ReplayScene.h"

#include <gtest/gtest.h>

#include "game/opening/OpeningPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/ReplayTyudanPop.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

class ReplaySceneTest : public MainSceneFixture {
protected:
    // The scripts have to be in place before the root starts, so the copy is handed to the base
    // constructor as a callback; the body of this constructor would run too late.
    ReplaySceneTest() : MainSceneFixture([this] { useStoryTestScripts(appDir); }) {}

    // The main scene at home, then the replay pushed as the picture book pushes it.
    void replay(std::int32_t type, std::int32_t no, bool untilOpen = true) {
        // Must come before enter(), so that the main scene has no announcement to show when it
        // arrives.
        nothingToAnnounce();
        enter();
        // Kept to prove later that the way back leads to this very object and not to a new main
        // scene.
        home = scene;
        pro().testScenarioType = type;
        pro().testScenarioNo = no;
        // A copy, taken after the main scene has settled and before the replay is pushed, so
        // whatever entering home stores is not blamed on the replay.
        before = root->so->data;
        controller().addScene<ReplayScene>();
        ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
        rp = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
        ASSERT_TRUE(rp);
        // Callers pass false for a request that sends the scene back by itself, where waiting for
        // the loading curtain to open is not wanted.
        if (untilOpen) {
            ASSERT_TRUE(tickUntil([&] { return !controller().loading->isShown(); }, 200));
        }
    }
    static std::shared_ptr<rt::Node> dialogButton(ReplayTyudanPop& pop, const char* name) {
        const auto dialog = pop.child<rt::Container>("mc_dialog");
        return dialog ? dialog->getChildByName(name) : nullptr;
    }
    ConversationWindow& window() { return *rp->parts().conversationWindowMC; }
    // Skip on, then ticks until the scene leaves `story`.
    void skipThrough(std::int32_t story) {
        ASSERT_EQ(rp->sceneStat(), story);
        const auto skip = window().getChildByName("button_skip");
        // The second condition covers a story that ends before its skip button ever appears; the
        // next line then returns without a tap.
        ASSERT_TRUE(tickUntil([&] { return skip->visible() || rp->sceneStat() != story; }, 100));
        if (rp->sceneStat() != story) return;
        // Skip can still be on from an earlier story, and then the button is left alone.
        if (!window().isSkip()) tap(skip);
        // Leaving the scene counts as an end too, because sceneStat may keep its value when the
        // scene is left.
        ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() != story || rp->left(); }, 600)) << "still in " << story;
    }
    // Ticks until the main scene runs again; the ticks taken, or -1.
    int ticksUntilHome(int limit = 400) {
        // Counts from 1, so a success is always positive and cannot be confused with the -1 of a
        // timeout. Both the scene and the curtain are checked, as the main scene can be the start
        // scene while the curtain still covers it.
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (controller().getStartScene() == home && !controller().loading->isShown()) return i;
        }
        return -1;
    }
    // Every stored value but the play and suspend times is as it was before the replay.
    void expectStoreUnchanged() {
        const auto& now = root->so->data;
        for (const auto& [key, value] : before) {
            if (key == "playTime" || key == "chudanTime") continue;
            const auto it = now.find(key);
            EXPECT_TRUE(it != now.end() && it->second == value) << key;
        }
        // The loop walks only the old keys, so a value the replay added would slip through; the
        // equal size rules that out.
        EXPECT_EQ(now.size(), before.size());
    }
    void expectBackHome() {
        ASSERT_GT(ticksUntilHome(), 0);
        EXPECT_EQ(home->sceneStat(), MainScene::STAT_MAIN);
        EXPECT_EQ(pro().testScenarioType, 0);
        EXPECT_EQ(pro().testScenarioNo, 0);
        // A request left standing could make the main scene push the replay again some ticks
        // later, hence the extra wait before the scene is compared.
        tick(30);
        EXPECT_EQ(controller().getStartScene(), home) << "not pushed again";
        expectStoreUnchanged();
    }

    std::shared_ptr<MainScene> home;
    std::shared_ptr<ReplayScene> rp;
    ValueMap before;
};

// One request with the way it has to take. The fields endFade and white are separate because the
// first tutorial ends in the same fade state as the openings but fades to black.
struct PathCase {
    const char* name;
    std::int32_t type;
    std::int32_t no;
    std::int32_t firstState;
    const char* tag;
    bool banner;
    std::int32_t endFade; // the fade state the story's end leads to
    bool white;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// The base already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReplayPaths : public ReplaySceneTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ReplayPaths, EachStoryRunsToItsFadeAndReturnsHomeWithTheSaveUnchanged) {
    const auto& c = GetParam();
    replay(c.type, c.no);
    EXPECT_EQ(rp->sceneStat(), c.firstState);
    EXPECT_EQ(rp->player().stageScenarioTag(), c.tag);
    // The banner pop is made only for stories that show one, so its mere presence tells the two
    // kinds apart.
    EXPECT_EQ(static_cast<bool>(rp->laterPops().titleAnimPop), c.banner);
    EXPECT_EQ(pro().testScenarioNo, c.no) << "the request stands until the way back";
    if (c.banner) {
        // The banner names the replayed story, not the one the save has selected.
        const std::string title = c.type == 1 ? "メインストーリー" + std::to_string(c.no - 5) + "「"
                                              : "サブストーリー" + std::to_string(c.no) + "「";
        // rfind with position 0 matches only at the start. Main story row 7 gives 7 - 5 = 2, so
        // the text must begin with メインストーリー2「. The bracket is part of the comparison so that 2
        // does not match a number such as 21.
        EXPECT_EQ(rp->laterPops().titleAnimPop->titleText()->text().rfind(title, 0), 0u)
            << rp->laterPops().titleAnimPop->titleText()->text();
        ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() == ReplayScene::STAT_SCENARIO; }, 100));
    }
    skipThrough(rp->sceneStat());
    // A fade inside the story comes back to it with skip still on; a first opening runs on
    // through the second, as no end row stands between them.
    ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() == c.endFade || rp->left(); }, 2000));
    // The wait above also ends when the scene has left, so the state is checked again here.
    EXPECT_EQ(rp->sceneStat(), c.endFade);
    EXPECT_EQ(c.white ? rp->whiteFadeFlg() : rp->blackFadeFlg(), 1);
    // Once the fade is full it holds 12 ticks (black) or 48 (white), then the scene leaves.
    const auto fade = rp->getChildByName(c.white ? "mc_beginFade" : "mc_statFade");
    ASSERT_TRUE(tickUntil([&] { return fade->alpha() >= 1; }, 40));
    int held = 0;
    // The count starts once the fade is opaque, and the limit of 100 keeps a scene that never
    // leaves from hanging the test.
    while (!rp->left() && held < 100) {
        tick();
        ++held;
    }
    EXPECT_EQ(held, c.white ? 48 : 12);
    EXPECT_TRUE(fade->visible()) << "the screen stays covered";
    expectBackHome();
}

// Main story row 4 is a tutorial and starts without a banner although its type is 1, so the row
// matters as well as the type. Types 3, 4 and 5 enter through the opening and episode states
// instead of the title banner.
INSTANTIATE_TEST_SUITE_P(
    Requests, ReplayPaths,
    ::testing::Values(PathCase{"MainStory", 1, 7, ReplayScene::STAT_TITLE_ANIM, "MAIN2", true, ReplayScene::STAT_FADE_IN, false},
                      PathCase{"SecondTutorial", 1, 4, ReplayScene::STAT_SCENARIO, "TUTORIAL_02", false,
                               ReplayScene::STAT_FADE_IN, false},
                      PathCase{"SideStory", 2, 2, ReplayScene::STAT_TITLE_ANIM, "SUB_02", true, ReplayScene::STAT_FADE_IN, false},
                      PathCase{"FirstOpening", 3, 1, ReplayScene::STAT_OPENING_1, "OP01", false, ReplayScene::STAT_OP_FADE_IN,
                               true},
                      PathCase{"SecondOpening", 4, 2, ReplayScene::STAT_OPENING_1, "OP02", false,
                               ReplayScene::STAT_OP_FADE_IN, true},
                      PathCase{"FirstTutorial", 5, 3, ReplayScene::STAT_EPISODE_1, "TUTORIAL_01", false,
                               ReplayScene::STAT_OP_FADE_IN, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaySceneTest, TheQuitDialogCancelledGoesOnAtTheSameRowAndConfirmedLeavesAtOnce) {
    replay(1, 4);
    auto& quit = *rp->parts().replayTyudanPop;
    const auto end = window().getChildByName("mc_scenarioEndButton");
    ASSERT_TRUE(tickUntil([&] { return end->visible(); }, 100));
    // Noted before the dialog opens; the story must stand on this row during the dialog and again
    // right after it is cancelled.
    const std::int32_t row = rp->player().scenarioIdx();
    tap(end);
    ASSERT_TRUE(quit.isDisp());
    tick(20);
    EXPECT_EQ(rp->player().scenarioIdx(), row);
    tap(dialogButton(quit, "mc_cancel"));
    ASSERT_TRUE(tickUntil([&] { return !quit.isDisp(); }, 40));
    EXPECT_EQ(rp->player().scenarioIdx(), row);
    EXPECT_FALSE(rp->left());
    tap(end);
    // The OK button is tapped only after the opening frames are over.
    ASSERT_TRUE(tickUntil([&] { return quit.stat() > 0 && quit.frame() >= ReplayTyudanPop::OPEN_END_FRAME; }, 40));
    tap(dialogButton(quit, "mc_ok"));
    // No further waiting here: the scene must have left by the end of the tap itself.
    EXPECT_TRUE(rp->left());
    EXPECT_TRUE(quit.isDisp()) << "the dialog stays while the curtain closes";
    expectBackHome();
}

TEST_F(ReplaySceneTest, WhileTheLogIsShownNeitherTheStoryNorAFadeMoves) {
    replay(1, 4);
    const auto log = window().getChildByName("button_log");
    ASSERT_TRUE(tickUntil([&] { return log->visible(); }, 100));
    tap(log);
    ASSERT_TRUE(rp->parts().logPop->isDisp());
    EXPECT_GE(rp->parts().logPop->entryCount(), 1u);
    const std::int32_t row = rp->player().scenarioIdx();
    // The row index alone would not show a line that goes on typing, so the number of typed
    // characters is compared too.
    const int typed = window().child<rt::TextField>("txt_body")->length();
    tick(40);
    EXPECT_EQ(rp->player().scenarioIdx(), row);
    EXPECT_EQ(window().child<rt::TextField>("txt_body")->length(), typed);
    // The test writes the notification itself instead of tapping the close button, then expects
    // the log to go away.
    rp->parts().logPop->notifyParentClose = 100;
    ASSERT_TRUE(tickUntil([&] { return !rp->parts().logPop->isDisp(); }, 40));
}

TEST_F(ReplaySceneTest, TheLastMainStoryLeadsThroughTheThanksPictureAndTheClosingStoryBackHome) {
    // This row is the one whose end does not lead home directly: its fade opens the thanks
    // picture, a tap on that starts the closing story, and only the end of that story leaves the
    // scene.
    replay(1, ReplayScene::LAST_MAIN_ROW);
    ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() == ReplayScene::STAT_SCENARIO; }, 100));
    skipThrough(ReplayScene::STAT_SCENARIO);
    ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() == ReplayScene::STAT_ENDING_THANK; }, 200));
    ASSERT_TRUE(rp->laterPops().endingTankPop);
    EXPECT_TRUE(rp->laterPops().endingTankPop->isDisp());
    EXPECT_FALSE(rp->left());
    // The picture takes its tap only after it has been enabled, so an earlier tap would prove
    // nothing.
    ASSERT_TRUE(tickUntil([&] { return rp->laterPops().endingTankPop->pictureEnabled(); }, 200));
    tap(rp->laterPops().endingTankPop->getChildByName("mc_dialog"));
    ASSERT_TRUE(tickUntil([&] { return rp->sceneStat() == ReplayScene::STAT_ENDING_SCENARIO; }, 200));
    EXPECT_EQ(rp->player().stageScenarioTag(), "LAST");
    EXPECT_FALSE(rp->laterPops().endingTankPop->isDisp());
    ASSERT_TRUE(rp->laterPops().endingReviewPop) << "made as the closing story starts";
    skipThrough(ReplayScene::STAT_ENDING_SCENARIO);
    ASSERT_TRUE(tickUntil([&] { return rp->left(); }, 200));
    // The closing story prepares the review prompt, but a replay goes home without showing it.
    EXPECT_FALSE(rp->laterPops().endingReviewPop->isDisp()) << "never opened";
    expectBackHome();
}

TEST_F(ReplaySceneTest, ARowNoWriterAsksForGoesStraightBackAndAnUnknownTypeRestsWithoutAStory) {
    // Row 20 has no story, so the scene may leave before the curtain opens; the helper must not
    // wait for that.
    replay(1, 20, false);
    ASSERT_TRUE(tickUntil([&] { return rp->left(); }, 200));
    expectBackHome();
    // The second request is set up by hand because replay() would enter the main scene again.
    pro().testScenarioType = 9;
    pro().testScenarioNo = 1;
    controller().addScene<ReplayScene>();
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    rp = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    tick(60);
    // Resting means three things after 60 ticks: the state has not moved on, no banner was made
    // and the scene has not left.
    EXPECT_EQ(rp->sceneStat(), ReplayScene::STAT_TITLE_ANIM);
    EXPECT_FALSE(rp->laterPops().titleAnimPop);
    EXPECT_FALSE(rp->left());
}

TEST_F(ReplaySceneTest, TheDebugEntryHasNoSceneWaitingSoItsWayBackStartsTheMainScene) {
    pro().testScenarioType = 1;
    pro().testScenarioNo = 4;
    // toScene replaces the running scene instead of pushing over it, which is why no scene is
    // waiting underneath.
    controller().toScene<ReplayScene>();
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    rp = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    ASSERT_TRUE(rp);
    ASSERT_TRUE(tickUntil([&] { return !controller().loading->isShown(); }, 200));
    EXPECT_FALSE(controller().getTaikiScene());
    rp->parts().replayTyudanPop->popOpen();
    rp->parts().replayTyudanPop->notifyParentOK = 1;
    // Compares the class and not the object: home was never set in this test, so expectBackHome()
    // cannot be used either.
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 200));
    EXPECT_EQ(pro().testScenarioNo, 0);
}

} // namespace
} // namespace game::test
