#pragma once
// A recording ad facade for tests: no ad network, so nothing ever loads. It keeps the switches
// and counters the game reads, records every call and logs each at debug level. A video interstitial or a rewarded video asked for answers "failed" at once;
// the static interstitial is never shown.
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "runtime/display/Geometry.h"

namespace game {

class DesktopAdManager : public AdManager {
public:
    explicit DesktopAdManager(std::string lang = "ja", bool enableDebugLog = false);

    void useJishaZengamen(double haikeiAlpha = 0.6) override;
    void useJishaWall(std::shared_ptr<rt::Picture> haikei, std::shared_ptr<rt::Picture> closeButton,
                      std::shared_ptr<rt::Picture> title) override;
    void useInterAdMC(InterAdCallback interAdStartCallback = nullptr,
                      InterAdCallback interAdEndCallback = nullptr) override;

    void setHouchiOn(bool on, int sec = -1) override;
    void setChudanFukkiOn(bool on) override;
    bool getChudanFukkiOn() const override { return chudanFukkiOn_; }
    bool getHouchiOn() const { return houchiOn_; }
    // The advertising identifier the consent step handed over, none before.
    const std::optional<std::string>& idfa() const { return idfa_; }

    void showFooter() override;
    void closeFooter() override;
    void showRectan(const std::shared_ptr<rt::Node>& targetObj = nullptr) override;
    void closeRectan() override;
    bool isReadyRectan() const override { return false; }
    bool isShownRectan() const override { return rectanShown_; }
    void showJishaZengamen() override;
    int zengamenCnt() const override { return zengamenCnt_; }
    void closeAllAdsAndJisha() override;
    void showJishaWall() override;
    void hideAllAds() override;
    void unHideAllAds() override;
    bool isFooterWanted() const { return footerWanted_; }
    // The stage rectangle the rectangle ad was last centred on; empty before any target.
    const std::optional<rt::Rect>& rectanPlace() const { return rectanPlace_; }

    void addSceneChangeCnt() override;
    int getLastInterChangeCnt() const override { return sceneChangeCnt_; }
    int getLastInterVideoSec() const override;
    void resetInterAdCondition() override;

    bool isSinsaMode() const override { return false; }
    bool isNoAdMode() const override { return false; }
    bool isShownInterAdMC() const override { return false; }
    bool isPlayingInterstitial() const override { return false; }
    bool isReadyInterstitial() const override { return false; }
    bool isReadyInterAdRectan() const override { return false; }
    bool isShownJishaZengamen() const override { return false; }

    void playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                          std::string_view interAdType = InterAdType::ANY) override;
    bool showInterAdMC(std::string_view interAdType = InterAdType::ANY) override;
    void keepTopInterAdMC() override;
    void callInterAdEndCallback() override;

    void onActivate() override;
    void reset() override;
    void setIDFA(const std::string& idfa) override;

    const std::string& lang() const { return lang_; }

    // Every call, as "name(arguments)", oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    int countOf(std::string_view callName) const;
    void clearCalls() { calls_.clear(); }

protected:
    void record(std::string call);
    void startRewardedAd(std::string_view eventName, RewardedAnswer answer) override;
    InterAdCallback interAdStartCallback_;
    InterAdCallback interAdEndCallback_;
    bool lastInterIsVideo_ = false;
    std::string lastInterKind_ = std::string(InterAdType::ANY);
    double lastInterMs_ = 0;

private:
    std::string lang_;
    bool zengamenOn_ = false;
    bool houchiOn_ = false;
    bool chudanFukkiOn_ = false;
    bool footerWanted_ = false;
    bool rectanShown_ = false;
    int zengamenCnt_ = 0;
    int sceneChangeCnt_ = 0;
    std::vector<std::string> calls_;
    std::optional<rt::Rect> rectanPlace_;
    std::optional<std::string> idfa_;
};

} // namespace game
