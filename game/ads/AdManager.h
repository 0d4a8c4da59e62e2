#pragma once
// The ad facade as the game sees it: banner, rectangle, static and video interstitials, the
// maker's own full-screen ad and app wall, and the counters that decide when an interstitial is
// due. Nothing here fails or throws; an ad that is not there is simply not shown.
//
// MaxAdManager is the game's facade (on the desktop over the placeholder ads); the tests script
// theirs (tests/support/FakeAdManager.h, over the recording tests/support/DesktopAdManager.h).
//
// A rewarded video is one request with exactly one answer: the facade's own player answers
// through the function it is handed, as often and as late as it likes, and only the first answer
// reaches the caller. A text other than the four VideoAdResult texts reaches it as "failed"; a
// new request answers a waiting one "canceled"; a facade that is gone answers nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/BaseVideoLoading.h"
#include "game/ads/InterAdType.h"
#include "game/ads/VideoAdResult.h"

namespace rt {
class Node;
class Picture;
} // namespace rt

namespace game {

class BaseSharedObject;

class AdManager {
public:
    AdManager();
    // (isVideo, kind): an interstitial started or ended.
    using InterAdCallback = std::function<void(bool isVideo, std::string_view kind)>;
    // One of the VideoAdResult texts.
    using VideoFinishedCallback = std::function<void(std::string_view result)>;

    virtual ~AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // --- set-up ----------------------------------------------------------------------------
    virtual void useJishaZengamen(double haikeiAlpha = 0.6) = 0;
    virtual void useJishaWall(std::shared_ptr<rt::Picture> haikei, std::shared_ptr<rt::Picture> closeButton,
                              std::shared_ptr<rt::Picture> title) = 0;
    virtual void useInterAdMC(InterAdCallback interAdStartCallback = nullptr,
                              InterAdCallback interAdEndCallback = nullptr) = 0;
    // The overlay shown while a video loads.
    BaseVideoLoading videoLoadingPop;

    // --- switches --------------------------------------------------------------------------
    // sec other than -1 also sets the idle limit (sec × fps ticks).
    virtual void setHouchiOn(bool on, int sec = -1) = 0;
    virtual void setChudanFukkiOn(bool on) = 0;
    virtual bool getChudanFukkiOn() const = 0;

    // --- banner, rectangle, the maker's own ads -------------------------------------------
    virtual void showFooter() = 0;
    virtual void closeFooter() = 0;
    // Centred on the target, as wide as it; without one, where it was shown last.
    virtual void showRectan(const std::shared_ptr<rt::Node>& targetObj = nullptr) = 0;
    virtual void closeRectan() = 0;
    // A medium rectangle has loaded and can be shown; one is on screen.
    virtual bool isReadyRectan() const = 0;
    virtual bool isShownRectan() const = 0;
    virtual void showJishaZengamen() = 0;
    // The maker's full-screen ads shown since start-up or the last reset.
    virtual int zengamenCnt() const = 0;
    virtual void closeAllAdsAndJisha() = 0;
    // The maker's app wall, when it is enabled.
    virtual void showJishaWall() = 0;
    // Hide banner and rectangle but remember that they are wanted.
    virtual void hideAllAds() = 0;
    virtual void unHideAllAds() = 0;

    // --- interstitial counters ------------------------------------------------------------
    virtual void addSceneChangeCnt() = 0;
    virtual int getLastInterChangeCnt() const = 0;
    virtual int getLastInterVideoSec() const = 0;
    // Seconds since the last watched rewarded video (or since the facade was made).
    virtual int getLastRewardVideoSec() const;
    // Scene-change count to 0, last interstitial now, idle count to 0.
    virtual void resetInterAdCondition() = 0;

    // --- state -----------------------------------------------------------------------------
    virtual bool isSinsaMode() const = 0;
    virtual bool isNoAdMode() const = 0;
    virtual bool isShownInterAdMC() const = 0;
    virtual bool isPlayingInterstitial() const = 0;
    virtual bool isReadyInterstitial() const = 0;
    virtual bool isReadyInterAdRectan() const = 0;
    virtual bool isShownJishaZengamen() const = 0;
    virtual bool isShownJishaWall() const { return false; }

    // --- interstitials ---------------------------------------------------------------------
    // Plays the loaded video; "failed" at once when none is loaded. The callback runs once.
    virtual void playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                                  std::string_view interAdType = InterAdType::ANY) = 0;
    // Shows the static interstitial; false when it cannot be shown.
    virtual bool showInterAdMC(std::string_view interAdType = InterAdType::ANY) = 0;
    virtual void keepTopInterAdMC() = 0;
    virtual void callInterAdEndCallback() = 0;

    // --- rewarded video --------------------------------------------------------------------
    // On "finished" the analytics event "RV-" + eventName is queued before the callback runs.
    void playRewardedAd(std::string_view eventName, VideoFinishedCallback videoFinishedCallback);
    bool isRewardedAdWaiting() const;

    // --- video view counts ("System.ISCount", "System.RVCount") ---------------------------
    static constexpr std::string_view KEY_IS_COUNT = "System.ISCount";
    static constexpr std::string_view KEY_RV_COUNT = "System.RVCount";
    std::int32_t getInterstitialViewsCount() const;
    std::int32_t getRewardedAdViewsCount() const;
    // Store 0 without a flush.
    void resetInterstitialViewsCount();
    void resetRewardedAdViewsCount();

    // --- life-cycle ------------------------------------------------------------------------
    virtual void onActivate() = 0;
    // The maker's full-screen count to 0, then resetInterAdCondition().
    virtual void reset() = 0;
    virtual void setIDFA(const std::string& idfa) = 0;

protected:
    // One more watched video of that kind, kept with the store's next flush.
    void countView(std::string_view key);
    // Where the counts live: the root's store (none before the root).
    virtual BaseSharedObject* viewStore() const;

    // Takes the player's answer for one request; calls after the first do nothing.
    using RewardedAnswer = std::function<void(std::string_view result)>;
    // Shows a rewarded video the facade's own way and answers through `answer`, in the call or
    // on any later tick.
    virtual void startRewardedAd(std::string_view eventName, RewardedAnswer answer) = 0;
    // The next "finished" answer is neither counted nor sent (a video that never played).
    void skipCountingNextAnswer();

private:
    struct RewardedState;
    struct RewardedRequest;
    static void answerRewarded(const std::weak_ptr<RewardedState>& state,
                               const std::weak_ptr<RewardedRequest>& request, std::string_view result);
    std::shared_ptr<RewardedState> rewarded_;
};

} // namespace game
