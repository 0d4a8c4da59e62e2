// The profile's and the character detail's clips in the game library: every part the code
// uses, of the kind it needs, as the pop-ups build them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/profile/PersonDetailPop.h"
#include "game/profile/ProfilePop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/NodePath.h"

namespace game::test {
namespace {

// Each pop-up's needs are written as a table of child-name paths from its root, each with the kind
// of node the code expects there. expectParts resolves every path on a pop-up placed by the
// fixture and checks the kind. The lines after each table cover what a path and a kind cannot say:
// geometry, frame counts, frame labels, and which parts start hidden or closed to input.
enum class Kind { Clip, Text, Input, Node };

struct Part {
    // Child names from the pop-up downwards, outermost first: {"mc_dialog", "mc_kaihou",
    // "text_kaihou"} reaches a field three levels down.
    std::vector<std::string> path;
    // Text and Input are both rt::TextField and differ by its type(); Node asks only that
    // something exists at the path.
    Kind kind;
};

std::shared_ptr<rt::Node> walk(const std::shared_ptr<rt::Node>& from, const std::vector<std::string>& path) {
    // The leading :: is needed: inside game::test a plain test:: would be looked up as game::test.
    return ::test::nodeAt(from, path);
}

// A failed ASSERT returns from this helper only, at the first bad part, so later rows of the table
// are then not looked at.
void expectParts(const std::shared_ptr<rt::Node>& pop, const std::vector<Part>& parts) {
    for (const Part& p : parts) {
        std::string where;
        // Builds a readable path for the failure messages, such as "/mc_dialog/text_name".
        for (const auto& n : p.path) where += "/" + n;
        const auto node = walk(pop, p.path);
        ASSERT_TRUE(node) << where;
        // Cast once for both text kinds; it is null for a clip, which the Clip and Node cases
        // never look at.
        const auto text = std::dynamic_pointer_cast<rt::TextField>(node);
        switch (p.kind) {
        case Kind::Clip: EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(node)) << where << " is a clip"; break;
        case Kind::Text:
            ASSERT_TRUE(text) << where << " is a text";
            EXPECT_NE(text->type(), rt::TextFieldType::Input) << where;
            break;
        case Kind::Input:
            ASSERT_TRUE(text) << where << " is a text";
            EXPECT_EQ(text->type(), rt::TextFieldType::Input) << where;
            // The name field must stay on one line, so a typed line break has no place in it.
            EXPECT_FALSE(text->multiline()) << where;
            break;
        case Kind::Node: break;
        }
    }
}

using ProfileClipTest = BattleFixture;

TEST_F(ProfileClipTest, TheProfileHoldsEveryFieldButtonAndDialogItUses) {
    const auto pop = place<ProfilePop>();
    const std::string d = "mc_dialog";
    std::vector<Part> parts = {{{"mc_haikei"}, Kind::Clip},
                               {{d, "mc_CloseButton"}, Kind::Clip},
                               {{d, "text_name"}, Kind::Text},
                               {{d, "mc_nameChangeButton"}, Kind::Clip},
                               {{d, "mc_firstPerson"}, Kind::Clip},
                               {{d, "mc_firstPersonChangeButton"}, Kind::Clip},
                               {{d, "mc_char"}, Kind::Clip},
                               {{d, "text_Ranking"}, Kind::Text},
                               {{d, "text_Level"}, Kind::Text},
                               {{d, "mc_bar"}, Kind::Node},
                               {{d, "mc_barmask"}, Kind::Node},
                               {{d, "text_nextLevelExp"}, Kind::Text},
                               {{d, "text_storyName"}, Kind::Text},
                               {{d, "text_nextStoryRanking"}, Kind::Text},
                               {{d, "mc_kaihou", "text_kaihou"}, Kind::Text},
                               {{"mc_nameChangePop", "mc_nameChangedialog", "mc_nameDisp"}, Kind::Input},
                               {{"mc_nameChangePop", "mc_nameChangedialog", "mc_select03_OKbutton"}, Kind::Clip},
                               {{"mc_itininnsyouPop", "mc_firstPersonChangedialog", "mc_select02_OKbutton"}, Kind::Clip}};
    for (int i = 1; i <= 10; ++i) parts.push_back({{d, "mc_star" + std::to_string(i)}, Kind::Clip});
    for (int i = 1; i <= 4; ++i)
        parts.push_back({{"mc_itininnsyouPop", "mc_firstPersonChangedialog", "select_02_button" + std::to_string(i)}, Kind::Clip});
    expectParts(pop, parts);

    // The mask is centred on its origin, so that x = -98 + width / 2 keeps the bar's left edge.
    const auto mask = walk(pop, {d, "mc_barmask"});
    // Measured in the mask's own coordinates, so its place in the dialog does not enter. With a
    // left edge of -98 the width is 196, and the full mask sits at x = -98 + 196 / 2 = 0.
    const rt::Rect r = mask->bounds(mask.get());
    EXPECT_DOUBLE_EQ(r.x, -r.width / 2);
    EXPECT_DOUBLE_EQ(r.x, ProfilePop::BAR_LEFT);
    EXPECT_FALSE(walk(pop, {d, "mc_kaihou"})->visible());
    EXPECT_FALSE(pop->nameDialog()->visible());
    EXPECT_FALSE(pop->personDialog()->visible());
    // Frame 3 shows the chosen option and frame 2 the others, so a clip with fewer frames could
    // not show a choice.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pop->option(i)->frameCount(), 3);
    // The saved word itself picks the frame, so each word on offer must be a label of this clip.
    for (const auto word : ProfilePop::FIRST_PERSONS) EXPECT_GT(pop->firstPersonClip()->frameOfLabel(word), 0) << word;
    EXPECT_FALSE(anyMissingChild());
}

TEST_F(ProfileClipTest, TheDetailHoldsEveryHolderButtonAndTheBubbleTakesNoTaps) {
    const auto pop = place<PersonDetailPop>();
    const std::string d = "mc_dialog";
    std::vector<Part> parts = {{{"mc_haikei"}, Kind::Clip},         {{d, "mc_closeButton"}, Kind::Clip},
                               {{d, "mc_Image"}, Kind::Clip},       {{d, "mc_shadow"}, Kind::Node},
                               {{d, "text_charaName"}, Kind::Text}, {{d, "text_Explanation"}, Kind::Text},
                               {{d, "mc_hintOpen"}, Kind::Node},    {{d, "mc_hintUI"}, Kind::Clip},
                               {{d, "mc_hintUI", "text_hint"}, Kind::Text}};
    for (int i = 1; i <= 4; ++i) parts.push_back({{d, "mc_food_" + std::to_string(i)}, Kind::Clip});
    // The clip names count from 1, while storyButton() below counts from 0.
    for (int b = 1; b <= 2; ++b) {
        parts.push_back({{d, "mc_subStoryButton_" + std::to_string(b)}, Kind::Clip});
        parts.push_back({{d, "mc_subStoryButton_" + std::to_string(b), "text_enemyName"}, Kind::Text});
    }
    expectParts(pop, parts);
    // One title field across the button's three looks: a title set before the goto stays.
    for (std::size_t b = 0; b < 2; ++b) {
        const auto& button = pop->storyButton(b);
        ASSERT_EQ(button->frameCount(), 3);
        const auto title = button->getChildByName("text_enemyName");
        std::static_pointer_cast<rt::TextField>(title)->setText("x");
        // Forward and backward jumps between all three frames. The comparison is of pointers: a
        // frame holding its own field would return another node, and the text set above would be
        // lost with the old one.
        for (const int frame : {3, 1, 2}) {
            button->stopAt(frame);
            EXPECT_EQ(button->getChildByName("text_enemyName"), title) << frame;
        }
        EXPECT_EQ(std::static_pointer_cast<rt::TextField>(title)->text(), "x");
    }
    // The bubble and its text field each carry their own input flag, so both are asked.
    EXPECT_FALSE(pop->hintBubble()->inputEnabled());
    EXPECT_FALSE(walk(pop, {d, "mc_hintUI", "text_hint"})->inputEnabled());
    EXPECT_FALSE(pop->hintBubble()->visible());
    EXPECT_FALSE(pop->hintMarker()->visible());
    EXPECT_FALSE(anyMissingChild());
}

} // namespace
} // namespace game::test
