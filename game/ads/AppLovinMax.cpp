/*
 * Drives the ad extension for interstitials, rewarded videos, a banner and a medium rectangle. The
 * constructor requests the ad unit ids from the app server; once they and the IDFA are both
 * present, initSDK builds the extension, and its events all come in through onEvent. Loads run one
 * at a time per video kind, with a growing delay after failures and a pause while the game is
 * suspended. A play ends in finishedVideoAd, which reports to the owner and then asks for the next
 * load. Timers, load flags and the playing kind are shared by these paths, so their order of
 * change matters.
 */
#include "game/ads/AppLovinMax.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/ads/MaxEvent.h"
#include "game/ads/MaxExtension.h"
#include "game/ads/VideoAdResult.h"
#include "game/services/ApiHelper.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Ticker.h"
#include "runtime/system/UrlVariables.h"

namespace game {
namespace {

double clockMs() { return rt::Runtime::current().clock().nowMs(); }

std::string orNull(const std::optional<std::string>& v) { return v ? *v : "null"; }

// Strips only spaces, carriage returns and line feeds from both ends; text made of nothing else
// becomes empty. It serves the log line, not the parsing of the reply.
std::string trimmed(const std::string& text) {
    const auto isTrim = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && isTrim(text[b])) ++b;
    while (e > b && isTrim(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string network(const MaxEvent& e) { return "(AdNetwork: " + e.adNetworkName + ")"; }

// Whole numbers cut toward zero after every step of the conversion.
double cut(double v) { return std::trunc(v); }

} // namespace

// Each source is optional: without a root, runtime or MainShori the matching fields keep their
// defaults.
AppLovinMax::Screen AppLovinMax::Screen::fromRoot() {
    Screen s;
    if (const Main* main = Main::getInstance()) s.displayWidth = main->displayWidth;
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        s.currentStageWidth = runtime->stage().stageWidth();
        s.currentStageHeight = runtime->stage().stageHeight();
    }
    if (const MainShori* shori = MainShori::instance()) {
        s.originalDisplayWidth = shori->originalDisplayWidth;
        s.originalDisplayHeight = shori->originalDisplayHeight;
        s.screenScale = shori->screenScale;
        s.screenResolutionX = shori->screenResolutionX;
        s.screenResolutionY = shori->screenResolutionY;
        s.STAGE_WIDTH = shori->STAGE_WIDTH;
        s.STAGE_HEIGHT = shori->STAGE_HEIGHT;
    }
    return s;
}

AppLovinMax::Host AppLovinMax::Host::fromRoot() {
    Host h;
    h.service = ServiceHost::fromRoot();
    // A function rather than a stored value, so each retry decision sees the state of that moment.
    h.suspended = [] {
        const Main* main = Main::getInstance();
        return main && main->chudanFlg == 1;
    };
    h.screen = [] { return Screen::fromRoot(); };
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) h.stage = &runtime->stage();
    return h;
}

AppLovinMax::AppLovinMax(Owner& adManager, bool enableDebug, std::shared_ptr<IFLogger> logger, Host host)
    : SystemBaseClass("AppLovinMax", enableDebug, std::move(logger)), adManager_(adManager), host_(std::move(host)) {
    // initSDK dereferences this pointer when it builds the extension, so it is settled here.
    if (!host_.stage) host_.stage = &rt::Runtime::current().stage();
    logInfo("Ver." + std::string(VERSION) + " Extension Ver." + MaxExtension::extensionVersion());
    supported_ = Device::isIos() || Device::isAndroid() || Device::isWindows();
    isSupportedPlatform = supported_;
    // Leaving here means the timers and the API helper are never created. The pointer checks in
    // the later methods, and checkReady being false without an extension, cover this case.
    if (!supported_) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    // The timer callbacks hold a raw this; they test this token first and do nothing once it has
    // expired.
    std::weak_ptr<int> alive = alive_;
    interstitialLoadRetryTimer_ = std::make_unique<rt::Timer>(2000, 1);
    interstitialLoadRetryTimer_->setOnTimer([this, alive] {
        if (!alive.expired()) loadInterstitialFromRetryTimer();
    });
    rewardLoadRetryTimer_ = std::make_unique<rt::Timer>(2000, 1);
    rewardLoadRetryTimer_->setOnTimer([this, alive] {
        if (!alive.expired()) loadRewardedAdFromRetryTimer();
    });
    // The wait between the closing of a rewarded video and its result. isGiveReward_ is read when
    // the timer fires, so a reward event that comes 300 ms after the close still yields
    // "finished"; without one the result is "canceled".
    rewardCallbackDelayTimer_ = std::make_unique<rt::Timer>(1000, 1);
    rewardCallbackDelayTimer_->setOnTimer([this, alive] {
        if (alive.expired()) return;
        rewardCallbackDelayTimer_->reset();
        finishedVideoAd(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
    });

    apiHelper_ = std::make_unique<ApiHelper>("AppLovinMax_API", isEnabledDebugLog);
    apiHelper_->successHandler = [this](const std::string& body) { apiSuccessHandler(body); };
    apiHelper_->setUrl(host_.service.url(PATH, "app_id=" + std::to_string(host_.service.appId)), true, 10, 5);
    // No app server set (the desktop default): no ad units, so no ads this run.
    if (!host_.service.server.isSet()) {
        logInfo("initConfig @ アプリサーバーが未設定のため、広告は表示されません。");
        return;
    }
    apiHelper_->sendRequest();
}

// The listeners capture this, so they are detached before the extension is disposed and the
// members go away.
AppLovinMax::~AppLovinMax() {
    if (extension_) {
        extension_->removeEventListeners();
        extension_->dispose();
    }
}

bool AppLovinMax::suspended() const { return host_.suspended && host_.suspended(); }

// --- configuration and SDK start -----------------------------------------------------------

void AppLovinMax::setIDFA(const std::string& idfa) {
    // The IDFA and the server reply may arrive in either order. Each calls initSDK, which skips
    // until both are there, so the later one starts the SDK.
    idfa_ = idfa;
    initSDK();
}

// Sorts the server's reply into three outcomes: a retry for a retryable status or undecodable
// text, an end without ads for a refusal, an empty body or a body with no usable id, and otherwise
// storage of the ids and the SDK start.
void AppLovinMax::apiSuccessHandler(const std::string& body) {
    const int status = apiHelper_->httpStatusCode();
    const ReplyClass kind = replyClass(status);
    if (kind == ReplyClass::Retry) {
        logWarning("apiSuccessHandler() @ サーバーエラー (HTTP " + std::to_string(status) + ")。リトライします。");
        apiHelper_->retryRequest();
        return;
    }
    logDebug("apiSuccessHandler() @ 取得データ => " + trimmed(body));
    // An error page carries no configuration: like an empty reply, no ads this run.
    if (kind == ReplyClass::Refused || body.empty() || body == "&chd=0") {
        if (kind == ReplyClass::Refused) logWarning("apiSuccessHandler() @ HTTP " + std::to_string(status));
        logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
        return;
    }
    std::string error;
    const auto vars = rt::UrlVariables::decode(body, &error);
    if (!vars) {
        logError("apiSuccessHandler() @ 受信データが不正。リトライします。");
        logError(error);
        apiHelper_->retryRequest();
        return;
    }
    const bool ios = Device::isIos();
    logDebug(ios ? "apiSuccessHandler() @ 端末タイプ => iOS" : "apiSuccessHandler() @ 端末タイプ => Android, その他");
    // Everything that is not iOS reads the "and" keys, so Windows takes its rewarded id from
    // "max_re_and".
    const std::string os = ios ? "ios" : "and";
    // An absent, empty or comma-holding value becomes nullopt, which checkReady later treats as a
    // format that is not available.
    const auto read = [&](const std::string& key) -> std::optional<std::string> {
        auto v = vars->get(key);
        if (!v || v->empty()) return std::nullopt;
        // The extension's reports cut their items at commas, so such an id could never be
        // matched again: a video shown under it would never end.
        if (v->find(',') != std::string::npos) {
            logWarning("apiSuccessHandler() @ " + key + " にカンマが含まれるため使用しない。");
            return std::nullopt;
        }
        return v;
    };
    adUnitIdRV_ = read("max_re_" + os);
    adUnitIdIS_ = read("max_in_" + os);
    adUnitIdBN_ = read("max_ban_" + os);
    adUnitIdMR_ = read("max_rec_" + os);
    // One id is enough to go on; formats without an id are passed over when the SDK has started.
    if (!adUnitIdRV_ && !adUnitIdIS_ && !adUnitIdBN_ && !adUnitIdMR_) {
        logWarning("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。");
        return;
    }
    // Must be set before the call below, because initSDK skips while it is false.
    isCompletedApi_ = true;
    initSDK();
    // Kept as an object: this runs inside the helper's own callback.
    apiHelper_->dispose();
}

bool AppLovinMax::hasApiRequest() const { return apiHelper_ && !apiHelper_->disposed(); }

// Can run more than once: a later call with both inputs present throws away the current extension
// and builds a new one. A call that lacks either input returns before touching the existing
// binding.
void AppLovinMax::initSDK() {
    if (isDisposed) return;
    logInfo("initSDK() @ SDK 初期化開始。IDFA: " + (idfa_ ? maskId(*idfa_) : std::string("null")) +
            ", AdUnitId IS: " + orNull(adUnitIdIS_) + ", RV: " + orNull(adUnitIdRV_) + ", BN: " + orNull(adUnitIdBN_) +
            ", MR: " + orNull(adUnitIdMR_));
    if (!supported_) {
        logInfo("initSDK() @ この端末はサポートされていません。");
        return;
    }
    if (!idfa_) {
        logInfo("initSDK() @ スキップ: IDFA を取得できていない。");
        return;
    }
    if (!isCompletedApi_) {
        logInfo("initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。");
        return;
    }
    // Lowered until the new binding reports its start, so checkReady refuses loads and shows in
    // between.
    isInitializedSDK_ = false;
    if (extension_) {
        extension_->removeEventListeners();
        extension_->dispose();
        extension_.reset();
        // Loads still out on the old binding will never answer on the new one.
        resetLoadState();
    }
    // The listeners are attached before initialize so that an event raised inside that call is
    // heard. If anything here throws, the extension is dropped and checkReady stays false.
    try {
        extension_ = std::make_unique<MaxExtension>(*host_.stage);
        subscribe();
        extension_->initialize(isEnabledDebugLog);
        logInfo("initSDK() @ SDK 初期化開始...");
    } catch (const std::exception& e) {
        extension_.reset();
        logError(std::string("initSDK() @ SDK 初期化失敗:") + e.what());
    }
}

// A loading flag left true, or a retry timer left running, would make the load methods skip on the
// new binding. The attempt counts restart as well, so its first failure waits the shortest delay.
void AppLovinMax::resetLoadState() {
    isLoadingInterstitial_ = isLoadingReward_ = false;
    isSuspendedInterstitialLoad_ = isSuspendedRewardLoad_ = false;
    interstitialLoadRetryAttempt_ = rewardLoadRetryAttempt_ = 0;
    interstitialLoadRetryTimer_->reset();
    rewardLoadRetryTimer_->reset();
    isLoadedBanner_ = isLoadedMRec_ = false;
}

void AppLovinMax::subscribe() {
    for (const auto code : {MaxEvent::DID_INITIALIZE_SDK, MaxEvent::DID_LOAD, MaxEvent::DID_FAIL_TO_LOAD,
                            MaxEvent::DID_DISPLAY, MaxEvent::DID_CLICK, MaxEvent::DID_HIDE,
                            MaxEvent::DID_FAIL_TO_DISPLAY, MaxEvent::DID_REWARD_USER, MaxEvent::DID_AD_EXPANDED,
                            MaxEvent::DID_AD_COLLAPSED}) {
        extension_->addEventListener(code, [this](const MaxEvent& e) { onEvent(e); });
    }
}

void AppLovinMax::didInitializeSdk() {
    logInfo("didInitializeSdk() @ SDK 初期化完了");
    // The loads below go through checkReady, which needs this flag.
    isInitializedSDK_ = true;
    if (isEnabledDebugLog) extension_->enableCreativeDebugger();
    if (adUnitIdIS_) {
        extension_->initInterstitialAd(*adUnitIdIS_);
        loadInterstitial();
    }
    // A load may answer within the call and run the owner's loaded callback, which can replace or
    // dispose the binding. Hence the pointer is tested again before each further use.
    if (!extension_) return;
    if (adUnitIdRV_) {
        extension_->initRewardedAd(*adUnitIdRV_);
        loadRewardedAd();
    }
    if (!extension_) return;
    if (adUnitIdBN_ && adManager_.shouldLoadFooter()) {
        extension_->createBanner(*adUnitIdBN_, MaxAdViewPosition::BOTTOM_CENTER);
        extension_->hideBanner(*adUnitIdBN_);
        // The placeholders load inside the create, before this hide: a banner the game already
        // wants would stay hidden until its next show.
        if (extension_ && isLoadedBanner_ && adManager_.isShownFooter()) extension_->showBanner(*adUnitIdBN_);
    }
    if (!extension_) return;
    if (adUnitIdMR_ && adManager_.shouldLoadRectan()) {
        extension_->createMRec(*adUnitIdMR_);
        extension_->hideMRec(*adUnitIdMR_);
    }
}

bool AppLovinMax::checkReady(const std::optional<std::string>& adUnitId) const {
    return extension_ && isInitializedSDK_ && adUnitId.has_value();
}

// --- loads and back-off --------------------------------------------------------------------

void AppLovinMax::loadInterstitial() {
    // These checks return without changing any state, so the method can be called at any time, for
    // instance from a ready query, a finished play or a return from suspension.
    if (!adManager_.shouldLoadInterstitial()) return logDebug("loadInterstitial() @ 広告表示が不要なのでスキップ");
    if (!checkReady(adUnitIdIS_)) return logWarning("loadInterstitial() @ 利用不可");
    if (extension_->isReadyInterstitialAd()) return logDebug("loadInterstitial() @ 既にロード済みのためスキップ");
    if (isLoadingInterstitial_) return logDebug("loadInterstitial() @ 既にロード中のためスキップ");
    // While a retry is pending, other callers cannot cut the delay short.
    if (interstitialLoadRetryTimer_->running()) return logDebug("loadInterstitial() @ リトライ待機中のためスキップ");
    if (playingVideoAdType_ == AdType::INTERSTITIAL_VIDEO) {
        return logDebug("loadInterstitial() @ インステ動画の再生中にロードはできないのでスキップ");
    }
    logDebug("loadInterstitial() @ ロード開始");
    // Set before the call, because a load that answers inside it clears the flag in
    // onInterstitialLoaded. Set afterwards, it would stay true and block every later load.
    isLoadingInterstitial_ = true;
    extension_->loadInterstitialAd();
}

// Follows the same order of checks as loadInterstitial, with its own flag, timer and attempt
// count, so a failing rewarded load does not hold up interstitials.
void AppLovinMax::loadRewardedAd() {
    if (!adManager_.shouldLoadRewardedAd()) return logDebug("loadRewardedAd() @ 広告表示が不要なのでスキップ");
    if (!checkReady(adUnitIdRV_)) return logWarning("loadRewardedAd() @ 利用不可");
    if (extension_->isReadyRewardedAd()) return logDebug("loadRewardedAd() @ 既にロード済みのためスキップ");
    if (isLoadingReward_) return logDebug("loadRewardedAd() @ 既にロード中のためスキップ");
    if (rewardLoadRetryTimer_->running()) return logDebug("loadRewardedAd() @ リトライ待機中のためスキップ");
    if (playingVideoAdType_ == AdType::REWORDED_VIDEO) {
        return logDebug("loadRewardedAd() @ リワード動画の再生中にロードはできないのでスキップ");
    }
    logDebug("loadRewardedAd() @ ロード開始");
    // Raised ahead of the call for an answer that comes within it, which lowers it again.
    isLoadingReward_ = true;
    extension_->loadRewardedAd();
}

// The retry is arranged before the callback runs, so an exception there cannot prevent it.
// Exceptions derived from std::exception are logged and kept from reaching the event dispatch.
void AppLovinMax::onInterstitialLoaded(bool success) {
    logDebug(std::string("onInterstitialLoaded() @ ロード終了 success: ") + (success ? "true" : "false"));
    isLoadingInterstitial_ = false;
    if (success) {
        // A success ends the series of failures: the next failure counts as attempt 1 and waits 2
        // seconds again.
        interstitialLoadRetryAttempt_ = 0;
        interstitialLoadRetryTimer_->reset();
    } else {
        retryLoadInterstitial();
    }
    if (!interstitialLoadedCallback_) return;
    try {
        interstitialLoadedCallback_(success);
    } catch (const std::exception& e) {
        logError("onInterstitialLoaded() @ コールバック実行時に例外発生");
        logError(e.what());
    }
}

// Mirrors onInterstitialLoaded for rewarded videos: flag down, retry or reset, then the guarded
// callback.
void AppLovinMax::onRewardedAdLoaded(bool success) {
    logDebug(std::string("onRewardedAdLoaded() @ ロード終了 success: ") + (success ? "true" : "false"));
    isLoadingReward_ = false;
    if (success) {
        rewardLoadRetryAttempt_ = 0;
        rewardLoadRetryTimer_->reset();
    } else {
        retryLoadRewardedAd();
    }
    if (!rewardLoadedCallback_) return;
    try {
        rewardLoadedCallback_(success);
    } catch (const std::exception& e) {
        logError("onRewardedAdLoaded() @ コールバック実行時に例外発生");
        logError(e.what());
    }
}

namespace {
// Doubles up to a ceiling. Callers count the attempt first, so attempts 1, 2, 3 and 4 wait 2000,
// 4000, 8000 and 16000 ms, and attempt 5 still waits 16000 ms.
double backOffMs(int attempt) { return std::pow(2.0, std::min(4, attempt)) * 1000; }
} // namespace

// While suspended no timer is started and the attempt is not counted; the flag makes onActivate
// load instead.
void AppLovinMax::retryLoadInterstitial() {
    if (suspended()) {
        logDebug("retryLoadInterstitial() @ 中断中なのでリトライ中止");
        isSuspendedInterstitialLoad_ = true;
        return;
    }
    ++interstitialLoadRetryAttempt_;
    const double delay = backOffMs(interstitialLoadRetryAttempt_);
    interstitialLoadRetryTimer_->reset();
    interstitialLoadRetryTimer_->setDelay(delay);
    interstitialLoadRetryTimer_->start();
    logInfo("retryLoadInterstitial() @ インタースティシャルの読み込み再試行. (試行回数:" +
            std::to_string(interstitialLoadRetryAttempt_) + ", 遅延:" + std::to_string(static_cast<int>(delay)) +
            "ミリ秒)");
}

// As for the interstitial: a suspended game only notes the wish, otherwise the next delay is
// started.
void AppLovinMax::retryLoadRewardedAd() {
    if (suspended()) {
        logDebug("retryLoadRewardedAd() @ 中断中なのでリトライ中止");
        isSuspendedRewardLoad_ = true;
        return;
    }
    ++rewardLoadRetryAttempt_;
    const double delay = backOffMs(rewardLoadRetryAttempt_);
    rewardLoadRetryTimer_->reset();
    rewardLoadRetryTimer_->setDelay(delay);
    rewardLoadRetryTimer_->start();
    logInfo("retryLoadRewardedAd() @ リワードの読み込み再試行. (試行回数:" + std::to_string(rewardLoadRetryAttempt_) +
            ", 遅延:" + std::to_string(static_cast<int>(delay)) + "ミリ秒)");
}

void AppLovinMax::loadInterstitialFromRetryTimer() {
    // Leaves the one-shot timer idle, so the waiting check in loadInterstitial does not turn this
    // very retry away.
    interstitialLoadRetryTimer_->reset();
    if (extension_ && extension_->isReadyInterstitialAd()) return;
    // The game may have been suspended after the timer was started, so this is asked again here;
    // the load is then left to onActivate.
    if (suspended()) {
        logDebug("loadInterstitialFromRetryTimer() @ 中断中なのでリトライ中止");
        isSuspendedInterstitialLoad_ = true;
        return;
    }
    loadInterstitial();
}

void AppLovinMax::loadRewardedAdFromRetryTimer() {
    // Reset first for the same reason as the interstitial timer: loadRewardedAd skips while it
    // runs.
    rewardLoadRetryTimer_->reset();
    if (extension_ && extension_->isReadyRewardedAd()) return;
    if (suspended()) {
        logDebug("loadRewardedAdFromRetryTimer() @ 中断中なのでリトライ中止");
        isSuspendedRewardLoad_ = true;
        return;
    }
    loadRewardedAd();
}

// The timer pointer is null on an unsupported platform and after dispose; no retry is waiting
// then.
bool AppLovinMax::interstitialRetryWaiting() const {
    return interstitialLoadRetryTimer_ && interstitialLoadRetryTimer_->running();
}
bool AppLovinMax::rewardRetryWaiting() const { return rewardLoadRetryTimer_ && rewardLoadRetryTimer_->running(); }
double AppLovinMax::interstitialRetryDelayMs() const {
    return interstitialLoadRetryTimer_ ? interstitialLoadRetryTimer_->delay() : 0;
}
double AppLovinMax::rewardRetryDelayMs() const { return rewardLoadRetryTimer_ ? rewardLoadRetryTimer_->delay() : 0; }

void AppLovinMax::onActivate() {
    SystemBaseClass::onActivate();
    if (apiHelper_) apiHelper_->onActivate();
    if (isSuspendedInterstitialLoad_) {
        // Cleared before the load, since a load failing at once may set it again if the game is
        // still suspended; clearing it afterwards would lose that request.
        isSuspendedInterstitialLoad_ = false;
        logDebug("onActivate() @ インタースティシャルの読み込み再開");
        loadInterstitial();
    }
    if (isSuspendedRewardLoad_) {
        isSuspendedRewardLoad_ = false;
        logDebug("onActivate() @ リワードの読み込み再開");
        loadRewardedAd();
    }
}

void AppLovinMax::onDeactivate() {
    SystemBaseClass::onDeactivate();
    if (apiHelper_) apiHelper_->onDeactivate();
}

// --- ready queries and plays ---------------------------------------------------------------

bool AppLovinMax::isReadyInterstitial() {
    // This query also acts: with the SDK ready but no video in stock it asks for a load. It still
    // returns false for this call, even if the load completes immediately, so callers have to ask
    // again.
    if (!checkReady(adUnitIdIS_)) {
        logWarning("isReadyInterstitial() @ 利用不可");
        return false;
    }
    if (!extension_->isReadyInterstitialAd()) {
        logWarning("isReadyInterstitial() @ インステ在庫なし");
        loadInterstitial();
        return false;
    }
    logDebug("isReadyInterstitial() @ インステ在庫あり");
    return true;
}

bool AppLovinMax::isReadyRewardedAd() {
    if (!checkReady(adUnitIdRV_)) {
        logWarning("isReadyRewardedAd() @ 利用不可");
        return false;
    }
    if (!extension_->isReadyRewardedAd()) {
        logDebug("isReadyRewardedAd() @ リワード在庫なし");
        // Asking is enough to refill the stock; the checks in loadRewardedAd absorb repeated
        // queries while a load or a retry is pending.
        loadRewardedAd();
        return false;
    }
    logDebug("isReadyRewardedAd() @ リワード在庫あり");
    return true;
}

void AppLovinMax::refusePlay(std::string_view kind) {
    // A playing video keeps its own ending; anything else hears "failed" so no caller waits.
    if (isPlayingVideoAd_) return;
    if (kind == AdType::INTERSTITIAL_VIDEO) adManager_.finishedInterstitialCallback(VideoAdResult::FAILED);
    else adManager_.finishedRewardedAdCallback(VideoAdResult::FAILED);
}

// Ends in one of three ways: a video already playing leaves the call ignored with no callback, an
// unavailable ad reports "failed" through refusePlay, and otherwise the video is shown and its
// result comes from a later event.
void AppLovinMax::playInterstitial() {
    if (isPlayingVideoAd_) return logWarning("playInterstitial() @ 既に再生中のため再生不可");
    if (!checkReady(adUnitIdIS_)) {
        logWarning("playInterstitial() @ 利用不可");
        return refusePlay(AdType::INTERSTITIAL_VIDEO);
    }
    if (!extension_->isReadyInterstitialAd()) {
        logWarning("playInterstitial() @ インステ在庫なし");
        return refusePlay(AdType::INTERSTITIAL_VIDEO);
    }
    // Set before the owner is told, so a load requested from that callback is refused by the
    // playing check in loadInterstitial.
    playingVideoAdType_ = std::string(AdType::INTERSTITIAL_VIDEO);
    adManager_.willPlayInterstitialCallback();
    isGiveReward_ = false;
    isFinishedVideoAd_ = false;
    // The play state is complete before the show call, because a failure to display reported
    // inside it runs finishedVideoAd, which clears this state.
    isPlayingVideoAd_ = true;
    logDebug("playInterstitial() @ インステ再生開始");
    extension_->showInterstitialAd();
}

void AppLovinMax::playRewardedAd() {
    if (isPlayingVideoAd_) return logWarning("playRewardedAd() @ 既に再生中のため再生不可");
    if (!checkReady(adUnitIdRV_)) {
        logWarning("playRewardedAd() @ 利用不可");
        return refusePlay(AdType::REWORDED_VIDEO);
    }
    if (!extension_->isReadyRewardedAd()) {
        logWarning("playRewardedAd() @ リワード在庫なし");
        return refusePlay(AdType::REWORDED_VIDEO);
    }
    playingVideoAdType_ = std::string(AdType::REWORDED_VIDEO);
    adManager_.willPlayRewardedAdCallback();
    // A reward left over from an earlier video must not pay for this one.
    isGiveReward_ = false;
    isFinishedVideoAd_ = false;
    isPlayingVideoAd_ = true;
    logDebug("playRewardedAd() @ リワード再生開始");
    // Taken just before the show; checkForceGiveReward measures the playing time from here when
    // the video ends.
    rewardStartTime_ = clockMs();
    extension_->showRewardedAd();
}

// --- events --------------------------------------------------------------------------------

void AppLovinMax::logEvent(const MaxEvent& e) const {
    // Returns before the text is put together, so nothing is built when debug logging is off.
    if (!isEnabledDebugLog) return;
    std::string lines;
    if (e.type == MaxEvent::DID_FAIL_TO_LOAD || e.type == MaxEvent::DID_FAIL_TO_DISPLAY) {
        lines += "  errorCode: " + e.errorCode + ",\n  errorMessage: " + e.errorMessage + ",\n";
    }
    lines += "  adUnitID: " + e.adUnitID + ",\n  adNetwork: " + e.adNetworkName + ",\n  dsp: " + e.dspName +
             ",\n  creativeId: " + e.creativeId + ",\n  placement: " + e.placement;
    logDebug(e.type + "() @ {\n" + lines + "\n}");
}

// Handles start-up, reward, expand and collapse events without looking at the ad unit, then
// matches the id and branches by event type. A reward event only raises isGiveReward_; the result
// is sent when the video ends.
void AppLovinMax::onEvent(const MaxEvent& e) {
    if (e.type == MaxEvent::DID_INITIALIZE_SDK) return didInitializeSdk();
    logEvent(e);
    if (e.type == MaxEvent::DID_REWARD_USER) {
        logInfo("didRewardUser() @ リワード報酬が付与された。" + network(e));
        isGiveReward_ = true;
        return;
    }
    if (e.type == MaxEvent::DID_AD_EXPANDED) return logDebug("didAdExpanded() @ 広告が表示された。");
    if (e.type == MaxEvent::DID_AD_COLLAPSED) return logDebug("didAdCollapsed() @ 広告が非表示になった。");
    const bool ending = e.type == MaxEvent::DID_HIDE || e.type == MaxEvent::DID_FAIL_TO_DISPLAY;
    // Has to come before the branches below, which turn isGiveReward_ into the result.
    if (ending) checkForceGiveReward();

    enum class Unit { None, IS, RV, BN, MR };
    Unit unit = Unit::None;
    // The first match wins: an id configured for both the interstitial and the rewarded video
    // would be treated as the interstitial.
    if (adUnitIdIS_ && e.adUnitID == *adUnitIdIS_) unit = Unit::IS;
    else if (adUnitIdRV_ && e.adUnitID == *adUnitIdRV_) unit = Unit::RV;
    else if (adUnitIdBN_ && e.adUnitID == *adUnitIdBN_) unit = Unit::BN;
    else if (adUnitIdMR_ && e.adUnitID == *adUnitIdMR_) unit = Unit::MR;
    if (unit == Unit::None) {
        logWarning(e.type + "() @ 不明な AdUnitId: " + e.adUnitID);
        return;
    }
    const bool video = unit == Unit::IS || unit == Unit::RV;
    if (e.type == MaxEvent::DID_LOAD) {
        switch (unit) {
        case Unit::IS: logInfo("didLoad() @ インステ動画のロードが完了した。" + network(e)); return onInterstitialLoaded(true);
        case Unit::RV: logInfo("didLoad() @ リワード動画のロードが完了した。" + network(e)); return onRewardedAdLoaded(true);
        case Unit::BN: logDebug("didLoad() @ バナーのロードが完了した。"); return onBannerLoaded(true);
        case Unit::MR: logDebug("didLoad() @ MRec のロードが完了した。"); return onMRecLoaded(true);
        case Unit::None: return;
        }
    }
    if (e.type == MaxEvent::DID_FAIL_TO_LOAD) {
        switch (unit) {
        case Unit::IS: logError("didFailToLoad() @ インステ動画のロードに失敗した。" + network(e)); return onInterstitialLoaded(false);
        case Unit::RV: logError("didFailToLoad() @ リワード動画のロードに失敗した。" + network(e)); return onRewardedAdLoaded(false);
        case Unit::BN: logError("didFailToLoad() @ バナーの読み込みに失敗した。" + network(e)); return onBannerLoaded(false);
        case Unit::MR: logError("didFailToLoad() @ MRec の読み込みに失敗した。" + network(e)); return onMRecLoaded(false);
        case Unit::None: return;
        }
    }
    // Banner and rectangle events matter only for their loads; clicks, hides and display failures
    // go on only for the two video kinds.
    if (!video) return;
    if (e.type == MaxEvent::DID_DISPLAY) {
        logInfo(std::string(unit == Unit::IS ? "didDisplay() @ インステ動画が表示された。"
                                             : "didDisplay() @ リワード動画が表示された。") +
                network(e));
    } else if (e.type == MaxEvent::DID_CLICK) {
        logInfo("didClick() @ 広告がクリックされた。" + network(e));
        // A tap on a rewarded video earns the reward, so closing it afterwards ends as "finished".
        // A tap on an interstitial leaves the flag false.
        isGiveReward_ = unit == Unit::RV;
        adManager_.tapVideoAdCallback();
    } else if (e.type == MaxEvent::DID_HIDE) {
        if (unit == Unit::IS) {
            logInfo("didHide() @ インステ動画が閉じられた。" + network(e));
            // An interstitial carries no reward to wait for, so its result goes out at once.
            finishedVideoAd(VideoAdResult::FINISHED);
        } else {
            logInfo("didHide() @ リワード動画が閉じられた。" + network(e));
            // The reward event may follow the close, so the result waits for
            // rewardCallbackDelayTimer_.
            delayFinishedVideoAd();
        }
    } else if (e.type == MaxEvent::DID_FAIL_TO_DISPLAY) {
        logError("didFailToDisplay() @ 動画の表示に失敗した。" + network(e));
        // No delay here: a reward already earned, by event, tap or playing time, still counts as
        // "finished" although the display failed.
        finishedVideoAd(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::FAILED);
    }
}

// Grants the reward when enough time has passed since the show, even if no reward event came. A
// start at 5000 ms qualifies from 5000 + FORCE_REWARDED_SEC * 1000 ms on, that moment included. A
// negative start time means that no rewarded video is being timed.
void AppLovinMax::checkForceGiveReward() {
    if (rewardStartTime_ >= 0 && clockMs() - rewardStartTime_ >= FORCE_REWARDED_SEC * 1000.0) {
        logInfo("checkForceGiveReward() @ 再生開始から" + std::to_string(FORCE_REWARDED_SEC) +
                "秒経過していたのでリワード報酬を付与した。");
        isGiveReward_ = true;
    }
    // Each start is judged once; the ending of a later interstitial must not be measured against
    // an old rewarded video.
    rewardStartTime_ = -1;
}

void AppLovinMax::delayFinishedVideoAd() {
    // Starting over from zero means that a repeated close event yields one result, a full delay
    // after the last event.
    rewardCallbackDelayTimer_->reset();
    rewardCallbackDelayTimer_->start();
}

void AppLovinMax::finishedVideoAd(std::string_view result) {
    logDebug("finishedVideoAd() @ result:" + std::string(result));
    isFinishedVideoAd_ = true;
    isPlayingVideoAd_ = false;
    // The kind is taken out before the owner is called. A second ending event then finds none and
    // reports nothing, and the callback may start another video without this method wiping its
    // state.
    const std::optional<std::string> kind = std::exchange(playingVideoAdType_, std::nullopt);
    if (kind == AdType::INTERSTITIAL_VIDEO) {
        adManager_.finishedInterstitialCallback(result);
        // Refills the stock after the callback. If the callback has already started another
        // interstitial, the playing check skips this load.
        loadInterstitial();
    } else if (kind == AdType::REWORDED_VIDEO) {
        adManager_.finishedRewardedAdCallback(result);
        loadRewardedAd();
    }
}

// --- banner and medium rectangle -----------------------------------------------------------

bool AppLovinMax::isReadyBanner() const { return checkReady(adUnitIdBN_) && isLoadedBanner_; }

// May be called before the banner has loaded; onBannerLoaded shows it again once it arrives and
// the owner still wants it.
void AppLovinMax::showBanner() {
    if (!checkReady(adUnitIdBN_)) return logWarning("showBanner() @ 利用不可");
    extension_->showBanner(*adUnitIdBN_);
}

void AppLovinMax::hideBanner() {
    if (!checkReady(adUnitIdBN_)) return logWarning("hideBanner() @ 利用不可");
    extension_->hideBanner(*adUnitIdBN_);
}

void AppLovinMax::onBannerLoaded(bool success) {
    // A failed load also lowers the flag, so isReadyBanner reports the latest outcome and not an
    // earlier success.
    isLoadedBanner_ = success;
    if (success && adManager_.isShownFooter()) extension_->showBanner(*adUnitIdBN_);
}

bool AppLovinMax::isReadyMRec() const { return checkReady(adUnitIdMR_) && isLoadedMRec_; }

// Converts a centre given in stage coordinates into the position the extension expects, remembers
// it and shows the rectangle. If the format is not ready, it returns before anything is
// remembered.
void AppLovinMax::showMRec(double width, int centerX, int centerY) {
    if (!checkReady(adUnitIdMR_)) return logWarning("showMRec() @ 利用不可");
    const Screen s = host_.screen ? host_.screen() : Screen{};
    // The width is passed on as a share of the display: 300 on a display width of 600 gives 0.5.
    pctMrecWidth_ = width / s.displayWidth;
    double x = centerX;
    double y = centerY;
    const double k = s.screenScale;
    if (Device::isIos()) {
        // On iOS the offset is added first and the scale applied after. With x 320, an original
        // width of 700, a current stage width of 640 and k 2, x becomes 350 and then 700.
        x = cut(x + (s.originalDisplayWidth - s.currentStageWidth) / 2);
        y = cut(y + (s.originalDisplayHeight - s.currentStageHeight) / 2);
        x = cut(x * k);
        y = cut(y * k);
    } else {
        // The desktop's window may have started at any size; its ads live on the logical stage.
        const double stageW = Device::isAndroid() ? s.STAGE_WIDTH : s.stageWidth;
        const double stageH = Device::isAndroid() ? s.STAGE_HEIGHT : s.stageHeight;
        // Here the scale comes first. With x 320, k 1.5, a stageWidth of 640 and a resolution of
        // 1080, x becomes 480, then 540 after the margin of 60. If STAGE_WIDTH is 1080, Android
        // keeps 540; the desktop takes off (1080 - 640) / 2 = 220 and is back at 320.
        x = cut(x * k);
        y = cut(y * k);
        x = cut(x + (s.screenResolutionX - s.stageWidth * k) / 2);
        y = cut(y + (s.screenResolutionY - s.stageHeight * k) / 2);
        x = cut(x - (s.screenResolutionX - stageW) / 2);
        y = cut(y - (s.screenResolutionY - stageH) / 2);
    }
    // Kept for onMRecLoaded, which has to place a rectangle that was requested before its ad had
    // loaded.
    mrecCenterX_ = x;
    mrecCenterY_ = y;
    // Positioned before it is shown, so it does not appear at its former place first.
    extension_->updateMRecPosition(*adUnitIdMR_, pctMrecWidth_, static_cast<int>(x), static_cast<int>(y));
    extension_->showMRec(*adUnitIdMR_);
}

void AppLovinMax::hideMRec() {
    if (!checkReady(adUnitIdMR_)) return logWarning("hideMRec() @ 利用不可");
    extension_->hideMRec(*adUnitIdMR_);
}

void AppLovinMax::onMRecLoaded(bool success) {
    isLoadedMRec_ = success;
    // A load that finishes after the owner has closed the rectangle only updates the flag and
    // shows nothing.
    if (!success || !adManager_.isShownRectan()) return;
    extension_->updateMRecPosition(*adUnitIdMR_, pctMrecWidth_, static_cast<int>(mrecCenterX_),
                                   static_cast<int>(mrecCenterY_));
    extension_->showMRec(*adUnitIdMR_);
}

// --- mute, debuggers, dispose --------------------------------------------------------------

bool AppLovinMax::isMuted() const { return extension_ && extension_->isMuted(); }
// Without an extension there is nothing to mute: the call has no effect and is not remembered for
// a later binding.
void AppLovinMax::mute() {
    if (extension_) extension_->mute();
}
void AppLovinMax::unmute() {
    if (extension_) extension_->unmute();
}
void AppLovinMax::showDebugger() {
    if (extension_) extension_->showMediationDebugger();
}
void AppLovinMax::enableCreativeDebugger() {
    if (extension_) extension_->enableCreativeDebugger();
}
void AppLovinMax::disableCreativeDebugger() {
    if (extension_) extension_->disableCreativeDebugger();
}

// Ends loads, the server request and the extension, in that order; a repeated call stops at the
// isDisposed check.
void AppLovinMax::dispose() {
    logDebug("dispose()");
    if (isDisposed) return;
    // With this flag down checkReady is false, which keeps the load methods from reaching the
    // retry timers released below. That matters because the reward delay timer is left alone and
    // may still deliver a result, followed by a load attempt.
    isInitializedSDK_ = false;
    interstitialLoadRetryTimer_.reset();
    rewardLoadRetryTimer_.reset();
    if (apiHelper_) apiHelper_->dispose();
    if (extension_) {
        // The banner and the rectangle are destroyed while the extension still exists, since both
        // calls go through it.
        if (adUnitIdBN_) extension_->destroyBanner(*adUnitIdBN_);
        if (adUnitIdMR_) extension_->destroyMRec(*adUnitIdMR_);
        extension_->removeEventListeners();
        extension_->dispose();
        extension_.reset();
    }
    SystemBaseClass::dispose();
}

} // namespace game
