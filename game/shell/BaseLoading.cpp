/*
 * Drives a curtain clip by jumping its timeline to fixed frames: fading out plays from
 * kClosingFrame, fading in from kHeldFrame. A tick listener, registered by startFadeOut and not by
 * startFadeIn, watches for kOpenFrame, so the callback given to startFadeIn depends on an earlier
 * fade-out.
 */
#include "game/shell/BaseLoading.h"

#include <utility>

#include "runtime/Runtime.h"

namespace game {

BaseLoading::BaseLoading(std::shared_ptr<const rt::Timeline> timeline) : rt::Clip(std::move(timeline)) {
    onFrame(1, [this] {
        stop();
        setVisible(false);
        setX(-3000);
    });
    if (frameCount() >= kClosingFrame) {
        onFrame(kClosingFrame, [this] {
            setVisible(true);
            setPosition(320, 560);
        });
    }
}

BaseLoading::~BaseLoading() {
    if (tickCheck_ != 0) {
        // The runtime may already be gone when the clip dies, hence currentOrNull here instead of
        // current.
        if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(tickCheck_);
    }
}

void BaseLoading::setup(std::shared_ptr<rt::Clip> innerMc) { inner_ = std::move(innerMc); }

void BaseLoading::startFadeOut() {
    if (tickCheck_ == 0) {
        tickCheck_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { tickCheck(); });
    }
    playFrom(kClosingFrame);
}

void BaseLoading::startFadeIn(std::function<void()> callback) {
    fadeInCallback_ = std::move(callback);
    playFrom(kHeldFrame);
}

void BaseLoading::tickCheck() {
    if (frame() != kOpenFrame) return;
    // Unregistering and zeroing the id before the callback lets a startFadeOut made inside it
    // register a fresh listener.
    rt::Runtime::current().ticker().removeTickListener(tickCheck_);
    tickCheck_ = 0;
    // Forget it before the call: the callback may start the next fade.
    auto callback = std::exchange(fadeInCallback_, nullptr);
    if (callback) callback();
}

void BaseLoading::changeToLoading() {
    if (inner_) inner_->stopAt(1);
}

void BaseLoading::changeToPreInter() {
    if (inner_) inner_->stopAt(2);
}

void BaseLoading::changeToShowInterNow() {
    if (inner_) inner_->stopAt(2);
}

} // namespace game
