#include "game/services/MyPushNotifications.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "runtime/Runtime.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/LocalTime.h"
#include "runtime/system/UrlEncoding.h"

namespace game {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool devEnvExists() {
    auto* runtime = rt::Runtime::currentOrNull();
    const auto* paths = runtime ? runtime->findService<rt::AppPaths>() : nullptr;
    if (!paths) return false;
    std::error_code ec;
    return std::filesystem::exists(paths->appDir / "dev.env", ec);
}

} // namespace

std::string MyPushNotifications::dateText(std::int64_t wallMs) {
    const rt::LocalTime t = rt::localTime(wallMs);
    const int offset = t.utcOffsetSeconds / 60;
    const int absOffset = offset < 0 ? -offset : offset;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s %d %02d:%02d:%02d GMT%c%02d%02d %d", kWeekdays[t.weekday % 7],
                  kMonths[(t.month + 11) % 12], t.day, t.hour, t.minute, t.second, offset < 0 ? '-' : '+',
                  absOffset / 60, absOffset % 60, t.year);
    return buf;
}

std::optional<std::int64_t> MyPushNotifications::parseDateText(std::string_view text) {
    char weekday[4] = {};
    char month[4] = {};
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    char sign = 0;
    int zone = 0;
    int used = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%3s %3s %d %d:%d:%d GMT%c%4d %d%n", weekday, month, &day, &hour, &minute, &second,
                    &sign, &zone, &year, &used) != 9 ||
        static_cast<std::size_t>(used) != copy.size() || (sign != '+' && sign != '-'))
        return std::nullopt;
    int m = 0;
    while (m < 12 && std::string_view(kMonths[m]) != month) ++m;
    if (m == 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 ||
        second < 0 || zone % 100 > 59)
        return std::nullopt;
    const std::int64_t offsetMin = (sign == '-' ? -1 : 1) * (zone / 100 * 60 + zone % 100);
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(m + 1), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute - offsetMin) * 60000 + std::int64_t{second} * 1000;
}

std::int64_t MyPushNotifications::defaultSentAt() {
    const std::int64_t utc = daysFromCivil(2000, 2, 1) * 86400000;
    return utc - std::int64_t{rt::localTime(utc).utcOffsetSeconds} * 1000;
}

MyPushNotifications::MyPushNotifications(bool enableDebugLog, std::shared_ptr<IFLogger> logger, ServiceHost host)
    : SystemBaseClass("MyPushNotifications", enableDebugLog, std::move(logger)),
      host_(std::move(host)),
      extension_(NativeExtensions::current().push) {
    logInfo("Extension Ver." + extension_->version());
    isSupportedPlatform = extension_->isSupported();
    if (!isSupportedPlatform) logWarning("この端末はサポートされていません。");
    env_ = devEnvExists() ? "development" : "production";
}

void MyPushNotifications::initialize(bool, bool) {
    logInfo("initialize() @ MyPushNotifications によるプッシュ通知は封印中のためスキップ。");
}

void MyPushNotifications::register_(std::function<void(bool)> authCompletionCallback) {
    logInfo("register() @ MyPushNotifications によるプッシュ通知は封印中のためスキップ。");
    if (authCompletionCallback) authCompletionCallback(false);
}

void MyPushNotifications::checkAuthStatusUpdate() {
    if (!initialized_) {
        logDebug("checkAuthStatusUpdate() @ 初期化されていません。");
        return;
    }
    if (serviceRegistered_) {
        logDebug("checkAuthStatusUpdate() @ Skip. 既にサービス登録済み。");
        return;
    }
    if (!hasAuthorisation()) {
        logDebug("checkAuthStatusUpdate() @ Skip. 通知許可されていない。");
        return;
    }
    logInfo("checkAuthStatusUpdate() @ 通知が許可されたのでサービス登録実行");
}

void MyPushNotifications::dispose() {
    if (isDisposed) return;
    if (initialized_ && apiHelper_) apiHelper_->dispose();
    authCompletionCallback_ = nullptr;
    SystemBaseClass::dispose();
}

bool MyPushNotifications::hasAuthorisation() const {
    return initialized_ && isSupportedPlatform && extension_->hasAuthorisation();
}

bool MyPushNotifications::canOpenDeviceSettings() const {
    return isSupportedPlatform && extension_->canOpenDeviceSettings();
}

void MyPushNotifications::openDeviceSettings() {
    if (const auto refusal = openDeviceSettingsOn(*extension_, isSupportedPlatform)) logInfo(*refusal);
}

std::optional<std::string> MyPushNotifications::fcmToken() const {
    const Value v = host_.read(KEY_TOKEN, Value::null());
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

void MyPushNotifications::enableTokenPath(std::string baseUrl) {
    baseUrl_ = std::move(baseUrl);
    apiHelper_ = std::make_unique<ApiHelper>("MyPushNotifications_API");
    apiHelper_->successHandler = [this](const std::string& body) { apiSuccessHandler(body); };
    apiHelper_->errorHandler = [this](const std::string&, int, int retryCount) { apiErrorHandler(retryCount); };
    initialized_ = true;
}

void MyPushNotifications::tokenUpdateCheck(const std::string& token) {
    const std::optional<std::string> previous = fcmToken();
    const Value sentText = host_.read(KEY_SENT_AT, Value::null());
    // Missing or unreadable: counted from 1 February 2000, so the token is due.
    const std::optional<std::int64_t> parsed =
        sentText.isString() ? parseDateText(sentText.toString()) : std::optional<std::int64_t>();
    const std::int64_t sentAt = parsed.value_or(defaultSentAt());
    const std::int64_t elapsed = rt::Runtime::current().clock().wallMs() - sentAt;
    logDebug("tokenUpdateCheck() @ token: " + maskId(token) + ", 前回: " + (previous ? maskId(*previous) : "none") +
             ", 経過: " + std::to_string(elapsed));
    bool send = false;
    if (!previous || *previous != token) {
        logDebug("tokenUpdateCheck() @ トークンが前回と異なるので送信する");
        host_.write(KEY_TOKEN, Value(token), true);
        send = true;
    }
    if (elapsed >= RESEND_MS) {
        logDebug("tokenUpdateCheck() @ 前回トークンが送信されてから時間が経っているので再度送信する");
        send = true;
    }
    if (send) sendToken(token, previous);
}

void MyPushNotifications::sendToken(const std::string& token, const std::optional<std::string>& previous) {
    logInfo("sendToken() @ トークン送信");
    if (!apiHelper_ || !baseUrl_) return;
    // Tokens are percent-encoded: a "&" or "=" in one must not split the query.
    std::string url = *baseUrl_ + "?app_id=" + std::to_string(host_.appId) + "&env=" + env_ + "&token=" + rt::urlEncode(token);
    if (previous && *previous != token) url += "&old_token=" + rt::urlEncode(*previous);
    statusFailures_ = 0;
    apiHelper_->setUrl(url);
    apiHelper_->sendRequest();
}

void MyPushNotifications::apiSuccessHandler(const std::string& body) {
    const int status = apiHelper_->httpStatusCode();
    switch (replyClass(status)) {
    case ReplyClass::Answer: break;
    case ReplyClass::Retry:
        // Tried three times, as a failed transfer is.
        logWarning("apiSuccessHandler() @ サーバーエラー (HTTP " + std::to_string(status) + ")");
        if (++statusFailures_ < 3) apiHelper_->retryRequest();
        return;
    case ReplyClass::Refused:
        logError("apiSuccessHandler() @ 送信が拒否されました (HTTP " + std::to_string(status) + ")");
        return;
    }
    logDebug("apiSuccessHandler() @ 取得データ => " + body);
    try {
        host_.write(KEY_SENT_AT, Value(dateText(rt::Runtime::current().clock().wallMs())), true);
    } catch (const std::exception& e) {
        logError(std::string("apiSuccessHandler() @ 例外発生。 ") + e.what());
    }
}

void MyPushNotifications::apiErrorHandler(int retryCount) {
    if (retryCount < 2) return;
    apiHelper_->abortRequest();
}

} // namespace game
