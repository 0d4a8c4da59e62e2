#pragma once
// The push-notification service. Sealed in this game: initialize() and register_() only log,
// and register_() answers false before it returns, so nothing behind `initialized` runs. The
// token path (check, send, resend after seven days) stays built, reached by tests through
// enableTokenPath().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/ApiHelper.h"
#include "game/services/NativeExtensions.h"
#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"

namespace game {

class MyPushNotifications : public SystemBaseClass {
public:
    static constexpr int TOKEN_RESEND_DAYS = 7;
    static constexpr std::int64_t RESEND_MS = std::int64_t{TOKEN_RESEND_DAYS} * 24 * 60 * 60 * 1000;
    static constexpr std::string_view KEY_TOKEN = "System.FCMToken";
    static constexpr std::string_view KEY_SENT_AT = "System.FCMTokenSentAt";

    explicit MyPushNotifications(bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr,
                                 ServiceHost host = ServiceHost::fromRoot());

    void initialize(bool notificationsWhenActive = false, bool sandboxMode = false);
    // `register` of the service (a keyword here). Answers false before it returns.
    void register_(std::function<void(bool)> authCompletionCallback = nullptr);
    void checkAuthStatusUpdate();
    void dispose() override;

    bool isSupported() const { return isSupportedPlatform; }
    bool hasAuthorisation() const;
    bool canOpenDeviceSettings() const;
    void openDeviceSettings();
    std::optional<std::string> fcmToken() const;
    const std::string& env() const { return env_; }
    bool initialized() const { return initialized_; }

    // The token path that the sealed initialize() never sets up: the request object with its
    // two handlers, the endpoint and the initialised flag.
    void enableTokenPath(std::string baseUrl);
    // A token reported by the push service (registered, or registration changed).
    void tokenUpdateCheck(const std::string& token);
    const ApiHelper* apiHelper() const { return apiHelper_.get(); }

    // The stored send-time text: the runtime's default date form, zone offset included.
    static std::string dateText(std::int64_t wallMs);
    // None when the text is no such date.
    static std::optional<std::int64_t> parseDateText(std::string_view text);
    // 1 February 2000, 00:00 local time.
    static std::int64_t defaultSentAt();

private:
    void sendToken(const std::string& token, const std::optional<std::string>& previous);
    void apiSuccessHandler(const std::string& body);
    void apiErrorHandler(int retryCount);

    ServiceHost host_;
    std::shared_ptr<PushNative> extension_;
    std::string env_;
    bool initialized_ = false;
    bool serviceRegistered_ = false;
    std::optional<std::string> baseUrl_;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::function<void(bool)> authCompletionCallback_;
    int statusFailures_ = 0;
};

} // namespace game
