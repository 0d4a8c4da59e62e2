/*
 * Gives services access to the root object and its key-value store through a pointer fetched once,
 * in the constructor. dispose() clears that pointer, and from then on reads return the caller's
 * default while writes and flushes do nothing.
 */
#include "game/shell/SystemBaseClass.h"

#include <utility>

#include "game/data/BaseSharedObject.h"
#include "game/shell/Main.h"

namespace game {

SystemBaseClass::SystemBaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : BaseClass(std::move(name), enableDebugLog, std::move(logger)), main(Main::getInstance()) {
    isActive = true;
}

void SystemBaseClass::dispose() {
    main = nullptr;
    isDisposed = true;
}

// dispose() is virtual, so a subclass's own clean-up runs here first, before BaseClass::exit().
void SystemBaseClass::exit() {
    dispose();
    BaseClass::exit();
}

void SystemBaseClass::onActivate() { BaseClass::onActivate(); }

void SystemBaseClass::onDeactivate() { BaseClass::onDeactivate(); }

Value SystemBaseClass::getFromDB(std::string_view key, const Value& defaultValue) const {
    if (!main || !main->so) return defaultValue;
    const Value& v = main->so->get(key);
    return v.isNull() ? defaultValue : v;
}

void SystemBaseClass::setForDB(std::string_view key, Value value, bool flush) {
    if (!main || !main->so) return;
    main->so->set(key, std::move(value));
    if (flush) flushDB();
}

void SystemBaseClass::flushDB() {
    if (main && main->so) main->so->flush();
}

} // namespace game
