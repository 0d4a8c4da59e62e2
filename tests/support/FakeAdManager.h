#pragma once
// An ad facade for tests whose loaded ads and modes are set by hand. A video interstitial
// plays until the test ends it with finishVideo(); the static interstitial stays shown until
// closeInterAdMC(). Calls are recorded as by DesktopAdManager.
#include <functional>

#include "game/ads/DesktopAdManager.h"

namespace game {

class FakeAdManager : public DesktopAdManager {
public:
    // Scripted state.
    bool readyInterstitial = false;
    bool readyInterAdRectan = false;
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

    void playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                          std::string_view interAdType = InterAdType::ANY) override;
    bool showInterAdMC(std::string_view interAdType = InterAdType::ANY) override;

    // Ends the playing video with a VideoAdResult text (any other text is logged and reported
    // as "failed"); the video is used up.
    void finishVideo(std::string_view result);
    // The static interstitial's close button.
    void closeInterAdMC();

private:
    bool playing_ = false;
    bool shownInterAdMC_ = false;
    VideoFinishedCallback videoCallback_;
};

} // namespace game
