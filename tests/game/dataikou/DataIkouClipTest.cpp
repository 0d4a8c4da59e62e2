// The pop-up's clip in the game library: every part the code uses, of the kind it needs, and
// how the pop-up sets it up when it is made.
#include <string>
#include <vector>

#include "tests/game/dataikou/DataIkouFixture.h"

namespace game::test {
namespace {

using DataIkouClipTest = DataIkouFixture;

// Checks the library twice: first against a list of declared needs, then by walking the clip that
// a shown pop-up really built, since the code finds its parts by name.
TEST_F(DataIkouClipTest, LibraryHoldsEveryPanelButtonMarkFieldAndNotice) {
    rt::Needs needs;
    needs.symbols = {"DataIkouPopMc"};
    needs.frames = {{"DataIkouCopied", 2, true}};
    needs.classBindings = true;
    // Problems are added as non-fatal failures, so one run lists them all.
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;

    DataIkouPop::show();
    ASSERT_TRUE(mc());
    const std::vector<std::vector<const char*>> clips = {
        {"top_in", "okuruBtn"},          {"top_in", "torikomuBtn"},       {"top_in", "closeBtn"},
        {"sousin_in", "sendBtn"},        {"sousin_in", "ng_mc"},          {"sousin_in", "closeBtn"},
        {"sousin2_in", "send_ok_mc", "copyBtn"}, {"sousin2_in", "send_ok_mc", "copyBtn2"},
        {"sousin2_in", "send_ok_mc", "copyMC"},  {"sousin2_in", "send_ok_mc", "copyMC2"},
        {"sousin2_in", "canBtn"},        {"sousin2_in", "ng_mc"},         {"sousin2_in", "contactButton"},
        {"jusin_in", "input_mc", "haritukeBtn"}, {"jusin_in", "input_mc", "haritukeBtn2"},
        {"jusin_in", "jusinBtn"},        {"jusin_in", "ng_mc"},           {"jusin_in", "ng_mc2"},
        {"jusin_in", "ng_mc3"},          {"jusin_in", "closeBtn"},        {"jusin2_in"},
        {"tushinchu"}};
    // Each path is followed from the pop-up's clip downwards. A missing step turns the node into
    // null, and casting null gives null again, so the walk still finishes and the message names
    // the full path.
    for (const auto& path : clips) {
        std::shared_ptr<rt::Node> node = mc();
        std::string where;
        for (const char* name : path) {
            where += std::string("/") + name;
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(name) : nullptr;
        }
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(node)) << where << " is a clip";
    }

    struct Field {
        std::vector<const char*> path;
        bool input;
    };
    // The same two field names occur on both panels. Under sousin2_in they only display the key
    // and id; under jusin_in they must accept typing.
    for (const Field& f : {Field{{"sousin2_in", "send_ok_mc", "savekey_txt"}, false},
                           Field{{"sousin2_in", "send_ok_mc", "rand_id_txt"}, false},
                           Field{{"jusin_in", "input_mc", "savekey_txt"}, true},
                           Field{{"jusin_in", "input_mc", "rand_id_txt"}, true}}) {
        std::shared_ptr<rt::Node> node = mc();
        for (const char* name : f.path) node = std::dynamic_pointer_cast<rt::Container>(node)->getChildByName(name);
        const auto text = std::dynamic_pointer_cast<rt::TextField>(node);
        ASSERT_TRUE(text) << f.path.back();
        EXPECT_EQ(text->type() == rt::TextFieldType::Input, f.input) << f.path[0] << "/" << f.path.back();
        EXPECT_EQ(text->maxChars(), 0) << "a key typed with a blank after it must fit";
    }
    EXPECT_TRUE(mc()->embeddedFonts);
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
}

TEST_F(DataIkouClipTest, FirstShowHidesTheFontsCentresTheIndicatorAndShowsTheFirstPanelCentredOnTop) {
    EXPECT_FALSE(DataIkouPop::isShown());
    DataIkouPop::show();
    EXPECT_TRUE(DataIkouPop::isShown());
    EXPECT_TRUE(onTop());
    EXPECT_FALSE(mc()->embeddedFonts->visible());
    EXPECT_DOUBLE_EQ(mc()->tushinchu->x(), root->displayWidth / 2.0);
    EXPECT_DOUBLE_EQ(mc()->tushinchu->y(), root->displayHeight / 2.0);
    EXPECT_EQ(shownParts(), std::vector<std::string>{"top_in"});

    const auto& panel = *mc()->top_in;
    // The panel's position is cut to whole pixels: with a stage 640 wide and a panel 501 wide, 320
    // - 250.5 = 69.5 becomes 69.
    EXPECT_DOUBLE_EQ(panel.x(), static_cast<int>(root->displayWidth / 2.0 - panel.width() / 2));
    EXPECT_DOUBLE_EQ(panel.y(), static_cast<int>(root->displayHeight / 2.0 - panel.height() / 2));
    // The position alone does not show that the panel fits, so its bounds are also held against
    // the 640 by 1120 stage.
    const rt::Rect onStage = panel.bounds(nullptr);
    EXPECT_GE(onStage.x, 0);
    EXPECT_GE(onStage.y, 0);
    EXPECT_LE(onStage.x + onStage.width, 640);
    EXPECT_LE(onStage.y + onStage.height, 1120);
}

TEST_F(DataIkouClipTest, CopiedNoticeRestsHiddenAndPlayedFromFrameTwoShowsThenHidesAgainOnFrameOne) {
    DataIkouPop::show();
    const auto notice = std::dynamic_pointer_cast<rt::Clip>(at({"sousin2_in", "send_ok_mc", "copyMC"}));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->frame(), 1);
    EXPECT_FALSE(notice->isPlaying());
    EXPECT_FALSE(notice->visible());
    notice->playFrom(2);
    EXPECT_TRUE(notice->visible());
    EXPECT_TRUE(notice->isPlaying());
    // Playing starts on frame 2 and moves one frame per tick, so a clip of 30 frames needs 28
    // ticks to reach its last frame. The next tick wraps to frame 1, where the notice hides and
    // stops.
    tick(notice->frameCount() - 2);
    EXPECT_EQ(notice->frame(), notice->frameCount());
    EXPECT_TRUE(notice->visible());
    tick();
    EXPECT_EQ(notice->frame(), 1);
    EXPECT_FALSE(notice->visible());
    EXPECT_FALSE(notice->isPlaying());
}

TEST_F(DataIkouClipTest, WithoutItsSymbolThePopUpStillOpensAndClosesAndSaysWhatIsMissing) {
    // This library has the class bindings but no symbols, so the pop-up's clip is made without its
    // parts. Each missing part is logged, and show and close must still work.
    auto bare = std::make_shared<rt::ClipLibrary>();
    bindGameClasses(*bare);
    rt::ClipLibrary::install(rt(), bare);
    DataIkouPop::show();
    EXPECT_TRUE(DataIkouPop::isShown());
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(logged("[DataIkouPopMc] <ERROR> DataIkouPopMc() @ no clip \"top_in\""));
    EXPECT_TRUE(logged("no text field \"savekey_txt\" in \"send_ok_mc\""));
    DataIkouPop::close();
    EXPECT_FALSE(DataIkouPop::isShown());
    // Closing must detach even a clip that has no panels.
    EXPECT_EQ(mc()->parent(), nullptr);
}

} // namespace
} // namespace game::test
