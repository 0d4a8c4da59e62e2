#pragma once
// The analytics event queue: plain events, unique events (once per install) and stage events
// (a "First" one once per install). Events wait in a queue that a suspension saves to the
// store, and go out one request at a time from the frame tick, oldest first. On the desktop
// build nothing is sent: an event counts as sent the moment it reaches the head.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/ApiHelper.h"
#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"
#include "game/util/TickHook.h"

namespace game {

struct MyAnalyticsEvent {
    std::string eventName;
    std::string shortName; // a stage event's short form (F001B); the name otherwise
    bool isUnique = false;
    bool isStageEvent = false;

    static MyAnalyticsEvent plain(std::string name);
    static MyAnalyticsEvent unique(std::string name);
    static MyAnalyticsEvent stage(std::string name);
    // "*name", "#short" or "name"; none for a piece that is empty or fails the name rule.
    static std::optional<MyAnalyticsEvent> fromStoreText(std::string_view piece);
    std::string storeText() const;
    std::string logForm() const;
    bool operator==(const MyAnalyticsEvent&) const = default;
};

class MyAnalytics : public SystemBaseClass {
public:
    static constexpr std::string_view KEY_WAITING = "System.SendWaitingEvents";
    static constexpr std::string_view KEY_SENT_UNIQUE = "System.SentUniqueEvents";
    static constexpr std::string_view KEY_SENT_STAGE = "System.SentUniqueStageEvents";
    static constexpr std::string_view PATH = "/api_v1/send_event_ver2.php";

    explicit MyAnalytics(bool enableDebugLog = false, ServiceHost host = ServiceHost::fromRoot());

    void sendEvent(const std::string& eventName);
    void sendEventUnique(const std::string& eventName);
    void sendStageEvent(std::int32_t stageNo, bool isClearedEvent);
    void onDeactivate() override;
    void exit() override;

    // One step of the send loop; the frame tick runs it.
    void sendEventLoop();

    // "Stage-First-001-Begin" -> "F001B".
    static std::string stageShortName(std::string_view eventName);
    // "F001B" -> "Stage-First-001-Begin"; a form that already holds "Stage-" stays.
    static std::string stageLongName(std::string_view shortName);
    // One or more ASCII letters, digits and "-".
    static bool isValidName(std::string_view name);

    void DEBUG_validateTest() const;
    std::string DEBUG_getSendingEventName() const;
    std::size_t DEBUG_getWaitingQueueCount() const { return waitingQueue_.size(); }
    const std::vector<std::string>& DEBUG_getSentUniqueEventList() const { return sentUnique_; }
    const std::vector<std::string>& DEBUG_getSentUniqueStageEventList() const { return sentStage_; }
    const std::vector<std::string>& DEBUG_delSentUniqueEventList();
    const std::vector<std::string>& DEBUG_delSentUniqueStageEventList();

    const std::deque<MyAnalyticsEvent>& waitingQueue() const { return waitingQueue_; }
    // The names that went out (or, on the desktop, counted as sent) in this run, then the
    // names still waiting.
    std::vector<std::string> sentAndWaiting() const;
    bool isProduction() const { return isProduction_; }

private:
    void queue(MyAnalyticsEvent event);
    void onAnswer();
    void succeeded();
    void addSent(std::vector<std::string>& list, std::string_view key, const std::string& item);
    std::string requestUrl(const MyAnalyticsEvent& event) const;

    ServiceHost host_;
    bool isProduction_;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::optional<MyAnalyticsEvent> currentSendingEvent_;
    std::deque<MyAnalyticsEvent> waitingQueue_;
    std::vector<std::string> sentUnique_;
    std::vector<std::string> sentStage_;
    std::vector<std::string> sentThisRun_;
    std::unique_ptr<TickHook> loop_;
};

} // namespace game
