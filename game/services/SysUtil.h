#pragma once
// The one place where scenes, pop-ups and tools open the app's links, open the share sheet,
// queue analytics events by name and number, ask the notification services and read or reset
// the play statistics. No state of its own: it reaches the services through the shell and the
// root. Links are built on the server setting; with none set nothing opens (logged).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/Value.h"

namespace rt {
class Picture;
}

namespace game {

class SysUtil {
public:
    static constexpr const char* kContactNeedsServerAccess = "問い合わせを使うには ServerAccessManager が必要。";
    static constexpr const char* kDebugDataNeedsServerAccess = "デバッグデータ送信を使うには ServerAccessManager が必要。";

    // --- links -------------------------------------------------------------------------
    static void openPrivacyPolicy();
    // Throws std::logic_error(kContactNeedsServerAccess) without the server-access manager.
    static void openContact();
    static void openReview();
    static void openLineFriend();
    static void openOfficialTwitter();
    static std::string storeRedirectUrl(const std::optional<std::string>& appPrefix = std::nullopt);
    static void openUrl(const std::string& url);
    // The URLs the operations above open ("" when no server is set).
    static std::string contactUrl(const std::string& userId);
    static std::string reviewUrl();
    static std::string lineFriendUrl();

    // --- share -------------------------------------------------------------------------
    static void openShare(const std::string& message, std::shared_ptr<rt::Picture> image = nullptr,
                          const std::string& url = "");

    // --- analytics events --------------------------------------------------------------
    static void sendEvent(const std::string& eventName, std::int32_t eventNumber = -1, std::int32_t eventNumberDigit = 3);
    static void sendEventUnique(const std::string& eventName, std::int32_t eventNumber = -1,
                                std::int32_t eventNumberDigit = 3);
    static void sendStageStartEvent(std::int32_t stageNo);
    static void sendStageClearEvent(std::int32_t stageNo);
    static void sendStageHintEvent(std::int32_t stageNo, std::int32_t hintNo);
    static void sendAfterEvent(std::int32_t stageNo);
    // Throws std::logic_error(kDebugDataNeedsServerAccess) without the server-access manager.
    static void sendDebugData(const std::string& className, const std::string& eventName, const Value& data);
    // eventName, or eventName + "-" + the number zero-padded to digits (-1: no number).
    static std::string eventName(const std::string& eventName, std::int32_t eventNumber, std::int32_t eventNumberDigit);
    static std::string stageEventName(std::int32_t stage, bool clear);

    // --- notification services -----------------------------------------------------------
    static bool isSupportedPushNotification();
    static bool hasPushNotificationAuth();
    static bool canOpenPushNotificationDeviceSettings();
    static void openPushNotificationDeviceSettings();
    static bool isSupportedLocalNotification();
    static bool hasLocalNotificationAuth();
    static bool canOpenLocalNotificationDeviceSettings();
    static void openLocalNotificationDeviceSettings();
    static void initLocalNotification(bool enableNotificationsWhenActive = false);
    static void reserveLocalNotification(const std::string& title, const std::string& message, double delaySec,
                                         const std::string& channelId = "app_channel");
    static void cancelReservedLocalNotifications();

    // --- play statistics -----------------------------------------------------------------
    static std::int32_t getPlayTimeSec();
    static std::int32_t getISViewsCount();
    static std::int32_t getRVViewsCount();
    static void resetPlayData();

    [[deprecated("use ServerAccessManager::userId")]] static std::string getUserId();
    [[deprecated("use Str::zeroPadding")]] static std::string zeroPadding(double number, std::int32_t digit = 3);
};

} // namespace game
