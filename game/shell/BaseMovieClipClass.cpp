/*
 * Gives clips a name, an active flag with hooks that flip it, and log methods at several levels.
 * Each message goes to the shared Log and, when one is set, to the clip's own logger as well.
 */
#include "game/shell/BaseMovieClipClass.h"

#include <utility>

#include "game/shell/Log.h"

namespace game {

// Inside the initializer list, logger names the parameter, which hides the member; in the body it
// would be the moved-from parameter too.
BaseMovieClipClass::BaseMovieClipClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {
    setName(std::move(name));
}

BaseMovieClipClass::BaseMovieClipClass(rt::Clip::ForClass bound, std::string name, bool enableDebugLog,
                                       std::shared_ptr<IFLogger> logger)
    : rt::Clip(bound), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {
    setName(std::move(name));
}

BaseMovieClipClass::BaseMovieClipClass(std::shared_ptr<const rt::Timeline> timeline, std::string name,
                                       bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : rt::Clip(std::move(timeline)), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {
    setName(std::move(name));
}

void BaseMovieClipClass::exit() { logDebug("exit()"); }

// isActive starts true, so a clip counts as active before this hook has ever run.
void BaseMovieClipClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseMovieClipClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

// Null is allowed: messages then go to Log alone.
void BaseMovieClipClass::setLogger(std::shared_ptr<IFLogger> newLogger) { logger = std::move(newLogger); }

void BaseMovieClipClass::logDebug(std::string_view text) const {
    if (!isEnabledDebugLog) return;
    // Debug text goes out at info level. Log takes the name first, the logger takes the text
    // first.
    Log::logInfo(name(), text);
    if (logger) logger->info(text, name());
}

void BaseMovieClipClass::logInfo(std::string_view text) const {
    Log::logInfo(name(), text);
    if (logger) logger->info(text, name());
}

void BaseMovieClipClass::logWarning(std::string_view text) const {
    Log::logWarning(name(), text);
    if (logger) logger->warning(text, name());
}

void BaseMovieClipClass::logError(std::string_view text) const {
    Log::logError(name(), text);
    if (logger) logger->error(text, name());
}

} // namespace game
