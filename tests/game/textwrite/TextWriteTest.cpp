// The typewriter over a text field laid out by the fixed-advance measurer: ASCII characters
// are 10 px wide, kana 20 px, every line 20 px high. The default field is 100 x 64: lines wrap
// past 97 px (9 ASCII characters or 4 kana fit) and 3 lines fit.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/util/TextWrite.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextMeasurer.h"
#include "runtime/system/TextUtil.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

using R = std::vector<int>;

// Gives the tests a field of known geometry and helpers that turn a run of the writer into plain
// lists to compare.
class TextWriteTest : public rt::test::RuntimeFixture {
protected:
    // The field member is initialised before this body runs, so it exists before the measurer is
    // registered. The writers are made later, in the tests, with the measurer in place.
    TextWriteTest() { rt().setService<rt::TextMeasurer>(std::make_shared<rt::FixedMeasurer>()); }

    std::shared_ptr<rt::TextField> makeField(double width = 100, double height = 64) {
        auto f = rt::make<rt::TextField>();
        f->setBoxSize(width, height);
        rt::TextStyle style;
        style.size = 24;
        f->setDefaultStyle(style);
        f->setWordWrap(true);
        return f;
    }

    // A writer as the story window makes it: pace 1, cleared.
    std::unique_ptr<TextWrite> makeWriter(const std::shared_ptr<rt::TextField>& f) {
        // At pace 1 one character is printed per step, so step counts in the tests map directly to
        // characters. A test that needs another pace sets it after this.
        auto w = std::make_unique<TextWrite>(f);
        w->setWriteSpeed(1);
        w->clearText();
        return w;
    }

    // Steps until the writer reports its end (or a limit) and returns every result.
    static R runToEnd(TextWrite& w, int limit = 500) {
        // The limit keeps a writer that does not finish from hanging the test; the last result is
        // then something other than PROCESS_OUTPUT_END.
        R out;
        for (int i = 0; i < limit; ++i) {
            out.push_back(w.writeLoop());
            if (out.back() == TextWrite::PROCESS_OUTPUT_END) break;
        }
        return out;
    }

    // Splits the field's text at its carriage returns and keeps empty lines: "a\r\rb" gives "a",
    // "" and "b". An empty text gives one empty line, not an empty list.
    static std::vector<std::string> lines(const rt::TextField& f) {
        std::vector<std::string> out;
        const std::string t = f.text();
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = t.find('\r', from);
            out.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) return out;
            from = at + 1;
        }
    }

    // The results of the end wait: the given number of waiting steps, then the one that reports
    // the end. With the default wait this is ends(5), as 0.2 s gives too.
    static R ends(int twos) {
        R r(static_cast<std::size_t>(twos), TextWrite::PROCESS_WAIT_AFTER_OUTPUT);
        r.push_back(TextWrite::PROCESS_OUTPUT_END);
        return r;
    }
    static R cat(R a, const R& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::shared_ptr<rt::TextField> field = makeField();
};

// The writer learns its tags and line capacity from the field itself, so afterwards the field must
// show its old text again. The second field it makes has the same box and starts empty.
TEST_F(TextWriteTest, ConstructionReadsTheWrapperTheSizeAndTheLineCapacity) {
    field->setText("before");
    TextWrite w(field);
    // rfind with position 0 matches only at the very start, so this is a starts-with check.
    EXPECT_EQ(w.getTagStart().rfind("<P", 0), 0u) << w.getTagStart();
    EXPECT_NE(w.getTagStart().find("SIZE=\"24\""), std::string::npos) << w.getTagStart();
    EXPECT_EQ(w.getTagEnd(), "</FONT></P>");
    EXPECT_EQ(w.getDefFontSize(), 24);
    EXPECT_EQ(w.getLineMax(), 3);
    EXPECT_EQ(field->text(), "before") << "the field's own text is put back";
    EXPECT_FALSE(field->wordWrap()) << "the writer wraps, not the field";
    ASSERT_TRUE(w.duumyTextField);
    EXPECT_EQ(w.duumyTextField->boxWidth(), 100);
    EXPECT_EQ(w.duumyTextField->boxHeight(), 64);
    EXPECT_EQ(w.duumyTextField->text(), "");
}

// The size is read from the wrapper's text, where a font name can hold what looks like one.
TEST_F(TextWriteTest, AnUnusableSizeInTheWrapperIsLoggedAndTheDefaultKept) {
    // A font name that contains "SIZE=" is met before the real size attribute. The four names lead
    // to a zero, a lone point, a malformed number and a value that is too large. The field's own
    // size is 24 as well, so the returned size proves little and it is the log lines that show the
    // fallback was taken.
    for (const char* face : {"Gothic SIZE=0", "Gothic SIZE=.", "Gothic SIZE=1.2.3", "Gothic SIZE=9999"}) {
        logLines.clear();
        rt::TextStyle style = field->defaultStyle();
        style.font = face;
        field->setDefaultStyle(style);
        TextWrite w(field);
        EXPECT_EQ(w.getDefFontSize(), 24) << face;
        EXPECT_TRUE(logged("<ERROR>")) << face;
        EXPECT_TRUE(logged("is unusable; using 24")) << face;
    }
}

TEST_F(TextWriteTest, LineCapacityIsTheLargestCountThatFitsAndAtLeastOne) {
    struct Case {
        double height;
        int lines;
    };
    for (const Case c : {Case{0, 1}, Case{19, 1}, Case{40, 2}, Case{59, 2}, Case{64, 3}, Case{100, 5}}) {
        TextWrite w(makeField(100, c.height));
        EXPECT_EQ(w.getLineMax(), c.lines) << "height " << c.height;
    }
}

TEST_F(TextWriteTest, PaceAndEndWaitGiveTheResultSequence) {
    struct Case {
        int speed;
        std::string text;
        R results;
    };
    // At pace 3 "a" comes at step 1 and "b" at step 4, which makes four output steps. Paces of 0
    // and below act like 1. An empty text goes straight into the end wait.
    const Case cases[] = {
        {1, "ab", cat({1, 1}, ends(5))},
        {0, "ab", cat({1, 1}, ends(5))},
        {-3, "ab", cat({1, 1}, ends(5))},
        {3, "ab", cat({1, 1, 1, 1}, ends(5))},
        {1, "", ends(5)},
    };
    for (const Case& c : cases) {
        auto w = makeWriter(field);
        w->setWriteSpeed(c.speed);
        w->addText(c.text);
        EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED) << "before writeStart";
        w->writeStart();
        EXPECT_TRUE(w->isStart());
        EXPECT_EQ(runToEnd(*w), c.results) << "speed " << c.speed << " text " << c.text;
        // The step that reports the end also stops the writer, so one more call gives
        // PROCESS_NOT_STARTED until writeStart is called again.
        EXPECT_FALSE(w->isStart());
        EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
        EXPECT_EQ(field->text(), c.text);
    }
}

// The pace counts from the previous character and not from the start, so at pace 3 the characters
// come at steps 1, 4 and 7.
TEST_F(TextWriteTest, AtSlowPaceTheFirstCharacterComesAtOnceAndTheNextEveryNthStep) {
    auto w = makeWriter(field);
    w->setWriteSpeed(3);
    w->addText("abc");
    w->writeStart();
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        w->writeLoop();
        seen.push_back(field->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "a", "ab", "ab", "ab", "abc"}));
}

TEST_F(TextWriteTest, EndWaitFollowsTheFrameRateRoundedHalfUp) {
    struct Case {
        double seconds;
        int twos; // max(1, frames)
    };
    // The frame rate is 24, so 0.5 s is 12 steps. 0.1 s is 2.4 and gives 2, 0.0625 s is exactly
    // 1.5 and gives 2, and 0.02 s is 0.48, raised to the minimum of 1. NaN also ends up at 1 and
    // so cannot make the wait endless.
    for (const Case c : {Case{0.2, 5}, Case{0.5, 12}, Case{0.1, 2}, Case{0.0625, 2}, Case{0.02, 1}, Case{0, 1},
                         Case{std::numeric_limits<double>::quiet_NaN(), 1}}) {
        auto w = makeWriter(field);
        w->setOwariMachi(c.seconds);
        w->writeStart();
        EXPECT_EQ(runToEnd(*w), ends(c.twos)) << c.seconds << " s";
    }
}

// A caller that wants the full end wait for a new text has to call clearText first. Without it the
// new text goes on a new line and the end follows after a single waiting step.
TEST_F(TextWriteTest, EndWaitCounterIsResetOnlyByClearText) {
    auto w = makeWriter(field);
    w->addText("ab");
    w->writeStart();
    runToEnd(*w);

    // Again without clearText: the counter is already past the end.
    w->addText("c");
    w->writeStart();
    EXPECT_EQ(runToEnd(*w), cat({1, 1}, ends(1))) << "the marker, the character, one end step";
    EXPECT_EQ(lines(*field), (std::vector<std::string>{"ab", "c"}));

    w->clearText();
    w->addText("d");
    w->writeStart();
    EXPECT_EQ(runToEnd(*w), cat({1}, ends(5)));
    EXPECT_EQ(field->text(), "d");
}

TEST_F(TextWriteTest, LineBreaksAndEmptyLines) {
    struct Case {
        std::string text;
        double height;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab\ncd", 64, {"ab", "cd"}},
        {"ab\rcd", 64, {"ab", "cd"}},
        {"ab\r\ncd", 64, {"ab", "cd"}},
        {"ab\u0398cd", 64, {"ab", "cd"}},
        {"ab\n\ncd", 64, {"ab", "", "cd"}},
        {"ab\n\n\ncd", 100, {"ab", "", "", "cd"}},
        // A full field scrolls by one line; the empty line past the last row is lost.
        {"a\nb\nc\nd", 64, {"b", "c", "d"}},
        {"a\nb\nc\n\nd", 64, {"b", "c", "d"}},
        {"ab\n\n\ncd", 64, {"", "", "cd"}},
        {"a\nb\nc\nd\ne", 64, {"c", "d", "e"}},
    };
    for (const Case& c : cases) {
        auto f = makeField(100, c.height);
        auto w = makeWriter(f);
        w->addText(c.text);
        w->writeStart();
        runToEnd(*w);
        EXPECT_EQ(lines(*f), c.lines) << c.text;
    }
}

// The second argument of addText decides whether the text opens a new line. The first text is
// added with the default and still leaves no empty line above it.
TEST_F(TextWriteTest, SecondAddTextContinuesOnANewLineOrOnTheSameLine) {
    for (const bool lineBreak : {true, false}) {
        auto w = makeWriter(field);
        w->addText("ab");
        w->addText("cd", lineBreak);
        w->writeStart();
        runToEnd(*w);
        const std::vector<std::string> expected =
            lineBreak ? std::vector<std::string>{"ab", "cd"} : std::vector<std::string>{"abcd"};
        EXPECT_EQ(lines(*field), expected);
    }
}

TEST_F(TextWriteTest, CharactersThatWouldPassTheWidthLessThreeOpenANewLine) {
    struct Case {
        double width;
        std::string text;
        std::vector<std::string> lines;
    };
    // The limit is the width less 3. At 100 px ten ASCII characters would need 100 of the 97 px,
    // so nine fit; at 103 px the limit is 100 and ten fit exactly, since reaching the limit is
    // allowed. At 15 px a 20 px kana passes the limit of 12 even on an empty line, and opening one
    // new line after another for it would go on for ever.
    const Case cases[] = {
        {100, "abcdefghijk", {"abcdefghi", "jk"}},
        {100, "あいうえお", {"あいうえ", "お"}},
        {103, "abcdefghijk", {"abcdefghij", "k"}},
        {100, "ab cdefghijk", {"ab cdefgh", "ijk"}}, // words are not kept together
        // A character wider than an empty line stands on its own line; nothing hangs.
        {15, "ああa", {"あ", "あ", "a"}},
    };
    for (const Case& c : cases) {
        auto f = makeField(c.width, 200);
        auto w = makeWriter(f);
        w->addText(c.text);
        w->writeStart();
        const R results = runToEnd(*w);
        EXPECT_EQ(results.back(), TextWrite::PROCESS_OUTPUT_END) << c.text;
        EXPECT_EQ(lines(*f), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextWriteTest, AWrappedCharacterWaitsThePaceLessOneStep) {
    auto w = makeWriter(field);
    w->setWriteSpeed(2);
    w->addText("abcdefghij");
    w->writeStart();
    int steps = 0;
    // Counts steps until a second line shows; the bound of 100 ends the loop if none appears.
    while (lines(*field).size() < 2 && steps < 100) {
        w->writeLoop();
        ++steps;
    }
    // Nine characters at steps 1, 3, ... 17; the tenth would be at 19 and wraps: one more step.
    EXPECT_EQ(steps, 20);
}

// A wait set with setMachi comes on top of the pace. At pace 1, "a、b" would print "b" at step 3,
// and a wait of 2 moves it to step 5; at pace 2 it moves from step 5 to 7. A silent character is
// not shown, and with a wait of 0 it takes no step at all, so "b" follows at step 2.
TEST_F(TextWriteTest, WaitCharactersHoldTheNextCharacterBack) {
    struct Case {
        const char* name;
        int speed;
        std::string text;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*setup)(TextWrite&);
        int stepOfLast; // the step that prints the last visible character
        std::string shown;
    };
    // After a line break the pace does not apply. The next character comes as many steps later as
    // setMachiKai says, but at least one: at pace 3 the break falls on step 4 and "b" on step 5.
    const Case cases[] = {
        {"wait 2", 1, "a、b", [](TextWrite& w) { w.setMachi("、", 2); }, 5, "a、b"},
        {"wait 0 adds none", 1, "a、b", [](TextWrite& w) { w.setMachi("、", 0); }, 3, "a、b"},
        {"wait 2 at pace 2", 2, "a、b", [](TextWrite& w) { w.setMachi("、", 2); }, 7, "a、b"},
        {"silent 3", 1, "a#b", [](TextWrite& w) { w.setMachiNoDisp("#", 3); }, 5, "ab"},
        {"silent adding none", 1, "a#b", [](TextWrite& w) { w.setMachiNoDisp("#", 0); }, 2, "ab"},
        {"silent 3 at pace 2", 2, "a#b", [](TextWrite& w) { w.setMachiNoDisp("#", 3); }, 7, "ab"},
        {"newline wait 0", 3, "a\nb", [](TextWrite&) {}, 5, "a\rb"},
        {"newline wait 2", 1, "a\nb", [](TextWrite& w) { w.setMachiKai(2); }, 4, "a\rb"},
        {"newline wait below 0", 1, "a\nb", [](TextWrite& w) { w.setMachiKai(-1); }, 3, "a\rb"},
    };
    for (const Case& c : cases) {
        auto w = makeWriter(field);
        w->setWriteSpeed(c.speed);
        c.setup(*w);
        w->addText(c.text);
        w->writeStart();
        int step = 0;
        int printed = 0;
        while (step < 100) {
            ++step;
            w->writeLoop();
            if (field->text() == c.shown) {
                printed = step;
                break;
            }
        }
        EXPECT_EQ(printed, c.stepOfLast) << c.name;
        // No pace or character wait is left over after the last character, so the end wait has the
        // same length in each row.
        EXPECT_EQ(runToEnd(*w), ends(5)) << c.name << ": the end wait starts at the very next step";
    }
}

// styleAt counts characters and not UTF-8 bytes, so index 1 is 猫 and index 3 is 犬.
TEST_F(TextWriteTest, PhrasesAreWrittenInTheirColourAndSize) {
    auto w = makeWriter(field);
    w->setColor("猫", "#E72924");
    w->setColor("犬", "#0000FF", 30);
    w->addText("黒猫と犬");
    w->writeStart();
    runToEnd(*w);
    ASSERT_EQ(field->text(), "黒猫と犬");
    EXPECT_EQ(field->styleAt(0).color, 0x000000u);
    EXPECT_EQ(field->styleAt(1).color, 0xE72924u);
    EXPECT_EQ(field->styleAt(1).size, 24) << "no size given: the field's own";
    EXPECT_EQ(field->styleAt(3).color, 0x0000FFu);
    EXPECT_EQ(field->styleAt(3).size, 30);
}

TEST_F(TextWriteTest, PhraseMatchingRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> phrases; // phrase, colour
        std::string text;
        std::string colored; // per shown character: r(ed), b(lue) or . (plain)
    };
    // Occurrences may overlap: "aa" is found at 0 and at 1 in "aaab" and so colours three
    // characters. A phrase has to match in full, so the lone "a" at the end of "xa" stays plain.
    // Silent characters are passed over in matching, but a line break separates the two halves of
    // a phrase.
    const Case cases[] = {
        {"overlapping occurrences", {{"aa", "#FF0000"}}, "aaab", "rrr."},
        {"phrase at the end is cut", {{"ab", "#FF0000"}}, "xa", ".."},
        {"the first colour stays", {{"ab", "#FF0000"}, {"ab", "#0000FF"}}, "ab", "rr"},
        {"an empty colour may be given again", {{"ab", ""}, {"ab", "#0000FF"}}, "ab", "bb"},
        {"the empty phrase does nothing", {{"", "#FF0000"}}, "ab", ".."},
        {"the later phrase marks a shared part", {{"ab", "#FF0000"}, {"bc", "#0000FF"}}, "abc", "rbb"},
        {"across a silent wait character", {{"ab", "#FF0000"}}, "a_bc", "rr."},
        {"through a line break", {{"ab", "#FF0000"}}, "a\nb", ".."},
    };
    for (const Case& c : cases) {
        // Wide enough that no row wraps, so the breaks in the text are those from the table.
        auto f = makeField(300, 64);
        auto w = makeWriter(f);
        w->setMachiNoDisp("_", 0);
        for (const auto& [p, col] : c.phrases) w->setColor(p, col);
        w->addText(c.text);
        w->writeStart();
        runToEnd(*w);
        std::string got;
        // Decoded to code points so that the index fits styleAt. A line break is left out of the
        // result but still takes up an index.
        const std::u32string shown = rt::decodeUtf8(f->text());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == U'\r') continue;
            const auto color = f->styleAt(static_cast<int>(i)).color;
            got += color == 0xFF0000 ? 'r' : color == 0x0000FF ? 'b' : '.';
        }
        EXPECT_EQ(got, c.colored) << c.name;
    }
}

// Colours are settled when addText runs. "a" and "b" added apart do not form "ab", and a phrase
// registered after its text has been added has no effect on it. The same "cd" added again after
// setColor is coloured.
TEST_F(TextWriteTest, MatchingStaysInsideOneAddedTextAndIgnoresLaterPhrases) {
    auto w = makeWriter(field);
    w->setColor("ab", "#FF0000");
    w->addText("a");
    w->addText("b", false);
    w->addText("cd", false);
    w->setColor("cd", "#FF0000");
    w->writeStart();
    runToEnd(*w);
    ASSERT_EQ(field->text(), "abcd");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(field->styleAt(i).color, 0x000000u) << i;

    w->clearText();
    w->addText("cd");
    w->writeStart();
    runToEnd(*w);
    EXPECT_EQ(field->styleAt(0).color, 0xFF0000u) << "phrases survive clearText";

    w->clearColor();
    w->clearText();
    w->addText("cd");
    w->writeStart();
    runToEnd(*w);
    EXPECT_EQ(field->styleAt(0).color, 0x000000u);
}

// The capacity is taken once, at construction. After setFontSize it is still 3, so the fourth line
// scrolls the first one away.
TEST_F(TextWriteTest, FontSizeChangesTheWrapperButNotTheLineCapacity) {
    auto w = makeWriter(field);
    w->setFontSize(30);
    EXPECT_NE(w->getTagStart().find("SIZE=\"30\""), std::string::npos);
    EXPECT_EQ(w->getTagStart().find("SIZE=\"24\""), std::string::npos);
    w->addText("a\nb\nc\nd");
    w->writeStart();
    runToEnd(*w);
    EXPECT_EQ(field->styleAt(0).size, 30);
    EXPECT_EQ(lines(*field), (std::vector<std::string>{"b", "c", "d"}));
    w->setDefaultFontSize();
    EXPECT_NE(w->getTagStart().find("SIZE=\"24\""), std::string::npos);
}

// The second writer types one step and then finishes at once. Comparing the markup, and not only
// the text, covers colour, size, wrapping and scrolling as well.
TEST_F(TextWriteTest, TextAllWriteGivesWhatTypingGives) {
    const std::string text = "猫がいるabcdefghijklmn\n\nxyz\nend of it";
    auto typed = makeField();
    auto w1 = makeWriter(typed);
    w1->setColor("猫", "#E72924", 30);
    w1->setWriteSpeed(4);
    w1->addText(text);
    w1->writeStart();
    runToEnd(*w1, 5000);

    auto w2 = makeWriter(field);
    w2->setColor("猫", "#E72924", 30);
    w2->setWriteSpeed(4);
    w2->addText(text);
    w2->writeStart();
    w2->writeLoop();
    w2->textAllWrite();
    EXPECT_EQ(field->markup(), typed->markup());
    // textAllWrite runs on into the first step of the end wait, so four of the five waiting steps
    // are left.
    EXPECT_EQ(w2->getEndDelay(), 1);
    EXPECT_EQ(runToEnd(*w2), ends(4)) << "the step that set the end wait ran inside textAllWrite";
}

// Counting down step by step would take billions of rounds. Pace and wait together come to
// 4000000000, which does not fit in a 32-bit int, so they may not simply be added in one either.
TEST_F(TextWriteTest, TextAllWriteDoesNotCountHugeWaitsOneByOne) {
    auto w = makeWriter(field);
    w->setWriteSpeed(2000000000);
    w->setMachi("a", 2000000000);
    w->addText("aaaa");
    w->writeStart();
    w->textAllWrite();
    EXPECT_EQ(field->text(), "aaaa");
}

TEST_F(TextWriteTest, TextAllWriteIsIgnoredWhenItDoesNotApply) {
    auto w = makeWriter(field);
    w->addText("ab");
    w->textAllWrite();
    EXPECT_EQ(field->text(), "") << "not started";

    w->writeStart();
    w->writePause();
    w->textAllWrite();
    EXPECT_EQ(field->text(), "") << "paused";
    w->writeResume();

    w->writeLoop();
    w->writeLoop();
    // Both characters are out by now, so the text set here shows whether the field is written
    // again. The first call only takes the step into the end wait; the second finds the writer
    // already there and is ignored, which leaves four waiting steps and not three.
    field->setText("X");
    w->textAllWrite();
    EXPECT_EQ(field->text(), "X") << "nothing left to print leaves the field alone";
    w->textAllWrite();
    EXPECT_EQ(runToEnd(*w), ends(4)) << "in the end wait";
}

// A pause does not nest: after two calls to writePause one writeResume is enough. Paused steps
// report PROCESS_NOT_STARTED, the same as a stopped writer, so callers need isPause to tell the
// two apart.
TEST_F(TextWriteTest, PauseFreezesTypingAndTheEndWait) {
    auto w = makeWriter(field);
    w->addText("ab");
    w->writeStart();
    w->writeLoop();
    w->writePause();
    w->writePause();
    EXPECT_TRUE(w->isPause());
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    EXPECT_EQ(field->text(), "a");
    w->writeResume();
    EXPECT_FALSE(w->isPause());
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_OUTPUTTING);
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_WAIT_AFTER_OUTPUT);
    w->writePause();
    // Ten paused steps use up nothing of the end wait: one of the five was spent before the pause,
    // and four follow after it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    w->writeResume();
    EXPECT_EQ(runToEnd(*w), ends(4));

    w->writePause();
    w->clearText();
    EXPECT_TRUE(w->isPause()) << "clearText keeps the pause";
}

// mati_kesi stops the writer but keeps the characters still to come, so a later writeStart goes on
// with "b". In the end wait it also sets the counter back to 0.
TEST_F(TextWriteTest, MatiKesiStopsAndWriteStartContinues) {
    auto w = makeWriter(field);
    w->addText("abc");
    w->writeStart();
    w->writeStart(); // ignored while started
    w->writeLoop();
    w->mati_kesi();
    EXPECT_FALSE(w->isStart());
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    w->writeStart();
    EXPECT_EQ(runToEnd(*w), cat({1, 1}, ends(5)));
    EXPECT_EQ(field->text(), "abc");

    w->clearText();
    w->writeStart();
    w->writeLoop();
    EXPECT_EQ(w->getEndDelay(), 1);
    w->mati_kesi();
    EXPECT_EQ(w->getEndDelay(), 0);
    EXPECT_FALSE(w->isStart());
}

// A character is reported only when the very next step will print it. At pace 3 "b" is printed at
// step 4, so it shows up after step 3 and not earlier. While waiting, before a line break and when
// nothing is left, the answer is empty, so an empty result does not mean that the text is
// finished.
TEST_F(TextWriteTest, LastCharIsTheOneAboutToBePrinted) {
    auto w = makeWriter(field);
    w->setWriteSpeed(3);
    w->addText("ab\nc");
    EXPECT_EQ(w->getLastChar(), "") << "not started";
    w->writeStart();
    EXPECT_EQ(w->getLastChar(), "a");
    w->writeLoop(); // a
    EXPECT_EQ(w->getLastChar(), "") << "the wait has just begun";
    w->writeLoop();
    EXPECT_EQ(w->getLastChar(), "");
    w->writeLoop();
    EXPECT_EQ(w->getLastChar(), "b") << "one step before it";
    w->writeLoop(); // b
    w->writeLoop();
    w->writeLoop();
    EXPECT_EQ(w->getLastChar(), "") << "a line break";
    w->writeLoop(); // the line break
    w->writeLoop(); // c
    EXPECT_EQ(w->getLastChar(), "") << "none left";
    w->writeLoop();
    EXPECT_EQ(w->getEndDelay(), 1);
    EXPECT_EQ(w->getLastChar(), "");
}

// mended: text from players and files must not be read as markup.
TEST_F(TextWriteTest, MarkupInTheTextIsShownAsTyped) {
    auto f = makeField(300, 64);
    auto w = makeWriter(f);
    // The phrase is itself made of markup characters, so matching has to happen on the raw text,
    // before anything is escaped for the field.
    w->setColor("<B>", "#FF0000");
    w->addText("<B>x</B> & y\nz");
    w->writeStart();
    runToEnd(*w);
    EXPECT_EQ(f->text(), "<B>x</B> & y\rz");
    // Index 3 is the "x". Were "<B>" taken as a tag, this character would be bold.
    EXPECT_FALSE(f->styleAt(3).bold);
    EXPECT_EQ(f->styleAt(0).color, 0xFF0000u) << "phrases match the raw characters";
    EXPECT_EQ(f->styleAt(3).color, 0x000000u);
}

TEST_F(TextWriteTest, EscapedCharactersAreMeasuredAsOneCharacter) {
    // "&" is escaped to five bytes of markup but measures as one 10 px character.
    auto w = makeWriter(field);
    // Eleven characters of 10 px: nine make 90 px and the tenth would pass 97. Measured by their
    // escaped length, two on a line would already be too wide.
    w->addText("&&&&&&&&&&&");
    w->writeStart();
    runToEnd(*w);
    EXPECT_EQ(lines(*field), (std::vector<std::string>{"&&&&&&&&&", "&&"}));
}

// After _remove the writer object may still be called. The usual sequence of calls does nothing,
// and the field, which the caller still holds, stays empty.
TEST_F(TextWriteTest, RemoveEmptiesTheFieldAndLeavesADeadWriter) {
    auto w = makeWriter(field);
    w->addText("ab");
    w->writeStart();
    w->writeLoop();
    w->_remove();
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(w->duumyTextField);
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    w->addText("cd");
    w->writeStart();
    w->textAllWrite();
    w->clearText();
    EXPECT_EQ(w->writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    EXPECT_EQ(field->text(), "");
}

// A null field is accepted at construction: the size falls back to 24, the problem is logged, and
// stepping reports PROCESS_NOT_STARTED.
TEST_F(TextWriteTest, WithoutAFieldTheWriterLogsAndDoesNothing) {
    TextWrite w(nullptr);
    EXPECT_EQ(w.getDefFontSize(), 24);
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    EXPECT_TRUE(logged("no text field"));
}

} // namespace
} // namespace game::test
