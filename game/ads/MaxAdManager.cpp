/*
 * Puts one ad driver, the static interstitial, two full-screen own ads and the loading overlay
 * behind a single facade. The isShown flags record what the game asked for, apart from what the
 * driver displays, so ads hidden for a while can be restored from them. Video callbacks are parked
 * in members and exchanged out before they are called, so each is answered at most once and may
 * itself start another video. A rewarded request that finds no ad waits on a tick listener until
 * an ad is ready, the player cancels, time runs out or another video request takes over.
 */
#include "game/ads/MaxAdManager.h"

#include <cmath>
#include <exception>
#include <utility>

#include "game/ads/Appjisha.h"
#include "game/ads/DefaultVideoLoading.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/Zengamen.h"
#include "game/sound/SoundMaster.h"
#include "game/data/BaseSharedObject.h"
#include "game/services/ApiHelper.h"
#include "game/services/MyAnalytics.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/LogSink.h"
#include "runtime/loop/Ticker.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::string_view NAME = "AdManager";
constexpr double LOADING_TIMEOUT_MS = 30000;

double nowMs() { return rt::Runtime::current().clock().nowMs(); }

void sendAnalytics(const std::string& eventName) {
    if (const MainShori* shori = MainShori::instance(); shori && shori->analytics) shori->analytics->sendEvent(eventName);
}

// A cancelled interstitial counts like a finished one: it restarts the time since the last video
// and is sent to analytics. FAILED and TIMEOUT do not count.
bool countsAsWatched(std::string_view result) {
    return result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED;
}

} // namespace

// The hooks look up their singletons at each call instead of holding pointers, so a missing root
// is dealt with at that moment: the sound hook does nothing and fps falls back to 24.
MaxAdManager::Host MaxAdManager::Host::fromRoot() {
    Host h;
    h.driver = AppLovinMax::Host::fromRoot();
    h.suspendApp = [](bool suspend) {
        if (MainShori* shori = MainShori::instance()) suspend ? shori->deactivate() : shori->activate();
    };
    h.overlayParent = []() -> rt::Container* { return Main::getInstance(); };
    h.muteSound = [](bool mute) {
        const Main* main = Main::getInstance();
        if (!main || !main->soundMaster) return;
        mute ? main->soundMaster->sm.mute(true) : main->soundMaster->sm.unMute(true);
    };
    h.ownAd = [] { return OwnAdHost::fromRoot(); };
    h.fps = [] {
        const Main* main = Main::getInstance();
        return main ? main->fps : 24;
    };
    return h;
}

MaxAdManager::MaxAdManager(std::string lang, bool enableDebugLog, Host host)
    : host_(std::move(host)), lang_(std::move(lang)), debug_(enableDebugLog),
      lastCMTimeSec_(std::floor(nowMs() / 1000)), lastInterVideoAdTime_(nowMs()),
      loadingTimeoutTimer_(std::make_unique<rt::Timer>(LOADING_TIMEOUT_MS, 1)) {
    maxAd_ = std::make_unique<AppLovinMax>(static_cast<AppLovinMax::Owner&>(*this), enableDebugLog, nullptr, host_.driver);
    // The timer's callback captures this; the weak token lets it notice that the facade is gone.
    std::weak_ptr<int> alive = alive_;
    loadingTimeoutTimer_->setOnTimer([this, alive] {
        if (!alive.expired()) onWaitTimeout();
    });
    overlay_ = rt::make<DefaultVideoLoading>(lang_);
    // With no parent yet the overlay stays detached, and startRewardedAd() tries again when it is
    // needed.
    if (rt::Container* parent = host_.overlayParent ? host_.overlayParent() : nullptr) parent->addChild(overlay_);
    checkSinsaMode();
}

MaxAdManager::~MaxAdManager() {
    if (pollListener_) {
        // The facade may outlive the runtime at shutdown, hence currentOrNull() here where other
        // methods use current().
        if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(pollListener_);
    }
    if (overlay_) overlay_->removeFromParent();
    // The interstitial was given a reference to this facade in setup(), so it has to let go of it
    // before the facade ends.
    if (interAdMC_) interAdMC_->release();
    if (jishaZengamen_) jishaZengamen_->removeFromParent();
    if (jishaWall_) jishaWall_->removeFromParent();
}

void MaxAdManager::log(std::string_view text) const {
    if (debug_) rt::logDebug(Log::infoLine(NAME, text));
}

// --- modes ---------------------------------------------------------------------------------

void MaxAdManager::checkSinsaMode() {
    if (!Device::isIos()) {
        Log::logInfo(NAME, "CheckSinsaMode() @ iOS ではないので審査モード OFF にします。");
        return;
    }
    sinsaApi_ = std::make_unique<ApiHelper>("SinsaCheckApi", true);
    sinsaApi_->successHandler = [this](const std::string& body) { sinsaApiSuccessHandler(body); };
    const ServiceHost& service = host_.driver.service;
    sinsaApi_->setUrl(service.url("/api_v1/get_shinsei.php", "app_id=" + std::to_string(service.appId)), true, 30, 30);
    sinsaApi_->sendRequest();
}

void MaxAdManager::sinsaApiSuccessHandler(const std::string& reply) {
    const int status = sinsaApi_->httpStatusCode();
    const ReplyClass kind = replyClass(status);
    // A retry returns before dispose(), which keeps the request object for the next reply and
    // leaves the mode as it was.
    if (kind == ReplyClass::Retry) {
        Log::logWarning(NAME, "sinsaApiSuccessHandler() @ サーバーエラー (HTTP " + std::to_string(status) + ")。リトライします。");
        sinsaApi_->retryRequest();
        return;
    }
    // An error page is no answer of the server's: read as an empty one.
    const std::string body = kind == ReplyClass::Refused ? std::string() : reply;
    static constexpr std::string_view MARKER = "sinsei_v_no=";
    const std::size_t at = body.find(MARKER);
    if (at == std::string::npos) {
        Log::logWarning(NAME, "sinsaApiSuccessHandler() @ 受信データが不正です。");
        // An answer without the marker, a refused one included, turns the mode on: in doubt, ads
        // are withheld.
        isSinsaMode_ = true;
    } else {
        // The marker is cut out and the remainder must equal vNo exactly. "sinsei_v_no=12" leaves
        // "12", which turns the mode on when vNo is "12"; any extra character before or after
        // makes it differ.
        const std::string rest = body.substr(0, at) + body.substr(at + MARKER.size());
        isSinsaMode_ = rest == host_.driver.service.vNo;
    }
    Log::logInfo(NAME, std::string("sinsaApiSuccessHandler() @ 審査モードは ") + (isSinsaMode_ ? "ON" : "OFF") + " です。");
    if (isSinsaMode_ || isNoAdMode()) setHouchiOn(false);
    sinsaApi_->dispose();
}

bool MaxAdManager::isNoAdMode() const {
    // The stored flag may be a number or a string, so 1 and "1" both mean on. A missing entry
    // reads as null and means off.
    const Value v = host_.driver.service.read("noad", Value::null());
    if (v.isNumber()) return v.toNumber() == 1;
    return v.isString() && v.toString() == "1";
}

void MaxAdManager::enableNoAdsMode() {
    Log::logInfo(NAME, "enableNoAdsMode() @ 広告非表示モード ON");
    host_.driver.service.write("noad", Value(1), true);
    closeFooter();
    // With the interstitial's rectangle up, this call moves the shared rectangle there instead of
    // hiding it. The next call then finds isShownMRec_ false and does hide it, so both are needed.
    closeRectan();
    closeInterAdRectan();
}

void MaxAdManager::disableNoAdsMode() {
    Log::logInfo(NAME, "disableNoAdsMode() @ 広告非表示モード OFF");
    host_.driver.service.write("noad", Value(0), true);
    unHideAllAds();
}

bool MaxAdManager::adsRefused() const { return isSinsaMode_ || isNoAdMode() || isAdFailureMode_; }

void MaxAdManager::setIDFA(const std::string& idfa) {
    // The driver hears of the identifier when it changes, not on each repeat.
    if (idfa_ == idfa) return;
    idfa_ = idfa;
    maxAd_->setIDFA(idfa);
}

void MaxAdManager::enableDebugMode(bool on) {
    on ? maxAd_->enableCreativeDebugger() : maxAd_->disableCreativeDebugger();
}

void MaxAdManager::showVideoAdDebugger() { maxAd_->showDebugger(); }

void MaxAdManager::enableAdFailureMode(bool on) {
    isAdFailureMode_ = on;
    // Closing and showing again runs the request through adsRefused() under the new mode. When the
    // mode goes on, showFooter() is refused after closeFooter() has cleared the flag, so the
    // banner stays down until the game asks for it again.
    if (isShownFooter_) {
        closeFooter();
        showFooter();
    }
    if (isShownMRec_) {
        closeRectan();
        showRectan();
    }
}

// Unlike adsRefused(), the three load checks leave out isAdFailureMode_: that mode blocks showing,
// not the permission to load.
bool MaxAdManager::shouldLoadInterstitial() const { return !isSinsaMode_ && !isNoAdMode(); }
bool MaxAdManager::shouldLoadFooter() const { return !isSinsaMode_ && !isNoAdMode(); }
bool MaxAdManager::shouldLoadRectan() const { return !isSinsaMode_ && !isNoAdMode(); }

// --- banner, rectangle and the shared medium rectangle -------------------------------------

MaxAdManager::Placement MaxAdManager::placementOf(const rt::Node& target) {
    const rt::Stage* stage = target.stage();
    const rt::Vec2 origin = target.localToGlobal({0, 0});
    // Measured in stage space, so the target's scale is included. The centre is the origin plus
    // half the size, which takes the origin to be the top left corner: at (100, 400) a target of
    // 300 x 250 gives centre (250, 525) and width 300.
    const rt::Rect r = target.bounds(stage);
    return {{origin.x + r.width / 2, origin.y + r.height / 2}, r.width};
}

bool MaxAdManager::isReadyFooter() const { return maxAd_->isReadyBanner() && !isAdFailureMode_; }
bool MaxAdManager::isReadyRectan() const { return maxAd_->isReadyMRec() && !isAdFailureMode_; }

void MaxAdManager::sendMRec(const Placement& p) {
    // The driver gets whole coordinates with the fraction cut off: 250.5 becomes 250.
    maxAd_->showMRec(p.width, static_cast<int>(std::trunc(p.center.x)), static_cast<int>(std::trunc(p.center.y)));
}

void MaxAdManager::showFooter() {
    log("showFooter()");
    if (adsRefused()) return;
    // Set ahead of the check below, so that a banner requested under the interstitial is
    // remembered for unHideAllAds().
    isShownFooter_ = true;
    // The banner comes back with the interstitial's close.
    if (isShownInterAdMC()) return;
    maxAd_->showBanner();
}

void MaxAdManager::closeFooter() {
    log("closeFooter()");
    isShownFooter_ = false;
    maxAd_->hideBanner();
}

void MaxAdManager::showRectan(const std::shared_ptr<rt::Node>& targetObj) {
    log("showRectan()");
    if (adsRefused()) return;
    // Without a target the last placement is used again; enableAdFailureMode() relies on this.
    if (targetObj) mrec_ = placementOf(*targetObj);
    isShownMRec_ = true;
    sendMRec(mrec_);
}

void MaxAdManager::closeRectan() {
    log("closeRectan()");
    isShownMRec_ = false;
    // The driver has one medium rectangle for two placements. Closing one hands it to the other if
    // that is still wanted, and hides it otherwise.
    if (isShownInterAdMRec_) sendMRec(interAdMRec_);
    else maxAd_->hideMRec();
}

void MaxAdManager::showInterAdRectan(const std::shared_ptr<rt::Node>& targetObj) {
    log("showInterAdRectan()");
    if (adsRefused()) return;
    if (targetObj) interAdMRec_ = placementOf(*targetObj);
    isShownInterAdMRec_ = true;
    sendMRec(interAdMRec_);
}

void MaxAdManager::closeInterAdRectan() {
    log("closeInterAdRectan()");
    isShownInterAdMRec_ = false;
    if (isShownMRec_) sendMRec(mrec_);
    else maxAd_->hideMRec();
}

// Leaves the isShown flags alone, as unHideAllAds() needs them to know what to bring back.
void MaxAdManager::hideAllAds() {
    log("hideAllAds()");
    maxAd_->hideBanner();
    maxAd_->hideMRec();
}

void MaxAdManager::unHideAllAds() {
    log("unHideAllAds()");
    // The interstitial's rectangle has priority: while it is wanted, neither the banner nor the
    // game's own placement returns.
    if (isShownInterAdMRec_) {
        sendMRec(interAdMRec_);
        return;
    }
    if (isShownFooter_) maxAd_->showBanner();
    if (isShownMRec_) sendMRec(mrec_);
}

// The full-screen ads go first because their stop callbacks run unHideAllAds(), which can bring
// the banner and rectangle back. The last two calls then hide both and clear their flags.
void MaxAdManager::closeAllAdsAndJisha() {
    log("closeAllAdsAndJisha()");
    closeJishaZengamen();
    closeJishaWall();
    closeInterAdMC();
    closeFooter();
    closeRectan();
}

// --- the maker's own ads -------------------------------------------------------------------

void MaxAdManager::useJishaZengamen(double haikeiAlpha) {
    log("useJishaZengamen()");
    isUseJishaZengamen_ = true;
    // Kept in a field so that a view rebuilt after closeJishaZengamen() gets the same alpha.
    jishaZengamenHaikeiAlpha_ = haikeiAlpha;
    if (jishaZengamen_) {
        jishaZengamen_->set_alpha(haikeiAlpha);
        return;
    }
    buildJishaZengamen();
}

void MaxAdManager::buildJishaZengamen() {
    rt::Container* root = host_.overlayParent ? host_.overlayParent() : nullptr;
    // On failure jishaZengamen_ stays null, and showJishaZengamen() makes another attempt.
    if (!root) {
        Log::logError(NAME, "useJishaZengamen() @ no root to put the full-screen ad on");
        return;
    }
    try {
        auto view = rt::make<Zengamen>();
        view->setup(*root, host_.ownAd ? host_.ownAd() : OwnAdHost::fromRoot(), lang_);
        std::weak_ptr<int> alive = alive_;
        view->setStopCallback([this, alive](int /*flg*/) {
            if (!alive.expired()) unHideAllAds();
        });
        view->set_alpha(jishaZengamenHaikeiAlpha_);
        // Stored as the last step, so a throw during set-up leaves no half-built view behind.
        jishaZengamen_ = std::move(view);
    } catch (const std::exception& e) {
        Log::logError(NAME, std::string("useJishaZengamen() @ the full-screen ad cannot be built: ") + e.what());
    }
}

// Just keeps the pictures; the wall is built at its first show. One that already exists keeps its
// pictures until closeJishaWall() drops it.
void MaxAdManager::useJishaWall(std::shared_ptr<rt::Picture> haikei, std::shared_ptr<rt::Picture> closeButton,
                                std::shared_ptr<rt::Picture> title) {
    log("useJishaWall()");
    isUseJishaWall_ = true;
    jishaWallHaikei_ = std::move(haikei);
    jishaWallCloseButton_ = std::move(closeButton);
    jishaWallTitle_ = std::move(title);
}

void MaxAdManager::showJishaZengamen() {
    log("showJishaZengamen()");
    if (!isUseJishaZengamen_) return;
    if (!jishaZengamen_) buildJishaZengamen();
    // The other ads are closed before hideAllAds(), since closing the wall can run unHideAllAds()
    // through its stop callback and would undo the hiding.
    closeInterAdMC();
    closeJishaWall();
    hideAllAds();
    ++zengamenCnt_;
    if (jishaZengamen_) jishaZengamen_->_start();
}

void MaxAdManager::closeJishaZengamen() {
    log("closeJishaZengamen()");
    if (!jishaZengamen_) return;
    // Taken out of the member first, so that code run by the stop sees the ad as gone and a nested
    // close returns at once. The local pointer keeps the view alive until the end of this method.
    const std::shared_ptr<Zengamen> view = std::exchange(jishaZengamen_, nullptr);
    if (view->isStart()) view->call_zengamen_stop(0);
    view->removeFromParent();
    // A dropped ad gives its view back; the next show builds a new one.
    view->adZengamen()._deleteWebView();
}

void MaxAdManager::showJishaWall() {
    log("showJishaWall()");
    if (!isUseJishaWall_) return;
    if (!jishaWall_) {
        rt::Container* root = host_.overlayParent ? host_.overlayParent() : nullptr;
        if (!root) {
            Log::logError(NAME, "showJishaWall() @ no root to put the wall on");
            return;
        }
        try {
            auto wall = rt::make<Appjisha>();
            wall->setup(*root, 1, jishaWallHaikei_, jishaWallCloseButton_, jishaWallTitle_,
                        host_.ownAd ? host_.ownAd() : OwnAdHost::fromRoot(), lang_);
            std::weak_ptr<int> alive = alive_;
            wall->setStopCallback([this, alive](int /*flg*/) {
                if (!alive.expired()) unHideAllAds();
            });
            jishaWall_ = std::move(wall);
        } catch (const std::exception& e) {
            Log::logError(NAME, std::string("showJishaWall() @ the wall cannot be built: ") + e.what());
            return;
        }
    }
    // Reached with a wall in hand, so a failed build leaves the other ads as they were. As in
    // showJishaZengamen(), the closes must precede hideAllAds().
    closeInterAdMC();
    closeJishaZengamen();
    hideAllAds();
    jishaWall_->_start();
}

void MaxAdManager::closeJishaWall() {
    log("closeJishaWall()");
    if (!jishaWall_) return;
    // Emptied before the stop for the same reason as in closeJishaZengamen().
    const std::shared_ptr<Appjisha> wall = std::exchange(jishaWall_, nullptr);
    if (wall->isStart()) wall->call_stop(0);
    wall->removeFromParent();
    wall->adAppJisha()._deleteWebView();
}

bool MaxAdManager::isShownJishaZengamen() const { return jishaZengamen_ && jishaZengamen_->isStart(); }

bool MaxAdManager::isShownJishaWall() const { return jishaWall_ && jishaWall_->isStart(); }

// --- static interstitial -------------------------------------------------------------------

void MaxAdManager::useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback) {
    log("useInterAdMC()");
    rt::Container* root = host_.overlayParent ? host_.overlayParent() : nullptr;
    if (!root) {
        Log::logError(NAME, "useInterAdMC() @ no root to put the interstitial on");
    } else {
        try {
            interAdMC_ = rt::make<InterAdMC>();
            interAdMC_->setup(*this, *root, interAdMC_->child<rt::Node>("adDummy"),
                              interAdMC_->child<rt::Node>("closeButton"));
        } catch (const std::exception& e) {
            interAdMC_.reset();
            Log::logError(NAME, std::string("useInterAdMC() @ the interstitial cannot be built: ") + e.what());
        }
    }
    // Stored even when the clip could not be built, because video interstitials report their start
    // through the same callback.
    interAdStartCallback_ = std::move(interAdStartCallback);
    interAdEndCallback_ = std::move(interAdEndCallback);
}

void MaxAdManager::setHouchiOn(bool on, int sec) {
    if (interAdMC_) interAdMC_->setHouchi(on, sec);
}

bool MaxAdManager::getHouchiOn() const { return interAdMC_ && interAdMC_->isEnabledHouchi(); }

void MaxAdManager::setChudanFukkiOn(bool on) {
    if (interAdMC_) interAdMC_->setChudanFukki(on);
}

bool MaxAdManager::getChudanFukkiOn() const { return interAdMC_ && interAdMC_->isEnabledChudanFukki(); }

bool MaxAdManager::isShownInterAdMC() const { return interAdMC_ && interAdMC_->isShown(); }

// Returns whether the clip was told to show. Failure mode is not tested here: it makes
// showInterAdRectan() refuse the ad, while the game's own clip can still appear.
bool MaxAdManager::showInterAdMC(std::string_view interAdType) {
    log("showInterAdMC()");
    if (!isEnableInterAd_ || !interAdMC_ || isSinsaMode_ || isNoAdMode()) return false;
    interAdMC_->show(interAdType);
    return true;
}

void MaxAdManager::closeInterAdMC() {
    log("closeInterAdMC()");
    if (interAdMC_) interAdMC_->close();
}

void MaxAdManager::keepTopInterAdMC() {
    if (interAdMC_) interAdMC_->keepTop();
}

void MaxAdManager::muteSound(bool mute) {
    if (host_.muteSound) host_.muteSound(mute);
}

bool MaxAdManager::appSuspended() const { return host_.driver.suspended && host_.driver.suspended(); }

int MaxAdManager::rootFps() const { return host_.fps ? host_.fps() : 24; }

void MaxAdManager::callInterAdStartCallback(bool isVideo, std::string_view kind) {
    interAdIsVideo_ = isVideo;
    // Copied into a string because it is read again at the end callback, when the caller's view
    // may no longer be valid.
    interAdType_ = std::string(kind);
    if (interAdStartCallback_) interAdStartCallback_(isVideo, kind);
}

void MaxAdManager::callInterAdEndCallback() {
    // The kind is forgotten, the flag kept: a failed video, then a static one, reports both starts.
    const std::string kind = std::exchange(interAdType_, std::nullopt).value_or("");
    if (interAdEndCallback_) interAdEndCallback_(interAdIsVideo_, kind);
}

// Whole seconds on both sides: a reset at 100.9 s is stored as 100, and at 130.2 s the result is
// 130 - 100 = 30.
int MaxAdManager::getLastInterSec() const { return rt::toInt32(std::floor(nowMs() / 1000) - lastCMTimeSec_); }

void MaxAdManager::resetInterAdCondition() {
    Log::logInfo(NAME, "resetInterAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount_ = 0;
    lastCMTimeSec_ = std::floor(nowMs() / 1000);
    if (interAdMC_) interAdMC_->resetHouchiTime();
}

// --- video ads -----------------------------------------------------------------------------

bool MaxAdManager::isPlayingVideoAd() const { return maxAd_->isPlayingVideoAd(); }
bool MaxAdManager::isReadyInterstitial() const { return maxAd_->isReadyInterstitial(); }
bool MaxAdManager::isReadyRewardedAd() const { return maxAd_->isReadyRewardedAd(); }
int MaxAdManager::getLastInterVideoSec() const { return rt::toInt32((nowMs() - lastInterVideoAdTime_) / 1000); }

void MaxAdManager::setInterstitialLoadCallback(std::function<void(bool)> callback) {
    maxAd_->setInterstitialLoadedCallback(std::move(callback));
}

void MaxAdManager::setRewardedAdLoadCallback(std::function<void(bool)> callback) {
    maxAd_->setRewardedAdLoadedCallback(std::move(callback));
}

void MaxAdManager::playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                                    std::string_view interAdType) {
    Log::logInfo(NAME, "playInterstitial() @ インステ再生開始。Event:" + std::string(eventName));
    // A rewarded caller still waiting would otherwise never hear back.
    if (RewardedAnswer waiting = std::exchange(waitingAnswer_, nullptr)) {
        // The wait is torn down before the answer is given, so a new wait started from within the
        // answer would not be torn down with it.
        stopWait();
        waiting(VideoAdResult::CANCELED);
    }
    eventName_ = std::string(eventName);
    interstitialCallback_ = std::move(videoFinishedCallback);
    // Skip mode uses the normal ending, which recognises that no video ran and leaves out the
    // count and the analytics event.
    if (isVideoAdSkipMode_) return finishedInterstitialCallback(VideoAdResult::FINISHED);
    if (isAdFailureMode_ || !maxAd_->isReadyInterstitial()) {
        // Nothing was started, so the caller is answered directly: no start callback, no count and
        // no change to the app's suspension.
        auto callback = std::exchange(interstitialCallback_, nullptr);
        eventName_.reset();
        if (callback) callback(VideoAdResult::FAILED);
        return;
    }
    // Reported before the driver is told to play, so the start comes ahead of anything playback
    // triggers.
    callInterAdStartCallback(true, interAdType);
    maxAd_->playInterstitial();
}

void MaxAdManager::startRewardedAd(std::string_view eventName, RewardedAnswer answer) {
    // An earlier request has had its "canceled" from the base; its wait is taken over.
    waitingAnswer_ = nullptr;
    eventName_ = std::string(eventName);
    if (isVideoAdSkipMode_) {
        // The answer below is FINISHED although no ad ran; this keeps the base from counting it.
        skipCountingNextAnswer();
        eventName_.reset();
        // An earlier request may still have its overlay, timer and tick listener running, so the
        // paths that answer or play at once end that wait too.
        stopWait();
        return answer(VideoAdResult::FINISHED);
    }
    if (isAdFailureMode_) {
        eventName_.reset();
        stopWait();
        return answer(VideoAdResult::FAILED);
    }
    if (!maxAd_->isReadyRewardedAd()) {
        waitingAnswer_ = std::move(answer);
        if (!overlay_->parent()) {
            if (rt::Container* parent = host_.overlayParent ? host_.overlayParent() : nullptr) parent->addChild(overlay_);
        }
        // Applied at each show, so a tint set on videoLoadingPop at any time before the wait takes
        // effect.
        overlay_->setBgColor(videoLoadingPop.bgColor(), videoLoadingPop.bgAlpha());
        // This also clears the cancel flag, which has to happen before the next poll reads it.
        overlay_->show();
        // A wait that is taken over gets the full 30 seconds again, not the rest of the earlier
        // one.
        loadingTimeoutTimer_->reset();
        loadingTimeoutTimer_->start();
        // A wait that is taken over already has its listener; a second one would poll twice per
        // tick and its id would replace the first.
        if (!pollListener_) {
            pollListener_ = rt::Runtime::current().ticker().addTickListener(std::weak_ptr<const void>(alive_),
                                                                            [this] { onCheckLoadedVideo(); });
        }
        return;
    }
    stopWait();
    // Set before playing, so the answer is in place even if the result comes back during the call.
    playingAnswer_ = std::move(answer);
    maxAd_->playRewardedAd();
}

// Can be called with no wait running. It leaves waitingAnswer_ alone: the caller decides whether
// to answer it, move it or drop it.
void MaxAdManager::stopWait() {
    overlay_->close();
    loadingTimeoutTimer_->reset();
    if (pollListener_) rt::Runtime::current().ticker().removeTickListener(pollListener_);
    pollListener_ = 0;
}

void MaxAdManager::onCheckLoadedVideo() {
    if (!waitingAnswer_) return stopWait();
    // Cancel is tested ahead of readiness, so a press wins when the ad becomes ready on the same
    // tick.
    if (overlay_->isCancel()) {
        log("onCheckLoadedVideo() @ ユーザーによってキャンセルされた。");
        stopWait();
        eventName_.reset();
        // The member is already empty when the answer runs, so a new request made from inside it
        // is not overwritten afterwards.
        return std::exchange(waitingAnswer_, nullptr)(VideoAdResult::CANCELED);
    }
    if (!maxAd_->isReadyRewardedAd()) return;
    stopWait();
    // The callback moves from waiting to playing, so that finishedRewardedAdCallback() finds it
    // and a later playInterstitial() no longer cancels it.
    playingAnswer_ = std::exchange(waitingAnswer_, nullptr);
    maxAd_->playRewardedAd();
}

void MaxAdManager::onWaitTimeout() {
    stopWait();
    eventName_.reset();
    // The wait is over and the tag cleared before the caller hears TIMEOUT, so it can ask again at
    // once.
    if (RewardedAnswer answer = std::exchange(waitingAnswer_, nullptr)) answer(VideoAdResult::TIMEOUT);
}

void MaxAdManager::beginVideo() {
    Log::logInfo(NAME, "-------------------- VIDEO AD START --------------------");
    closeJishaZengamen();
    closeJishaWall();
    closeInterAdMC();
    // Remembers that the suspension is this facade's own, so that endVideo() resumes the app once
    // for it.
    suspendedForVideo_ = true;
    if (host_.suspendApp) host_.suspendApp(true);
}

void MaxAdManager::endVideo() {
    // A result can arrive without a beginVideo(), as in skip mode; the app must not be activated
    // then. Clearing the flag also makes a second call do nothing.
    if (!std::exchange(suspendedForVideo_, false)) return;
    Log::logInfo(NAME, "-------------------- VIDEO AD END --------------------");
    if (host_.suspendApp) host_.suspendApp(false);
}

void MaxAdManager::willPlayInterstitialCallback() { beginVideo(); }
void MaxAdManager::willPlayRewardedAdCallback() { beginVideo(); }

void MaxAdManager::finishedInterstitialCallback(std::string_view result) {
    Log::logInfo(NAME, "finishedInterstitialCallback() @ インステ終了。Result: " + std::string(result));
    // Must be read before endVideo() clears the flag. If skip mode is switched on while a real
    // video plays, suspendedForVideo_ is true and the view still counts.
    const bool skipped = isVideoAdSkipMode_ && !suspendedForVideo_;
    if (countsAsWatched(result) && !skipped) {
        lastInterVideoAdTime_ = nowMs();
        countView(KEY_IS_COUNT);
    }
    endVideo();
    // Taken out before the callback, which may start another interstitial with a tag of its own. A
    // tag "stage" is sent as "IS-stage"; a missing or empty one sends nothing.
    const std::optional<std::string> tag = std::exchange(eventName_, std::nullopt);
    if (countsAsWatched(result) && !skipped && tag && !tag->empty()) sendAnalytics("IS-" + *tag);
    // Comes last, so the caller runs with the app resumed and the counts up to date.
    if (auto callback = std::exchange(interstitialCallback_, nullptr)) callback(result);
}

void MaxAdManager::finishedRewardedAdCallback(std::string_view result) {
    // Counting, the analytics event and the single answer are the base's.
    endVideo();
    eventName_.reset();
    // With no answer parked, a result just resumes the app and clears the tag.
    if (RewardedAnswer answer = std::exchange(playingAnswer_, nullptr)) answer(result);
}

void MaxAdManager::tapVideoAdCallback() { Log::logInfo(NAME, "-------------------- VIDEO AD TAP --------------------"); }

BaseSharedObject* MaxAdManager::viewStore() const {
    // Views are counted in the host's store when there is one, otherwise in the base's.
    return host_.driver.service.store ? host_.driver.service.store.get() : AdManager::viewStore();
}

// --- life-cycle ----------------------------------------------------------------------------

void MaxAdManager::onActivate() {
    log("onActivate()");
    maxAd_->onActivate();
}

// Clears the full-screen count, the scene count and the idle time. lastInterVideoAdTime_ is left
// out, so getLastInterVideoSec() runs on across a reset.
void MaxAdManager::reset() {
    zengamenCnt_ = 0;
    resetInterAdCondition();
}

} // namespace game
