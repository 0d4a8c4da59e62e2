/*
 * Filters log lines by level and passes them to a custom writer or, with a newline added, to
 * stderr.
 */
#include "runtime/loop/LogSink.h"

#include <cstdio>

#include "runtime/Runtime.h"

namespace rt {

void LogSink::write(LogLevel level, std::string_view line) const {
    if (level < minLevel_) return;
    if (writer_) {
        writer_(level, line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void log(LogLevel level, std::string_view line) {
    if (Runtime* rt = Runtime::currentOrNull()) {
        rt->log().write(level, line);
        return;
    }
    // Without a runtime no sink holds a threshold, so Debug is dropped here.
    if (level < LogLevel::Info) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace rt
