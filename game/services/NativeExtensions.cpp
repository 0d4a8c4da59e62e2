#include "game/services/NativeExtensions.h"

#include <utility>

#include "runtime/Runtime.h"

namespace game {

namespace {

// Nothing to ask; the desktop delivers its placeholder identifier through the report channel.
class DesktopIdentifier final : public IdentifierNative {
public:
    bool isSupported() const override { return false; }
    std::string version() const override { return "ERROR"; }
    AuthStatus authorisationStatus() const override { return AuthStatus::Authorised; }
    void setAuthorisationHandler(AuthHandler handler) override { auth_ = std::move(handler); }
    void setCompletionHandlers(CompleteHandler complete, ErrorHandler error) override {
        complete_ = std::move(complete);
        error_ = std::move(error);
    }
    void requestAuthorisation() override {}
    void getIDFA() override {}
    void dispatchCompletion(const Completion& completion) override {
        if (CompleteHandler handler = complete_) handler(completion);
    }

private:
    AuthHandler auth_;
    CompleteHandler complete_;
    ErrorHandler error_;
};

class DesktopShare final : public ShareNative {
public:
    bool isSupported() const override { return false; }
    std::string version() const override { return "ERROR"; }
    void startCore() override {}
    void setReportHandler(ReportHandler) override {}
    void share(const std::string&, const std::shared_ptr<rt::Picture>&, const std::string&) override {}
};

class DesktopNotification final : public NotificationNative {
public:
    bool isSupported() const override { return false; }
    std::string version() const override { return "ERROR"; }
    void startCore() override {}
    void setup(bool, const std::string&, const std::string&) override {}
    bool hasAuthorisation() const override { return false; }
    bool canOpenDeviceSettings() const override { return false; }
    void openDeviceSettings() override {}
    void schedule(const Reservation&) override {}
    void cancelAll() override {}
    void setBadgeNumber(int) override {}
    void dispose() override {}
};

class DesktopPush final : public PushNative {
public:
    bool isSupported() const override { return false; }
    std::string version() const override { return "ERROR"; }
    bool hasAuthorisation() const override { return false; }
    bool canOpenDeviceSettings() const override { return false; }
    void openDeviceSettings() override {}
};

class DesktopRemoteNotifier final : public RemoteNotifierNative {
public:
    bool hasSupportedStyles() const override { return false; }
    void setTokenHandler(TokenHandler) override {}
    void subscribe() override {}
};

} // namespace

NativeExtensions NativeExtensions::desktop() {
    NativeExtensions set;
    set.identifier = std::make_shared<DesktopIdentifier>();
    set.share = std::make_shared<DesktopShare>();
    set.notification = std::make_shared<DesktopNotification>();
    set.push = std::make_shared<DesktopPush>();
    set.remoteNotifier = std::make_shared<DesktopRemoteNotifier>();
    return set;
}

NativeExtensions NativeExtensions::current() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    if (runtime) {
        if (const NativeExtensions* set = runtime->findService<NativeExtensions>()) return *set;
    }
    return desktop();
}

std::optional<std::string_view> openDeviceSettingsOn(DeviceSettingsNative& extension, bool supportedPlatform) {
    if (!supportedPlatform) return "openDeviceSettings() @ この端末はサポートされていません。";
    if (!extension.canOpenDeviceSettings()) return "openDeviceSettings() @ サポートされていない機能です。";
    extension.openDeviceSettings();
    return std::nullopt;
}

} // namespace game
