// The clips of the log, the replay scene, its quit dialog and the ending, as the library makes
// them: every part the code finds by name, of the kind it needs, the depth order the scene
// relies on, and what their frames show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/ReplayScene.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/story/ReplayTyudanPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"
#include "tests/support/NodePath.h"

namespace game::test {
namespace {

using ReplayClipTest = MainSceneFixture;

// The leading :: is needed because inside game::test a plain test:: would name this namespace and
// not the global one.
std::shared_ptr<rt::Node> at(const std::shared_ptr<rt::Node>& from, const std::vector<const char*>& path) {
    return ::test::nodeAt(from, path);
}

// Checks that each path ends at an rt::Clip. A null node fails the cast just as a node of another
// kind does, and since the check is not fatal, one run reports each bad path, written like
// /mc_log/mc_logMask.
void expectClips(const std::shared_ptr<rt::Node>& root, const std::vector<std::vector<const char*>>& paths) {
    for (const auto& path : paths) {
        std::string where;
        for (const char* name : path) where += std::string("/") + name;
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(at(root, path))) << where << " is a clip";
    }
}

TEST_F(ReplayClipTest, TheLogHasItsPartsAndItsFieldTakesNoInput) {
    auto log = rt::make<LogPop>();
    // The backdrop only has to exist; its kind is left open, unlike the parts listed next, which
    // must be clips.
    EXPECT_TRUE(at(log, {"mc_log", "mc_haikei"}));
    expectClips(log, {{"mc_log"}, {"mc_log", "mc_logContainer"}, {"mc_log", "mc_logMask"},
                      {"mc_log", "mc_logBar"}, {"mc_log", "mc_logCircle"}, {"mc_log", "mc_closeButton"}});
    // The cast to TextField fails for a static text too, so this proves the field can be written
    // by code.
    const auto field = std::dynamic_pointer_cast<rt::TextField>(at(log, {"mc_log", "mc_logContainer", "txt_log"}));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type(), rt::TextFieldType::Dynamic);
    EXPECT_FALSE(field->inputEnabled());
    EXPECT_EQ(log->frameOfLabel("POP_OPEN"), 2);
    // The closing frames begin right after the last opening frame. The constant in the class and
    // the label in the clip have to move together.
    EXPECT_EQ(log->frameOfLabel("POP_CLOSE"), LogPop::OPEN_END_FRAME + 1);
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(ReplayClipTest, TheReplaySceneHoldsEveryPartOfItsClassAndRaisesItsBandsToTheTop) {
    auto scene = rt::make<ReplayScene>();
    const auto& p = scene->parts();
    // Pairs each pointer with its name so that a failure tells which part was not found.
    for (const auto& [name, node] : std::vector<std::pair<const char*, std::shared_ptr<rt::Node>>>{
             {"mc_header", p.headerMC}, {"mc_footer", p.footerMC}, {"mc_adDummy", p.adDummy},
             {"mc_window", p.conversationWindowMC}, {"pop_charaPop", p.talkcharaPop}, {"pop_log", p.logPop},
             {"pop_menuPop", p.menuPop}, {"pop_replayTyudan", p.replayTyudanPop}, {"mc_statFade", p.statFadeMC},
             {"mc_beginFade", p.beginFadeMC}, {"pop_main", p.mainPop}, {"mc_obiL", p.obiL}, {"mc_obiR", p.obiR}}) {
        EXPECT_TRUE(node) << name;
    }
    // A higher child index is drawn later and therefore on top, so the comparisons below read as
    // "is behind".
    const auto index = [&](const std::shared_ptr<rt::Node>& n) { return scene->getChildIndex(n.get()); };
    // Being lower is not enough: the two must be neighbours. With the header at index 5 the menu
    // has to be at 4, so nothing can come between them.
    EXPECT_EQ(index(p.menuPop) + 1, index(p.headerMC)) << "the menu just below the header's button";
    EXPECT_LT(index(p.conversationWindowMC), index(p.replayTyudanPop));
    EXPECT_LT(index(p.conversationWindowMC), index(p.logPop));
    EXPECT_LT(index(p.statFadeMC), index(p.obiL));
    // The last child index is numChildren() - 1, so the right band covers everything else in the
    // scene, the fades and pop-ups included.
    EXPECT_EQ(index(p.obiR), scene->numChildren() - 1);
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(ReplayClipTest, TheQuitDialogOpensBeforeItClosesAndHoldsItsTwoButtons) {
    auto pop = rt::make<ReplayTyudanPop>();
    EXPECT_TRUE(at(pop, {"mc_haikei"}));
    expectClips(pop, {{"mc_dialog"}, {"mc_dialog", "mc_ok"}, {"mc_dialog", "mc_cancel"}});
    // Together these three checks tie the class constants to the clip's timeline: the open label
    // lies before the end of the opening, the close label directly after it, and the clip ends on
    // FRAME_END_FRAME.
    EXPECT_LT(pop->frameOfLabel("POP_OPEN"), ReplayTyudanPop::OPEN_END_FRAME);
    EXPECT_EQ(pop->frameOfLabel("POP_CLOSE"), ReplayTyudanPop::OPEN_END_FRAME + 1);
    EXPECT_EQ(pop->frameCount(), ReplayTyudanPop::FRAME_END_FRAME);
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(ReplayClipTest, TheThanksPictureRestsUntilItsStartAndStopsOnItsEnd) {
    auto pop = rt::make<EndingTankPop>();
    const auto picture = std::dynamic_pointer_cast<rt::Clip>(at(pop, {"mc_dialog"}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), 1);
    EXPECT_FALSE(picture->isPlaying()) << "it waits for the pop's opening to end";
    // The start label must lie past frame 1, otherwise the resting picture would already stand on
    // its animation.
    EXPECT_GT(picture->frameOfLabel("ANIM_START"), 1);
    // With the end label on the last frame there is nothing after it that the picture could run
    // into.
    EXPECT_EQ(picture->frameOfLabel("ANIM_END"), picture->frameCount());
    EXPECT_LT(pop->frameOfLabel("POP_OPEN"), EndingTankPop::OPEN_END_FRAME);
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(ReplayClipTest, TheReviewPromptsRestFrameShowsNothingAndNothingOnItHits) {
    auto pop = rt::make<EndingReviewPop>();
    // The pop is put on the stage first, so that the hit tests below are made on a displayed pop.
    stage().addChild(pop);
    EXPECT_TRUE(at(pop, {"mc_haikei"}));
    expectClips(pop, {{"mc_dialog"}, {"mc_dialog", "mc_reviewDialog1"},
                      {"mc_dialog", "mc_reviewDialog1", "mc_reviewButton"}, {"mc_dialog", "mc_reviewDialog1", "mc_CloseButton"},
                      {"mc_dialog", "mc_reviewDialog2"}, {"mc_dialog", "mc_reviewDialog2", "mc_TitleButton"}});
    // Fatal on purpose: the visibility and hit checks that follow say something only about the
    // rest frame.
    ASSERT_EQ(pop->frame(), EndingReviewPop::REST_FRAME);
    EXPECT_FALSE(at(pop, {"mc_haikei"})->visible());
    EXPECT_FALSE(at(pop, {"mc_dialog"})->visible());
    // A pop that is present but not opened must let touches through to what lies beneath it, so
    // being invisible and not being hit are checked separately.
    for (const rt::Vec2 point : {rt::Vec2{320, 640}, rt::Vec2{320, 560}, rt::Vec2{548, 338}})
        EXPECT_FALSE(pop->hitTestPoint(point)) << point.x << "," << point.y;
    // The rest frame comes before the open label, so the frames run in the order rest, opening,
    // closing.
    EXPECT_GT(pop->frameOfLabel("POP_OPEN"), EndingReviewPop::REST_FRAME);
    EXPECT_LT(pop->frameOfLabel("POP_OPEN"), EndingReviewPop::OPEN_END_FRAME);
    EXPECT_EQ(pop->frameOfLabel("POP_CLOSE"), EndingReviewPop::OPEN_END_FRAME + 1);
    EXPECT_FALSE(logged("<ERROR>"));
}

} // namespace
} // namespace game::test
