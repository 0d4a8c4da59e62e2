// The story player's advance: taps, skip and auto in the story states, the opening's dialogs,
// the end of a script, loading by id, and the row's presentation.
#include "game/data/Pro.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

// Adds row and frame helpers to the story fixture. A test loads a script through begin or
// changescenarioData, drives frames with tick, and compares row indexes relative to the one it
// started on, so the scripts' position in the table does not matter.
class StoryPlayerTest : public StoryFixture {
protected:
    // The row's id cell and text of the current row.
    std::string text() const { return player.stageScenarios()[static_cast<std::size_t>(player.scenarioIdx())][3]; }
    // One frame with this frame's tap and mode presses already in.
    void frameWith(const std::function<void()>& inputs) {
        // With running off, ticks spent inside the callback do not let the story act on an input
        // early. The tick after it is then the first story frame to see what was pressed.
        running = false;
        inputs();
        running = true;
        tick();
    }
    std::int32_t row() const { return player.scenarioIdx(); }
};

// --- taps ------------------------------------------------------------------------------------

struct TapCase {
    // Becomes the suffix of the generated test name, so it has to stay unique and alphanumeric.
    const char* name;
    // The scene state number the host reports while the script plays.
    std::int32_t state;
};

class TapPerState : public StoryPlayerTest, public ::testing::WithParamInterface<TapCase> {};

// In every story state a tap on a typing line writes it whole, a tap on a whole line moves on
// with the button's sound, and a tap while the line waits to start is lost.
TEST_P(TapPerState, ATapWritesTheLineWholeThenMovesOnAndIsLostInADelay) {
    // The state and the opening pop-up are in place before begin, because the story reads its host
    // from the first row on. One setup serves all six states.
    host.state = GetParam().state;
    host.opening = rt::make<OpeningPop>();
    begin("TEST_STAGE");
    const std::int32_t first = row();
    tick(2);
    // Guards the tap that follows: it must land on a line still being written, or it would test
    // the moving-on case instead.
    ASSERT_TRUE(window->isWriteStart());
    tapWindow();
    tick(2);
    EXPECT_EQ(body(), "いらっしゃいませ！　お好きな席へどうぞ。");
    EXPECT_EQ(row(), first);
    EXPECT_EQ(playCount("SE_BUTTON"), 0) << "completing a line makes no sound";
    untilTyped();
    tapWindow();
    tick(2);
    EXPECT_EQ(row(), first + 1);
    EXPECT_EQ(playCount("SE_BUTTON"), 1);
    untilTyped();
    tapWindow(); // onto the row with "delay_24"
    tick(2);
    ASSERT_EQ(row(), first + 2);
    // The start delay must still be running here, otherwise the next tap would write the line
    // whole rather than be lost.
    ASSERT_TRUE(window->isDelay());
    tapWindow();
    tick(2);
    EXPECT_EQ(row(), first + 2);
    // The delay runs out first, and three more ticks then give a remembered tap its chance to act
    // before the row is compared.
    ASSERT_TRUE(tickUntil([this] { return !window->isDelay(); }, 30));
    tick(3);
    EXPECT_EQ(row(), first + 2) << "the lost tap is not remembered";
    EXPECT_TRUE(window->isWriteStart()) << "nor did it write the line whole";
}

INSTANTIATE_TEST_SUITE_P(States, TapPerState,
                         ::testing::Values(TapCase{"Story", 50}, TapCase{"SecondTutorial", 204},
                                           TapCase{"ThirdTutorial", 205}, TapCase{"Ending", 302},
                                           TapCase{"Opening", 201}, TapCase{"FirstTutorial", 202}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock lasts a single frame, so the tap flag is set directly and the window checked straight
// after that one tick. A pointer tap with its own ticks could step past the locked frame.
TEST_F(StoryPlayerTest, AnAdvanceLocksTheWindowForOneFrame) {
    begin("TEST_ROWS");
    untilTyped();
    frameWith([this] { window->tapFlg = 1; });
    EXPECT_FALSE(window->takesInput());
    EXPECT_FALSE(window->getChildByName("mc_dummyHitArea")->inputEnabled());
    tick();
    EXPECT_TRUE(window->takesInput());
    EXPECT_TRUE(window->getChildByName("button_log")->inputEnabled());
}

// --- skip and auto ---------------------------------------------------------------------------

TEST_F(StoryPlayerTest, SkipShowsEveryRowWholeSilencesSoundsAndEndsWithTheScript) {
    begin("TEST_ROWS");
    // Calls made while the first row was presented are dropped, so the later count covers the
    // skipped rows alone.
    audio->clearCalls();
    frameWith([this] { window->changeSkipFlg(); });
    EXPECT_TRUE(window->isSkip());
    EXPECT_EQ(window->child<rt::Clip>("button_skip")->frameLabel(), "OFF");
    ASSERT_TRUE(tickUntil([this] { return host.ends == 1; }, 200));
    EXPECT_EQ(playCount("SE_BUTTON"), 0);
    EXPECT_FALSE(window->isSkip()) << "skip ends with the script";
    EXPECT_EQ(window->child<rt::Clip>("button_skip")->frameLabel(), "ON");
    EXPECT_FALSE(window->visible());
    // The log gains an entry per presented row, so a skip that jumped straight to the end row
    // would leave fewer than three.
    EXPECT_EQ(log->entryCount(), 3u) << "every row was presented";
}

TEST_F(StoryPlayerTest, SwitchingSkipOnStopsTheSoundsAndSilencesTheRowsOwn) {
    begin("TEST_ROWS");
    tick();
    frameWith([this] { window->changeSkipFlg(); });
    bool stopped = false;
    // Switching skip on may stop several sounds, so the stop calls are searched for the row's own
    // sound and no order is assumed.
    for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Stop)) stopped = stopped || c.sound == "SE_PA";
    EXPECT_TRUE(stopped) << "the first row's sound is cut";
    // The first row has already played this sound once. Without the clearing, that play would be
    // counted against the silent calls below.
    audio->clearCalls();
    // A row's sound tag can reach the audio by way of the player or by way of the window, and skip
    // has to silence both.
    player.checkScenarioTag("SE_PA");
    window->tagSet("SE_PA");
    EXPECT_EQ(playCount("SE_PA"), 0);
}

TEST_F(StoryPlayerTest, AutoMovesOnTwentyFourFramesAfterTheLineIsWholeAndOutlivesTheScript) {
    begin("TEST_ROWS");
    frameWith([this] { window->changeAutoFlg(); });
    // The host's counter is shared, so it is zeroed to make the frame count below exact.
    host.delayCnt = 0;
    untilTyped();
    const std::int32_t first = row();
    // After 23 ticks on the whole line the row still stands; two more carry the count past 24 and
    // the row moves by one.
    tick(23);
    EXPECT_EQ(row(), first);
    tick(2);
    EXPECT_EQ(row(), first + 1);
    EXPECT_EQ(host.delayCnt, 0) << "the count starts again";
    EXPECT_EQ(playCount("SE_BUTTON"), 0);
    ASSERT_TRUE(tickUntil([this] { return host.ends == 1; }, 400));
    EXPECT_TRUE(window->isAuto()) << "auto carries on into the next script";
    // The next script goes on by itself from its first row.
    ASSERT_TRUE(player.changescenarioData("TEST_ROWS"));
    player.storyStart();
    // Loading has set a new row index, so it is read again. Auto is not pressed a second time: the
    // advance below comes from the mode left on by the first script.
    const std::int32_t start = row();
    ASSERT_TRUE(tickUntil([&] { return row() == start + 1; }, 200));
}

TEST_F(StoryPlayerTest, TheCountSharedWithTheFadesCanBringTheFirstAutomaticAdvanceSooner) {
    begin("TEST_ROWS");
    // A count of 40 is already past the 24 frames auto waits for, so nothing is left to wait once
    // the line is whole.
    host.delayCnt = 40; // left high by a fade
    const std::int32_t first = row();
    frameWith([this] { window->changeAutoFlg(); });
    for (int i = 0; i < 100 && row() == first; ++i) {
        // Sampled before the tick. If the row changes in that tick while this was true, the line
        // was completed and left behind in the same frame.
        const bool typing = window->isWriteStart();
        tick();
        if (row() != first) {
            EXPECT_TRUE(typing) << "in the very frame the line became whole";
        }
    }
    // Also catches the loop running out without an advance, in which case the expectation inside
    // it would not have run.
    EXPECT_EQ(row(), first + 1);
}

struct ModePressCase {
    const char* name;
    bool skip; // else auto
};

class TapWithModePress : public StoryPlayerTest, public ::testing::WithParamInterface<ModePressCase> {};

// A tap in the very frame of the press that switched a mode on is dropped; the mode stays on.
TEST_P(TapWithModePress, ATapInTheFrameOfTheModePressIsDropped) {
    begin("TEST_ROWS");
    untilTyped();
    const std::int32_t first = row();
    // The tap is set before the mode press and both precede the same tick, so the player meets
    // them together.
    frameWith([&] {
        window->tapFlg = 1;
        if (GetParam().skip) window->changeSkipFlg();
        else window->changeAutoFlg();
    });
    // A flag left standing would be handled in the next frame as an ordinary tap, and that would
    // switch the mode off again.
    EXPECT_EQ(window->tapFlg, 0);
    EXPECT_EQ(GetParam().skip ? window->isSkip() : window->isAuto(), true);
    // Skip may move the row on by itself in this very frame, so a changed row would prove nothing
    // there. Auto has 24 frames to wait, so its row must stand still.
    if (!GetParam().skip) {
        EXPECT_EQ(row(), first) << "auto waits its frames; the tap moved nothing";
    }
    EXPECT_EQ(playCount("SE_BUTTON"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TapWithModePress,
                         ::testing::Values(ModePressCase{"Skip", true}, ModePressCase{"Auto", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryPlayerTest, ATapSwitchesEitherModeOffAndIsHandledAsATap) {
    begin("TEST_ROWS");
    untilTyped();
    // Auto goes on once the line is whole and the tap follows within a few frames, well before 24
    // have passed. The button's sound below confirms that the tap made the move, as auto's own
    // advance is silent.
    window->changeAutoFlg();
    const std::int32_t first = row();
    tapWindow();
    tick(2);
    EXPECT_FALSE(window->isAuto());
    EXPECT_EQ(window->child<rt::Clip>("button_auto")->frameLabel(), "ON");
    EXPECT_EQ(row(), first + 1);
    EXPECT_EQ(playCount("SE_BUTTON"), 1);
    window->changeSkipFlg();
    window->changeAutoFlg();
    EXPECT_FALSE(window->isSkip()) << "auto switches skip off";
}

// --- the opening -----------------------------------------------------------------------------

TEST_F(StoryPlayerTest, TheOpeningIgnoresSkipAndAutoAndGoesOnSilentlyWhenADialogCloses) {
    host.state = 201;
    host.opening = rt::make<OpeningPop>();
    begin("TEST_ROWS");
    untilTyped();
    const std::int32_t first = row();
    window->changeAutoFlg();
    // Forty ticks are well past the 24 after which auto would move on in another story state.
    tick(40);
    EXPECT_EQ(row(), first) << "no automatic advance in the opening";
    // Auto is toggled off again, so the advance below can come from the dialog's request alone.
    window->changeAutoFlg();
    host.opening->setTalkNext(1);
    tick();
    EXPECT_EQ(row(), first + 1);
    // The request is taken back to 0 when it is acted on; left at 1 it would move the story again
    // in the next frame.
    EXPECT_EQ(host.opening->isTalkNext(), 0);
    EXPECT_EQ(playCount("SE_BUTTON"), 0) << "a dialog's advance makes no sound";
    EXPECT_FALSE(window->takesInput()) << "and locks the window as a tap does";
}

TEST_F(StoryPlayerTest, TheFirstTutorialTakesADialogsAdvanceOnlyWithAutoOff) {
    host.state = 202;
    host.opening = rt::make<OpeningPop>();
    begin("TEST_ROWS");
    untilTyped();
    const std::int32_t first = row();
    window->changeAutoFlg();
    // With the count at zero, auto cannot reach its 24 frames in the single tick below, so a moved
    // row could only come from the dialog.
    host.delayCnt = 0;
    host.opening->setTalkNext(1);
    tick();
    EXPECT_EQ(row(), first);
    // The request is kept, not dropped, while auto is on, and the first tick with auto off acts on
    // it.
    EXPECT_EQ(host.opening->isTalkNext(), 1);
    window->changeAutoFlg();
    tick();
    EXPECT_EQ(row(), first + 1);
}

// --- ends and loading ------------------------------------------------------------------------

TEST_F(StoryPlayerTest, TheEndRowClosesTheWindowAndTheStageAndHandsOverToTheScene) {
    begin("TEST_STAGE");
    // The stage has to be up and resting on frame 15 first, since the closing is recognised below
    // by a frame beyond 15.
    ASSERT_TRUE(tickUntil([this] { return charaPop->isDisp() && charaPop->frame() == 15; }, 40));
    // One line is finished and tapped away per pass; the limit of 30 keeps a script that does not
    // end from hanging the test.
    for (int i = 0; i < 30 && host.ends == 0; ++i) {
        untilTyped(100);
        tapWindow();
        tick(2);
    }
    ASSERT_EQ(host.ends, 1);
    EXPECT_FALSE(window->visible());
    EXPECT_GT(charaPop->frame(), 15) << "closing";
    EXPECT_EQ(charaPop->neko.charaName, "");
    ASSERT_TRUE(tickUntil([this] { return !charaPop->isDisp(); }, 40));
    EXPECT_EQ(charaPop->left.charaName, "") << "faded out by its last row";
}

TEST_F(StoryPlayerTest, LoadingTheLoadedScriptKeepsItsCopyAndTheSpeakerOrder) {
    ASSERT_TRUE(player.changescenarioData("TEST_ROWS"));
    EXPECT_EQ(pro().checkCharAlready("ギルド長"), 5);
    // Clearing the order by hand exposes a reload: making it again would bring back 5, while
    // keeping the loaded copy leaves 0.
    pro().resetCharAlready();
    ASSERT_TRUE(player.changescenarioData("TEST_ROWS"));
    EXPECT_EQ(pro().checkCharAlready("ギルド長"), 0) << "the speaker order was not made again";
    ASSERT_TRUE(player.changescenarioDataSub("SUB_02"));
    EXPECT_EQ(pro().checkCharAlready("ギルド長"), 5) << "a side story takes the main table's order";
}

TEST_F(StoryPlayerTest, AnIdFindsTheFirstRowThatContainsIt) {
    // The match is by containment and MAIN10 contains MAIN1 too, so this id finds its own script
    // because that row comes first in the table. Reordering the rows would change the result.
    ASSERT_TRUE(player.changescenarioData("MAIN1"));
    EXPECT_EQ(player.stageScenarios()[static_cast<std::size_t>(row())][0], "MAIN1");
    ASSERT_TRUE(player.changescenarioData("MAIN10"));
    EXPECT_EQ(player.stageScenarios()[static_cast<std::size_t>(row())][0], "MAIN10");
    ASSERT_TRUE(player.changescenarioData("UTORIAL_0"));
    EXPECT_EQ(player.stageScenarios()[static_cast<std::size_t>(row())][0], "TUTORIAL_01");
}

// Our choice: an id no row holds loads an empty script, logged once; its state ends it when it
// would present its first row.
TEST_F(StoryPlayerTest, AnIdNoRowHoldsLoadsAnEmptyScriptThatEndsWhereItWouldBePresented) {
    // A real script is loaded first, so rows left over from it would show up in the length checked
    // below.
    ASSERT_TRUE(player.changescenarioData("TEST_ROWS"));
    EXPECT_FALSE(player.changescenarioData("MAIN99"));
    // The second failing load still returns false, but it must not add a second message to the
    // log.
    EXPECT_FALSE(player.changescenarioData("MAIN99"));
    int logs = 0;
    for (const auto& l : logLines) logs += l.find("MAIN99") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(player.scenarioLengthY(), 0) << "no rows of another script";
    player.storyStart();
    EXPECT_EQ(log->entryCount(), 0u);
    EXPECT_EQ(host.ends, 0);
    // storyStart alone neither logs a row nor ends the script; the end comes with the first tick
    // in which the story state runs.
    running = true;
    tick();
    EXPECT_EQ(host.ends, 1);
    EXPECT_FALSE(window->visible());
    ASSERT_TRUE(player.changescenarioData("TEST_ROWS")) << "another id loads again";
}

// Our choice: a script that runs off the table without its "end" row ends there (logged once).
TEST_F(StoryPlayerTest, AScriptWithoutItsEndRowEndsWithTheTable) {
    begin("TEST_NOEND");
    for (int i = 0; i < 6 && host.ends == 0; ++i) {
        untilTyped();
        tapWindow();
        tick(2);
    }
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(logged("has no \"end\" row"));
}

// --- presenting ------------------------------------------------------------------------------

TEST_F(StoryPlayerTest, TheNameAndTheWordForIAreFilledInInOnePass) {
    // Each case gives the raw line, the player's name, the word for "I" and the expected line.
    // With the name "▲ハル▲" and the word "俺", filling in the name first and the word after it would
    // give "俺ハル俺です。"; one pass leaves the inserted name alone.
    struct Case {
        const char* text;
        const char* name;
        const char* person;
        const char* shown;
    };
    for (const Case& c : {Case{"＊＊＊＊＊＊です。▲は料理人。", "ハル", "僕", "ハルです。僕は料理人。"},
                          // Mend: a name holding "▲" keeps it.
                          Case{"＊＊＊＊＊＊です。", "▲ハル▲", "俺", "▲ハル▲です。"},
                          Case{"▲と＊＊＊＊＊＊", "＊＊＊＊＊＊", "私", "私と＊＊＊＊＊＊"},
                          Case{"ふつうの文。", "ハル", "僕", "ふつうの文。"}})
        EXPECT_EQ(StoryPlayer::replacePlaceholders(c.text, c.name, c.person), c.shown) << c.text;
}

TEST_F(StoryPlayerTest, APlayerNameThatLooksLikeMarkupIsShownAsItIs) {
    // The name holds both a tag and a character reference, so reading it as markup would turn it
    // bold and shorten "&#38;" to "&". In the log the ampersand itself is escaped, giving
    // "&amp;#38;".
    save().charaDataSave(1, "私", "<b>&#38;");
    begin("TEST_ROWS");
    untilTyped();
    EXPECT_EQ(nameText(), "<b>&#38;");
    EXPECT_EQ(body(), "一行目です。");
    // The log shows it as typed: its markup characters are escaped.
    EXPECT_NE(log->logStr().find("【&lt;b&gt;&amp;#38;】"), std::string::npos) << log->logStr();
}

TEST_F(StoryPlayerTest, AFadeTagHoldsItsLineTheRowIsLoggedFirstAndTypesWhenTheStateRunsAgain) {
    begin("TEST_FADE");
    untilTyped();
    // The story is held while the tap is delivered, so the flag stays pending. Exactly one story
    // frame then takes it, and the checks see the state in the frame the fade begins.
    running = false;
    tapWindow();
    ASSERT_TRUE(tickUntil([this] { return window->tapFlg != 0; }, 10));
    running = true;
    tick();
    EXPECT_EQ(host.calls, std::vector<std::string>{"black"});
    EXPECT_EQ(player.conversationDelayFlg, 1);
    EXPECT_FALSE(window->visible()) << "held through the fade";
    EXPECT_TRUE(log->logStr().ends_with("店を閉めよう。<br><br>")) << "logged before the fade";
    EXPECT_FALSE(window->isWriteStart());
    // The scene's fade steps here, the story does not; then the story state runs again.
    tick();
    EXPECT_EQ(player.conversationDelayFlg, 0);
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(window->isWriteStart());
}

TEST_F(StoryPlayerTest, ARowOfFillersShowsItsLineAndTheStageLearnsItsSpeaker) {
    begin("TEST_ROWS");
    untilTyped();
    tapWindow();
    tick(2);
    // The stage is told the speaker even though the row's other cells are fillers, so the active
    // character and the name plate agree.
    EXPECT_EQ(charaPop->activeNow, "クロネコ");
    EXPECT_EQ(nameText(), "クロネコ");
    EXPECT_EQ(text(), "二行目だ。");
}

TEST_F(StoryPlayerTest, ANameWithoutASlotKeepsThePlatesColour) {
    begin("TEST_ROWS");
    untilTyped();
    const auto plate = window->child<rt::Clip>("mc_name");
    tapWindow();
    tick(2);
    // The plate is put on frame 2 first. A kept colour can then be told apart from the master's
    // frame 1, which the last check expects.
    EXPECT_EQ(plate->frame(), 2) << "the cat";
    window->resetWriteConfig();
    window->writeSet("通りすがり", "……");
    EXPECT_EQ(plate->frame(), 2);
    window->writeSet("？？？", "……");
    EXPECT_EQ(plate->frame(), 1) << "the unknown speaker takes the master's colour";
}

} // namespace
} // namespace game::test
