// The three pop-ups' clips in the game library: every part the code uses, of the kind it needs,
// placed where a player can reach it, and set up when the pop is made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/LineAtPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Needs.h"
#include "tests/game/services/ServicePopFixture.h"

namespace game::test {
namespace {

using ServicePopClipTest = ServicePopFixture;

// A part's rectangle on the stage lies on the stage.
void expectOnStage(const rt::Node& node, const rt::Stage& stage, const std::string& name) {
    // Measured in the stage's own coordinates, so the scale and position of every parent count. A
    // part at x 600 that is 50 wide ends at 650 and fails against the stage width of 640; an empty
    // clip has width 0 and fails first.
    const rt::Rect r = node.bounds(&stage);
    EXPECT_GT(r.width, 0) << name;
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, 640) << name;
    EXPECT_LE(r.y + r.height, 1120) << name;
}

// The comparisons are strict, so rectangles that only share an edge are apart: with a from x 0 to
// 100 and b starting at 100, b.x < 100 is false.
bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ServicePopClipTest, EveryPartIsAClipOrFieldOfTheKindTheCodeTakesAndLiesOnTheStage) {
    struct Case {
        const char* pop;
        std::shared_ptr<BasePop> made;
        std::vector<const char*> clips;
    };
    // All three pops are made here, before the first check, and kept alive by the table. Anything
    // they log while being set up is therefore there for the log check at the end.
    const std::vector<Case> cases = {
        {"SharePop", place<SharePop>(), {"mc_shareButton", "mc_shareImage", "mc_closeButton"}},
        {"ReviewPop", place<ReviewPop>(),
         {"mc_wording", "button_boring", "button_fun", "button_dontReview", "button_review", "button_close"}},
        {"LineAtPop", place<LineAtPop>(), {"button_add", "mc_closeButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pop);
        // The backdrop and the dialog are direct children of the pop; the other parts sit inside
        // the dialog, which is where part() looks.
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(battle_parts::findChild(c.made.get(), "mc_haikei")));
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(battle_parts::findChild(c.made.get(), "mc_dialog")));
        // Puts the pop at the stage's origin, since its own offset would shift the bounds of every
        // part measured below.
        c.made->setPosition(0, 0);
        for (const char* name : c.clips) {
            // The cast gives null both for a missing part and for one of another kind, so one
            // check covers both. It has to be an ASSERT because the node is dereferenced next.
            const auto node = std::dynamic_pointer_cast<rt::Clip>(part(*c.made, name));
            ASSERT_TRUE(node) << name << " is a clip of the dialog";
            expectOnStage(*node, stage(), name);
        }
    }
    // A text field is not a clip, so it stands outside the table. cases[0] must stay the SharePop
    // for this to find it.
    const auto text = std::dynamic_pointer_cast<rt::TextField>(part(*cases[0].made, "text_share"));
    ASSERT_TRUE(text);
    // An input field would let the player change the text on screen.
    EXPECT_NE(text->type(), rt::TextFieldType::Input);
    EXPECT_TRUE(text->multiline()) << "the share text has three lines";
    expectOnStage(*text, stage(), "text_share");
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
}

TEST_F(ServicePopClipTest, TheShareHolderKeepsOnlyOneSmoothedPictureAndTheWordingTakesNoInput) {
    const auto share = place<SharePop>();
    const auto holder = std::dynamic_pointer_cast<rt::Clip>(part(*share, "mc_shareImage"));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->numChildren(), 1) << "the editor's art made way";
    // With exactly one child, index 0 has to be the picture; leftover art would make the count
    // fail before this.
    const auto picture = std::dynamic_pointer_cast<rt::PictureNode>(holder->getChildAt(0));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->smoothing());

    const auto review = place<ReviewPop>();
    const auto wording = std::dynamic_pointer_cast<rt::Clip>(part(*review, "mc_wording"));
    ASSERT_TRUE(wording);
    // The code picks a frame for each step, so the clip must have all three and must not play on
    // by itself. With input off it cannot take a press either.
    EXPECT_EQ(wording->frameCount(), 3) << "one frame per step";
    EXPECT_FALSE(wording->inputEnabled());
    EXPECT_FALSE(wording->isPlaying());
}

// In every step the shown controls lie apart, so that a press reaches the one under the finger.
TEST_F(ServicePopClipTest, TheControlsOfEachReviewStepLieApart) {
    const auto review = place<ReviewPop>();
    // Bounds are read only once the opening animation is over, when the buttons are at the size
    // and place a player meets.
    openFully(*review);
    // Each list holds the controls that are shown together. The pop itself stays at its first
    // question: positions are read from hidden buttons too, so no step has to be played through.
    const std::vector<std::vector<const char*>> steps = {
        {"button_boring", "button_fun"}, {"button_dontReview", "button_review"}, {"button_close"}};
    for (const auto& controls : steps) {
        std::vector<rt::Rect> rects;
        for (const char* name : controls) rects.push_back(part(*review, name)->bounds(&stage()));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a control with itself; the last
            // step has one control and so nothing to compare.
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j])) << controls[i] << " and " << controls[j];
        }
    }
}

} // namespace
} // namespace game::test
