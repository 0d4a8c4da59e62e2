/*
 * Checks how timed input scripts are parsed, then plays parsed scripts against a real dispatcher,
 * a lifecycle and a virtual clock. The parser tests compare whole steps or the source, line and
 * message of the error. In the player tests, update() is called with the current time and delivers
 * the steps that are due, while listeners log each effect with its clock time. A tap spans two
 * updates, so its release and all steps behind it wait for the second one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Lifecycle.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

using Kind = InputStep::Kind;

// Without the environment variable the path is relative, so the tests then depend on the directory
// they are started from.
std::string dataPath(const std::string& name) {
    const char* root = std::getenv("VANTORO_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/input/" + name;
}

TEST(InputScriptParse, ReadsEveryVerb) {
    const auto r = InputScript::load(dataPath("session.txt"));
    ASSERT_TRUE(r.ok()) << r.error.describe();
    const auto& s = r.script->steps();
    // Fields not set here keep their defaults, and the final comparison covers them too, so a
    // parser that filled in a stray value would fail.
    auto step = [](double t, Kind k, int line) {
        InputStep st;
        st.timeMs = t;
        st.kind = k;
        st.line = line;
        return st;
    };
    std::vector<InputStep> want;
    // The comma joins two actions in one statement: the step is appended, then its extra field is
    // set through back(). Line numbers start at 2 and skip 14 because lines that yield no step
    // still count.
    want.push_back(step(0, Kind::Move, 2)), want.back().pos = {10, 10};
    want.push_back(step(100, Kind::Tap, 3)), want.back().pos = {50, 50};
    want.push_back(step(100, Kind::Move, 4)), want.back().pos = {60, 60};
    want.push_back(step(250, Kind::Down, 5)), want.back().pos = {50, 50};
    want.push_back(step(300, Kind::Move, 6)), want.back().pos = {50, 40};
    want.push_back(step(300.5, Kind::Up, 7)), want.back().pos = {50, 40};
    want.push_back(step(400, Kind::Leave, 8));
    // The # inside the text is kept, so it does not start a comment there.
    want.push_back(step(500, Kind::Text, 9)), want.back().text = "ミセ #1";
    want.push_back(step(500, Kind::Key, 10)), want.back().key = Key::Backspace;
    want.push_back(step(1000, Kind::Deactivate, 11));
    want.push_back(step(1000, Kind::ShiftWall, 12)), want.back().wallMs = 900000;
    want.push_back(step(1200, Kind::Activate, 13));
    want.push_back(step(5000, Kind::Exit, 15));
    EXPECT_EQ(s, want);
}

TEST(InputScriptParse, ToleratesCrLfAndTrailingSpaceButKeepsTextVerbatim) {
    // One space after the verb is the separator and the second belongs to the text. The carriage
    // return goes, but the space before it stays.
    const auto r = InputScript::parse("1 move 2 3\r\n2 text  a b \r\n", "crlf.txt");
    ASSERT_TRUE(r.ok()) << r.error.describe();
    ASSERT_EQ(r.script->steps().size(), 2u);
    EXPECT_EQ(r.script->steps()[1].text, " a b ");
}

TEST(InputScriptParse, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        int line;
        const char* problem;
    };
    // Each problem needs to be only part of the message. A number too large for its type counts as
    // out of range, not as malformed, and an earlier time is refused while an equal one is allowed
    // elsewhere.
    const std::vector<Case> cases = {
        {"abc tap 1 2", 1, "bad time 'abc'"},
        {"# ok\n10 tap x 2", 2, "bad coordinate 'x'"},
        {"10 tap 1", 1, "missing arguments for 'tap'"},
        {"10 tap 1 2 3", 1, "too many arguments for 'tap'"},
        {"10 jump 1 2", 1, "unknown verb 'jump'"},
        {"10", 1, "missing verb"},
        {"10 move 1 2\n5 move 1 2", 2, "goes backwards"},
        {"-1 leave", 1, "out of range"},
        {"nan leave", 1, "out of range"},
        {"1e300 leave", 1, "out of range"},
        {"10 move inf 2", 1, "not finite"},
        {"10 move 1 nan", 1, "not finite"},
        {"10 move 1 2x", 1, "bad coordinate '2x'"},
        {"10 wall -5", 1, "out of range"},
        {"10 wall +", 1, "bad wall shift"},
        {"10 wall +1h", 1, "bad wall shift"},
        {"10 wall +99999999999999999999", 1, "out of range"},
        {"10 text", 1, "missing arguments for 'text'"},
        {"10 text \xff\xfe", 1, "not valid UTF-8"},
        {"10 text a\x01", 1, "not valid UTF-8"},
        {"10 key f13", 1, "unknown key 'f13'"},
        {"10 key", 1, "missing arguments for 'key'"},
        {"10 leave now", 1, "too many arguments"},
        {"10 Tap 1 2", 1, "unknown verb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = InputScript::parse(c.text, "bad.txt");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error.source, "bad.txt");
        EXPECT_EQ(r.error.line, c.line);
        EXPECT_NE(r.error.message.find(c.problem), std::string::npos) << r.error.message;
        // Searching backwards from position 0 can only match at the start, so this demands that
        // the description begins with file and line.
        EXPECT_EQ(r.error.describe().rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(InputScriptParse, WallShiftsCannotAddUpToOverflow) {
    std::string text;
    for (int i = 0; i < 101; ++i) text += "1 wall +" + std::to_string(InputScript::kMaxWallShiftMs) + "\n";
    const auto r = InputScript::parse(text, "long.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.line, 101);
}

TEST(InputScriptParse, MissingFileIsAnErrorNamingIt) {
    const auto r = InputScript::load(dataPath("no-such-script.txt"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.line, 0);
    EXPECT_NE(r.error.describe().find("no-such-script.txt"), std::string::npos);
    EXPECT_FALSE(InputScript::load(dataPath("")).ok()); // a folder
}

class InputScriptPlayerTest : public test::RuntimeFixture {
protected:
    // All members are initialised before this body runs, although they are declared further down.
    InputScriptPlayerTest() {
        field->graphics().beginFill(0);
        field->graphics().drawRect(0, 0, 100, 100);
        stage().addChild(field);
        for (auto t : {EventType::PointerDown, EventType::PointerUp, EventType::PointerMove, EventType::Click,
                       EventType::StagePointerLeave}) {
            // Pointer events bubble, so listening on the stage records each one once, wherever it
            // lands.
            stage().addListener(t, [this](Event& e) { note(e); });
        }
        // Text and key events do not bubble, so they are caught on the field, which gets the
        // keyboard once a tap has focused it.
        for (auto t : {EventType::TextInput, EventType::KeyDown}) field->addListener(t, [this](Event& e) { note(e); });
        lifecycle.addListener([this](Lifecycle::Event e) {
            record(e == Lifecycle::Event::Activate ? "activate" : e == Lifecycle::Event::Deactivate ? "deactivate" : "exit");
        });
    }

    struct Field : Container {
        bool acceptsFocus() const override { return true; }
    };

    void note(const Event& e) {
        // The event type's number is the index, so this list must follow the order of the enum,
        // including types not listened for here.
        static const char* names[] = {"down", "up", "move", "over", "out", "click", "leave",
                                      "focusIn", "focusOut", "change", "text", "key"};
        std::string s = names[int(e.type)];
        if (e.type == EventType::PointerDown || e.type == EventType::PointerUp || e.type == EventType::PointerMove)
            s += " " + std::to_string(int(e.stagePos.x)) + "," + std::to_string(int(e.stagePos.y));
        if (e.type == EventType::TextInput) s += " " + e.text;
        record(s);
    }
    void record(const std::string& s) {
        // Times are cut to whole milliseconds, which loses nothing in these tests because they use
        // whole steps.
        log.push_back("t" + std::to_string(int(rt().clock().nowMs())) + " " + s);
    }

    InputScriptPlayer player(const std::string& text) {
        auto r = InputScript::parse(text, "play.txt");
        EXPECT_TRUE(r.ok()) << r.error.describe();
        // The wall shift goes through this callback to the virtual clock, so only wall time jumps
        // and the times in the log stay continuous.
        return InputScriptPlayer(std::move(*r.script), input, lifecycle,
                                 [this](std::int64_t ms) { rt().virtualClock().shiftWall(ms); });
    }

    std::shared_ptr<Field> field = make<Field>();
    InputDispatcher input{stage()};
    Lifecycle lifecycle;
    std::vector<std::string> log;
};

TEST_F(InputScriptPlayerTest, DeliversStepsWhenDueThroughInputLifecycleAndWallClock) {
    auto p = player(
        "0 move 10 10\n"
        "100 tap 50 50\n"
        "100 move 60 60\n"
        "140 text ab\n"
        "140 key enter\n"
        "200 deactivate\n"
        "200 wall +900000\n"
        "230 activate\n"
        "250 leave\n"
        "260 exit\n");
    // The hook runs the player once per tick, so a step takes effect on the first tick at or after
    // its time.
    rt().ticker().setEventsHook([&] { p.update(rt().clock().nowMs()); });
    const auto wallBefore = rt().clock().wallMs();
    EXPECT_EQ(p.nextDue(), 0.0);
    rt().ticker().setFrameRate(50); // 20 ms a tick
    tick(6);                        // t0 .. t100
    EXPECT_EQ(log, (std::vector<std::string>{"t0 move 10,10", "t100 down 50,50"}));
    // The press has gone out but its release has not, so the player reports the tap's own time,
    // which is already due.
    EXPECT_EQ(p.nextDue(), 100.0); // the tap's release: due at once
    tick();                        // t120: the release, then what waited behind it
    EXPECT_EQ(rt().clock().wallMs() - wallBefore, 140); // no shift yet (tick() ends a frame later)
    // These ticks run from 140 to 280. The step due at 230 therefore lands on 240, and those due
    // at 250 and 260 both land on 260.
    tick(8); // to t280
    EXPECT_EQ(log, (std::vector<std::string>{"t0 move 10,10", "t100 down 50,50", "t120 up 50,50", "t120 click",
                                             "t120 move 60,60", "t140 text ab", "t140 key", "t200 deactivate",
                                             "t240 activate", "t260 leave", "t260 exit"}));
    // Fifteen ticks of 20 ms make 300, and the script's shift is added on top.
    EXPECT_EQ(rt().clock().wallMs() - wallBefore, 300 + 900000);
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(p.nextDue(), std::nullopt);
}

TEST_F(InputScriptPlayerTest, NextDueLetsASuspendedClockJump) {
    auto p = player("1000 tap 5 5\n90000 move 1 1\n");
    rt().ticker().setFrameRate(0);
    std::vector<double> jumps;
    while (!p.finished()) {
        const double due = *p.nextDue();
        // The clock moves only forward. For a tap's release the due time equals the present, so it
        // stays where it is.
        if (due > rt().clock().nowMs()) rt().virtualClock().setNow(due);
        jumps.push_back(rt().clock().nowMs());
        p.update(rt().clock().nowMs());
        // This bound ends the test if the player never finishes, instead of looping for ever.
        ASSERT_LT(jumps.size(), 10u);
    }
    // 1000 appears twice because the press and the release need separate updates, though no time
    // has to pass between them.
    EXPECT_EQ(jumps, (std::vector<double>{1000, 1000, 90000}));
    EXPECT_EQ(log, (std::vector<std::string>{"t1000 down 5,5", "t1000 up 5,5", "t1000 click", "t90000 move 1,1"}));
}

TEST_F(InputScriptPlayerTest, EmptyScriptIsFinishedAtOnce) {
    auto p = player("# nothing\n\n");
    EXPECT_TRUE(p.finished());
    // Updating after the end, however late the time, must do nothing.
    p.update(1e9);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace rt
