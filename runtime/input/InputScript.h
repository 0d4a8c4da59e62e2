#pragma once
// A text file of timed input for headless runs and tests (--input FILE).
//
// One event a line: a time in milliseconds of the runtime clock (Clock::nowMs, a decimal
// number >= 0; times never go backwards), a verb and its arguments, separated by spaces or
// tabs. Blank lines and lines starting with '#' are ignored; coordinates are stage pixels.
//
//   # open the shop, type a name, come back after a quarter of an hour away
//   500    tap 320 980
//   1200   down 100 400
//   1250   move 100 300
//   1300   up 100 300
//   1400   move 10 10
//   1500   leave                 # the pointer left the window
//   2000   text ミセ name
//   2100   key backspace         # backspace delete left right home end enter escape paste copy
//   3000   deactivate
//   3000   wall +900000          # the wall clock jumps 15 minutes ahead (a suspend)
//   3100   activate
//   9000   exit
//
// `text` types the rest of the line after one separator, as it stands ('#' and spaces
// included; UTF-8 without control characters). `tap` presses, and releases on the next tick.
// Elsewhere a '#' at the start of a word starts a comment. Errors name the file, the line
// and the problem; nothing in a bad file is played.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"

namespace rt {

class InputDispatcher;
class Lifecycle;

struct InputStep {
    enum class Kind { Down, Up, Move, Tap, Leave, Deactivate, Activate, Exit, ShiftWall, Text, Key };
    double timeMs = 0;
    Kind kind = Kind::Move;
    Vec2 pos;                // Down, Up, Move, Tap
    std::int64_t wallMs = 0; // ShiftWall
    std::string text;        // Text
    rt::Key key = rt::Key::None;
    int line = 0;
    friend bool operator==(const InputStep&, const InputStep&) = default;
};

struct InputScriptError {
    std::string source;
    int line = 0; // 0: the file as a whole (unreadable, too large)
    std::string message;
    // "source:line: message"
    std::string describe() const;
};

struct InputScriptResult;

class InputScript {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // Each wall shift and their sum over a script stay far from 64-bit overflow.
    static constexpr std::int64_t kMaxWallShiftMs = 10'000'000'000'000LL;   // ~317 years
    static constexpr std::int64_t kMaxTotalWallShiftMs = 1'000'000'000'000'000LL;

    static InputScriptResult parse(std::string_view text, const std::string& sourceName);
    static InputScriptResult load(const std::string& path);

    const std::vector<InputStep>& steps() const { return steps_; }
    const std::string& source() const { return source_; }

private:
    std::vector<InputStep> steps_;
    std::string source_;
};

// Either a script or the error that stopped parsing.
struct InputScriptResult {
    std::optional<InputScript> script;
    InputScriptError error;
    bool ok() const { return script.has_value(); }
};

// Plays a script through the dispatcher, the life-cycle and the wall clock. Call update()
// once per tick in the events step; it delivers every step due by then, in file order. A tap
// presses at its time and releases on the next update; steps after a tap wait for its release.
class InputScriptPlayer {
public:
    using WallShifter = std::function<void(std::int64_t deltaMs)>;

    InputScriptPlayer(InputScript script, InputDispatcher& input, Lifecycle& lifecycle, WallShifter shiftWall);

    void update(double nowMs);
    // When the next step is due (for the headless clock to jump to at frame rate 0); a time
    // at or before now means "on the next tick". None when finished.
    std::optional<double> nextDue() const;
    bool finished() const;
    // Steps delivered so far (a tap counts once its release is out).
    std::size_t delivered() const { return next_; }

private:
    void play(const InputStep& step);

    InputScript script_;
    InputDispatcher& input_;
    Lifecycle& lifecycle_;
    WallShifter shiftWall_;
    std::size_t next_ = 0;
    bool tapHeld_ = false; // the step at next_ is a tap whose press is out
};

} // namespace rt
