#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The program's one log line format, and the record the on-screen log viewer keeps.
// Lines: "[" name "] " text, with " <WARNING> " / " <ERROR> " markers in place of the blank.
class Log {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    static constexpr std::string_view LEVEL_DEBUG = "loglevel:debug";
    static constexpr std::string_view LEVEL_INFO = "loglevel:info";
    static constexpr std::string_view LEVEL_WARNING = "loglevel:warning";
    static constexpr std::string_view LEVEL_ERROR = "loglevel:error";

    // time: wall-clock milliseconds since 1970 (UTC).
    Log(std::string level, std::int64_t time, std::string message, std::optional<std::string> name = std::nullopt);

    const std::string& level() const { return level_; }
    std::int64_t time() const { return time_; }
    const std::string& message() const { return message_; }
    const std::optional<std::string>& name() const { return name_; }

    // Each writes exactly one line to the runtime's log sink. Debug lines use the info form.
    static void logInfo(std::string_view className, std::string_view text);
    static void logWarning(std::string_view className, std::string_view text);
    static void logError(std::string_view className, std::string_view text);

    // The lines themselves, for whoever shows them elsewhere.
    static std::string infoLine(std::string_view className, std::string_view text);
    static std::string warningLine(std::string_view className, std::string_view text);
    static std::string errorLine(std::string_view className, std::string_view text);

private:
    std::string level_;
    std::int64_t time_;
    std::string message_;
    std::optional<std::string> name_;
};

} // namespace game
