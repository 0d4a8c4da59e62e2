#include "game/services/MyAnalytics.h"

namespace game {

MyAnalytics::MyAnalytics(bool enableDebugLog) : SystemBaseClass("MyAnalytics", enableDebugLog) {
    const Value stored = getFromDB(KEY_WAITING, Value::null());
    if (stored.isList()) waiting_ = stored.toStringVector();
}

void MyAnalytics::addEvent(const std::string& eventName) {
    waiting_.push_back(eventName);
    logDebug("addEvent() @ " + eventName);
}

void MyAnalytics::onDeactivate() {
    SystemBaseClass::onDeactivate();
    setForDB(KEY_WAITING, Value::stringVector(waiting_), true);
}

} // namespace game
