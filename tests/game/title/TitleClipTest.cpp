// The title's and the opening's clips in the game library: every part the code finds, of the kind
// it needs, where their labels lie against their rests, and the art's starting looks.
#include <string>
#include <vector>

#include "game/opening/OpeningPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/opening/TutorialPop.h"
#include "game/opening/TyudanPop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "tests/game/title/TitleFixture.h"

namespace game::test {
namespace {

// Boots the root, then builds clips and pops straight from the library and checks them without
// playing a scene through. Parts are found by slash path with at, expectClips checks their kind,
// and restAfter plays a timeline and reports the frame where it stops. Those frames are compared
// with the clip's labels and with the frame constants of the pop classes, so art and code that
// drift apart fail here.
class TitleClipTest : public TitleFixture {
protected:
    void SetUp() override { boot(); }
    // Takes one name per pass. For "mc_haikei/mc_ScrollAnim" the slash is at 9, so the first pass
    // looks up "mc_haikei" and the second starts at 10 and takes the rest. A step that is not a
    // container gives null, which ends the walk.
    static std::shared_ptr<rt::Node> at(const std::shared_ptr<rt::Node>& from, const std::string& path) {
        std::shared_ptr<rt::Node> node = from;
        std::size_t start = 0;
        // The bound includes path.size(), so a path ending in a slash still gets a last pass,
        // which looks up an empty name.
        while (node && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)) : nullptr;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }
    static void expectClips(const std::shared_ptr<rt::Node>& from, const std::vector<std::string>& paths) {
        // A missing part and a part of another kind both fail the cast. EXPECT keeps the loop
        // going, so one run reports each bad path.
        for (const auto& p : paths) EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(at(from, p))) << p << " is a clip";
    }
    // Plays the clip from `from` and ticks until it stops: the frame it rests on.
    int restAfter(rt::Clip& clip, const std::string& from) {
        clip.playFrom(from);
        // The 500 ticks bound a clip that loops or has lost its stop. It then yields -1 instead of
        // hanging the test.
        for (int i = 0; i < 500 && clip.isPlaying(); ++i) tick();
        return clip.isPlaying() ? -1 : clip.frame();
    }
    // For clips entered by number: the tests pass 2 to start just past the still on frame 1.
    int restAfter(rt::Clip& clip, int from) {
        clip.playFrom(from);
        for (int i = 0; i < 500 && clip.isPlaying(); ++i) tick();
        return clip.isPlaying() ? -1 : clip.frame();
    }
};

TEST_F(TitleClipTest, TheTitleHoldsItsPartsAndItsIntroAndLogoRestWhereTheSceneWaits) {
    // Made as a plain rt::Clip by its library name, so no TitleScene code runs and the parts are
    // seen as the art leaves them.
    const auto scene = rt::make<rt::Clip>(std::string_view("TitleScene"));
    expectClips(scene, {"mc_haikei", "mc_haikei/mc_ScrollAnim", "mc_haikei/mc_ScrollAnim/mc_titleChara", "mc_title",
                        "mc_statFade", "pop_menuPop", "startButton", "menuButton", "privacyPolicyButton", "testButton",
                        "testButton5", "mc_testLevelUP", "button_testReset", "button_testReset_2", "pop_testSelect",
                        "pop_testSelect_2", "resetButton", "logButton"});
    for (const char* field : {"versionText", "sinsaModeText"})
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(at(scene, field))) << field;
    EXPECT_TRUE(at(scene, "dummy"));
    // The background takes the skip anywhere on the stage, a tall one too.
    const rt::Rect cover = at(scene, "mc_haikei")->bounds(scene.get());
    EXPECT_LE(cover.y, -75);
    EXPECT_GE(cover.y + cover.height, 1120 + 75);

    auto haikei = std::dynamic_pointer_cast<rt::Clip>(at(scene, "mc_haikei"));
    EXPECT_EQ(haikei->frame(), 1);
    EXPECT_FALSE(haikei->isPlaying()) << "rests on the still before the intro";
    // The label has to lie strictly inside the intro, after its first frame 2 and before its rest
    // at 360, because the scene darkens on it while the intro is still playing.
    const int fadeStart = haikei->frameOfLabel("FADE_START");
    EXPECT_GT(fadeStart, 2);
    EXPECT_LT(fadeStart, 360);
    EXPECT_EQ(restAfter(*haikei, 2), 360) << "the intro stops by itself on its last still";

    auto logo = std::dynamic_pointer_cast<rt::Clip>(at(scene, "mc_title"));
    EXPECT_FALSE(logo->isPlaying());
    // The logo stops on ANIM_END, so a PLAY_SE placed behind it would never be reached and the
    // bell would stay silent.
    EXPECT_LT(logo->frameOfLabel("PLAY_SE"), logo->frameOfLabel("ANIM_END"));
    EXPECT_EQ(restAfter(*logo, 2), logo->frameOfLabel("ANIM_END"));
    // One frame for each saved gender: the scene shows frame 1 for gender 1 and frame 2 for gender
    // 2.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(at(scene, "mc_haikei/mc_ScrollAnim/mc_titleChara"))->frameCount(), 2);
}

TEST_F(TitleClipTest, TheOpeningHoldsEveryPartItsDialogsRestOnTheirLabelsAndItsCloseHasNoScript) {
    const auto pop = rt::make<OpeningPop>();
    root->addChild(pop);
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
    const auto dialog = pop->getChildByName("mc_dialog");
    expectClips(dialog, {"op01_Anim", "op01_Anim/mc_op01_1", "op01_Anim/mc_op01_2", "op01_Anim/mc_op01_3",
                         "op01_Anim/mc_op01_4", "mc_op02_soul_Anim", "mc_op02_soul_Anim2", "mc_op03_Anim1",
                         "mc_op03_Anim2", "mc_op03_Anim2/mc_gender"});
    for (const char* n : {"op01_Anim/op01_fade", "op01_Anim/haikei_1", "op01_Anim/haikei_2", "mc_op03_Anim1/mc_spotlight"})
        EXPECT_TRUE(at(dialog, n)) << n;
    EXPECT_DOUBLE_EQ(at(dialog, "op01_Anim/op01_fade")->alpha(), 0);

    // The order of buttons matters: only the first `choices` entries must have three frames and
    // rest. In mc_op02_select01 that is the two buttons, while its two icons and the OK button
    // need only be clips. With 0 the frame check is skipped.
    struct Dialog {
        const char* clip;
        const char* inner;
        std::vector<std::string> buttons; // three-frame choices first, then the others
        int choices;
    };
    for (const Dialog& d : {Dialog{"mc_op02_select01", "mc_op02_dialog",
                                   {"mc_select01_button1", "mc_select01_button2", "mc_selectIcon01", "mc_selectIcon02",
                                    "mc_select01_OKbutton"}, 2},
                            Dialog{"mc_op02_select02", "mc_op02_dialog",
                                   {"select_02_button1", "select_02_button2", "select_02_button3", "select_02_button4",
                                    "mc_select02_OKbutton"}, 4},
                            Dialog{"mc_op02_select03", "mc_op03_dialog", {"mc_select03_OKbutton"}, 0},
                            Dialog{"mc_op02_select04", "mc_op04_dialog",
                                   {"mc_charaIcon", "mc_firstPerson", "select_04_button1", "select_04_button2",
                                    "select_04_button3", "mc_select04_OKbutton"}, 0}}) {
        SCOPED_TRACE(d.clip);
        auto clip = std::dynamic_pointer_cast<rt::Clip>(at(dialog, d.clip));
        // The lines below dereference the clip, so a missing one ends the whole test here, and the
        // dialogs after it go unchecked.
        ASSERT_TRUE(clip);
        EXPECT_EQ(restAfter(*clip, "POP_OPEN"), clip->frameOfLabel("OPEN_END"));
        // With the stop on OPEN_END ahead of POP_CLOSE, opening cannot run on into the closing
        // frames.
        EXPECT_LT(clip->frameOfLabel("OPEN_END"), clip->frameOfLabel("POP_CLOSE"));
        EXPECT_EQ(restAfter(*clip, "POP_CLOSE"), clip->frameOfLabel("CLOSE_END"));
        // The clip now rests on CLOSE_END, so the buttons must still be in place on that frame.
        for (std::size_t i = 0; i < d.buttons.size(); ++i) {
            const auto b = std::dynamic_pointer_cast<rt::Clip>(at(clip, std::string(d.inner) + "/" + d.buttons[i]));
            ASSERT_TRUE(b) << d.buttons[i];
            if (static_cast<int>(i) < d.choices) {
                EXPECT_EQ(b->frameCount(), 3) << d.buttons[i];
                EXPECT_FALSE(b->isPlaying()) << d.buttons[i] << " rests on frame 1";
            }
        }
    }
    const auto name = std::dynamic_pointer_cast<rt::TextField>(at(dialog, "mc_op02_select03/mc_op03_dialog/mc_nameDisp"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->type(), rt::TextFieldType::Input);
    EXPECT_FALSE(name->multiline());
    EXPECT_EQ(name->maxChars(), 0) << "the cut is the pop's, after typing";
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(at(dialog, "mc_op02_select04/mc_op04_dialog/text_confirmation")));

    // This clip spells its label Anim_End, while the two rebirth clips below use ANIM_END.
    auto fourth = std::dynamic_pointer_cast<rt::Clip>(at(dialog, "op01_Anim/mc_op01_4"));
    EXPECT_EQ(restAfter(*fourth, 2), fourth->frameOfLabel("Anim_End"));
    for (const char* rebirth : {"mc_op03_Anim1", "mc_op03_Anim2"}) {
        auto c = std::dynamic_pointer_cast<rt::Clip>(at(dialog, rebirth));
        EXPECT_EQ(restAfter(*c, 2), c->frameOfLabel("ANIM_END")) << rebirth;
    }
    EXPECT_EQ(restAfter(*std::dynamic_pointer_cast<rt::Clip>(at(dialog, "mc_op02_soul_Anim2")), 2), 30);

    // OPEN_END_FRAME is a number in the class, not a label, so it is held between the two labels;
    // moving frames in the art means changing it too.
    EXPECT_EQ(pop->frameOfLabel("POP_OPEN"), 2);
    EXPECT_LT(pop->frameOfLabel("POP_OPEN"), OpeningPop::OPEN_END_FRAME);
    EXPECT_GT(pop->frameOfLabel("POP_CLOSE"), OpeningPop::OPEN_END_FRAME);
    // popOpen starts the timeline itself, so the ticks are counted here instead of through
    // restAfter, which would move the playhead again.
    pop->popOpen();
    for (int i = 0; i < 80 && pop->isPlaying(); ++i) tick();
    EXPECT_EQ(pop->frame(), OpeningPop::OPEN_END_FRAME);
    EXPECT_EQ(pop->startFlg, 1);
    // Only the playhead is sent to POP_CLOSE. It runs out on frame 65 and leaves stat at 1.
    EXPECT_EQ(restAfter(*pop, "POP_CLOSE"), 65);
    EXPECT_EQ(pop->stat(), 1) << "no end script: the owner hides it";
}

TEST_F(TitleClipTest, TheTutorialPagesThePromptAndTheBannerHoldTheirParts) {
    const auto tutorial = rt::make<TutorialPop>();
    const auto prompt = rt::make<TyudanPop>();
    const auto banner = rt::make<ScenarioTitleAnimPop>();
    // All three pops are built before this check, so it covers the parts each of them looks up.
    EXPECT_FALSE(logged("<ERROR>"));
    const auto pages = tutorial->getChildByName("mc_dialog");
    expectClips(pages, {"tutorial_1", "tutorial_1/mc_nextButton", "tutorial_2", "tutorial_2/mc_closeButton",
                        "mc_kansyaTuto", "mc_kansyaTuto/mc_closeButton"});
    EXPECT_TRUE(at(pages, "tutorial_2/mc_arrowIcon"));
    // Both pages name their button mc_closeButton, so only the full path tells them apart. The two
    // must be separate nodes.
    EXPECT_NE(at(pages, "tutorial_2/mc_closeButton"), at(pages, "mc_kansyaTuto/mc_closeButton"));
    expectClips(prompt->getChildByName("mc_dialog"), {"mc_OpenButton", "mc_CloseButton"});
    // The cast gives both pops one type for the list. The prompt is held to TutorialPop's
    // constants as well, so the two timelines must keep the same length and open end.
    for (BasePop* pop : {static_cast<BasePop*>(tutorial.get()), static_cast<BasePop*>(prompt.get())}) {
        SCOPED_TRACE(pop->name());
        EXPECT_LT(pop->frameOfLabel("POP_OPEN"), TutorialPop::OPEN_END_FRAME);
        EXPECT_GT(pop->frameOfLabel("POP_CLOSE"), TutorialPop::OPEN_END_FRAME);
        EXPECT_EQ(pop->frameCount(), TutorialPop::FRAME_END_FRAME);
    }
    EXPECT_EQ(banner->frame(), 1);
    // One frame forward needs fewer than three ticks, so still being on 2 shows that the banner
    // has stopped there.
    tick(3);
    EXPECT_EQ(banner->frame(), 2) << "a new banner rests on frame 2";
    EXPECT_LT(banner->frameOfLabel("POP_OPEN"), ScenarioTitleAnimPop::OPEN_END_FRAME);
    // The standing part begins on the frame right after the opening ends, and POP_CLOSE must come
    // later than that frame.
    EXPECT_EQ(banner->frameOfLabel("ANIM_STAND"), ScenarioTitleAnimPop::OPEN_END_FRAME + 1);
    EXPECT_GT(banner->frameOfLabel("POP_CLOSE"), ScenarioTitleAnimPop::OPEN_END_FRAME + 1);
    auto bar = std::dynamic_pointer_cast<rt::Clip>(banner->getChildByName("mc_titleBar"));
    ASSERT_TRUE(bar);
    // The bar has no end label to compare with, so its rest is its last frame.
    EXPECT_EQ(restAfter(*bar, "ANIM_START"), bar->frameCount());
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(at(bar, "text_title")));
}

} // namespace
} // namespace game::test
