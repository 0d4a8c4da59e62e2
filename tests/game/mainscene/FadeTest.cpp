// The full-screen fades started from home: how many ticks each phase takes, the alpha's steps, the
// home buttons' input while the fade clears, and the state they return to.
#include <functional>
#include <map>
#include <vector>

#include <filesystem>
#include <iostream>

#include "game/story/EndingReviewPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/util/Tutility.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/SaveScreenshot.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

struct FadeCase {
    const char* name;
    // A pointer to the member that starts the fade, so one test body can drive all four variants.
    void (MainScene::*start)();
    bool black;
    // Selects the group of state numbers the fade runs through. Within a group the four phases
    // follow each other: darkening, hold, clearing, last wait.
    bool opening;
    // Ticks spent fully covered, the one length that differs between the variants.
    int hold;
};

class FadeTable : public MainSceneFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTable, DarkensInTwentyStepsHoldsClearsInTwentyWaitsTwelveAndReturnsHome) {
    const FadeCase& c = GetParam();
    nothingToAnnounce();
    enter();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
    tick(2);
    const auto clip = c.black ? parts().statFadeMC : parts().beginFadeMC;
    ASSERT_TRUE(clip);
    const std::int32_t in = c.opening ? MainScene::STAT_OP_FADE_IN : MainScene::STAT_FADE_IN;
    ((*scene).*c.start)();
    EXPECT_EQ(scene->sceneStat(), in);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_MAIN);
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->alpha(), 0);

    std::map<std::int32_t, int> ticksIn;
    std::vector<double> rising, falling;
    bool inputOffWhileClearing = true;
    // Ends the loop if the fade never gets home; the assertion after it then reports the state it
    // was stuck in.
    int guard = 0;
    while (scene->sceneStat() != MainScene::STAT_MAIN && ++guard < 1000) {
        // Read before the tick, so the tick is booked to the phase that did the work, including
        // the last one, which already switches to the next phase.
        const std::int32_t state = scene->sceneStat();
        tick();
        ++ticksIn[state];
        if (state == in) rising.push_back(clip->alpha());
        if (state == in + 2) {
            // The step that hides the clip also puts its alpha back to 1, which would spoil the
            // falling series, so only visible steps are kept.
            if (clip->visible()) falling.push_back(clip->alpha());
            inputOffWhileClearing = inputOffWhileClearing && !parts().homeButtonAll->inputEnabled();
        }
    }
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_MAIN);
    // For the plain black fade this adds up to 20 + 12 + 20 + 12 = 64 ticks from start to home.
    EXPECT_EQ(ticksIn, (std::map<std::int32_t, int>{{in, 20}, {in + 1, c.hold}, {in + 2, 20}, {in + 3, 12}}));
    ASSERT_EQ(rising.size(), 20u);
    // Step i ends at 0.05 × (i + 1): 0.05 after the first and 0.5 after the tenth. The tolerance
    // absorbs the rounding of repeated addition, while the clamp makes the last value exactly 1.
    for (std::size_t i = 0; i < rising.size(); ++i) EXPECT_NEAR(rising[i], 0.05 * static_cast<double>(i + 1), 1e-9) << i;
    EXPECT_EQ(rising.back(), 1) << "clamped to 1";
    ASSERT_EQ(falling.size(), 19u) << "the twentieth step hides the clip";
    EXPECT_NEAR(falling.front(), 0.95, 1e-9);
    EXPECT_TRUE(inputOffWhileClearing);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->alpha(), 1) << "ready for the next fade";
    EXPECT_EQ(scene->oldSceneStat(), in + 3) << "back through changeSceneStat";
    EXPECT_EQ(scene->blackFadeFlg(), 0);
    EXPECT_EQ(scene->whiteFadeFlg(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FromHome, FadeTable,
    ::testing::Values(FadeCase{"Black", &MainScene::startStatBlackFade, true, false, 12},
                      FadeCase{"White", &MainScene::startStatWhiteFade, false, false, 120},
                      FadeCase{"OpeningBlack", &MainScene::startOpStatBlackFade, true, true, 12},
                      FadeCase{"OpeningWhite", &MainScene::startOpStatWhiteFade, false, true, 48}),
    [](const auto& info) { return std::string(info.param.name); });

// What a black fade leads to, by the state it started from: the pop-ups it closes at full black
// and opens after the hold, and the state it hands over to once the last wait is over.
TEST_F(MainSceneFixture, TheBlackFadesFollowUpsDependOnTheStateItStartedFrom) {
    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t then;
        // Takes the scene as an argument because each round of the loop enters a new one.
        std::function<void(MainScene&)> check; // once the fade has handed over
    };
    // Shared by the three starting states that lead to a story; the result's case runs it and then
    // adds a check of its own.
    const auto titleBanner = [](MainScene& s) {
        ASSERT_TRUE(s.laterPops().titleAnimPop);
        EXPECT_TRUE(s.laterPops().titleAnimPop->isDisp()) << "the story's title banner opens";
        EXPECT_FALSE(s.parts().mainUIPop->isDisp()) << "the business overlay closed";
        EXPECT_TRUE(s.parts().footerMC->visible());
    };
    const std::vector<Case> cases = {
        {"business", MainScene::STAT_BUSINESS, MainScene::STAT_TITLE_ANIM, titleBanner},
        {"result", MainScene::STAT_RESULT, MainScene::STAT_TITLE_ANIM,
         [&](MainScene& s) {
             titleBanner(s);
             EXPECT_FALSE(s.parts().mainResultPop->isDisp()) << "the result closed at full black";
         }},
        {"interrupted story", MainScene::STAT_SCENARIOTYUDAN, MainScene::STAT_TITLE_ANIM, titleBanner},
        {"ending story", MainScene::STAT_ENDING_SCENARIO, MainScene::STAT_ENDING_RAVIEW,
         [](MainScene& s) {
             ASSERT_TRUE(s.laterPops().endingReviewPop);
             EXPECT_TRUE(s.laterPops().endingReviewPop->isDisp());
             EXPECT_FALSE(s.parts().footerMC->visible());
         }},
        {"home", MainScene::STAT_MAIN, MainScene::STAT_MAIN,
         [](MainScene& s) {
             EXPECT_FALSE(s.laterPops().titleAnimPop && s.laterPops().titleAnimPop->isDisp());
             EXPECT_FALSE(s.laterPops().endingReviewPop && s.laterPops().endingReviewPop->isDisp());
         }},
    };
    nothingToAnnounce();
    save().setReviewFlg(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
        tick(2);
        // Setting the state alone opens nothing, so the pop-up that belongs to it is opened by
        // hand; otherwise the check that the fade closed it would pass without proving anything.
        if (c.from == MainScene::STAT_RESULT) parts().mainResultPop->popOpen();
        if (c.from == MainScene::STAT_BUSINESS) parts().mainUIPop->popOpen();
        scene->setSceneStatForTest(c.from);
        scene->startStatBlackFade();
        ASSERT_EQ(scene->oldSceneStat(), c.from);
        int guard = 0;
        // Relies on the fade's states being numbered in one unbroken run: the first state outside
        // it is the one handed over to.
        while (scene->sceneStat() >= MainScene::STAT_FADE_IN && scene->sceneStat() <= MainScene::STAT_FADE_AFTER_DELAY &&
               ++guard < 200)
            tick();
        EXPECT_EQ(scene->sceneStat(), c.then);
        EXPECT_EQ(scene->blackFadeFlg(), 0);
        c.check(*scene);
        // A fresh scene for the next case.
        controller().toScene<TitleScene>();
        // The next round may enter only when the title is running and the curtain has gone, or it
        // would begin in the middle of a scene change.
        ASSERT_TRUE(tickUntil([this] { return titleStarted() && !controller().loading->isShown(); }, 400));
    }
}

class HeldFadeShot : public MainSceneFixture {
protected:
    // Installs Pango's text drawing for this fixture, since the result is meant to be looked at.
    HeldFadeShot() : MainSceneFixture([this] { rt::installPangoText(rt()); }) {}
};

// For looking at: the black fade holding over home, half way through its hold.
TEST_F(HeldFadeShot, BlackFadeHolding) {
    nothingToAnnounce();
    enter();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
    scene->startStatBlackFade();
    ASSERT_GT(ticksUntilState(MainScene::STAT_FADE_DELAY, 40), 0);
    // Six of the hold's twelve ticks, so the clip is still fully opaque when the picture is taken.
    tick(6);
    EXPECT_EQ(parts().statFadeMC->alpha(), 1);
    // Writes the picture without comparing it to another; the alpha check above is what can fail.
    rt::test::saveScreenshot(stage(), "vantoro-floor", "held_fade");
}

} // namespace
} // namespace game::test
