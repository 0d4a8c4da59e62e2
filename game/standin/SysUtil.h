#pragma once
// Stand-in until the device and server services land: the stage events the save model sends
// and the contact page opener of the save-transfer pop-up.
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

    // The contact page needs the root's server-access layer, which this game never makes:
    // without it nothing opens and std::logic_error says so.
    static void openContact();
    static constexpr const char* kContactNeedsServerAccess = "問い合わせを使うには ServerAccessManager が必要。";
};

} // namespace game
