#pragma once
// The desktop build's stand-in for the mediation extension: placeholder ads on a layer of their
// own above the game, answering with the same status reports as the phone's extension. A
// video's panel lets the developer pick how it ends; the application's deactivate and activate
// events go out around it, as a real full-screen ad causes them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Stage;
} // namespace rt

namespace game {

class MaxAdViewPosition;
class MaxStubAdView;
class MaxStubBannerAdView;
class MaxStubVideoAdView;

class MaxStub {
public:
    static constexpr std::string_view AD_LAYER_NAME = "MaxExtension_AdLayer";
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

    MaxStub(rt::Stage& stage, double stubRVDelaySec = 5, double adScale = 2);
    ~MaxStub();
    MaxStub(const MaxStub&) = delete;
    MaxStub& operator=(const MaxStub&) = delete;

    void setStatusHandler(StatusHandler handler) { statusHandler_ = std::move(handler); }

    void initialize();
    bool isInitialized() const { return initialized_; }
    void initInterstitialAd(const std::string& adUnitId);
    bool isReadyInterstitialAd() const { return initialized_; }
    void loadInterstitialAd();
    bool showInterstitialAd();
    void initRewardedAd(const std::string& adUnitId);
    bool isReadyRewardedAd() const { return initialized_ && rewardedLoaded_; }
    void loadRewarded();
    bool showRewardedAd();
    // Throws std::invalid_argument for a place other than top centre, centred or bottom centre.
    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double widthShare, int centerX, int centerY);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);
    void dispose();

    int rewardedDelayTicks() const { return delayTicks_; }
    const std::shared_ptr<rt::Container>& adLayer() const { return layer_; }
    const std::shared_ptr<MaxStubVideoAdView>& videoPanel() const { return videoView_; }
    const std::shared_ptr<MaxStubAdView>& mrecView() const { return mrecView_; }
    const std::shared_ptr<MaxStubBannerAdView>& bannerView() const { return bannerView_; }

private:
    void report(std::string_view code, const std::optional<std::string>& adUnitId);
    void makeVideoPanel();
    void putOnTop(const std::shared_ptr<rt::Container>& view);
    bool takeOff(const std::shared_ptr<rt::Container>& view);
    void sendLifecycle(bool activate);
    void onTick();

    rt::Stage& stage_;
    std::shared_ptr<rt::Container> layer_;
    double adScale_;
    int delayTicks_;
    int waitedTicks_ = 0;
    bool initialized_ = false;
    bool rewardedLoaded_ = false;
    bool loadPending_ = false;
    std::optional<std::string> interstitialId_, rewardedId_, mrecId_, bannerId_;
    std::shared_ptr<MaxStubVideoAdView> videoView_;
    std::shared_ptr<MaxStubAdView> mrecView_;
    std::shared_ptr<MaxStubBannerAdView> bannerView_;
    StatusHandler statusHandler_;
    std::uint64_t tickListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
