#include "game/services/MyAnalytics.h"

#include <algorithm>
#include <utility>

#include "game/util/Str.h"

namespace game {

MyAnalytics::MyAnalytics(bool enableDebugLog) : SystemBaseClass("MyAnalytics", enableDebugLog) {
    const Value stored = getFromDB(KEY_WAITING, Value::null());
    if (stored.isList()) waiting_ = stored.toStringVector();
    const std::string sent = getFromDB(KEY_SENT_STAGE, Value("")).toString();
    for (std::string piece : Str::splitAndTrim(sent)) {
        if (!piece.empty()) sentStages_.push_back(std::move(piece));
    }
}

std::string MyAnalytics::stageShortName(std::string_view eventName) {
    std::string name(eventName);
    for (const auto& [from, to] : {std::pair{"Stage-First-", "F"}, std::pair{"Stage-Total-", "T"},
                                   std::pair{"-Begin", "B"}, std::pair{"-Clear", "C"}}) {
        const std::string f(from);
        if (const auto at = name.find(f); at != std::string::npos) name.replace(at, f.size(), to);
    }
    return name;
}

void MyAnalytics::addStageEvent(const std::string& eventName) {
    const bool once = eventName.find("First") != std::string::npos;
    const std::string shortName = stageShortName(eventName);
    if (once && std::find(sentStages_.begin(), sentStages_.end(), shortName) != sentStages_.end()) {
        logDebug("addStageEvent() @ すでに送信済みのユニークイベントのため送信しません。 Event: " + eventName);
        return;
    }
    addEvent(eventName);
    if (!once) return;
    sentStages_.push_back(shortName);
    std::string joined;
    for (const auto& s : sentStages_) joined += (joined.empty() ? "" : ",") + s;
    setForDB(KEY_SENT_STAGE, Value(joined), true);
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
