/*
 * Turns each ad request into a text entry plus a change to a few in-memory switches and counters.
 * The facade's actions go through record(), which logs the text and appends it to the list that
 * countOf() searches. Show and close calls flip flags that the getters read back, and the time
 * since the last interstitial is the gap between the runtime clock and lastInterMs_. A video
 * request is answered inside the call itself, so game code continues before the method returns.
 */
#include "support/DesktopAdManager.h"

#include <algorithm>
#include <utility>

#include "game/services/ServiceHost.h"
#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

// Gives 0 while no runtime exists, so a manager can be built before one is set up.
double nowMs() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->clock().nowMs() : 0;
}

std::string flag(bool b) { return b ? "true" : "false"; }

} // namespace

// Every call is logged at debug level anyway, so the debug switch changes nothing here.
DesktopAdManager::DesktopAdManager(std::string lang, bool /*enableDebugLog*/)
    : lastInterMs_(nowMs()), lang_(std::move(lang)) {}

void DesktopAdManager::record(std::string call) {
    // The log line is built first because the move below gives the text away.
    rt::logDebug(Log::infoLine("AdManager", call + " @ desktop: no ads"));
    calls_.push_back(std::move(call));
}

int DesktopAdManager::countOf(std::string_view callName) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
        return c.compare(0, callName.size(), callName) == 0 && c.size() > callName.size() && c[callName.size()] == '(';
    }));
}

void DesktopAdManager::useJishaZengamen(double haikeiAlpha) {
    zengamenOn_ = true;
    record("useJishaZengamen(" + rt::formatNumber(haikeiAlpha) + ")");
}

void DesktopAdManager::useJishaWall(std::shared_ptr<rt::Picture> haikei, std::shared_ptr<rt::Picture> closeButton,
                                    std::shared_ptr<rt::Picture> title) {
    record(std::string("useJishaWall(") + (haikei ? "picture" : "none") + "," + (closeButton ? "picture" : "none") +
           "," + (title ? "picture" : "none") + ")");
}

// Replaces both callbacks, so leaving one out clears the one set earlier.
void DesktopAdManager::useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback) {
    interAdStartCallback_ = std::move(interAdStartCallback);
    interAdEndCallback_ = std::move(interAdEndCallback);
    record("useInterAdMC()");
}

void DesktopAdManager::setHouchiOn(bool on, int sec) {
    houchiOn_ = on;
    record("setHouchiOn(" + flag(on) + "," + std::to_string(sec) + ")");
}

void DesktopAdManager::setChudanFukkiOn(bool on) {
    chudanFukkiOn_ = on;
    record("setChudanFukkiOn(" + flag(on) + ")");
}

void DesktopAdManager::showFooter() {
    footerWanted_ = true;
    record("showFooter()");
}

void DesktopAdManager::closeFooter() {
    footerWanted_ = false;
    record("closeFooter()");
}

void DesktopAdManager::showRectan(const std::shared_ptr<rt::Node>& targetObj) {
    rectanShown_ = true;
    if (!targetObj) {
        record("showRectan()");
        return;
    }
    // Measured once, so a target that moves later does not change it. A call without a target and
    // closeRectan() both keep the last rectangle.
    rectanPlace_ = targetObj->bounds(nullptr);
    record("showRectan(" + (targetObj->name().empty() ? std::string("target") : targetObj->name()) + ")");
}
void DesktopAdManager::closeRectan() {
    rectanShown_ = false;
    record("closeRectan()");
}

void DesktopAdManager::showJishaZengamen() {
    record("showJishaZengamen()");
    // The call is recorded even while the switch is off, so the list can hold more entries than
    // the count.
    if (zengamenOn_) ++zengamenCnt_;
}

void DesktopAdManager::closeAllAdsAndJisha() {
    // Clearing the flags directly, not through closeFooter() and closeRectan(), adds one entry to
    // the list instead of three.
    footerWanted_ = false;
    rectanShown_ = false;
    record("closeAllAdsAndJisha()");
}

void DesktopAdManager::showJishaWall() { record("showJishaWall()"); }

void DesktopAdManager::hideAllAds() { record("hideAllAds()"); }
void DesktopAdManager::unHideAllAds() { record("unHideAllAds()"); }

void DesktopAdManager::addSceneChangeCnt() {
    ++sceneChangeCnt_;
    record("addSceneChangeCnt()");
}

// With lastInterMs_ at 5000 and the clock at 65000 this gives 60.
int DesktopAdManager::getLastInterVideoSec() const { return rt::toInt32((nowMs() - lastInterMs_) / 1000); }

void DesktopAdManager::resetInterAdCondition() {
    sceneChangeCnt_ = 0;
    lastInterMs_ = nowMs();
    record("resetInterAdCondition()");
}

void DesktopAdManager::playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                                        std::string_view interAdType) {
    record("playInterstitial(" + std::string(eventName) + "," + std::string(interAdType) + ")");
    if (videoFinishedCallback) videoFinishedCallback(VideoAdResult::FAILED);
}

void DesktopAdManager::startRewardedAd(std::string_view eventName, RewardedAnswer answer) {
    // Recorded as playRewardedAd, so countOf() needs that name.
    record("playRewardedAd(" + std::string(eventName) + ")");
    answer(VideoAdResult::FAILED);
}

bool DesktopAdManager::showInterAdMC(std::string_view interAdType) {
    record("showInterAdMC(" + std::string(interAdType) + ")");
    return false;
}

void DesktopAdManager::keepTopInterAdMC() { record("keepTopInterAdMC()"); }

void DesktopAdManager::callInterAdEndCallback() {
    record("callInterAdEndCallback()");
    if (interAdEndCallback_) interAdEndCallback_(lastInterIsVideo_, lastInterKind_);
}

void DesktopAdManager::onActivate() { record("onActivate()"); }

// Switches, callbacks and the call list survive; only the counters and the interval start again.
void DesktopAdManager::reset() {
    zengamenCnt_ = 0;
    record("reset()");
    resetInterAdCondition();
}

void DesktopAdManager::setIDFA(const std::string& idfa) {
    // The identifier itself stays out of logs.
    record("setIDFA(" + maskId(idfa) + ")");
    idfa_ = idfa;
}

} // namespace game
