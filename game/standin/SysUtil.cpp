/*
 * Builds analytics event names and queues them on the root's service. Stage events are queued on
 * every call, while unique events are first checked against a comma-separated list in the store.
 */
#include "game/standin/SysUtil.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/data/Value.h"
#include "game/services/MyAnalytics.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/Str.h"

namespace game {

namespace {

void queueStage(const std::string& eventName) {
    Main* main = Main::getInstance();
    if (main && main->mainShori && main->mainShori->analytics) main->mainShori->analytics->addStageEvent(eventName);
}

} // namespace

std::string SysUtil::stageEventName(std::int32_t stage, bool clear) {
    // Stage 7 begun gives "Stage-First-007-Begin".
    return "Stage-First-" + Str::zeroPadding(stage, 3) + (clear ? "-Clear" : "-Begin");
}

void SysUtil::sendStageStartEvent(std::int32_t stage) { queueStage(stageEventName(stage, false)); }
void SysUtil::sendStageClearEvent(std::int32_t stage) { queueStage(stageEventName(stage, true)); }

std::string SysUtil::uniqueEventName(const std::string& eventName, std::int32_t eventNumber,
                                     std::int32_t eventNumberDigit) {
    // A negative number means none was given. Otherwise 5 with three digits appends "-005"; a
    // negative digit count becomes 0, since the unsigned cast would make it huge.
    if (eventNumber < 0) return eventName;
    return eventName + "-" + Str::zeroPadding(eventNumber, static_cast<std::uint32_t>(eventNumberDigit > 0 ? eventNumberDigit : 0));
}

void SysUtil::sendEventUnique(const std::string& eventName, std::int32_t eventNumber, std::int32_t eventNumberDigit) {
    Main* main = Main::getInstance();
    // Leaving before the name is recorded means an event that could not be queued can still be
    // sent by a later call.
    if (!main || !main->so || !main->mainShori || !main->mainShori->analytics) return;
    const std::string name = uniqueEventName(eventName, eventNumber, eventNumberDigit);
    // A stored value that is not a string counts as an empty list.
    const std::string sent = main->so->get(KEY_SENT_UNIQUE).isString() ? main->so->get(KEY_SENT_UNIQUE).toString() : "";
    const std::vector<std::string> names = Str::splitAndTrim(sent);
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    main->mainShori->analytics->addEvent(name);
    // The comma is the separator, so an event name must not contain one, or the split list would
    // not match it again.
    main->so->set(KEY_SENT_UNIQUE, Value(sent.empty() ? name : sent + "," + name));
    main->so->flush();
}

void SysUtil::openContact() {
    const Main* main = Main::getInstance();
    if (!main || !main->serverAccess) throw std::logic_error(kContactNeedsServerAccess);
    // The layer that would give the page its user id is never made, so there is nothing to open.
}

} // namespace game
