/*
 * Forwards static calls to services looked up through Main and MainShori at the time of the call,
 * so no service pointer is kept between calls. App-server links are built from a new ServiceHost
 * and opened through openUrl; numbered event names are composed here and passed to the analytics
 * service. An absent service generally means no action, false or 0, but openContact and
 * sendDebugData throw std::logic_error.
 */
#include "game/services/SysUtil.h"

#include <stdexcept>

#include "game/ads/AdManager.h"
#include "game/data/BaseSharedObject.h"
#include "game/services/MyAnalytics.h"
#include "game/services/MyNotifications.h"
#include "game/services/MyPushNotifications.h"
#include "game/services/MyShare.h"
#include "game/services/ServerAccessManager.h"
#include "game/services/ServiceHost.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/system/UrlEncoding.h"
#include "runtime/system/UrlOpener.h"

namespace game {

namespace {

constexpr std::string_view kName = "SysUtil";

MainShori* shori() { return MainShori::instance(); }

MyAnalytics* analytics() {
    MainShori* s = shori();
    return s ? s->analytics.get() : nullptr;
}

BaseSharedObject* store() {
    Main* main = Main::getInstance();
    return main ? main->so.get() : nullptr;
}

} // namespace

// --- links ---------------------------------------------------------------------------------

void SysUtil::openPrivacyPolicy() {
    const Main* main = Main::getInstance();
    const std::string url = main ? main->privacyUrl() : std::string();
    // Checked here although openUrl also rejects an empty string, because openUrl's log line would
    // name the app server instead of the privacy setting.
    if (url.empty()) {
        Log::logInfo(kName, "openPrivacyPolicy() @ no privacy page is set (--privacy-url): nothing opened");
        return;
    }
    openUrl(url);
}

std::string SysUtil::contactUrl(const std::string& userId) {
    const Main* main = Main::getInstance();
    const MainShori* s = shori();
    // The values are URL-encoded one by one, so an "&" or "=" inside a name can't split the query.
    // A missing root or version goes out as an empty value, and the keys stay in place.
    const std::string query = "app_name=" + rt::urlEncode(main ? main->appName : std::string()) +
                              "&app_ver=" + rt::urlEncode(s ? s->vNo : std::string()) +
                              "&qv_user_id=" + rt::urlEncode(userId);
    return ServiceHost::fromRoot().url("/api_v1/toiawase.php", query);
}

void SysUtil::openContact() {
    const Main* main = Main::getInstance();
    if (!main || !main->serverAccess) throw std::logic_error(kContactNeedsServerAccess);
    // A player with no id yet still gets the contact link, with qv_user_id left empty.
    openUrl(contactUrl(main->serverAccess->userId().value_or("")));
}

std::string SysUtil::reviewUrl() {
    const ServiceHost host = ServiceHost::fromRoot();
    return host.url("/api_v1/review.php", "app_id=" + std::to_string(host.appId));
}

void SysUtil::openReview() { openUrl(reviewUrl()); }

std::string SysUtil::lineFriendUrl() {
    const ServiceHost host = ServiceHost::fromRoot();
    // The query here is a bare token, not key=value: app id 231 gives "231-banner".
    return host.url("/qv-friend", std::to_string(host.appId) + "-banner");
}

void SysUtil::openLineFriend() { openUrl(lineFriendUrl()); }

void SysUtil::openOfficialTwitter() {
    // The maker keeps no account page for this game.
    Log::logInfo(kName, "openOfficialTwitter() @ no social-network page: nothing opened");
}

std::string SysUtil::storeRedirectUrl(const std::optional<std::string>& appPrefix) {
    const Main* main = Main::getInstance();
    // An explicit prefix wins, even an empty one, which gives "/qv-". With none passed, the root's
    // prefix is used, or "vantoro" before the root exists, giving "/qv-vantoro".
    const std::string prefix = appPrefix ? *appPrefix : (main ? main->appPrefix : std::string("vantoro"));
    return ServiceHost::fromRoot().url("/qv-" + prefix);
}

void SysUtil::openUrl(const std::string& url) {
    if (url.empty()) {
        Log::logInfo(kName, "openUrl() @ no app server is set: nothing opened");
        return;
    }
    // With no runtime or no opener registered the call returns without a log line, unlike the
    // empty-URL case above.
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    rt::UrlOpener* opener = runtime ? runtime->findService<rt::UrlOpener>() : nullptr;
    if (!opener) return;
    try {
        (void)opener->open(url);
    } catch (...) {
        // Opening a link never fails towards the caller.
    }
}

// --- share ---------------------------------------------------------------------------------

void SysUtil::openShare(const std::string& message, std::shared_ptr<rt::Picture> image, const std::string& url) {
    if (MainShori* s = shori(); s && s->share) s->share->shareStrImage(message, std::move(image), url);
}

// --- analytics -----------------------------------------------------------------------------

std::string SysUtil::eventName(const std::string& name, std::int32_t number, std::int32_t digit) {
    // -1 is the "no number" mark, so that value can't appear in a name. The arguments ("item", 7,
    // 3) give "item-007". A digit count below zero becomes 0, since the cast to unsigned would
    // turn -1 into a width of 4294967295.
    if (number == -1) return name;
    return name + "-" + Str::zeroPadding(number, static_cast<std::uint32_t>(digit > 0 ? digit : 0));
}

std::string SysUtil::stageEventName(std::int32_t stage, bool clear) {
    // Stage 5 gives "Stage-First-005-Begin" or "Stage-First-005-Clear". The stage senders below
    // pass the raw number and flag to MyAnalytics instead of this name.
    return "Stage-First-" + Str::zeroPadding(stage, 3) + (clear ? "-Clear" : "-Begin");
}

void SysUtil::sendEvent(const std::string& name, std::int32_t number, std::int32_t digit) {
    if (MyAnalytics* a = analytics()) a->sendEvent(eventName(name, number, digit));
}

void SysUtil::sendEventUnique(const std::string& name, std::int32_t number, std::int32_t digit) {
    if (MyAnalytics* a = analytics()) a->sendEventUnique(eventName(name, number, digit));
}

void SysUtil::sendStageStartEvent(std::int32_t stageNo) {
    if (MyAnalytics* a = analytics()) a->sendStageEvent(stageNo, false);
}

void SysUtil::sendStageClearEvent(std::int32_t stageNo) {
    if (MyAnalytics* a = analytics()) a->sendStageEvent(stageNo, true);
}

void SysUtil::sendStageHintEvent(std::int32_t stageNo, std::int32_t hintNo) {
    // Both numbers are already padded into the name, so the number argument stays at its default
    // of -1: stage 12, hint 2 gives "hint-012-002".
    sendEventUnique("hint-" + Str::zeroPadding(stageNo, 3) + "-" + Str::zeroPadding(hintNo, 3));
}

void SysUtil::sendAfterEvent(std::int32_t stageNo) { sendEvent("AfterPart-" + Str::zeroPadding(stageNo, 3)); }

void SysUtil::sendDebugData(const std::string& className, const std::string& event, const Value& data) {
    const Main* main = Main::getInstance();
    // Unlike the analytics events, which are dropped when their service is absent, this throws, so
    // a caller that may run before the server access exists must be ready for it.
    if (!main || !main->serverAccess) throw std::logic_error(kDebugDataNeedsServerAccess);
    main->serverAccess->sendDebugData(className + "-" + event, data);
}

// --- notification services -----------------------------------------------------------------

namespace {
// Null when the shell or its service is absent. The callers below test it before use, so an answer
// of false can mean a missing service as well as a refusal.
MyPushNotifications* push() {
    MainShori* s = shori();
    return s ? s->pushNotification.get() : nullptr;
}
MyNotifications* local() {
    MainShori* s = shori();
    return s ? s->notification.get() : nullptr;
}
} // namespace

bool SysUtil::isSupportedPushNotification() { return push() && push()->isSupported(); }
bool SysUtil::hasPushNotificationAuth() { return push() && push()->hasAuthorisation(); }
bool SysUtil::canOpenPushNotificationDeviceSettings() { return push() && push()->canOpenDeviceSettings(); }
void SysUtil::openPushNotificationDeviceSettings() {
    if (push()) push()->openDeviceSettings();
}
bool SysUtil::isSupportedLocalNotification() { return local() && local()->isSupported(); }
bool SysUtil::hasLocalNotificationAuth() { return local() && local()->hasAuthorisation(); }
bool SysUtil::canOpenLocalNotificationDeviceSettings() { return local() && local()->canOpenDeviceSettings(); }
void SysUtil::openLocalNotificationDeviceSettings() {
    if (local()) local()->openDeviceSettings();
}
void SysUtil::initLocalNotification(bool enableNotificationsWhenActive) {
    if (local()) local()->initialize(enableNotificationsWhenActive);
}
void SysUtil::reserveLocalNotification(const std::string& title, const std::string& message, double delaySec,
                                       const std::string& channelId) {
    if (local()) local()->reserveNotification(title, message, delaySec, channelId);
}
void SysUtil::cancelReservedLocalNotifications() {
    if (local()) local()->cancelReservedNotifications();
}

// --- play statistics -----------------------------------------------------------------------

std::int32_t SysUtil::getPlayTimeSec() {
    const BaseSharedObject* so = store();
    return so && so->has("System.PlayTimeSec") ? so->get("System.PlayTimeSec").toInt() : 0;
}

std::int32_t SysUtil::getISViewsCount() {
    const Main* main = Main::getInstance();
    return main && main->adManager ? main->adManager->getInterstitialViewsCount() : 0;
}

std::int32_t SysUtil::getRVViewsCount() {
    const Main* main = Main::getInstance();
    return main && main->adManager ? main->adManager->getRewardedAdViewsCount() : 0;
}

void SysUtil::resetPlayData() {
    BaseSharedObject* so = store();
    // Without a store nothing is reset, not even the ad counters.
    if (!so) return;
    so->set("System.PlayTimeSec", Value(0));
    if (const Main* main = Main::getInstance(); main && main->adManager) {
        main->adManager->resetInterstitialViewsCount();
        main->adManager->resetRewardedAdViewsCount();
    }
    so->flush();
}

std::string SysUtil::getUserId() {
    BaseSharedObject* so = store();
    // A stored id is reused only if it is a non-empty string; anything else is replaced by a new
    // one.
    if (so && so->get("qv_user_id").isString() && !so->get("qv_user_id").toString().empty())
        return so->get("qv_user_id").toString();
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id;
    // kLetters has 52 letters at indexes 0 to 51; index 52 is the terminating null, which mustn't
    // get into an id.
    for (int i = 0; i < 16; ++i) id += kLetters[Random::range(0, 51)];
    // Saving the id lets later calls return the same one; without a store, each call makes up a
    // new one.
    if (so) {
        so->set("qv_user_id", Value(id));
        so->flush();
    }
    return id;
}

std::string SysUtil::zeroPadding(double number, std::int32_t digit) {
    // As in eventName, a negative width is raised to 0 before the cast to unsigned.
    return Str::zeroPadding(number, static_cast<std::uint32_t>(digit > 0 ? digit : 0));
}

} // namespace game
