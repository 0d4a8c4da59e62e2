/*
 * Builds log lines from a bracketed name, an optional marker and the text, and hands them to the
 * runtime's log sink. The log functions go through the matching line functions, so a line shown
 * elsewhere reads the same as the one in the sink.
 */
#include "game/shell/Log.h"

#include <utility>

#include "runtime/loop/LogSink.h"

namespace game {

namespace {

std::string line(std::string_view className, std::string_view marker, std::string_view text) {
    std::string out;
    // The 3 covers "[" and "] ". The parts "Main", "<ERROR> " and "x" give "[Main] <ERROR> x",
    // which is 4 + 8 + 1 + 3 = 16 characters.
    out.reserve(className.size() + marker.size() + text.size() + 3);
    out += '[';
    out += className;
    out += "] ";
    out += marker;
    out += text;
    return out;
}

} // namespace

Log::Log(std::string level, std::int64_t time, std::string message, std::optional<std::string> name)
    : level_(std::move(level)), time_(time), message_(std::move(message)), name_(std::move(name)) {}

std::string Log::infoLine(std::string_view className, std::string_view text) { return line(className, "", text); }
std::string Log::warningLine(std::string_view className, std::string_view text) {
    return line(className, "<WARNING> ", text);
}
std::string Log::errorLine(std::string_view className, std::string_view text) {
    return line(className, "<ERROR> ", text);
}

void Log::logInfo(std::string_view className, std::string_view text) {
    rt::log(rt::LogLevel::Info, infoLine(className, text));
}
void Log::logWarning(std::string_view className, std::string_view text) {
    rt::log(rt::LogLevel::Warning, warningLine(className, text));
}
void Log::logError(std::string_view className, std::string_view text) {
    rt::log(rt::LogLevel::Error, errorLine(className, text));
}

} // namespace game
