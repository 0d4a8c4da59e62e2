// The four scenes under the real root object: their ad switches, frame rates, frame loops,
// music and interruption time, as the scene controller drives them, and the buttons that lead
// from one to the next until their screens land.
#include "tests/game/shell/ShellFixture.h"

#include "game/GameClasses.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/battle/MapPop.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/story/ReplayTyudanPop.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "support/PressNode.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {
namespace {

// A test begins with the root object running and the title scene started, and moves on from there
// through change() or by pressing buttons.
class SceneShellTest : public ShellFixture {
protected:
    SceneShellTest() {
        useShippedGame();
        startRoot();
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // title that does not start is noted here and the test body still runs.
        EXPECT_TRUE(tickUntil([this] { return titleStarted(); }));
        // Past the tutorials, so that the main scene enters at home with its banner.
        root->saveDataManager->TutorialEndDataLoad();
    }
    SceneController& controller() { return *root->sceneController; }
    // Asks the controller for scene T, stacked on the present one when push is set, and waits up
    // to 200 ticks for it to become the start scene. A timeout is recorded without stopping the
    // test, and the cast of a scene of another type gives null, so the result can be null.
    template <class T>
    std::shared_ptr<T> change(bool push = false) {
        if (push) {
            controller().addScene<T>();
        } else {
            controller().toScene<T>();
        }
        EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<T>(); }, 200));
        return std::dynamic_pointer_cast<T>(controller().getStartScene());
    }
    // Looks through the recorded Play calls for an exact name; it tells that the sound was asked
    // for, not that it is still playing.
    bool played(const std::string& sound) const {
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) {
            if (c.sound == sound) return true;
        }
        return false;
    }

    // Presses and releases the named button of the current scene, then lets its callback run.
    void tapButton(const std::string& name) {
        auto scene = std::dynamic_pointer_cast<rt::Container>(controller().getStartScene());
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(scene);
        auto button = scene->getChildByName(name);
        ASSERT_TRUE(button) << name;
        // The curtain takes every press until it has opened; the button ignores a press right
        // after its registration.
        ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        tick(4);
        rt::test::tapMiddle(input, stage(), button, [this] { tick(); });
        tick(2);
    }
    // Returns the outcome instead of asserting it, so that a test can also expect no change; that
    // answer takes the full 200 ticks.
    bool changedTo(SceneClass scene) {
        return tickUntil([this, scene] { return controller().getStartClass() == scene; }, 200);
    }

    // Members are set up before the constructor body runs, so the dispatcher is on the stage
    // before the root starts.
    rt::InputDispatcher input{stage()};
};

TEST_F(SceneShellTest, TitleSwitchesIdleAndResumeInterstitialsOffShowsTheOwnAdOnceAndPlaysTheDayMusic) {
    auto title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->symbol(), "TitleScene") << "drawn from the library, title text and all";
    EXPECT_FALSE(ads->getHouchiOn());
    EXPECT_FALSE(ads->getChudanFukkiOn());
    EXPECT_EQ(ads->countOf("showJishaZengamen"), 1);
    EXPECT_EQ(ads->zengamenCnt(), 1);
    EXPECT_TRUE(played("BGM_DAY_LOOP"));
    EXPECT_TRUE(title->isLoopHooked());
    // Frames that ran before this point count too, hence at least 5 and not exactly 5.
    tick(5);
    EXPECT_GE(title->loopCount(), 5);

    // The local pointer keeps the old title alive past the change, so its loop hook can still be
    // asked.
    change<MainScene>();
    EXPECT_FALSE(title->isLoopHooked()) << "_remove unhooks the loop";
    change<TitleScene>();
    EXPECT_EQ(ads->countOf("showJishaZengamen"), 1) << "only while none was shown since boot";
}

// One row of the table. A number picks the scene type in a switch, because a template argument
// cannot come from run-time data.
struct ShellCase {
    const char* name;
    int scene; // 1 main, 2 battle, 3 replay
    double stageRate;
};

// Adds the parameter to the booted fixture; each row gets a fixture, and so a root, of its own.
class ShellTable : public SceneShellTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellTable, StartSwitchesTheInterstitialsOnShowsTheBannerAndSetsTheStageRate) {
    const auto c = GetParam();
    std::shared_ptr<rt::Clip> scene;
    switch (c.scene) {
    case 1: scene = change<MainScene>(); break;
    case 2: scene = change<BattleScene>(); break;
    default:
        // The replay is stacked on a waiting scene, so the main scene has to be there first.
        change<MainScene>();
        scene = change<ReplayScene>(true);
        break;
    }
    ASSERT_TRUE(scene);
    EXPECT_TRUE(ads->getHouchiOn());
    EXPECT_TRUE(ads->getChudanFukkiOn());
    EXPECT_TRUE(ads->isFooterWanted());
    EXPECT_DOUBLE_EQ(stage().frameRate(), c.stageRate);
    EXPECT_EQ(root->fps, 24) << "the root's rate stays the life-cycle's";

    // Interrupts the scene through the interface the scenes share, which must leave the
    // interruption time in the store.
    std::dynamic_pointer_cast<IFScene>(scene)->_chudan();
    EXPECT_TRUE(store->has("chudanTime"));
}

// The name generator makes the rows readable in the results: the second one ends in /Battle
// instead of /1.
INSTANTIATE_TEST_SUITE_P(Scenes, ShellTable,
                         ::testing::Values(ShellCase{"Main", 1, 24}, ShellCase{"Battle", 2, 30},
                                           ShellCase{"Replay", 3, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stage outlives its scenes, so the battle's 30 would stay for the next scene if nothing set
// it back to 24.
TEST_F(SceneShellTest, BattleThenMainSetsTheStageRateBack) {
    change<BattleScene>();
    EXPECT_DOUBLE_EQ(stage().frameRate(), 30);
    change<MainScene>();
    EXPECT_DOUBLE_EQ(stage().frameRate(), 24);
}

TEST_F(SceneShellTest, MainWaitsUnderTheReplayWithItsLoopOffAndComesBackWithTheBanner) {
    auto mainScene = change<MainScene>();
    // Drops what the main scene's start recorded, so the counts below belong to the push alone.
    ads->clearCalls();
    auto replay = change<ReplayScene>(true);
    EXPECT_FALSE(mainScene->isLoopHooked());
    EXPECT_GE(ads->countOf("closeAllAdsAndJisha"), 2) << "the change and the main scene's _taiki";
    ads->clearCalls();
    // No tick passes before the next two checks, so the replay must be unhooked and the footer
    // closed inside this call.
    controller().toTaikiFukki();
    EXPECT_FALSE(replay->isLoopHooked());
    EXPECT_EQ(ads->countOf("closeFooter"), 1) << "the replay's _remove";
    // Comparing pointers shows that the very scene that waited comes back, not a fresh one of the
    // same class.
    ASSERT_TRUE(tickUntil([&] { return controller().getStartScene() == mainScene; }, 200));
    EXPECT_TRUE(mainScene->isLoopHooked());
    EXPECT_TRUE(ads->isFooterWanted());
    EXPECT_EQ(replay->numChildren(), 0) << "the replay's _delete empties it";
}

TEST_F(SceneShellTest, TitleStartEntersTheMainSceneAsEnteredFromTheTitle) {
    // The start button shows once the intro is skipped and the black has gone.
    tapButton("mc_haikei");
    const auto title = std::dynamic_pointer_cast<rt::Container>(controller().getStartScene());
    ASSERT_TRUE(tickUntil([&] { return title->getChildByName("startButton")->visible(); }, 100));
    tapButton("startButton");
    EXPECT_EQ(root->pro->getTitleSceneToMainScene(), 1) << "set before the change";
    ASSERT_TRUE(changedTo(SceneClass::of<MainScene>()));
    auto mainScene = std::dynamic_pointer_cast<MainScene>(controller().getStartScene());
    ASSERT_TRUE(mainScene);
    EXPECT_EQ(mainScene->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(root->pro->getTitleSceneToMainScene(), 0) << "the main scene takes the mode once";
}

// The map's back button: home by the short return, with nothing saved and no fight booked; in
// the battle tutorial the map's overlay takes the press and the hunt goes on.
TEST_F(SceneShellTest, TheMapsBackButtonGoesHomeWithoutAFightExceptInTheBattleTutorial) {
    // The order matters: the round without the tutorial ends in the main scene, so the second
    // round makes a real change into battle. The tutorial round stays in battle, where a wait for
    // the same class could be met at once.
    for (const std::int32_t tutorial : {0, 1}) {
        // Set before the change, so that the battle scene starts under the flag.
        root->saveDataManager->setBattleTutorialFlg(tutorial);
        auto battle = change<BattleScene>();
        ASSERT_TRUE(battle && battle->parts().map);
        ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        tick(15);
        rt::test::tapMiddle(input, stage(), battle->parts().map->backButton(), [this] { tick(); });
        tick(4);
        if (tutorial != 0) {
            EXPECT_FALSE(changedTo(SceneClass::of<MainScene>()));
            EXPECT_EQ(battle->sceneStat(), BattleScene::STAT_MAP);
            continue;
        }
        ASSERT_TRUE(changedTo(SceneClass::of<MainScene>()));
        EXPECT_EQ(root->pro->battleFlg, 0);
        auto mainScene = std::dynamic_pointer_cast<MainScene>(controller().getStartScene());
        ASSERT_TRUE(mainScene);
        EXPECT_EQ(mainScene->sceneStat(), MainScene::STAT_HOME_SHORT);
    }
}

TEST_F(SceneShellTest, ReplayTakesTheStoryAskedForAndItsQuitDialogReturnsToTheWaitingMainScene) {
    auto mainScene = change<MainScene>();
    // The request is placed in pro before the push, because the replay must hold both numbers by
    // the time it has started.
    root->pro->testScenarioType = 1;
    root->pro->testScenarioNo = 7;
    auto replay = change<ReplayScene>(true);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->testScenarioType, 1);
    EXPECT_EQ(replay->testScenarioNo, 7);
    EXPECT_EQ(root->pro->testScenarioNo, 7) << "the request stands until the way back";
    auto& quit = *replay->parts().replayTyudanPop;
    quit.popOpen();
    // Gives the dialog's answer by hand instead of pressing a button; the ticks of the wait below
    // let it be picked up.
    quit.notifyParentOK = 1;
    ASSERT_TRUE(tickUntil([&] { return controller().getStartScene() == mainScene; }, 200));
    EXPECT_EQ(mainScene->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(root->pro->testScenarioNo, 0) << "cleared before the way back, so the picture book does not push it again";
}

} // namespace
} // namespace game::test
