#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Where every log line ends up. The game's own Log formats its lines and writes them here;
// the runtime logs its own problems through rt::log. Default output is stderr.
class LogSink {
public:
    using Writer = std::function<void(LogLevel, std::string_view)>;

    void write(LogLevel level, std::string_view line) const;
    void setMinLevel(LogLevel level) { minLevel_ = level; }
    LogLevel minLevel() const { return minLevel_; }
    // Tests capture lines; an empty writer restores stderr.
    void setWriter(Writer writer) { writer_ = std::move(writer); }

private:
    LogLevel minLevel_ = LogLevel::Info;
    Writer writer_;
};

// Writes to the current runtime's sink, or to stderr when no runtime exists.
void log(LogLevel level, std::string_view line);
inline void logDebug(std::string_view line) { log(LogLevel::Debug, line); }
inline void logInfo(std::string_view line) { log(LogLevel::Info, line); }
inline void logWarning(std::string_view line) { log(LogLevel::Warning, line); }
inline void logError(std::string_view line) { log(LogLevel::Error, line); }

} // namespace rt
