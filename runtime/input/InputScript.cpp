/*
 * Reads a script of timed input steps and plays it into an InputDispatcher, a Lifecycle and a
 * wall-clock callback. ScriptParser turns each line, a time followed by a verb and its arguments,
 * into an InputStep and gives up at the first bad line; the last time and the sum of wall shifts
 * carry over from line to line. Because times cannot go backwards, InputScriptPlayer needs only an
 * index into the steps, and each update plays those that are due. A tap is the exception: it is
 * pressed in one update and released in the next.
 */
#include "runtime/input/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "runtime/input/InputDispatcher.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Lifecycle.h"

namespace rt {

namespace {

// Times stay where the virtual clock's conversion to 64-bit wall time cannot overflow.
constexpr double kMaxTimeMs = 1e13;

using Kind = InputStep::Kind;

struct VerbInfo {
    std::string_view name;
    Kind kind;
    int args; // words after the verb; -1: the rest of the line
};

// A new verb also needs a case in play(), and one in parseLine if it takes words; without that its
// arguments are counted and then ignored.
constexpr std::array<VerbInfo, 11> kVerbs{{
    {"down", Kind::Down, 2},
    {"up", Kind::Up, 2},
    {"move", Kind::Move, 2},
    {"tap", Kind::Tap, 2},
    {"leave", Kind::Leave, 0},
    {"deactivate", Kind::Deactivate, 0},
    {"activate", Kind::Activate, 0},
    {"exit", Kind::Exit, 0},
    {"wall", Kind::ShiftWall, 1},
    {"text", Kind::Text, -1},
    {"key", Kind::Key, 1},
}};

// Names match exactly, so "Enter" is refused. Key::None must not be listed, since parseLine reads
// it as "not found".
constexpr std::array<std::pair<std::string_view, Key>, 10> kKeys{{
    {"backspace", Key::Backspace},
    {"delete", Key::Delete},
    {"left", Key::Left},
    {"right", Key::Right},
    {"home", Key::Home},
    {"end", Key::End},
    {"enter", Key::Enter},
    {"escape", Key::Escape},
    {"paste", Key::Paste},
    {"copy", Key::Copy},
}};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// A word for an error message: short, with bytes that would garble a log line replaced.
std::string quoted(std::string_view word) {
    std::string out = "'";
    const std::size_t n = std::min<std::size_t>(word.size(), 40);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        out += (c < 0x20 || c >= 0x7F) ? '?' : char(c);
    }
    if (word.size() > n) out += "...";
    return out + "'";
}

// The whole word must be a number: "12.5" passes, "12ms" and "+12" do not. from_chars also accepts
// "inf" and "nan", so callers test for finite values themselves.
bool parseReal(std::string_view word, double& out) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Well-formed UTF-8 without control characters other than tab.
bool plainUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t') return false;
            if (c == 0x7F) return false;
            ++i;
            continue;
        }
        int len = 0;
        std::uint32_t cp = 0;
        // The lead byte gives the length and the top bits: for C3 A9, cp starts as 3 and becomes
        // (3 << 6) | 0x29 = 0xE9. C0 and C1 could only start overlong forms, and bytes above F4
        // only values past 0x10FFFF.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        // A sequence cut off at the end of the text is refused before its missing bytes would be
        // read.
        if (i + std::size_t(len) > s.size()) return false;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses values written with more bytes than they need: E0 80 AF decodes to 0x2F, which
        // fits in one byte.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        i += std::size_t(len);
    }
    return true;
}

class LineParser {
public:
    explicit LineParser(std::string_view line) : line_(line) {}

    // The next word, or empty at the end of the line or at a comment.
    std::string_view word() {
        while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
        // A '#' starts a comment only where a word would begin, so "20#x" is one word. Moving to
        // the end of the line makes every later call return empty too.
        if (pos_ >= line_.size() || line_[pos_] == '#') {
            pos_ = line_.size();
            return {};
        }
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !isSpace(line_[pos_])) ++pos_;
        return line_.substr(start, pos_ - start);
    }
    // Everything after the one separator that follows the last word.
    std::string_view rest() {
        // Further blanks and any '#' belong to the text: after the verb in "0 text  hi" with two
        // spaces, this gives " hi". It relies on word() stopping on the separator and not past it.
        if (pos_ < line_.size()) ++pos_;
        const std::string_view r = line_.substr(pos_);
        pos_ = line_.size();
        return r;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

class ScriptParser {
public:
    explicit ScriptParser(const std::string& source) : source_(source) {}

    InputScriptResult run(std::string_view text, std::vector<InputStep>& steps) {
        int lineNo = 0;
        std::size_t start = 0;
        // With <= a final newline, or an empty text, gives one more blank line, which adds no
        // step; start then passes the size and the loop ends.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNo;
            InputStep step;
            step.line = lineNo;
            std::string problem;
            const auto got = parseLine(line, step, problem);
            // parseLine returns false for blank and for bad lines alike, so the message has to be
            // checked first. Steps already stored stay in the vector, but parse() hands out no
            // script after an error.
            if (!problem.empty()) return fail(lineNo, problem);
            if (got) steps.push_back(std::move(step));
            start = end + 1;
        }
        return {};
    }

    InputScriptResult fail(int line, std::string message) const {
        InputScriptResult r;
        r.error = InputScriptError{source_, line, std::move(message)};
        return r;
    }

private:
    // False for a blank or comment line; `problem` is set when the line is bad.
    bool parseLine(std::string_view line, InputStep& step, std::string& problem) {
        LineParser p(line);
        const std::string_view timeWord = p.word();
        if (timeWord.empty()) return false;
        if (!parseReal(timeWord, step.timeMs)) {
            problem = "bad time " + quoted(timeWord) + " (milliseconds expected)";
            return false;
        }
        // NaN would pass both range comparisons, so it needs the explicit test.
        if (!std::isfinite(step.timeMs) || step.timeMs < 0 || step.timeMs > kMaxTimeMs) {
            problem = "time " + quoted(timeWord) + " out of range";
            return false;
        }
        // Equal times are allowed; such steps are played in file order.
        if (step.timeMs < lastTime_) {
            problem = "time " + quoted(timeWord) + " goes backwards";
            return false;
        }
        lastTime_ = step.timeMs;

        const std::string_view verbWord = p.word();
        if (verbWord.empty()) {
            problem = "missing verb after the time";
            return false;
        }
        const VerbInfo* verb = nullptr;
        for (const auto& v : kVerbs) {
            if (v.name == verbWord) verb = &v;
        }
        if (!verb) {
            problem = "unknown verb " + quoted(verbWord);
            return false;
        }
        step.kind = verb->kind;
        // Text leaves before the line is split into words, which would lose its spacing and cut it
        // at a '#'.
        if (verb->args < 0) return parseText(p.rest(), step, problem);

        std::vector<std::string_view> args;
        // The loop also ends at a comment, so "0 down 10 20 # press" has two arguments. The counts
        // are then matched exactly, which makes args[0] and args[1] below valid to read.
        for (std::string_view w = p.word(); !w.empty(); w = p.word()) args.push_back(w);
        if (int(args.size()) < verb->args) {
            problem = "missing arguments for '" + std::string(verb->name) + "'";
            return false;
        }
        if (int(args.size()) > verb->args) {
            problem = "too many arguments for '" + std::string(verb->name) + "'";
            return false;
        }
        switch (verb->kind) {
        case Kind::Down:
        case Kind::Up:
        case Kind::Move:
        case Kind::Tap:
            return parsePoint(args[0], args[1], step, problem);
        case Kind::ShiftWall:
            return parseWall(args[0], step, problem);
        case Kind::Key:
            for (const auto& [name, key] : kKeys) {
                if (name == args[0]) step.key = key;
            }
            if (step.key == Key::None) {
                problem = "unknown key " + quoted(args[0]);
                return false;
            }
            return true;
        default:
            return true;
        }
    }

    bool parsePoint(std::string_view xw, std::string_view yw, InputStep& step, std::string& problem) {
        // Both words go through the same checks, x first. There is no range test, so a script may
        // press outside the stage.
        for (const auto& [word, out] : {std::pair{xw, &step.pos.x}, std::pair{yw, &step.pos.y}}) {
            if (!parseReal(word, *out)) {
                problem = "bad coordinate " + quoted(word);
                return false;
            }
            if (!std::isfinite(*out)) {
                problem = "coordinate " + quoted(word) + " is not finite";
                return false;
            }
        }
        return true;
    }

    bool parseWall(std::string_view word, InputStep& step, std::string& problem) {
        std::string_view digits = word;
        // from_chars refuses a leading '+', so one is removed here; "+-5" then reads as -5 and
        // fails the range test below.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t ms = 0;
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, ms);
        // A number too large for 64 bits still has all its digits consumed, so it gets past this
        // test and is reported as out of range.
        if (digits.empty() || ec == std::errc::invalid_argument || ptr != end) {
            problem = "bad wall shift " + quoted(word) + " (+milliseconds expected)";
            return false;
        }
        if (ec == std::errc::result_out_of_range || ms < 0 || ms > InputScript::kMaxWallShiftMs) {
            problem = "wall shift " + quoted(word) + " out of range (0 to " +
                      std::to_string(InputScript::kMaxWallShiftMs) + " ms forward)";
            return false;
        }
        // Comparing with what is left of the limit avoids adding first. The sum never exceeds the
        // limit, so the difference is not negative.
        if (ms > InputScript::kMaxTotalWallShiftMs - wallTotal_) {
            problem = "wall shifts add up to more than " + std::to_string(InputScript::kMaxTotalWallShiftMs) + " ms";
            return false;
        }
        wallTotal_ += ms;
        step.wallMs = ms;
        return true;
    }

    static bool parseText(std::string_view text, InputStep& step, std::string& problem) {
        if (text.empty()) {
            problem = "missing arguments for 'text'";
            return false;
        }
        if (!plainUtf8(text)) {
            problem = "text is not valid UTF-8 or holds control characters";
            return false;
        }
        step.text = std::string(text);
        return true;
    }

    // A reference: the parser must not outlive the name it was given.
    const std::string& source_;
    double lastTime_ = 0;
    std::int64_t wallTotal_ = 0;
};

const char* verbName(Kind kind) {
    for (const auto& v : kVerbs) {
        // data() works as a C string only because the table's names are whole string literals.
        if (v.kind == kind) return v.name.data();
    }
    return "?";
}

} // namespace

std::string InputScriptError::describe() const {
    return source + ":" + std::to_string(line) + ": " + message;
}

InputScriptResult InputScript::parse(std::string_view text, const std::string& sourceName) {
    ScriptParser parser(sourceName);
    if (text.size() > kMaxFileBytes) {
        return parser.fail(0, "input script larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    InputScript script;
    script.source_ = sourceName;
    InputScriptResult r = parser.run(text, script.steps_);
    // An empty message is the sign of success, so every failure must bring a text.
    if (r.error.message.empty()) r.script = std::move(script);
    return r;
}

InputScriptResult InputScript::load(const std::string& path) {
    auto fail = [&path](std::string message) {
        InputScriptResult r;
        r.error = InputScriptError{path, 0, std::move(message)};
        return r;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the input script");
    std::string text;
    std::array<char, 65536> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        // The last read usually comes up short and sets the fail state; gcount() still tells how
        // many bytes arrived. Checking the size after each block stops a huge file within one
        // buffer of the limit.
        text.append(buf.data(), std::size_t(in.gcount()));
        if (text.size() > kMaxFileBytes) return fail("input script larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    // The loop ends at the end of the file as well as on a read error; bad() tells the two apart.
    if (in.bad()) return fail("cannot read the input script");
    return parse(text, path);
}

InputScriptPlayer::InputScriptPlayer(InputScript script, InputDispatcher& input, Lifecycle& lifecycle,
                                     WallShifter shiftWall)
    : script_(std::move(script)), input_(input), lifecycle_(lifecycle), shiftWall_(std::move(shiftWall)) {}

void InputScriptPlayer::update(double nowMs) {
    const auto& steps = script_.steps();
    while (next_ < steps.size()) {
        const InputStep& step = steps[next_];
        // A held tap is released whatever the time, and then the loop goes on. With two taps at
        // 100, update(100) presses the first, the next update releases it and presses the second,
        // and a third releases that one.
        if (tapHeld_) {
            // The flag and the index move on before the call, so a listener that calls update
            // again cannot send the release twice.
            tapHeld_ = false;
            ++next_;
            input_.pointerUp(step.pos);
            continue;
        }
        if (step.timeMs > nowMs) break;
        logDebug(script_.source() + ":" + std::to_string(step.line) + ": " + verbName(step.kind));
        if (step.kind == Kind::Tap) {
            tapHeld_ = true;
            input_.pointerDown(step.pos);
            // The index stays on the tap, since its position is needed for the release; finished()
            // is therefore false until that has gone out.
            return; // the release goes out on the next tick
        }
        ++next_;
        play(step);
    }
}

void InputScriptPlayer::play(const InputStep& step) {
    switch (step.kind) {
    case Kind::Down: input_.pointerDown(step.pos); break;
    case Kind::Up: input_.pointerUp(step.pos); break;
    case Kind::Move: input_.pointerMove(step.pos); break;
    case Kind::Tap: break; // played by update()
    case Kind::Leave: input_.pointerLeave(); break;
    case Kind::Deactivate: lifecycle_.send(Lifecycle::Event::Deactivate); break;
    case Kind::Activate: lifecycle_.send(Lifecycle::Event::Activate); break;
    case Kind::Exit: lifecycle_.send(Lifecycle::Event::Exit); break;
    case Kind::ShiftWall:
        // Without a callback the shift is dropped and the script goes on.
        if (shiftWall_) shiftWall_(step.wallMs);
        break;
    case Kind::Text: input_.textInput(step.text); break;
    case Kind::Key: input_.keyDown(step.key); break;
    }
}

// While a tap is held this gives the tap's own time, which has already passed.
std::optional<double> InputScriptPlayer::nextDue() const {
    if (finished()) return std::nullopt;
    return script_.steps()[next_].timeMs;
}

bool InputScriptPlayer::finished() const { return next_ >= script_.steps().size(); }

} // namespace rt
