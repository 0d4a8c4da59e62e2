// The opening pop-up under the real root and the whole game library, stepped as its owner steps
// it (a tick, then play_loop) and answered by presses and typing through the real dispatcher.
#include <string>

#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/opening/OpeningPop.h"
#include "game/scenes/ReplayScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/MemoryClipboard.h"
#include "support/PressNode.h"
#include "tests/game/title/TitleFixture.h"

namespace game::test {
namespace {

// Drives one opening pop-up through its states and checks what it shows, when it holds the script
// and what it saves. Once SetUp has the title running, a test puts a pop on the root, moves it on
// with advanceOpeningStat() or ChangeImageNo(), and steps until isAnim() falls, which is how the
// pop tells its owner that the script may go on. Presses and typing go through the input
// dispatcher, and results are read from the pop's display parts, its public fields and the save
// store. The helpers use the shared pop member, so it must be set before they are called.
class OpeningPopTest : public TitleFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a title
    // that is still loading.
    void SetUp() override {
        boot();
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    }
    // A pop on the root, opened through its own animation.
    void make() {
        // The new pop replaces the one held in the member; a loop that makes several removes the
        // old one from the root itself.
        pop = rt::make<OpeningPop>();
        root->addChild(pop);
        pop->popOpen();
        ASSERT_TRUE(stepUntil([&] { return pop->startFlg == 1; }, 80));
    }
    // One step is a tick of the whole title followed by the pop's own loop, so step counts in the
    // tests are counts of such pairs.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            pop->play_loop();
        }
    }
    // Steps until done; the steps taken, or -1.
    int stepUntil(const std::function<bool()>& done, int limit = 200) {
        // The condition is tested before each step, so 0 means it already held and nothing was
        // advanced.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        // Tests once more after the last step: a condition first met by step number limit counts
        // as reached.
        return done() ? limit : -1;
    }
    // A press costs three steps, which matters wherever a test counts steps or looks at an
    // animation just after it.
    void press(const std::shared_ptr<rt::Node>& node) {
        ASSERT_NO_FATAL_FAILURE(rt::test::pressMiddle(input, stage(), node));
        step(3); // past the buttons' guard against a repeated press
    }
    // Gives null when the part is not a Clip. The callers use the result directly, so the path
    // must name one.
    std::shared_ptr<rt::Clip> clip(const char* path) const { return std::dynamic_pointer_cast<rt::Clip>(pop->part(path)); }
    // A dialog entered and opened; false if it held the script too long.
    bool openDialog(std::int32_t stat) {
        // A state that does not hold the script passes at once with no steps. The result is
        // returned instead of asserted here, because a fatal assertion in a helper would leave
        // only the helper; the caller asserts it.
        pop->advanceOpeningStat(stat);
        return stepUntil([&] { return !pop->isAnim(); }, 60) >= 0;
    }
    rt::TextField& field() { return *pop->nameField(); }
    // Dialogs count from 1, so ok(3) reads kPaths[2]; only 1 to 4 are valid. The inner clip's name
    // does not follow the dialog number: the first two dialogs both use mc_op02_dialog.
    std::shared_ptr<rt::Node> ok(int dialog) {
        static constexpr const char* kPaths[] = {"mc_op02_select01/mc_op02_dialog/mc_select01_OKbutton",
                                                 "mc_op02_select02/mc_op02_dialog/mc_select02_OKbutton",
                                                 "mc_op02_select03/mc_op03_dialog/mc_select03_OKbutton",
                                                 "mc_op02_select04/mc_op04_dialog/mc_select04_OKbutton"};
        return pop->part(kPaths[dialog - 1]);
    }
    // Reads the save store, not the pop, so a match shows that the value was written. Numbers come
    // back as text, hence gender is compared with "1".
    std::string stored(const char* key) const { return store->get(key).toString(); }

    std::shared_ptr<OpeningPop> pop;
};

TEST_F(OpeningPopTest, ANewPopRestsOnThePictureGroupWithTheNameAtItsPlaceholder) {
    make();
    // Nothing was logged under the constructor's prefix.
    EXPECT_FALSE(logged("OpeningPop() @"));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP01);
    EXPECT_TRUE(pop->part("op01_Anim")->visible());
    for (const char* p : {"op01_Anim/mc_op01_1", "op01_Anim/mc_op01_2", "op01_Anim/mc_op01_3", "op01_Anim/mc_op01_4",
                          "mc_op02_select01", "mc_op02_select02", "mc_op02_select03", "mc_op02_select04",
                          "mc_op02_soul_Anim", "mc_op02_soul_Anim2", "mc_op03_Anim1", "mc_op03_Anim2"})
        EXPECT_FALSE(pop->part(p)->visible()) << p;
    // Both choice dialogs start without their OK; it appears after a choice has been made.
    EXPECT_FALSE(ok(1)->visible());
    EXPECT_FALSE(ok(2)->visible());
    EXPECT_EQ(field().text(), "主人");
    // The placeholder is told from a typed name by its alpha as well as by isPlaceholder(); typing
    // brings the alpha to 1.
    EXPECT_DOUBLE_EQ(field().alpha(), OpeningPop::PLACEHOLDER_ALPHA);
    EXPECT_DOUBLE_EQ(pop->part("op01_Anim/op01_fade")->alpha(), 0) << "the first fade starts from nothing";
    EXPECT_FALSE(pop->isAnim());
}

// A picture fade darkens in 20 steps, switches at the peak, holds 4 and clears in 20; the
// pop lets go of the script on the second step after the fade's end.
TEST_F(OpeningPopTest, PictureChangesHoldTheScriptForTheirFadeOrAnimation) {
    struct Case {
        std::int32_t num;
        // Above 0 it is the exact number of steps from the call to the release; 0 means held, with
        // the length left unchecked.
        int heldSteps; // -1: not held at all
        // An empty path in shown or hidden skips that check.
        const char* shown;
        const char* hidden;
    };
    // The 46 is 20 steps of darkening, 4 held, 20 of clearing and 2 until release. Picture 4 plays
    // its own animation instead of the fade, and 0 puts the whole picture group away.
    for (const Case c : {Case{1, 46, "op01_Anim/mc_op01_1", ""}, Case{2, 46, "op01_Anim/mc_op01_2", "op01_Anim/mc_op01_1"},
                         Case{3, 46, "op01_Anim/mc_op01_3", "op01_Anim/haikei_1"},
                         Case{4, 0, "op01_Anim/mc_op01_4", "op01_Anim/mc_op01_3"}, Case{0, 1, "", "op01_Anim"},
                         Case{5, -1, "", ""}, Case{-1, -1, "", ""}}) {
        SCOPED_TRACE(c.num);
        // The pop of the previous case leaves the root first, so each case starts from a newly
        // opened one.
        if (pop) pop->remove();
        make();
        // Plays the pictures that come before the tested one, so that there is something to switch
        // from: case 3 first runs 1 and 2 to their release. Cases 0 and -1 run none.
        for (std::int32_t before = 1; before < c.num && before <= 3; ++before) {
            pop->ChangeImageNo(before);
            ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
        }
        pop->ChangeImageNo(c.num);
        const auto fade = pop->part("op01_Anim/op01_fade");
        // Numbers with no picture must leave the script free and write a log line.
        if (c.heldSteps < 0) {
            EXPECT_FALSE(pop->isAnim());
            EXPECT_TRUE(logged("ChangeImageNo() @ no picture"));
            continue;
        }
        EXPECT_TRUE(pop->isAnim());
        if (c.num >= 1 && c.num <= 3) {
            // Ten of the 20 darkening steps give alpha 0.5, and the new picture must still be
            // hidden then.
            step(10);
            EXPECT_NEAR(fade->alpha(), 0.5, 1e-9);
            EXPECT_FALSE(pop->part(c.shown)->visible()) << "switched only at the darkest point";
        }
        const int steps = stepUntil([&] { return !pop->isAnim(); });
        if (c.heldSteps > 0) {
            // The ten steps taken above for a fading picture are added back: 36 more make the 46.
            EXPECT_EQ(steps + (c.num >= 1 && c.num <= 3 ? 10 : 0), c.heldSteps);
        }
        if (c.num == 4) {
            EXPECT_EQ(clip("op01_Anim/mc_op01_4")->frameLabel(), "Anim_End");
        }
        if (*c.shown) {
            EXPECT_TRUE(pop->part(c.shown)->visible());
        }
        if (*c.hidden) {
            EXPECT_FALSE(pop->part(c.hidden)->visible());
        }
        // Holds for the cases without a fade too: the cover must not be left over the scene.
        EXPECT_FALSE(fade->visible());
        EXPECT_DOUBLE_EQ(fade->alpha(), 0);
    }
}

TEST_F(OpeningPopTest, TheGenderAndFirstPersonDialogsNeedAChoiceAndCloseIntoTheNextRow) {
    make();
    // Taken before the first dialog, so that a save made by its OK would show up as a difference.
    const auto flushesBefore = store->flushes.size();
    ASSERT_TRUE(openDialog(OpeningPop::STAT_OP02_1));
    // The press lands where the OK would be, but the button is hidden, so the state must not move.
    press(ok(1));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_1) << "hidden until a choice";
    press(pop->part("mc_op02_select01/mc_op02_dialog/mc_select01_button2"));
    EXPECT_EQ(pop->gender, 2);
    // Frame 3 marks the chosen button and frame 2 the one not chosen.
    EXPECT_EQ(clip("mc_op02_select01/mc_op02_dialog/mc_select01_button2")->frame(), 3);
    EXPECT_EQ(clip("mc_op02_select01/mc_op02_dialog/mc_select01_button1")->frame(), 2);
    // The icon of the other gender is darkened through its colour multiplier, while the chosen one
    // keeps its plain colours.
    EXPECT_LT(pop->part("mc_op02_select01/mc_op02_dialog/mc_selectIcon01")->colorAdjust().redMul, 1);
    EXPECT_TRUE(pop->part("mc_op02_select01/mc_op02_dialog/mc_selectIcon02")->colorAdjust().isIdentity());
    press(pop->part("mc_op02_select01/mc_op02_dialog/mc_select01_button1"));
    EXPECT_EQ(pop->gender, 1) << "the last choice counts";
    ASSERT_TRUE(ok(1)->visible());
    press(ok(1));
    EXPECT_TRUE(pop->isAnim());
    // The story is told to go on as soon as the closing clip reaches its end label, two steps
    // before the script is released.
    ASSERT_GE(stepUntil([&] { return pop->isTalkNext() == 1; }), 0);
    EXPECT_EQ(clip("mc_op02_select01")->frameLabel(), "CLOSE_END");
    EXPECT_TRUE(pop->isAnim());
    step();
    EXPECT_TRUE(pop->isAnim());
    step();
    EXPECT_FALSE(pop->isAnim()) << "let go on the second step after the label";
    EXPECT_EQ(store->flushes.size(), flushesBefore) << "saved only with the name";

    struct Word {
        int button;
        const char* word;
    };
    ASSERT_TRUE(openDialog(OpeningPop::STAT_OP02_2));
    // Entering the next row also puts the closed dialog away.
    EXPECT_FALSE(pop->part("mc_op02_select01")->visible());
    // Button 4 comes first on purpose of the later check: by the end of the loop it has been
    // chosen and then replaced, so it must be back at frame 2.
    for (const Word w : {Word{4, "俺"}, Word{1, "私"}, Word{3, "我"}, Word{2, "僕"}}) {
        const std::string name = "mc_op02_select02/mc_op02_dialog/select_02_button" + std::to_string(w.button);
        press(pop->part(name));
        EXPECT_EQ(pop->firstPerson, w.word);
        EXPECT_EQ(clip(name.c_str())->frame(), 3);
    }
    EXPECT_EQ(clip("mc_op02_select02/mc_op02_dialog/select_02_button4")->frame(), 2);
    press(ok(2));
    ASSERT_GE(stepUntil([&] { return pop->isTalkNext() == 1; }), 0);
}

// The name as the field leaves it: spaces of both widths and tabs go, an empty name brings the
// placeholder back, more than six units are cut (never inside a pair) — at OK, refusing it,
// or when the keyboard closes. A press on OK keeps the keyboard: OK judges what was typed.
TEST_F(OpeningPopTest, NameRules) {
    // How the typing ends before OK is pressed. OK_FOCUSED goes straight to OK with the keyboard
    // still open; the other endings have it closed, or never opened, by then.
    enum End { OK_FOCUSED, ENTER, PRESS_ELSEWHERE, UNTOUCHED };
    struct Case {
        const char* name;
        const char* typed;
        End end;
        bool accepted;
        const char* shown;   // the field afterwards
        // Expected isPlaceholder() after the first OK. A refused name leaves its corrected text
        // marked as a placeholder, so the next opening of the keyboard clears it.
        bool placeholder;
        const char* second;  // a second OK: the name it accepts ("" refuses)
    };
    // Length is counted in UTF-16 units after the spaces are gone. The name with inner spaces and
    // a tab has 7 units, loses 3 and is accepted with 4. An emoji takes two: "abcde" plus one
    // makes 7, and a cut at 6 would split the pair, so 5 remain; "ab" plus two makes exactly 6. OK
    // refuses a name it had to cut or found empty, but not one that only lost spaces. If closing
    // the keyboard did the correcting, OK accepts the result.
    const Case cases[] = {
        {"seven typed, OK while focused", "あいうえおかき", OK_FOCUSED, false, "あいうえおか", true, "あいうえおか"},
        {"seven typed, the keyboard closed", "あいうえおかき", PRESS_ELSEWHERE, true, "あいうえおか", false, nullptr},
        {"seven typed, Enter", "abcdefg", ENTER, true, "abcdef", false, nullptr},
        {"spaces only, Enter", " \u3000 ", ENTER, true, "主人", true, nullptr},
        {"spaces only, OK while focused", " \u3000 ", OK_FOCUSED, false, "主人", true, "主人"},
        {"spaces and tabs inside", "ア イ\u3000ウ\tエ", OK_FOCUSED, true, "アイウエ", false, nullptr},
        {"untouched", nullptr, UNTOUCHED, true, "主人", true, nullptr},
        {"an emoji that would be split", "abcde\U0001F600", OK_FOCUSED, false, "abcde", true, "abcde"},
        {"two emoji fit", "ab\U0001F600\U0001F600", OK_FOCUSED, true, "ab\U0001F600\U0001F600", false, nullptr},
        {"markup characters", "<b>&", OK_FOCUSED, true, "<b>&", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        // Set directly because the choice dialogs are skipped here, while the name's OK saves all
        // three values together.
        pop->gender = 1;
        pop->firstPerson = "僕";
        ASSERT_TRUE(openDialog(OpeningPop::STAT_OP02_3));
        // A null typed leaves the keyboard closed and the placeholder in place, which OK takes as
        // a valid name.
        if (c.typed) {
            press(pop->nameField());
            ASSERT_TRUE(field().hasFocus());
            EXPECT_EQ(field().text(), "") << "the keyboard clears the placeholder";
            EXPECT_DOUBLE_EQ(field().alpha(), 1);
            input.textInput(c.typed);
        }
        if (c.end == ENTER) {
            input.keyDown(rt::Key::Enter);
            EXPECT_FALSE(field().hasFocus()) << "Enter closes the keyboard";
        } else if (c.end == PRESS_ELSEWHERE) {
            // The middle of the dialog panel is outside the field, so the press takes the focus
            // away.
            press(pop->part("mc_op02_select03/mc_op03_dialog"));
            EXPECT_FALSE(field().hasFocus());
        }
        press(ok(3));
        // The closing animation holds the script, so isAnim() tells an accepted name from a
        // refused one.
        EXPECT_EQ(pop->isAnim(), c.accepted) << "an accepted name closes the dialog";
        EXPECT_EQ(field().text(), c.shown);
        EXPECT_EQ(pop->isPlaceholder(), c.placeholder);
        if (c.accepted) {
            EXPECT_EQ(pop->playerName, c.shown);
            EXPECT_EQ(stored("playerName"), c.shown);
            EXPECT_EQ(stored("gender"), "1");
            EXPECT_EQ(stored("firstPerson"), "僕");
        } else {
            EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_3);
            // Refused rows must carry a second name; this stops the test before a null is compared
            // with a string.
            ASSERT_TRUE(c.second);
            // The keyboard is not opened again: the same field, already corrected, now passes.
            press(ok(3));
            EXPECT_TRUE(pop->isAnim());
            EXPECT_EQ(pop->playerName, c.second) << "a second OK takes the corrected name";
        }
        EXPECT_FALSE(field().hasFocus()) << "the closing dialog takes the keyboard";
        pop->remove();
    }
}

TEST_F(OpeningPopTest, ReopeningTheKeyboardAfterACutClearsIt) {
    make();
    ASSERT_TRUE(openDialog(OpeningPop::STAT_OP02_3));
    press(pop->nameField());
    input.textInput("1234567");
    // Seven units are cut to six and refused, which leaves "123456" in the field marked as a
    // placeholder.
    press(ok(3));
    ASSERT_EQ(field().text(), "123456");
    press(pop->nameField());
    EXPECT_EQ(field().text(), "");
    // Opening the keyboard removes the mark together with the text, so what is typed next counts
    // as a name.
    EXPECT_FALSE(pop->isPlaceholder());
    input.textInput("789");
    press(ok(3));
    // Had the cut text stayed, the name would start with "123456".
    EXPECT_EQ(pop->playerName, "789");
}

TEST_F(OpeningPopTest, PastedBreaksAreDroppedAndTabsLeaveTheName) {
    auto clipboard = std::make_shared<rt::MemoryClipboard>();
    // An in-memory clipboard takes the service's place, so the test decides what the paste key
    // delivers.
    rt().setService<rt::Clipboard>(clipboard);
    make();
    ASSERT_TRUE(openDialog(OpeningPop::STAT_OP02_3));
    press(pop->nameField());
    clipboard->set("ミ\r\nセ\tノ");
    input.keyDown(rt::Key::Paste);
    // The two clean-ups happen at different moments: the field drops the line break on pasting,
    // and the name rules remove the tab at OK.
    EXPECT_EQ(field().text(), "ミセ\tノ") << "one line keeps the tab";
    press(ok(3));
    EXPECT_EQ(pop->playerName, "ミセノ");
}

// The confirmation shows the choices, takes input only once open, sends each change to its
// dialog and back, and its OK saves the character and asks for the master's new look.
TEST_F(OpeningPopTest, TheConfirmationLoopsThroughChangesUntilItsOwnOk) {
    make();
    pop->gender = 2;
    pop->firstPerson = "我";
    // Written straight to the pop, so the length rule does not apply to its 8 characters. Read as
    // markup, it would show different text.
    pop->playerName = "<i>&amp;";
    pop->advanceOpeningStat(OpeningPop::STAT_OP02_4);
    EXPECT_FALSE(pop->dialog(OpeningPop::STAT_OP02_4)->inputEnabled()) << "locked while opening";
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_TRUE(pop->dialog(OpeningPop::STAT_OP02_4)->inputEnabled());
    // The icon's frame is the gender number, and the first-person clip stops on a label that is
    // the chosen word itself.
    EXPECT_EQ(clip("mc_op02_select04/mc_op04_dialog/mc_charaIcon")->frame(), 2);
    EXPECT_EQ(clip("mc_op02_select04/mc_op04_dialog/mc_firstPerson")->frameLabel(), "我");
    const auto text = std::dynamic_pointer_cast<rt::TextField>(pop->part("mc_op02_select04/mc_op04_dialog/text_confirmation"));
    EXPECT_EQ(text->text(), "<i>&amp;") << "the name as plain text";

    // The change buttons do not follow the order of the dialogs: 1 opens the gender, 3 the first
    // person and 2 the name.
    press(pop->part("mc_op02_select04/mc_op04_dialog/select_04_button1"));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_1);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_TRUE(pop->dialog(OpeningPop::STAT_OP02_1)->inputEnabled());
    press(pop->part("mc_op02_select01/mc_op02_dialog/mc_select01_button1"));
    press(ok(1));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_4) << "straight back to the confirmation";
    // An OK in a dialog reached from the confirmation returns there; on the first pass the same OK
    // moves the story on.
    EXPECT_EQ(pop->isTalkNext(), 0) << "the story does not move on";
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_EQ(clip("mc_op02_select04/mc_op04_dialog/mc_charaIcon")->frame(), 1) << "the new icon";

    press(pop->part("mc_op02_select04/mc_op04_dialog/select_04_button3"));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_2);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    press(pop->part("mc_op02_select02/mc_op02_dialog/select_02_button4"));
    press(ok(2));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_4);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_EQ(clip("mc_op02_select04/mc_op04_dialog/mc_firstPerson")->frameLabel(), "俺");

    press(pop->part("mc_op02_select04/mc_op04_dialog/select_04_button2"));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_3);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    // OK without typing. The earlier name is not carried into the field, so the placeholder
    // replaces it.
    press(ok(3));
    EXPECT_EQ(pop->OpeningStat, OpeningPop::STAT_OP02_4);
    EXPECT_EQ(pop->playerName, "主人") << "the name dialog starts at its placeholder";
    EXPECT_EQ(stored("playerName"), "主人") << "the name's OK saves";
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);

    press(ok(4));
    press(ok(4)); // a second OK while it closes changes nothing
    EXPECT_EQ(pop->changeMainPopPlayer, 1);
    // Only the confirmation's own OK lets the story go on.
    ASSERT_GE(stepUntil([&] { return pop->isTalkNext() == 1; }), 0);
    EXPECT_EQ(stored("gender"), "1");
    EXPECT_EQ(stored("firstPerson"), "俺");
    EXPECT_EQ(stored("playerName"), "主人");
}

TEST_F(OpeningPopTest, TheRebirthAnimationsHoldUntilTheirEnds) {
    make();
    pop->gender = 2;
    pop->advanceOpeningStat(OpeningPop::STAT_OP03);
    // The first state only sets the stage: the clip stands on the frame of the gender, stopped,
    // and the script is free until the animation is asked for.
    EXPECT_EQ(clip("mc_op03_Anim1")->frame(), 2);
    EXPECT_FALSE(clip("mc_op03_Anim1")->isPlaying());
    EXPECT_FALSE(pop->isAnim());
    pop->advanceOpeningStat(OpeningPop::STAT_OP03_ANIM_1);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_EQ(clip("mc_op03_Anim1")->frameLabel(), "ANIM_END");
    // Counted after the whole animation, so a sound started again on a later step would be
    // noticed.
    EXPECT_EQ(playCount("SE_SHOP_FALL2"), 1);
    pop->advanceOpeningStat(OpeningPop::STAT_OP03_ANIM_2);
    EXPECT_EQ(clip("mc_op03_Anim2/mc_gender")->frame(), 2);
    const auto spot = pop->part("mc_op03_Anim1/mc_spotlight");
    step();
    // One step takes the spotlight to 0.8; it goes on fading while the second animation plays.
    EXPECT_NEAR(spot->alpha(), 0.8, 1e-9);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    // Repeated subtraction of fractions may not land exactly on 0, so ending slightly below it is
    // accepted.
    EXPECT_LE(spot->alpha(), 0);
    EXPECT_EQ(clip("mc_op03_Anim2")->frameLabel(), "ANIM_END");
}

TEST_F(OpeningPopTest, StatesWithoutARowShowNothingAndHoldNothing) {
    make();
    // The number is still taken over as the current state, even though no part belongs to it.
    for (const std::int32_t stat : {0, 8, 9, 13, 99, -3}) {
        pop->advanceOpeningStat(stat);
        EXPECT_EQ(pop->OpeningStat, stat);
        EXPECT_FALSE(pop->isAnim());
        for (const char* p : {"op01_Anim", "mc_op02_soul_Anim", "mc_op02_select01", "mc_op03_Anim1"})
            EXPECT_FALSE(pop->part(p)->visible()) << stat << p;
    }
}

// In the replay the pop opens at once, shows the soul in place of every dialog, holds only
// its animations, saves nothing, and the second rebirth shows the player's own gender.
TEST_F(OpeningPopTest, TheReplayShowsNoDialogAndSavesNothing) {
    root->saveDataManager->charaDataSave(2, "私", "店主");
    // A story the replay stays on while the pop plays; what the scene itself stores on entry is
    // not the pop's.
    root->pro->testScenarioType = 1;
    root->pro->testScenarioNo = 7;
    root->sceneController->toScene<ReplayScene>();
    ASSERT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    const auto flushes = store->flushes.size();
    // Built here and not through make(), which steps the pop: the checks below need the state
    // popOpen() leaves before any step.
    pop = rt::make<OpeningPop>();
    root->addChild(pop);
    pop->popOpen();
    EXPECT_EQ(pop->frame(), OpeningPop::OPEN_END_FRAME);
    EXPECT_EQ(pop->startFlg, 1);
    // Walks the four dialog states by number, which relies on their constants being consecutive.
    for (std::int32_t stat = OpeningPop::STAT_OP02_1; stat <= OpeningPop::STAT_OP02_4; ++stat) {
        pop->advanceOpeningStat(stat);
        EXPECT_FALSE(pop->isAnim()) << stat;
        EXPECT_TRUE(pop->part("mc_op02_soul_Anim")->visible());
        EXPECT_FALSE(pop->dialog(stat)->visible());
        step();
    }
    pop->advanceOpeningStat(OpeningPop::STAT_OP03_ANIM_2);
    EXPECT_TRUE(pop->isAnim());
    // The test sets no gender on this pop; the 2 comes from the character saved at the start.
    EXPECT_EQ(clip("mc_op03_Anim2/mc_gender")->frame(), 2);
    ASSERT_GE(stepUntil([&] { return !pop->isAnim(); }), 0);
    EXPECT_EQ(store->flushes.size(), flushes);
}

} // namespace
} // namespace game::test
