#pragma once
// The phone-only extensions the device services stand on, one interface each. The desktop
// build has none of them: each desktop implementation answers "unsupported" (the consent
// extension keeps the report channel through which the desktop delivers its placeholder id).
// Tests install recording fakes on the runtime (rt::Runtime::setService<NativeExtensions>).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {
class Picture;
}

namespace game {

// An argument of a call by name: text, real or whole number.
using NativeArg = std::variant<std::string, double, std::int32_t>;

// The attribution extension: calls native functions by name, uses no result.
class AttributionNative {
public:
    virtual ~AttributionNative() = default;
    virtual void call(const std::string& function, const std::vector<NativeArg>& args) = 0;
    virtual void dispose() = 0;
};

// The advertising identifier and the tracking authorisation.
class IdentifierNative {
public:
    enum class AuthStatus { NotDetermined, Authorised, Denied, Restricted };
    struct Completion {
        std::string idfa;
        bool limitedAdTracking = false;
    };
    using AuthHandler = std::function<void(AuthStatus)>;
    using CompleteHandler = std::function<void(const Completion&)>;
    using ErrorHandler = std::function<void()>;

    virtual ~IdentifierNative() = default;
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual AuthStatus authorisationStatus() const = 0;
    // The handlers are the service's; set to none to detach.
    virtual void setAuthorisationHandler(AuthHandler handler) = 0;
    virtual void setCompletionHandlers(CompleteHandler complete, ErrorHandler error) = 0;
    virtual void requestAuthorisation() = 0;
    virtual void getIDFA() = 0;
    // The report channel: delivers a completion to the attached handler, if any.
    virtual void dispatchCompletion(const Completion& completion) = 0;
};

// The system's share sheet.
class ShareNative {
public:
    enum class Report { Completed, Cancelled, Failed, Closed };
    using ReportHandler = std::function<void(Report, const std::string& activity, const std::string& error)>;

    virtual ~ShareNative() = default;
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual void startCore() = 0;
    virtual void setReportHandler(ReportHandler handler) = 0;
    // May throw when the sheet cannot be shown.
    virtual void share(const std::string& text, const std::shared_ptr<rt::Picture>& image, const std::string& url) = 0;
};

// The device's notification settings, which both notification extensions reach.
class DeviceSettingsNative {
public:
    virtual ~DeviceSettingsNative() = default;
    virtual bool hasAuthorisation() const = 0;
    virtual bool canOpenDeviceSettings() const = 0;
    virtual void openDeviceSettings() = 0;
};

// Opens the settings page where the platform and the extension allow it; otherwise the reason,
// for the log.
std::optional<std::string_view> openDeviceSettingsOn(DeviceSettingsNative& extension, bool supportedPlatform);

// Local notifications.
class NotificationNative : public DeviceSettingsNative {
public:
    struct Reservation {
        std::int32_t id = 0;
        std::string channelId;
        std::string icon;
        std::string alert;
        std::string title;
        std::string body;
        double delaySec = 0;
    };
    virtual ~NotificationNative() = default;
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual void startCore() = 0;
    virtual void setup(bool notificationsWhenActive, const std::string& channelId, const std::string& channelName) = 0;
    virtual void schedule(const Reservation& reservation) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadgeNumber(int n) = 0;
    virtual void dispose() = 0;
};

// The push-notification extension (the service is sealed in this game; only its queries run).
class PushNative : public DeviceSettingsNative {
public:
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
};

// The runtime's remote-notification subscription (iOS): the device token arrives later.
class RemoteNotifierNative {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    virtual ~RemoteNotifierNative() = default;
    // The notification styles the system supports are not empty.
    virtual bool hasSupportedStyles() const = 0;
    virtual void setTokenHandler(TokenHandler handler) = 0;
    virtual void subscribe() = 0;
};

// The set the services use; the desktop's when the runtime has none.
struct NativeExtensions {
    std::shared_ptr<AttributionNative> attribution; // none: the platform is not supported
    std::shared_ptr<IdentifierNative> identifier;
    std::shared_ptr<ShareNative> share;
    std::shared_ptr<NotificationNative> notification;
    std::shared_ptr<PushNative> push;
    std::shared_ptr<RemoteNotifierNative> remoteNotifier;

    static NativeExtensions desktop();
    // The runtime's set, else the desktop's.
    static NativeExtensions current();
};

} // namespace game
