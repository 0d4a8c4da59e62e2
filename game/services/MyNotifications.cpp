/*
 * Switches local notifications on, then books and cancels them through the native extension taken
 * from NativeExtensions. initialize() has to succeed first: it sets useNotification_, and until
 * then booking and cancelling only log a line and return, and dispose() leaves the extension
 * alone. A booking that fails a check is logged and dropped, so the caller gets no sign of it.
 */
#include "game/services/MyNotifications.h"

#include "game/util/Device.h"
#include "game/util/Random.h"
#include "runtime/system/Numbers.h"

namespace game {

MyNotifications::MyNotifications(bool enableDebugLog)
    : SystemBaseClass("MyNotifications", enableDebugLog), extension_(NativeExtensions::current().notification) {
    logInfo("Extension Ver." + extension_->version());
    isSupportedPlatform = extension_->isSupported();
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
}

void MyNotifications::initialize(bool notificationsWhenActive) {
    if (!isSupportedPlatform) {
        logWarning("init() @ この端末はサポートされていません。");
        return;
    }
    logInfo(std::string("init() @ 機能を有効化します。notificationsWhenActive: ") +
            (notificationsWhenActive ? "true" : "false"));
    useNotification_ = true;
    notificationsWhenActive_ = notificationsWhenActive;
    extension_->startCore();
    extension_->setup(notificationsWhenActive, std::string(CHANNEL_ID), std::string(CHANNEL_NAME));
}

void MyNotifications::reserveNotification(const std::string& title, const std::string& message, double delaySec,
                                          const std::string& channelId) {
    if (!useNotification_) {
        logWarning("reserveNotification() @ 通知機能が有効化されていません。");
        return;
    }
    if (!isSupportedPlatform) {
        logWarning("reserveNotification() @ この端末はサポートされていません。");
        return;
    }
    // Asked again for each booking, because the user can change the permission in the device
    // settings while the game is installed.
    if (!extension_->hasAuthorisation()) {
        logWarning("reserveNotification() @ 通知が許可されていません。");
        return;
    }
    logInfo("reserveNotification() @ 通知を予約。title: " + title + ", message: " + message +
            ", delaySec: " + rt::formatNumber(delaySec));
    // Written as !(delaySec > 0) so that NaN is refused together with zero and negative delays.
    if (title.empty() || message.empty() || !(delaySec > 0)) {
        logWarning("reserveNotification() @ パラメータに不備があります。");
        return;
    }
    NotificationNative::Reservation r;
    // The draw starts at 1, so the id is never 0. Draws above 2147483647 come out negative in the
    // signed field: 4294967295 becomes -1.
    r.id = toSignedId(Random::rangeUint(1, 4294967295u));
    r.channelId = channelId;
    r.icon = std::string(ICON);
    r.alert = title;
    r.title = title;
    r.body = message;
    r.delaySec = delaySec;
    extension_->schedule(r);
}

void MyNotifications::cancelReservedNotifications() {
    if (!useNotification_) {
        logDebug("cancelReservedNotifications() @ 通知機能が有効化されていません。");
        return;
    }
    if (!isSupportedPlatform) {
        logDebug("cancelReservedNotifications() @ この端末はサポートされていません。");
        return;
    }
    logDebug("cancelReservedNotifications() @ 通知をすべてキャンセルします。");
    extension_->cancelAll();
    if (Device::isAndroid()) extension_->setBadgeNumber(0);
}

void MyNotifications::dispose() {
    if (isDisposed) return;
    if (useNotification_) extension_->dispose();
    SystemBaseClass::dispose();
}

// False until initialize() has succeeded, whatever the device says; the extension is not even
// asked before that.
bool MyNotifications::hasAuthorisation() const {
    return useNotification_ && isSupportedPlatform && extension_->hasAuthorisation();
}

// Needs only a supported platform, so it can answer true before initialize().
bool MyNotifications::canOpenDeviceSettings() const {
    return isSupportedPlatform && extension_->canOpenDeviceSettings();
}

void MyNotifications::openDeviceSettings() {
    if (const auto refusal = openDeviceSettingsOn(*extension_, isSupportedPlatform)) logInfo(*refusal);
}

} // namespace game
