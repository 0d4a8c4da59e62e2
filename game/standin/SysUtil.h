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

    // Queues `eventName` (with "-" and the number zero-padded to `eventNumberDigit` digits when
    // a number is given) on the root's analytics service, once per install: the names sent are
    // kept in the store under KEY_SENT_UNIQUE.
    static void sendEventUnique(const std::string& eventName, std::int32_t eventNumber = -1,
                                std::int32_t eventNumberDigit = 3);
    static std::string uniqueEventName(const std::string& eventName, std::int32_t eventNumber,
                                       std::int32_t eventNumberDigit);
    static constexpr const char* KEY_SENT_UNIQUE = "System.SentUniqueEvents";

    // The contact page needs the root's server-access layer, which this game never makes:
    // without it nothing opens and std::logic_error says so.
    static void openContact();
    static constexpr const char* kContactNeedsServerAccess = "問い合わせを使うには ServerAccessManager が必要。";
};

} // namespace game
