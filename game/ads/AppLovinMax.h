#pragma once
// Drives the mediation SDK for the ad facade: fetches the four ad unit ids, starts the SDK once
// they and the advertising id are known, keeps one video interstitial and one rewarded video
// loaded (failed loads back off, parked while the app is suspended), plays them and reports
// exactly one ending per video, and shows, hides and places the banner and the medium
// rectangle in the screen's own pixels.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"

namespace rt {
class Stage;
class Timer;
} // namespace rt

namespace game {

class ApiHelper;
class MaxExtension;
struct MaxEvent;

// The kinds the driver marks a playing video with.
struct AdType {
    static constexpr std::string_view FOOTER = "footer";
    static constexpr std::string_view RECTANGLE = "mrec";
    static constexpr std::string_view INTER_AD = "inter_ad";
    static constexpr std::string_view INTERSTITIAL_VIDEO = "interstitial_video";
    static constexpr std::string_view REWORDED_VIDEO = "rewarded_video";
};

class AppLovinMax : public SystemBaseClass {
public:
    static constexpr std::string_view VERSION = "1.7.0.0";
    static constexpr int FORCE_REWARDED_SEC = 15;
    static constexpr std::string_view PATH = "/api_v1/get_max.php";

    // What the driver asks of and tells its facade.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual bool shouldLoadInterstitial() const = 0;
        virtual bool shouldLoadRewardedAd() const = 0;
        virtual bool shouldLoadFooter() const = 0;
        virtual bool shouldLoadRectan() const = 0;
        virtual bool isShownFooter() const = 0;
        virtual bool isShownRectan() const = 0;
        virtual void willPlayInterstitialCallback() = 0;
        virtual void willPlayRewardedAdCallback() = 0;
        virtual void finishedInterstitialCallback(std::string_view result) = 0;
        virtual void finishedRewardedAdCallback(std::string_view result) = 0;
        virtual void tapVideoAdCallback() = 0;
    };

    // The screen facts the MRec conversion needs; the root's and MainShori's by default.
    struct Screen {
        double displayWidth = 640;
        double stageWidth = 640, stageHeight = 1120;               // the logical stage
        double currentStageWidth = 640, currentStageHeight = 1120; // the runtime stage now
        double originalDisplayWidth = 640, originalDisplayHeight = 1120;
        double screenScale = 1;
        double screenResolutionX = 640, screenResolutionY = 1120;
        double STAGE_WIDTH = 640, STAGE_HEIGHT = 1120;
        static Screen fromRoot();
    };

    // Where the driver reads the root: the server, whether the app is suspended, the screen.
    struct Host {
        ServiceHost service;
        std::function<bool()> suspended;
        std::function<Screen()> screen;
        rt::Stage* stage = nullptr;
        static Host fromRoot();
    };

    AppLovinMax(Owner& adManager, bool enableDebug = false, std::shared_ptr<IFLogger> logger = nullptr,
                Host host = Host::fromRoot());
    ~AppLovinMax() override;

    void setIDFA(const std::string& idfa);
    void initSDK();
    void onActivate() override;
    void onDeactivate() override;
    void dispose() override;

    bool checkReady(const std::optional<std::string>& adUnitId) const;
    bool isPlayingVideoAd() const { return isPlayingVideoAd_; }
    bool isFinishedVideoAd() const { return isFinishedVideoAd_; }

    bool isReadyInterstitial();
    void playInterstitial();
    void setInterstitialLoadedCallback(std::function<void(bool)> callback) {
        interstitialLoadedCallback_ = std::move(callback);
    }
    bool isReadyRewardedAd();
    void playRewardedAd();
    void setRewardedAdLoadedCallback(std::function<void(bool)> callback) { rewardLoadedCallback_ = std::move(callback); }

    bool isReadyBanner() const;
    void showBanner();
    void hideBanner();
    bool isReadyMRec() const;
    void showMRec(double width, int centerX, int centerY);
    void hideMRec();

    bool isMuted() const;
    void mute();
    void unmute();
    void showDebugger();
    void enableCreativeDebugger();
    void disableCreativeDebugger();

    // --- state, for the facade's tests and the debug tools --------------------------------
    const std::optional<std::string>& adUnitIdIS() const { return adUnitIdIS_; }
    const std::optional<std::string>& adUnitIdRV() const { return adUnitIdRV_; }
    const std::optional<std::string>& adUnitIdBN() const { return adUnitIdBN_; }
    const std::optional<std::string>& adUnitIdMR() const { return adUnitIdMR_; }
    bool isCompletedApi() const { return isCompletedApi_; }
    bool isInitializedSDK() const { return isInitializedSDK_; }
    bool isLoadingInterstitial() const { return isLoadingInterstitial_; }
    bool isLoadingReward() const { return isLoadingReward_; }
    bool isSuspendedInterstitialLoad() const { return isSuspendedInterstitialLoad_; }
    bool isSuspendedRewardLoad() const { return isSuspendedRewardLoad_; }
    int interstitialLoadRetryAttempt() const { return interstitialLoadRetryAttempt_; }
    int rewardLoadRetryAttempt() const { return rewardLoadRetryAttempt_; }
    bool interstitialRetryWaiting() const;
    bool rewardRetryWaiting() const;
    double interstitialRetryDelayMs() const;
    double rewardRetryDelayMs() const;
    bool isLoadedBanner() const { return isLoadedBanner_; }
    bool isLoadedMRec() const { return isLoadedMRec_; }
    bool hasApiRequest() const;
    MaxExtension* extension() const { return extension_.get(); }

private:
    void apiSuccessHandler(const std::string& body);
    void subscribe();
    void onEvent(const MaxEvent& event);
    void logEvent(const MaxEvent& event) const;
    void didInitializeSdk();
    void loadInterstitial();
    void loadRewardedAd();
    void onInterstitialLoaded(bool success);
    void onRewardedAdLoaded(bool success);
    void retryLoadInterstitial();
    void retryLoadRewardedAd();
    void loadInterstitialFromRetryTimer();
    void loadRewardedAdFromRetryTimer();
    void onBannerLoaded(bool success);
    void onMRecLoaded(bool success);
    void checkForceGiveReward();
    void delayFinishedVideoAd();
    void finishedVideoAd(std::string_view result);
    void refusePlay(std::string_view kind);
    bool suspended() const;
    void resetLoadState();

    Owner& adManager_;
    Host host_;
    bool supported_ = false;
    std::unique_ptr<MaxExtension> extension_;
    std::optional<std::string> adUnitIdIS_, adUnitIdRV_, adUnitIdBN_, adUnitIdMR_;
    std::optional<std::string> idfa_;
    bool isCompletedApi_ = false;
    bool isInitializedSDK_ = false;
    bool isPlayingVideoAd_ = false;
    bool isFinishedVideoAd_ = false;
    std::optional<std::string> playingVideoAdType_;
    bool isGiveReward_ = false;
    double rewardStartTime_ = -1;
    std::unique_ptr<rt::Timer> rewardCallbackDelayTimer_;
    bool isLoadingInterstitial_ = false, isLoadingReward_ = false;
    bool isSuspendedInterstitialLoad_ = false, isSuspendedRewardLoad_ = false;
    int interstitialLoadRetryAttempt_ = 0, rewardLoadRetryAttempt_ = 0;
    std::unique_ptr<rt::Timer> interstitialLoadRetryTimer_, rewardLoadRetryTimer_;
    std::function<void(bool)> interstitialLoadedCallback_, rewardLoadedCallback_;
    bool isLoadedBanner_ = false, isLoadedMRec_ = false;
    double pctMrecWidth_ = 1;
    double mrecCenterX_ = 0, mrecCenterY_ = 0;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
