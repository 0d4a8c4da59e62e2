#pragma once
// Local notifications on the one channel "app_channel". Nothing in the game initialises them,
// so every call returns after its first check; the rest is built for a later use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/services/NativeExtensions.h"
#include "game/shell/SystemBaseClass.h"

namespace game {

class MyNotifications : public SystemBaseClass {
public:
    static constexpr std::string_view CHANNEL_ID = "app_channel";
    static constexpr std::string_view CHANNEL_NAME = "アプリからのお知らせ";
    static constexpr std::string_view ICON = "ic_stat_qv_default";

    explicit MyNotifications(bool enableDebugLog = false);

    void initialize(bool notificationsWhenActive = false);
    void reserveNotification(const std::string& title, const std::string& message, double delaySec,
                             const std::string& channelId = std::string(CHANNEL_ID));
    void cancelReservedNotifications();
    void dispose() override;

    bool isSupported() const { return isSupportedPlatform; }
    bool useNotification() const { return useNotification_; }
    bool notificationsWhenActive() const { return notificationsWhenActive_; }
    bool hasAuthorisation() const;
    bool canOpenDeviceSettings() const;
    void openDeviceSettings();

    // A reservation's id: drawn from 1 to 4,294,967,295 and kept as a signed 32-bit number.
    static std::int32_t toSignedId(std::uint32_t drawn) { return static_cast<std::int32_t>(drawn); }

private:
    std::shared_ptr<NotificationNative> extension_;
    bool useNotification_ = false;
    bool notificationsWhenActive_ = false;
};

} // namespace game
