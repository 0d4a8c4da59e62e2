#pragma once
// Analytics events. Desktop stand-in until the device services land: events wait in a queue
// that nothing sends yet; the queue survives a suspend in the store.
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/SystemBaseClass.h"

namespace game {

class MyAnalytics : public SystemBaseClass {
public:
    static constexpr std::string_view KEY_WAITING = "System.SendWaitingEvents";
    static constexpr std::string_view KEY_SENT_STAGE = "System.SentUniqueStageEvents";

    // Loads the waiting queue from the store.
    explicit MyAnalytics(bool enableDebugLog = false);

    virtual void addEvent(const std::string& eventName);
    // A stage event ("Stage-First-001-Begin"): one whose name holds "First" goes out once per
    // install; nothing is sent on this build, so it counts as sent when queued.
    void addStageEvent(const std::string& eventName);
    // "Stage-First-001-Begin" -> "F001B".
    static std::string stageShortName(std::string_view eventName);
    // Saves the queue under KEY_WAITING and flushes: the suspend's last flush, so whatever
    // the scenes stamped after the life-cycle's own flush (the interruption time) is kept.
    void onDeactivate() override;

    const std::vector<std::string>& waiting() const { return waiting_; }

private:
    std::vector<std::string> waiting_;
    std::vector<std::string> sentStages_;
};

} // namespace game
