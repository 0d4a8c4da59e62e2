// The title's fades, skip, buttons, layout and debug menu, on a title made over the booted one
// once the curtain is open, stepped by the frame tick as the scene controller runs it.
#include <algorithm>
#include <utility>

#include "game/data/Pro.h"
#include "game/menu/MenuPop.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/debug/TestSelectPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/title/TitleFixture.h"

namespace game::test {
namespace {

using FadeRun = std::pair<std::int32_t, int>; // a fade state and the ticks it lasted

class TitleSceneTest : public TitleFixture {
protected:
    // A fresh title on top of the booted one, whose loop is stopped so that only ours runs.
    void makeTitle() {
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
        title->_remove();
        if (title != root->sceneController->getStartScene()) title->removeFromParent();
        title = rt::make<TitleScene>();
        root->addChild(title);
        title->_start();
    }
    // Ticks `n` times, adding each tick's fade state to the runs.
    void record(int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            const std::int32_t s = title->animStat();
            if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
            ++runs.back().second;
            const int f = title->haikeiMC()->frame();
            if (f > 1 && f < TitleScene::HAIKEI_LAST_FRAME) introPlayed = true;
            if (startShownAt < 0 && part("startButton")->visible()) startShownAt = ticks;
            if (menuShownAt < 0 && part("menuButton")->visible()) menuShownAt = ticks;
            ++ticks;
        }
    }
    void recordUntil(std::int32_t state, int limit = 600) {
        for (int i = 0; i < limit && title->animStat() != state; ++i) record(1);
    }
    // The runs after the first (the first began before the recording).
    std::vector<FadeRun> laterRuns() const { return runs.size() < 2 ? std::vector<FadeRun>{} : std::vector<FadeRun>(runs.begin() + 1, runs.end()); }

    std::vector<FadeRun> runs;
    bool introPlayed = false;
    int ticks = 0;
    int startShownAt = -1;
    int menuShownAt = -1;
};

constexpr std::int32_t IN = TitleScene::STAT_FADE_IN;
constexpr std::int32_t DELAY = TitleScene::STAT_FADE_DELAY;
constexpr std::int32_t OUT = TitleScene::STAT_FADE_OUT;
constexpr std::int32_t AFTER = TitleScene::STAT_FADE_AFTER_DELAY;
constexpr std::int32_t END = TitleScene::STAT_END;

// Without a skip the black clears after 6 ticks at 0.05 a tick (20 ticks), the intro plays, its
// "FADE_START" darkens again and, once the intro has stopped, the start button shows and the black
// clears. A skip fades at 0.15 a tick (7 ticks), jumps the background to its last still and never
// lets the intro play; a skip on the first black screen fades in again from nothing.
TEST_F(TitleSceneTest, FadeTimingsWithAndWithoutTheSkip) {
    struct Case {
        const char* name;
        int skipAfter; // ticks after the start; -1: none
        std::vector<FadeRun> runs;
        bool intro;
    };
    // A fade state's run starts on the tick that enters it: the tick of the first step is
    // counted, and the step that reaches the end moves on in the same tick.
    const std::vector<Case> cases = {
        {"none", -1, {{OUT, 20}, {AFTER, 12}, {END, 0}, {IN, 19}, {DELAY, 0}, {OUT, 20}, {AFTER, 12}}, true},
        {"on the first black", 2, {{IN, 6}, {DELAY, 6}, {OUT, 7}, {AFTER, 12}}, false},
        {"during the intro", 60, {{OUT, 20}, {AFTER, 12}, {END, 0}, {IN, 6}, {DELAY, 6}, {OUT, 7}, {AFTER, 12}}, true},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->clearCalls();
        runs.clear();
        introPlayed = false;
        ticks = 0;
        startShownAt = menuShownAt = -1;
        makeTitle();
        if (c.skipAfter >= 0) {
            record(c.skipAfter);
            tap(title->haikeiMC());
            record(2);
            ASSERT_EQ(title->animStat(), IN);
            tap(title->haikeiMC()); // a second tap changes nothing
        }
        recordUntil(END, 60);
        if (c.skipAfter < 0) {
            recordUntil(IN, 800);
            recordUntil(END, 800);
        }
        const auto later = laterRuns();
        ASSERT_EQ(later.size(), c.runs.size() + 1);
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(later[i].first, c.runs[i].first) << i;
            // Zero: a run whose length the intro decides.
            if (c.runs[i].second > 0) {
                EXPECT_EQ(later[i].second, c.runs[i].second) << i;
            }
        }
        EXPECT_EQ(later.back().first, END);
        EXPECT_EQ(introPlayed, c.intro);
        EXPECT_EQ(title->haikeiMC()->frame(), TitleScene::HAIKEI_LAST_FRAME);
        EXPECT_FALSE(title->haikeiMC()->isPlaying());
        EXPECT_FALSE(title->statFadeMC()->visible());
        // The start button shows at the end of the last black hold, before the last clear.
        const int lastClear = c.runs.back().second + (c.runs.end() - 2)->second;
        EXPECT_EQ(startShownAt, ticks - lastClear - 1);
        EXPECT_EQ(menuShownAt, -1) << "menu and privacy wait for the logo";
        EXPECT_FALSE(playedSound("SE_BELL"));

        record(1);
        EXPECT_TRUE(title->titleMC()->isPlaying()) << "the logo plays once the black has gone";
        ASSERT_TRUE(tickUntil([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 100));
        record(1);
        EXPECT_EQ(playCount("SE_BELL"), 1);
        EXPECT_TRUE(part("menuButton")->visible());
        EXPECT_TRUE(part("privacyPolicyButton")->visible());
        EXPECT_EQ(title->animSkipFlg(), 1);
    }
}

TEST_F(TitleSceneTest, TapsAfterFadeStartChangeNothing) {
    boot();
    makeTitle();
    ASSERT_TRUE(tickUntil([&] { return title->haikeiMC()->frameLabel() == "FADE_START"; }, 600));
    tick();
    ASSERT_EQ(title->animStat(), IN);
    tap(title->haikeiMC());
    tick(3);
    EXPECT_EQ(title->animSkipFlg(), 0) << "the background takes no more taps";
    EXPECT_TRUE(title->haikeiMC()->isPlaying());
}

// On a tall screen the logo rises by at most 50, the menu and privacy buttons by the whole
// adjustment, and the start button goes down by it.
TEST_F(TitleSceneTest, LayoutFollowsTheDisplayAdjustment) {
    boot();
    ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    const auto placed = rt::make<TitleScene>();
    const double logoY = placed->getChildByName("mc_title")->y();
    const double startY = placed->getChildByName("startButton")->y();
    const double menuY = placed->getChildByName("menuButton")->y();
    const double privacyY = placed->getChildByName("privacyPolicyButton")->y();
    struct Case {
        std::int32_t adjY;
        double logoUp;
    };
    for (const Case c : {Case{0, 0}, Case{30, 30}, Case{80, 50}}) {
        SCOPED_TRACE(c.adjY);
        Pro::Layout layout;
        layout.adjY = c.adjY;
        root->pro = std::make_shared<Pro>(layout, Pro::Links{});
        title = rt::make<TitleScene>();
        root->addChild(title);
        title->_start();
        EXPECT_EQ(part("mc_title")->y(), logoY - c.logoUp);
        EXPECT_EQ(part("startButton")->y(), startY + c.adjY);
        EXPECT_EQ(part("menuButton")->y(), menuY - c.adjY);
        EXPECT_EQ(part("privacyPolicyButton")->y(), privacyY - c.adjY);
        title->_remove();
        title->removeFromParent();
    }
}

TEST_F(TitleSceneTest, TheCharacterHidesWhileTheTutorialIsPendingElseShowsTheSavedGender) {
    boot();
    struct Case {
        std::int32_t tutorial, gender;
        bool shown;
        int frame;
    };
    for (const Case c : {Case{1, 2, false, 0}, Case{0, 1, true, 1}, Case{0, 2, true, 2}}) {
        SCOPED_TRACE(c.gender);
        root->saveDataManager->setTutorialFlg(c.tutorial);
        root->saveDataManager->charaDataSave(c.gender, "私", "主人");
        makeTitle();
        EXPECT_EQ(title->titleCharaMC()->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(title->titleCharaMC()->frame(), c.frame);
        }
        EXPECT_FALSE(title->titleCharaMC()->isPlaying());
    }
}

// Skipped to the logo's end: start, menu and privacy are all up.
class TitleButtons : public TitleSceneTest {
protected:
    void toLogoEnd(bool debug = false, const std::string& privacy = "") {
        boot(debug, privacy);
        makeTitle();
        tick(2);
        tap(title->haikeiMC());
        ASSERT_TRUE(tickUntil([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 200));
        tick();
    }
};

TEST_F(TitleButtons, TheMenuOpensAndClosesInItsTitleLook) {
    toLogoEnd();
    const auto& menu = title->menuPop();
    ASSERT_TRUE(menu);
    tap(part("menuButton"));
    ASSERT_TRUE(tickUntil([&] { return menu->stat() > 0 && !menu->isPlaying(); }, 60));
    EXPECT_TRUE(menu->closeButtonClip()->visible()) << "the title shows the menu's own close";
    EXPECT_TRUE(playedSound("SE_BUTTON"));
    // The open menu covers the title: its own close button closes it.
    tick(4);
    tap(menu->closeButtonClip());
    ASSERT_TRUE(tickUntil([&] { return menu->stat() == 0; }, 60));
    EXPECT_EQ(root->sceneController->getStartClass(), SceneClass::of<TitleScene>());
}

TEST_F(TitleButtons, PrivacyOpensTheGivenAddress) {
    toLogoEnd(false, "https://example.org/privacy");
    tap(part("privacyPolicyButton"));
    tick(3);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(root->sceneController->getStartClass(), SceneClass::of<TitleScene>()) << "the title stays";
    EXPECT_EQ(title->animStat(), END);
}

TEST_F(TitleButtons, PrivacyWithoutAnAddressOpensNothing) {
    toLogoEnd();
    tap(part("privacyPolicyButton"));
    tick(3);
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_EQ(root->sceneController->getStartClass(), SceneClass::of<TitleScene>());
}

TEST_F(TitleButtons, StartPlaysTheDoorAndEntersTheMainSceneOnceForTwoTaps) {
    toLogoEnd();
    tap(part("startButton"));
    tap(part("startButton"));
    tick(3);
    EXPECT_EQ(playCount("SE_OPEN_DOOR"), 1);
    EXPECT_EQ(root->pro->getTitleSceneToMainScene(), 1);
    ASSERT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<MainScene>(); }, 200));
}

TEST_F(TitleButtons, TheDebugMenuIsOnlyThereWithDebug) {
    toLogoEnd(false);
    for (const char* name : {"versionText", "button_testReset", "button_testReset_2", "testButton", "testButton5"})
        EXPECT_FALSE(part(name)->visible()) << name;
}

TEST_F(TitleButtons, ADebugSelectorTurnsTheStartIntoAReplayOfItsPick) {
    toLogoEnd(true);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(part("versionText"))->text(), "Ver. 2.3.1");
    ASSERT_TRUE(part("button_testReset_2")->visible());
    tap(part("button_testReset_2"));
    tick(3);
    const auto& sub = title->testSelect(2);
    ASSERT_TRUE(sub->isShown());
    EXPECT_EQ(sub->scenarioType(), TestSelectPop::TYPE_SUB);
    tap(part("button_testReset"));
    tick(3);
    EXPECT_FALSE(sub->isShown()) << "one selector at a time";
    const auto& mainList = title->testSelect(1);
    ASSERT_TRUE(mainList->isShown());
    mainList->pick(8);
    tap(part("startButton"));
    ASSERT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    const auto replay = std::dynamic_pointer_cast<ReplayScene>(root->sceneController->getStartScene());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->testScenarioType, TestSelectPop::TYPE_MAIN);
    EXPECT_EQ(replay->testScenarioNo, 8);
}

TEST_F(TitleButtons, ADebugPresetLoadsOnceAndASecondPressClearsTheTutorials) {
    toLogoEnd(true);
    SaveDataManager& save = *root->saveDataManager;
    save.TutorialEndDataLoad();
    tap(part("testButton2"));
    tick(3);
    EXPECT_EQ(save.battleTutorialFlg(), 1) << "the battle tutorial's preset";
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(part("testButton2"))->frame(), 2);
    tap(part("testButton4"));
    tick(3);
    for (const char* name : {"testButton", "testButton2", "testButton3", "testButton4", "testButton5"})
        EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(part(name))->frame(), 1) << name;
    EXPECT_EQ(save.battleTutorialFlg(), 0);
    EXPECT_EQ(save.tutorialFlg(), 0);
    EXPECT_EQ(save.openingFlg(), 0);
}

} // namespace
} // namespace game::test
