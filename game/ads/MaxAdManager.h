#pragma once
// The game's ad facade over the mediation driver: which ads may appear (review, no-ad and
// failure modes), which of the banner and the rectangle the game wants, the one medium
// rectangle shared between the game's rectangle and the static interstitial, the video
// requests with their single answer, and hiding and restoring the ads around suspensions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/AdManager.h"
#include "game/ads/AppLovinMax.h"
#include "game/ads/OwnAdPage.h"
#include "game/services/ServiceHost.h"
#include "runtime/display/Geometry.h"

namespace rt {
class Container;
class Timer;
} // namespace rt

namespace game {

class ApiHelper;
class DefaultVideoLoading;
class Appjisha;
class InterAdMC;
class Zengamen;

class MaxAdManager : public AdManager, private AppLovinMax::Owner {
public:
    // A centre in stage pixels and a width.
    struct Placement {
        rt::Vec2 center{0, 0};
        double width = 0;
    };
    // What the facade takes from the root; tests hand in their own.
    struct Host {
        AppLovinMax::Host driver;
        // The app's own suspension around a video (MainShori's by default).
        std::function<void(bool suspend)> suspendApp;
        // Where the loading overlay and the static interstitial go (the root by default).
        std::function<rt::Container*()> overlayParent;
        // The game's sound, muted and given back by the static interstitial.
        std::function<void(bool mute)> muteSound;
        // The frame rate the game's tick counts are based on.
        std::function<int()> fps;
        // What the own full-screen ad and app wall take from the root.
        std::function<OwnAdHost()> ownAd;
        static Host fromRoot();
    };

    explicit MaxAdManager(std::string lang = "ja", bool enableDebugLog = false, Host host = Host::fromRoot());
    ~MaxAdManager() override;

    void useJishaZengamen(double haikeiAlpha = 0.6) override;
    void useJishaWall(std::shared_ptr<rt::Picture> haikei, std::shared_ptr<rt::Picture> closeButton,
                      std::shared_ptr<rt::Picture> title) override;
    void useInterAdMC(InterAdCallback interAdStartCallback = nullptr,
                      InterAdCallback interAdEndCallback = nullptr) override;

    void setHouchiOn(bool on, int sec = -1) override;
    bool getHouchiOn() const;
    void setChudanFukkiOn(bool on) override;
    bool getChudanFukkiOn() const override;

    // --- modes -----------------------------------------------------------------------------
    bool isSinsaMode() const override { return isSinsaMode_; }
    bool sinsaCheck() const { return !isSinsaMode_; }
    bool isNoAdMode() const override;
    void enableNoAdsMode();
    void disableNoAdsMode();
    void setIDFA(const std::string& idfa) override;
    const std::optional<std::string>& IDFA() const { return idfa_; }
    void enableDebugMode(bool on = true);
    void showVideoAdDebugger();
    bool isVideoAdSkipMode() const { return isVideoAdSkipMode_; }
    void enableVideoAdSkipMode(bool on = true) { isVideoAdSkipMode_ = on; }
    bool isAdFailureMode() const { return isAdFailureMode_; }
    void enableAdFailureMode(bool on = true);

    // --- banner, rectangle and the shared medium rectangle ---------------------------------
    bool isReadyFooter() const;
    bool isReadyRectan() const override;
    void showFooter() override;
    void closeFooter() override;
    void showRectan(const std::shared_ptr<rt::Node>& targetObj = nullptr) override;
    void closeRectan() override;
    void showInterAdRectan(const std::shared_ptr<rt::Node>& targetObj = nullptr);
    void closeInterAdRectan();
    void hideAllAds() override;
    void unHideAllAds() override;
    void closeAllAdsAndJisha() override;
    const Placement& rectanPlacement() const { return mrec_; }
    const Placement& interAdPlacement() const { return interAdMRec_; }
    bool isShownInterAdMRec() const { return isShownInterAdMRec_; }
    // The placement a target gives: its stage origin plus half its size, and its width.
    static Placement placementOf(const rt::Node& target);

    // --- the maker's own ads ---------------------------------------------------------------
    void showJishaZengamen() override;
    void closeJishaZengamen();
    bool isShownJishaZengamen() const override;
    int zengamenCnt() const override { return zengamenCnt_; }
    const std::shared_ptr<Zengamen>& jishaZengamen() const { return jishaZengamen_; }
    const std::shared_ptr<Appjisha>& jishaWall() const { return jishaWall_; }
    void showJishaWall() override;
    void closeJishaWall();
    bool isShownJishaWall() const override;

    // --- static interstitial ---------------------------------------------------------------
    void enableInterAdMC() { isEnableInterAd_ = true; }
    void disableInterAdMC() { isEnableInterAd_ = false; }
    bool isShownInterAdMC() const override;
    bool showInterAdMC(std::string_view interAdType = InterAdType::ANY) override;
    void closeInterAdMC();
    void interAdClosedCallback() {}
    void keepTopInterAdMC() override;
    const std::shared_ptr<InterAdMC>& interAdMC() const { return interAdMC_; }
    // What the interstitial asks of the app.
    void muteSound(bool mute);
    bool appSuspended() const;
    int rootFps() const;
    bool isReadyInterAdRectan() const override { return isReadyRectan(); }
    void callInterAdStartCallback(bool isVideo, std::string_view kind);
    void callInterAdEndCallback() override;
    void addSceneChangeCnt() override { ++sceneChangeCount_; }
    int getLastInterChangeCnt() const override { return sceneChangeCount_; }
    int getLastInterSec() const;
    void resetInterAdCondition() override;

    // --- video ads -------------------------------------------------------------------------
    bool isPlayingVideoAd() const;
    bool isPlayingInterstitial() const override { return isPlayingVideoAd(); }
    bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
    bool isReadyInterstitial() const override;
    bool isReadyRewardedAd() const;
    int getLastInterVideoSec() const override;
    void playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                          std::string_view interAdType = InterAdType::ANY) override;
    void setInterstitialLoadCallback(std::function<void(bool)> callback);
    void setRewardedAdLoadCallback(std::function<void(bool)> callback);
    // The overlay of the rewarded wait; none before the first wait.
    const std::shared_ptr<DefaultVideoLoading>& loadingOverlay() const { return overlay_; }
    bool isWaitingForRewardedAd() const { return static_cast<bool>(waitingAnswer_); }

    // --- life-cycle ------------------------------------------------------------------------
    void onActivate() override;
    void reset() override;

    AppLovinMax& maxAd() { return *maxAd_; }

    // The driver's side (kept public for the driver's unit of work, not for the game).
    bool shouldLoadInterstitial() const override;
    bool shouldLoadRewardedAd() const override { return true; }
    bool shouldLoadFooter() const override;
    bool shouldLoadRectan() const override;
    bool isShownFooter() const override { return isShownFooter_; }
    bool isShownRectan() const override { return isShownMRec_; }

protected:
    BaseSharedObject* viewStore() const override;
    void startRewardedAd(std::string_view eventName, RewardedAnswer answer) override;

private:
    void willPlayInterstitialCallback() override;
    void willPlayRewardedAdCallback() override;
    void finishedInterstitialCallback(std::string_view result) override;
    void finishedRewardedAdCallback(std::string_view result) override;
    void tapVideoAdCallback() override;

    void buildJishaZengamen();
    void checkSinsaMode();
    void sinsaApiSuccessHandler(const std::string& body);
    bool adsRefused() const;
    void sendMRec(const Placement& placement);
    void beginVideo();
    void endVideo();
    void stopWait();
    void onCheckLoadedVideo();
    void onWaitTimeout();
    void log(std::string_view text) const;

    Host host_;
    bool isSinsaMode_ = false;
    bool isVideoAdSkipMode_ = false;
    bool isAdFailureMode_ = false;
    std::string lang_;
    bool debug_ = false;
    std::unique_ptr<ApiHelper> sinsaApi_;
    std::optional<std::string> idfa_;
    bool isUseJishaZengamen_ = false;
    double jishaZengamenHaikeiAlpha_ = 0;
    int zengamenCnt_ = 0;
    std::shared_ptr<Zengamen> jishaZengamen_;
    std::shared_ptr<Appjisha> jishaWall_;
    bool isUseJishaWall_ = false;
    std::shared_ptr<rt::Picture> jishaWallHaikei_, jishaWallCloseButton_, jishaWallTitle_;
    double lastCMTimeSec_ = 0;
    int sceneChangeCount_ = 0;
    bool isEnableInterAd_ = true;
    bool isShownInterAdMRec_ = false;
    std::shared_ptr<InterAdMC> interAdMC_;
    std::optional<std::string> interAdType_;
    bool interAdIsVideo_ = false;
    InterAdCallback interAdStartCallback_, interAdEndCallback_;
    Placement interAdMRec_;
    bool isShownFooter_ = false;
    bool isShownMRec_ = false;
    Placement mrec_;
    double lastInterVideoAdTime_ = 0;
    std::unique_ptr<AppLovinMax> maxAd_;
    // The video request in progress.
    std::optional<std::string> eventName_;
    VideoFinishedCallback interstitialCallback_;
    RewardedAnswer waitingAnswer_; // while a rewarded video is waited for
    RewardedAnswer playingAnswer_; // while one plays
    std::shared_ptr<DefaultVideoLoading> overlay_;
    std::uint64_t pollListener_ = 0;
    std::unique_ptr<rt::Timer> loadingTimeoutTimer_;
    bool suspendedForVideo_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
