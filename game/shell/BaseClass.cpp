/*
 * Holds the name, active flag and logger shared by the services, and writes their log lines. A
 * line goes to Log first and then, when a logger is set, to it; Log takes the name first and the
 * logger takes the text first.
 */
#include "game/shell/BaseClass.h"

#include <utility>

#include "game/shell/Log.h"

namespace game {

// The parameters hide the members inside the parentheses, so each move takes from the argument.
BaseClass::BaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : name(std::move(name)), isEnabledDebugLog(enableDebugLog), logger(std::move(logger)) {}

void BaseClass::exit() { logDebug("exit()"); }

void BaseClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

void BaseClass::setLogger(std::shared_ptr<IFLogger> newLogger) { logger = std::move(newLogger); }

void BaseClass::logDebug(std::string_view text) const {
    if (!isEnabledDebugLog) return;
    Log::logInfo(name, text);
    if (logger) logger->info(text, name);
}

void BaseClass::logInfo(std::string_view text) const {
    Log::logInfo(name, text);
    if (logger) logger->info(text, name);
}

void BaseClass::logWarning(std::string_view text) const {
    Log::logWarning(name, text);
    if (logger) logger->warning(text, name);
}

void BaseClass::logError(std::string_view text) const {
    Log::logError(name, text);
    if (logger) logger->error(text, name);
}

} // namespace game
