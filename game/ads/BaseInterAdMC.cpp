/*
 * Shows a clip over the root around an ad rectangle supplied by the manager, either on request or
 * after enough ticks without player input. Setup must come first, since it supplies the manager
 * and root that the rest depends on. Opening and closing mirror each other, with isShown_ keeping
 * their callbacks paired, and the idle counter opens the clip through the same path as a direct
 * request. Release drops the listeners and both pointers, after which opening and closing do
 * nothing.
 */
#include "game/ads/BaseInterAdMC.h"

#include <string>

#include "game/ads/InterAdType.h"
#include "game/ads/MaxAdManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/loop/Ticker.h"

namespace game {

BaseInterAdMC::BaseInterAdMC(rt::Clip::ForClass bound) : BaseMovieClipClass(bound, "BaseInterAdMC") {
    setVisible(false);
    stop();
}

BaseInterAdMC::~BaseInterAdMC() {
    // A clip still on its root goes with it: the root's own listeners go too.
    if (tickListener_) {
        if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(tickListener_);
    }
}

void BaseInterAdMC::setup(MaxAdManager& adManager, rt::Container& root, std::shared_ptr<rt::Node> adDummy,
                          std::shared_ptr<rt::Node> closeButton, int houchiSec) {
    adManager_ = &adManager;
    root_ = &root;
    // The limit is held in ticks: 30 seconds at 60 fps gives 1800.
    houchiFrameLimit_ = houchiSec * adManager.rootFps();
    adDummy_ = std::move(adDummy);
    closeButton_ = std::move(closeButton);
    if (closeButton_) {
        closeListener_ = closeButton_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { close(); });
    } else {
        logError("setup() @ no close button");
    }
    setVisible(false);
    // Index 0 puts the hidden clip beneath the root's other children; keepTop raises it when
    // shown.
    root.addChildAt(self(), 0);
}

void BaseInterAdMC::show(std::string_view kind) {
    if (!adManager_) return;
    if (isShown_) {
        adManager_->muteSound(true);
        return;
    }
    // Set before the manager is called, so a nested show() takes the branch above and can't send a
    // second start callback.
    isShown_ = true;
    adManager_->callInterAdStartCallback(false, kind);
    changeDispType(kind);
    adManager_->closeJishaWall();
    adManager_->closeJishaZengamen();
    adManager_->muteSound(true);
    adManager_->hideAllAds();
    adManager_->showInterAdRectan(adDummy_);
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::close() {
    // A second close, or one on a clip that isn't open, sends no end callbacks.
    if (!isShown_ || !adManager_) return;
    isShown_ = false;
    setVisible(false);
    if (root_ && parent() == root_) root_->setChildIndex(this, 0);
    adManager_->muteSound(false);
    adManager_->closeInterAdRectan();
    adManager_->unHideAllAds();
    adManager_->callInterAdEndCallback();
    adManager_->interAdClosedCallback();
    adManager_->resetInterAdCondition();
}

void BaseInterAdMC::keepTop() {
    if (root_ && parent() == root_) root_->setChildIndex(this, root_->numChildren() - 1);
}

void BaseInterAdMC::release() {
    // Needs root_ to take off the pointer listeners, so it runs before root_ is cleared. No end
    // callback is sent, even if the clip was open.
    listen(false);
    if (closeListener_ && closeButton_) closeButton_->removeListener(closeListener_);
    closeListener_ = 0;
    isShown_ = false;
    setVisible(false);
    removeFromParent();
    adManager_ = nullptr;
    root_ = nullptr;
}

bool BaseInterAdMC::isReadyAd() const { return adManager_ && adManager_->isReadyInterAdRectan(); }

// Restarts the idle count on each call. A sec of -1 keeps the present limit; 20 at 60 fps makes it
// 1200 ticks. Before setup only the flag and count change.
void BaseInterAdMC::setHouchi(bool on, int sec) {
    isEnabledHouchi_ = on;
    houchiFrameCount_ = 0;
    if (!adManager_) return;
    if (sec != -1) {
        logInfo("放置判定時間を変更します。新しい秒数は " + std::to_string(sec) + " 秒です。");
        houchiFrameLimit_ = sec * adManager_->rootFps();
    }
    if (on && !adManager_->isSinsaMode() && !adManager_->isNoAdMode()) {
        logInfo("放置時チェックを ON にしました。");
        listen(true);
    } else {
        logInfo("放置時チェックを OFF にしました。");
        listen(false);
    }
}

void BaseInterAdMC::listen(bool on) {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    if (on) {
        // A live tick listener means all three are registered, so switching on twice adds nothing.
        if (tickListener_ || !root_ || !runtime) return;
        clickListener_ = root_->addListener(rt::EventType::Click, [this](rt::Event&) { houchiFrameCount_ = 0; });
        moveListener_ = root_->addListener(rt::EventType::PointerMove, [this](rt::Event&) { houchiFrameCount_ = 0; });
        tickListener_ = runtime->ticker().addTickListener(std::weak_ptr<const void>(alive_), [this] { onHouchiTick(); });
        return;
    }
    if (root_) {
        if (clickListener_) root_->removeListener(clickListener_);
        if (moveListener_) root_->removeListener(moveListener_);
    }
    if (tickListener_ && runtime) runtime->ticker().removeTickListener(tickListener_);
    clickListener_ = moveListener_ = tickListener_ = 0;
}

// The early returns pause the count without clearing it; a click or pointer move on the root sets
// it back to zero. With a limit of 1800, the 1800th counted tick opens the clip.
void BaseInterAdMC::onHouchiTick() {
    if (isShown_ || !adManager_) return;
    if (adManager_->appSuspended()) return;
    if (!adManager_->isReadyInterAdRectan()) return;
    if (adManager_->isShownJishaZengamen()) return;
    if (++houchiFrameCount_ < houchiFrameLimit_) return;
    houchiFrameCount_ = 0;
    show(InterAdType::HOUCHI);
}

} // namespace game
