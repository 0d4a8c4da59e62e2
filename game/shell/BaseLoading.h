#pragma once
// The frame control of the loading curtain. Frames of the curtain clip:
//   1       resting: stopped, hidden, parked at x = -3000
//   2..9    closing (made visible and centred on frame 2)
//   10      fully closed: the scene controller swaps scenes here
//   11      held closed (keepFadeOut); opening starts here
//   11..17  opening
//   18      open: the clip stops and leaves its parent; the fade-in callback runs once
// Inside, the look clip `_in` shows the loading look (frame 1) or the advertisement look (2).
#include <functional>
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/loop/Ticker.h"

namespace game {

class BaseLoading : public rt::Clip {
public:
    static constexpr int kClosingFrame = 2;
    static constexpr int kClosedFrame = 10;
    static constexpr int kHeldFrame = 11;
    static constexpr int kOpenFrame = 18;

    explicit BaseLoading(std::shared_ptr<const rt::Timeline> timeline);
    ~BaseLoading() override;

    void setup(std::shared_ptr<rt::Clip> innerMc);
    const std::shared_ptr<rt::Clip>& innerMc() const { return inner_; }

    bool isShown() const { return parent() != nullptr; }
    void startFadeOut();
    bool isFadingOut() const { return frame() < kClosedFrame; }
    bool isFinishedFadeOut() const { return frame() == kClosedFrame; }
    void keepFadeOut() { stopAt(kHeldFrame); }
    void startFadeIn(std::function<void()> callback = nullptr);
    bool isFadingIn() const { return frame() >= 13 && frame() <= 16; }
    bool isFinishedFadeIn() const { return frame() == kOpenFrame; }

    void changeToLoading();
    void changeToPreInter();
    void changeToShowInterNow();

private:
    void tickCheck();

    std::shared_ptr<rt::Clip> inner_;
    std::function<void()> fadeInCallback_;
    rt::ListenerId tickCheck_ = 0;
};

} // namespace game
