#include "game/services/MyTenjin.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/shell/Log.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"

#ifndef VANTORO_TENJIN_API_KEY
#define VANTORO_TENJIN_API_KEY ""
#endif

namespace game {

const std::string MyTenjin::API_KEY = VANTORO_TENJIN_API_KEY;

// --- the binding ---------------------------------------------------------------------------

TenjinExtension::TenjinExtension(std::shared_ptr<AttributionNative> context) : context_(std::move(context)) {
    if (!isSupported()) {
        Log::logInfo(CLASS_NAME, "Unsupported platform. All calls will be ignored.");
        context_.reset();
    }
}

bool TenjinExtension::isSupported() { return Device::isIos() || Device::isAndroid(); }

std::string TenjinExtension::extensionVersion() {
    // The extension package is part of a phone build only; the desktop has no descriptor.
    if (!isSupported()) return "ERROR";
    if (!NativeExtensions::current().attribution) {
        Log::logError(CLASS_NAME, "extensionVersion() @ Error: the extension's descriptor cannot be read");
        return "ERROR";
    }
    return std::string(MyTenjin::VERSION);
}

void TenjinExtension::call(const char* function, std::vector<NativeArg> args) {
    if (context_) context_->call(function, args);
}

void TenjinExtension::initialize(const std::string& apiKey) { call("QMXTenjinInitialize", {apiKey}); }
void TenjinExtension::setAppStoreType(std::string_view storeType) {
    call("QMXTenjinSetAppStoreType", {std::string(storeType)});
}
void TenjinExtension::connect() { call("QMXTenjinConnect"); }
void TenjinExtension::transaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                                  double unitPrice) {
    call("QMXTenjinTransaction", {productId, currencyCode, quantity, unitPrice});
}
// The name-only event has no native call of its own.
void TenjinExtension::eventWithName(const std::string& name) { call("QMXTenjinEventWithValue", {name}); }
void TenjinExtension::eventWithNameAndValue(const std::string& name, std::int32_t value) {
    call("QMXTenjinEventWithNameAndValue", {name, std::to_string(value)});
}
void TenjinExtension::registerAppForAdNetworkAttribution() { call("QMXTenjinRegisterAppForAdNetworkAttribution"); }
void TenjinExtension::updateConversionValue(std::int32_t value) { call("QMXTenjinUpdateConversionValue", {value}); }
void TenjinExtension::dispose() {
    if (context_) context_->dispose();
    context_.reset();
}

// --- the service ---------------------------------------------------------------------------

namespace {

// A stored integer, or none when absent or not a number.
std::optional<double> storedNumber(const ServiceHost& host, std::string_view key) {
    const Value v = host.read(key, Value::null());
    if (v.isNumber()) return v.toNumber();
    if (v.isString()) {
        const std::string text = v.toString();
        try {
            std::size_t used = 0;
            const double n = std::stod(text, &used);
            if (used == text.size()) return n;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

} // namespace

MyTenjin::MyTenjin(bool enableDebugLog, ServiceHost host)
    : SystemBaseClass("MyTenjin", enableDebugLog), host_(std::move(host)) {
    logInfo("Ver." + std::string(VERSION) + " Extension Ver." + TenjinExtension::extensionVersion());
    isSupportedPlatform = TenjinExtension::isSupported();
    if (!isSupportedPlatform) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    extension_ = std::make_unique<TenjinExtension>(NativeExtensions::current().attribution);
    extension_->initialize(API_KEY);
    extension_->setAppStoreType(TenjinAppStoreType::GOOGLEPLAY);
    const std::string os = Device::isIos() ? "ios" : Device::isAndroid() ? "android" : "other";
    apiHelper_ = std::make_unique<ApiHelper>("Tenjin_API");
    apiHelper_->successHandler = [this](const std::string& body) { onSwitchAnswer(body); };
    apiHelper_->setUrl(host_.url(PATH, "app_id=" + std::to_string(host_.appId) + "&os=" + os));
    apiHelper_->sendRequest();
}

void MyTenjin::onSwitchAnswer(const std::string& body) {
    const int status = apiHelper_->httpStatusCode();
    const ReplyClass kind = replyClass(status);
    if (kind == ReplyClass::Retry) {
        logWarning("サーバーエラー (HTTP " + std::to_string(status) + ")。リトライします。");
        apiHelper_->retryRequest();
        return;
    }
    if (kind == ReplyClass::Refused) {
        // An error page is no switch: attribution stays off for this run.
        logError("取得が拒否されたため終了 (HTTP " + std::to_string(status) + ")。");
        refused_ = true;
        return;
    }
    try {
        if (body.empty()) {
            logWarning("取得データが空のため終了。");
            return;
        }
        if (body == "0") {
            logInfo("サーバー側で機能が無効化されています。");
            return;
        }
        isEnabled_ = true;
        connect();
        // Kept as an object: this runs inside the helper's own callback.
        apiHelper_->dispose();
    } catch (const std::exception& e) {
        logError(std::string("受信データが不正。リトライします。 ") + e.what());
        if (apiHelper_) apiHelper_->retryRequest();
    }
}

void MyTenjin::setIDFA(const std::string& /*idfa*/) {
    isFinishedIDFA_ = true;
    connect();
}

void MyTenjin::connect() {
    if (isConnected_) return;
    if (!isEnabled_) {
        logInfo("セットアップが完了していないのでスキップ。");
        return;
    }
    if (!isFinishedIDFA_) {
        logInfo("IDFA を取得できていないのでスキップ。");
        return;
    }
    logInfo("Tenjin 接続。");
    extension_->connect();
    isConnected_ = true;
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    if (!Device::isIos() || !extension_) return;
    try {
        // Milliseconds at full width: the 32-bit helpers wrap them.
        const std::int64_t now = rt::Runtime::current().clock().wallMs();
        const std::optional<double> stored = storedNumber(host_, KEY_FIRST_TIME);
        std::int64_t first = stored ? static_cast<std::int64_t>(*stored) : -1;
        if (first == -1) {
            logInfo("RegisterAppForAdNetworkAttribution.");
            first = now;
            extension_->registerAppForAdNetworkAttribution();
            host_.write(KEY_FIRST_TIME, Value(static_cast<double>(first)), false);
        }
        const std::int64_t elapsed = now - first;
        if (elapsed > WINDOW_MS) return;
        logInfo("初回起動: " + std::to_string(first) + ", 現在: " + std::to_string(now) + ", 経過: " +
                std::to_string(elapsed));
        const std::optional<double> last = storedNumber(host_, KEY_CONVERSION);
        const std::int32_t value = static_cast<std::int32_t>(last.value_or(0)) + 1;
        extension_->updateConversionValue(value);
        host_.write(KEY_CONVERSION, Value(value), false);
    } catch (const std::exception& e) {
        logError(std::string("セットアップ処理でエラーが発生しました。 ") + e.what());
    }
}

void MyTenjin::sendEvent(const std::string& eventName) {
    if (!isEnabled_) {
        logInfo("セットアップが完了していないのでスキップ。");
        return;
    }
    extension_->eventWithName(eventName);
}

void MyTenjin::sendEventWithValue(const std::string& eventName, std::int32_t value) {
    if (!isEnabled_) {
        logInfo("セットアップが完了していないのでスキップ。");
        return;
    }
    extension_->eventWithNameAndValue(eventName, value);
}

void MyTenjin::sendTestEvent() {
    if (!isEnabled_) {
        logInfo("セットアップが完了していないのでスキップします。");
        return;
    }
    extension_->eventWithName("__test_event");
}

void MyTenjin::dispose() {
    if (isDisposed) return;
    if (apiHelper_) apiHelper_->dispose();
    if (extension_) extension_->dispose();
    SystemBaseClass::dispose();
}

} // namespace game
