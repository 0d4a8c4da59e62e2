// The four scene shells under the real root object: their ad switches, frame rates, frame
// loops, music and interruption time, as the scene controller drives them.
#include "tests/game/shell/ShellFixture.h"

#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "runtime/library/ClipLibrary.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {
namespace {

class SceneShellTest : public ShellFixture {
protected:
    SceneShellTest() {
        library->loadFile(repoRoot() / "assets/clips/shell.json", repoRoot() / "assets/art");
        library->bind<Loading>("Loading");
        library->bind<TitleScene>("TitleScene");
        library->bind<MainScene>("MainScene");
        library->bind<BattleScene>("BattleScene");
        library->bind<ReplayScene>("ReplayScene");
        rt::ClipLibrary::install(rt(), library);
        startRoot();
        EXPECT_TRUE(tickUntil([this] { return titleStarted(); }));
    }
    SceneController& controller() { return *root->sceneController; }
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
    bool played(const std::string& sound) const {
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) {
            if (c.sound == sound) return true;
        }
        return false;
    }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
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
    tick(5);
    EXPECT_GE(title->loopCount(), 5);

    change<MainScene>();
    EXPECT_FALSE(title->isLoopHooked()) << "_remove unhooks the loop";
    change<TitleScene>();
    EXPECT_EQ(ads->countOf("showJishaZengamen"), 1) << "only while none was shown since boot";
}

struct ShellCase {
    const char* name;
    int scene; // 1 main, 2 battle, 3 replay
    double stageRate;
};

class ShellTable : public SceneShellTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellTable, StartSwitchesTheInterstitialsOnShowsTheBannerAndSetsTheStageRate) {
    const auto c = GetParam();
    std::shared_ptr<rt::Clip> scene;
    switch (c.scene) {
    case 1: scene = change<MainScene>(); break;
    case 2: scene = change<BattleScene>(); break;
    default:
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

    std::dynamic_pointer_cast<IFScene>(scene)->_chudan();
    EXPECT_TRUE(store->has("chudanTime"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShellTable,
                         ::testing::Values(ShellCase{"Main", 1, 24}, ShellCase{"Battle", 2, 30},
                                           ShellCase{"Replay", 3, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneShellTest, BattleThenMainSetsTheStageRateBack) {
    change<BattleScene>();
    EXPECT_DOUBLE_EQ(stage().frameRate(), 30);
    change<MainScene>();
    EXPECT_DOUBLE_EQ(stage().frameRate(), 24);
}

TEST_F(SceneShellTest, MainWaitsUnderTheReplayWithItsLoopOffAndComesBackWithTheBanner) {
    auto mainScene = change<MainScene>();
    ads->clearCalls();
    auto replay = change<ReplayScene>(true);
    EXPECT_FALSE(mainScene->isLoopHooked());
    EXPECT_GE(ads->countOf("closeAllAdsAndJisha"), 2) << "the change and the main scene's _taiki";
    ads->clearCalls();
    controller().toTaikiFukki();
    EXPECT_FALSE(replay->isLoopHooked());
    EXPECT_EQ(ads->countOf("closeFooter"), 1) << "the replay's _remove";
    ASSERT_TRUE(tickUntil([&] { return controller().getStartScene() == mainScene; }, 200));
    EXPECT_TRUE(mainScene->isLoopHooked());
    EXPECT_TRUE(ads->isFooterWanted());
    EXPECT_EQ(replay->numChildren(), 0) << "the replay's _delete empties it";
}

} // namespace
} // namespace game::test
