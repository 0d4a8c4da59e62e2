#pragma once
// An ad facade for tests whose loaded ads and modes are set by hand. A video interstitial
// plays until the test ends it with finishVideo(); the static interstitial stays shown until
// closeInterAdMC(). A rewarded video answers as scripted. Calls are recorded as by
// DesktopAdManager.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/DesktopAdManager.h"

namespace game {

class FakeAdManager : public DesktopAdManager {
public:
    // Scripted state.
    bool readyInterstitial = false;
    bool readyInterAdRectan = false;
    // A medium rectangle loaded for the pop-ups' ad areas.
    bool readyRectan = false;
    bool sinsaMode = false;
    bool noAdMode = false;
    // Run around a video, as the real facade suspends and resumes the app.
    std::function<void()> onVideoStart;
    std::function<void()> onVideoEnd;

    bool isSinsaMode() const override { return sinsaMode; }
    bool isNoAdMode() const override { return noAdMode; }
    bool isShownInterAdMC() const override { return shownInterAdMC_; }
    bool isPlayingInterstitial() const override { return playing_; }
    bool isReadyInterstitial() const override { return readyInterstitial; }
    bool isReadyInterAdRectan() const override { return readyInterAdRectan; }
    bool isReadyRectan() const override { return readyRectan; }

    void playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                          std::string_view interAdType = InterAdType::ANY) override;
    bool showInterAdMC(std::string_view interAdType = InterAdType::ANY) override;

    // Ends the playing video with a VideoAdResult text (any other text is logged and reported
    // as "failed"); the video is used up.
    void finishVideo(std::string_view result);
    // The static interstitial's close button.
    void closeInterAdMC();

    // Each rewarded request takes the next reply: inside the call (afterTicks 0) or on the
    // afterTicks-th tick after it. With none left the request waits for replyRewarded(). Any
    // text is sent as it is: the four results, unknown texts, "".
    struct RewardedReply {
        std::string result;
        int afterTicks = 0;
    };
    std::deque<RewardedReply> rewardedReplies;
    // Replies to the latest rewarded request now; a second reply to it is dropped by the facade.
    void replyRewarded(std::string_view result);
    int rewardedRequestCount() const { return rewardedRequestCount_; }

protected:
    void startRewardedAd(std::string_view eventName, RewardedAnswer answer) override;

private:
    struct DelayedReply {
        RewardedAnswer answer;
        std::string result;
        int ticksLeft = 0;
    };
    void onTick();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool tickListening_ = false;
    std::vector<DelayedReply> delayed_;
    RewardedAnswer lastAnswer_;
    int rewardedRequestCount_ = 0;

    bool playing_ = false;
    bool shownInterAdMC_ = false;
    VideoFinishedCallback videoCallback_;
};

} // namespace game
