#include "game/standin/SysUtil.h"

#include <stdexcept>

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
    return "Stage-First-" + Str::zeroPadding(stage, 3) + (clear ? "-Clear" : "-Begin");
}

void SysUtil::sendStageStartEvent(std::int32_t stage) { queueStage(stageEventName(stage, false)); }
void SysUtil::sendStageClearEvent(std::int32_t stage) { queueStage(stageEventName(stage, true)); }

void SysUtil::openContact() {
    const Main* main = Main::getInstance();
    if (!main || !main->serverAccess) throw std::logic_error(kContactNeedsServerAccess);
    // The layer that would give the page its user id is never made, so there is nothing to open.
}

} // namespace game
