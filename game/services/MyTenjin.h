#pragma once
// Attribution. At start-up the service sets up the attribution extension and asks the app
// server whether attribution is on for this app and system; it connects the extension once,
// when both the server has switched it on and the consent step has reported. On iOS it also
// registers for ad-network attribution at the first launch and raises the conversion value at
// each launch within 24 hours of it. The desktop build has no extension: only logs.
#include <memory>
#include <string>
#include <string_view>

#include "game/services/ApiHelper.h"
#include "game/services/NativeExtensions.h"
#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"

namespace game {

struct TenjinAppStoreType {
    static constexpr std::string_view UNSPECIFIED = "unspecified";
    static constexpr std::string_view GOOGLEPLAY = "googleplay";
    static constexpr std::string_view AMAZON = "amazon";
    static constexpr std::string_view OTHER = "other";
};

// The binding: each call goes to the extension's native function by name; none without a
// context (an unsupported platform).
class TenjinExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "jp.tessavrin.Tenjin";
    static constexpr std::string_view CLASS_NAME = "TenjinExtension";

    explicit TenjinExtension(std::shared_ptr<AttributionNative> context);
    static bool isSupported();
    // The installed extension's version, "ERROR" when it cannot be read.
    static std::string extensionVersion();

    void initialize(const std::string& apiKey);
    void setAppStoreType(std::string_view storeType);
    void connect();
    void transaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                     double unitPrice);
    void eventWithName(const std::string& name);
    void eventWithNameAndValue(const std::string& name, std::int32_t value);
    void registerAppForAdNetworkAttribution();
    void updateConversionValue(std::int32_t value);
    void dispose();

private:
    void call(const char* function, std::vector<NativeArg> args = {});
    std::shared_ptr<AttributionNative> context_;
};

class MyTenjin : public SystemBaseClass {
public:
    static constexpr std::string_view VERSION = "1.4.2.0";
    // The app's key at the attribution service, a setting of the build (empty here).
    static const std::string API_KEY;
    static constexpr std::string_view PATH = "/tenjin/get_tenjin_stat.php";
    static constexpr std::string_view KEY_FIRST_TIME = "tenjinFirstTime";
    static constexpr std::string_view KEY_CONVERSION = "conversionValue";
    static constexpr std::int64_t WINDOW_MS = 24LL * 60 * 60 * 1000;

    explicit MyTenjin(bool enableDebugLog = false, ServiceHost host = ServiceHost::fromRoot());

    virtual void registerAppForAdNetworkAttribution();
    virtual void setIDFA(const std::string& idfa);
    void connect();
    [[deprecated("use SysUtil::sendEvent")]] void sendEvent(const std::string& eventName);
    [[deprecated("use SysUtil::sendEvent")]] void sendEventWithValue(const std::string& eventName, std::int32_t value);
    void sendTestEvent();
    void dispose() override;

    bool isEnabled() const { return isEnabled_; }
    bool isFinishedIDFA() const { return isFinishedIDFA_; }
    bool isConnected() const { return isConnected_; }
    bool idfaSet() const { return isFinishedIDFA_; }
    // The switch request's helper; none on an unsupported platform or once an enabling answer
    // disposed it.
    const ApiHelper* apiHelper() const { return apiHelper_ && !apiHelper_->disposed() ? apiHelper_.get() : nullptr; }
    bool refused() const { return refused_; }

private:
    void onSwitchAnswer(const std::string& body);

    ServiceHost host_;
    std::unique_ptr<TenjinExtension> extension_;
    std::unique_ptr<ApiHelper> apiHelper_;
    bool isEnabled_ = false;
    bool isFinishedIDFA_ = false;
    bool isConnected_ = false;
    // A refused switch answer turns attribution off for the run.
    bool refused_ = false;
};

} // namespace game
