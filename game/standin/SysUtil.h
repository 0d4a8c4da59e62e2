#pragma once
// Stand-in until the device and server services land: the stage events the save model sends.
#include <cstdint>
#include <string>

namespace game {

class SysUtil {
public:
    // Queues "Stage-First-<stage, three digits>-Begin" on the root's analytics service.
    static void sendStageStartEvent(std::int32_t stage);
    // The same with "-Clear".
    static void sendStageClearEvent(std::int32_t stage);

    static std::string stageEventName(std::int32_t stage, bool clear);
};

} // namespace game
