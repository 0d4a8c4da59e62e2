#include "game/debug/LogViewer.h"

#include "runtime/Runtime.h"

namespace game {

LogViewer::LogViewer(rt::Container*, double x, double y, double width, double height, bool debugLog)
    : BaseClass("LogViewer", debugLog), x_(x), y_(y), width_(width), height_(height) {}

void LogViewer::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

void LogViewer::setPos(double x, double y) {
    x_ = x;
    y_ = y;
}

void LogViewer::log(std::string_view level, std::string_view message, Name name) {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const std::int64_t now = runtime ? runtime->clock().wallMs() : 0;
    records_.emplace_back(std::string(level), now, std::string(message),
                          name ? std::optional<std::string>(std::string(*name)) : std::nullopt);
}

void LogViewer::debug(std::string_view message, Name name) { log(Log::LEVEL_DEBUG, message, name); }
void LogViewer::info(std::string_view message, Name name) { log(Log::LEVEL_INFO, message, name); }
void LogViewer::warning(std::string_view message, Name name) { log(Log::LEVEL_WARNING, message, name); }
void LogViewer::error(std::string_view message, Name name) { log(Log::LEVEL_ERROR, message, name); }

} // namespace game
