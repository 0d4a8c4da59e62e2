// The story in the main scene, looked at: the line typing under a plate in the speaker's colour,
// "delay_24" hiding the whole window, three figures with the speaker lit, a still with its dish
// plate. Each picture is written to $VANTORO_DEMO_OUT (else a folder of the run's own, removed after
// it) for a person to look at, and checked on the display tree.

#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/UniqueTempDir.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

class StoryScreens : public MainSceneFixture {
protected:
    StoryScreens() : MainSceneFixture([this] { useStoryTestScripts(appDir); }) {
        rt::installPangoText(rt());
    }
    void shoot(const std::string& name) {
        const auto picture = rt::screenshot(stage());
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->savePng((shots / (name + ".png")).string()));
    }
    ConversationWindow& window() { return *parts().conversationWindowMC; }
    TalkStandingCharaPop& stagePop() { return *parts().talkcharaPop; }
    void tapWindow() { tap(window().getChildByName("mc_dummyHitArea")); }
    // Taps until the next row is up.
    void nextRow() {
        const std::int32_t row = scene->scenarioIdx();
        for (int i = 0; i < 6 && scene->scenarioIdx() == row; ++i) tapWindow();
        ASSERT_EQ(scene->scenarioIdx(), row + 1);
    }
    static bool lit(const TalkStandingCharaPop::Stand& s) { return s.mc->colorAdjust().redMul == 1; }
    static bool dimmed(const TalkStandingCharaPop::Stand& s) { return s.mc->colorAdjust().redMul == 0.5; }

    ::test::ShotsDir shotsDir{"vantoro-story"};
    std::filesystem::path shots = shotsDir.path();
};

TEST_F(StoryScreens, ALineTypesUnderItsPlateTheDelayHidesTheWindowThreeStandAndAStillShowsItsPlate) {
    save().setEp02Flg(1);
    nothingToAnnounce();
    enter();
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_EPISODE_2);
    ASSERT_EQ(scene->stageScenarioTag(), "TUTORIAL_02");
    const auto plate = window().child<rt::Clip>("mc_name");
    const auto body = window().child<rt::TextField>("txt_body");

    // The cat's line, half typed, under the cat's plate colour (slot 2).
    nextRow();
    tick(4);
    EXPECT_TRUE(window().isWriteStart());
    EXPECT_EQ(plate->frame(), 2);
    const std::string line = "ニャ、お客さんだ。";
    EXPECT_FALSE(body->text().empty());
    EXPECT_LT(body->text().size(), line.size());
    EXPECT_EQ(line.rfind(body->text(), 0), 0u) << "a beginning of the line";
    EXPECT_TRUE(lit(stagePop().neko));
    EXPECT_TRUE(dimmed(stagePop().right));
    EXPECT_TRUE(dimmed(stagePop().left));
    shoot("story_typing");

    // "delay_24": every part of the window is hidden, buttons too; the speaker waits to light.
    nextRow();
    tick(6);
    EXPECT_TRUE(window().isDelay());
    for (const char* part : {"mc_name", "mc_frame", "mc_endSentence", "txt_body", "button_skip", "button_auto", "button_log"})
        EXPECT_FALSE(window().getChildByName(part)->visible()) << part;
    EXPECT_TRUE(dimmed(stagePop().left)) << "the knight is not lit yet";
    shoot("story_delay24");

    // 24 frames on: the knight speaks, lit and on top; the master and the cat dimmed.
    ASSERT_TRUE(tickUntil([this] { return !window().isDelay(); }, 30));
    tick(2);
    EXPECT_TRUE(window().getChildByName("txt_body")->visible());
    EXPECT_EQ(plate->frame(), 4) << "the knight, the second speaker type of the file after the master";
    EXPECT_TRUE(lit(stagePop().left));
    EXPECT_TRUE(dimmed(stagePop().right));
    EXPECT_TRUE(dimmed(stagePop().neko));
    for (const auto* s : {&stagePop().right, &stagePop().neko, &stagePop().left}) EXPECT_EQ(s->mc->alpha(), 1);
    const auto dialog = stagePop().child<rt::Container>("mc_dialog");
    EXPECT_EQ(dialog->getChildIndex(stagePop().left.mc.get()), dialog->numChildren() - 1) << "the speaker on top";
    EXPECT_EQ(stagePop().left.image_Tag_String, "kishi_smile");
    shoot("story_three_figures");

    // The dish still with its plate and steam.
    nextRow();
    tick(12);
    EXPECT_TRUE(stagePop().imageFrame()->visible());
    EXPECT_EQ(stagePop().imageFrame()->alpha(), 1);
    EXPECT_EQ(stagePop().still_tag, "food_KUSHIYAKI");
    ASSERT_TRUE(stagePop().stillImage()->picture());
    EXPECT_TRUE(stagePop().dishNamePlate()->visible());
    EXPECT_EQ(stagePop().dishNamePlate()->alpha(), 1);
    EXPECT_EQ(stagePop().dishNamePlate()->child<rt::TextField>("text_name")->text(), "ツノウサギの串焼き");
    EXPECT_TRUE(stagePop().steam()->visible());
    shoot("story_still");
}

} // namespace
} // namespace game::test
