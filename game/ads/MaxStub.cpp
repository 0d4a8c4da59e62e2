/*
 * Plays the ad extension on the desktop by keeping up to three placeholder views and moving them
 * on and off one named layer of the stage. Requests answer at once through report(), except a
 * rewarded load, which onTick() finishes after a counted delay. Interstitial and rewarded ads
 * share one panel, so each show sets its title, id, buttons and close callback afresh. The init
 * and create calls must come before the matching show, which otherwise does nothing. The status
 * handler must be set beforehand too, since reports are not queued.
 */
#include "game/ads/MaxStub.h"

#include <algorithm>
#include <stdexcept>

#include "game/ads/MaxEvent.h"
#include "game/ads/MaxStubAdView.h"
#include "game/ads/MaxStubBannerAdView.h"
#include "game/ads/MaxStubVideoAdView.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Lifecycle.h"

namespace game {

// The delay is counted in ticks: 60 frames a second and 5 seconds give 300. The floor of 1 makes
// even a zero delay answer from a tick, not from inside loadRewarded().
MaxStub::MaxStub(rt::Stage& stage, double stubRVDelaySec, double adScale)
    : stage_(stage), adScale_(adScale),
      delayTicks_(std::max(1, static_cast<int>(rt::Runtime::current().ticker().frameRate() * stubRVDelaySec))) {
    // A stand-in made again after the binding is re-created shares the layer.
    layer_ = stage_.child<rt::Container>(AD_LAYER_NAME);
    if (!layer_) {
        layer_ = rt::make<rt::Container>();
        layer_->setName(std::string(AD_LAYER_NAME));
        stage_.addChild(layer_);
    }
    // Only the layer itself is switched off; the panel's buttons and the banner's tap, which sit
    // inside it, still need their clicks.
    layer_->setInputEnabled(false);
    tickListener_ =
        rt::Runtime::current().ticker().addTickListener(std::weak_ptr<const void>(alive_), [this] { onTick(); });
}

MaxStub::~MaxStub() { dispose(); }

// Runs the handler synchronously, so it may call back into this object before the reporting method
// returns. Without an id the level reads "AdUnitID:null", as for initialize().
void MaxStub::report(std::string_view code, const std::optional<std::string>& adUnitId) {
    if (statusHandler_) statusHandler_(std::string(code), "AdUnitID:" + adUnitId.value_or("null"));
}

void MaxStub::initialize() {
    initialized_ = true;
    report(MaxEvent::DID_INITIALIZE_SDK, std::nullopt);
}

// The panel is made once, at the stage size of that moment, and reused by both kinds of video.
void MaxStub::makeVideoPanel() {
    if (!videoView_) videoView_ = rt::make<MaxStubVideoAdView>(stage_.stageWidth(), stage_.stageHeight());
}

void MaxStub::initInterstitialAd(const std::string& adUnitId) {
    interstitialId_ = adUnitId;
    makeVideoPanel();
}

void MaxStub::loadInterstitialAd() { report(MaxEvent::DID_LOAD, interstitialId_); }

// A view already on the layer is only moved to the last index, the front; with three children that
// is index 2.
void MaxStub::putOnTop(const std::shared_ptr<rt::Container>& view) {
    if (view->parent() == layer_.get()) layer_->setChildIndex(view.get(), layer_->numChildren() - 1);
    else layer_->addChild(view);
}

// False means the view was not on the layer and nothing changed, which lets hideBanner() leave the
// timer alone.
bool MaxStub::takeOff(const std::shared_ptr<rt::Container>& view) {
    if (view->parent() != layer_.get()) return false;
    layer_->removeChild(view.get());
    return true;
}

void MaxStub::sendLifecycle(bool activate) {
    if (auto* lifecycle = rt::Runtime::current().findService<rt::Lifecycle>()) {
        lifecycle->send(activate ? rt::Lifecycle::Event::Activate : rt::Lifecycle::Event::Deactivate);
    }
}

bool MaxStub::showInterstitialAd() {
    if (!layer_ || !videoView_) return false;
    videoView_->setTitle("ダミー動画インタースティシャル");
    videoView_->setAdUnitId(interstitialId_.value_or("null"));
    videoView_->setUseCloseButton();
    // The callback holds a bare this, so it first checks a token that dies with this object.
    std::weak_ptr<int> alive = alive_;
    videoView_->setCloseEventCallback([this, alive](bool /*rewarded*/, bool failed) {
        if (alive.expired()) return;
        // The panel is down and the application active again before the report goes out, so the
        // handler can show the next ad straight away.
        takeOff(videoView_);
        sendLifecycle(true);
        report(failed ? MaxEvent::DID_FAIL_TO_DISPLAY : MaxEvent::DID_HIDE, interstitialId_);
    });
    putOnTop(videoView_);
    report(MaxEvent::DID_DISPLAY, interstitialId_);
    sendLifecycle(false);
    return true;
}

void MaxStub::initRewardedAd(const std::string& adUnitId) {
    rewardedId_ = adUnitId;
    makeVideoPanel();
}

// Only marks the load as wanted. isReadyRewardedAd() is false from here until onTick() has counted
// the delay.
void MaxStub::loadRewarded() {
    rewardedLoaded_ = false;
    loadPending_ = true;
}

void MaxStub::onTick() {
    if (rewardedLoaded_ || !loadPending_) return;
    // With a delay of 300, ticks 1 to 299 return here and the 300th reports the load. The count
    // goes back to 0 for the next load.
    if (++waitedTicks_ < delayTicks_) return;
    waitedTicks_ = 0;
    loadPending_ = false;
    rewardedLoaded_ = true;
    report(MaxEvent::DID_LOAD, rewardedId_);
}

bool MaxStub::showRewardedAd() {
    if (!layer_ || !videoView_) return false;
    videoView_->setTitle("ダミー動画リワード");
    videoView_->setAdUnitId(rewardedId_.value_or("null"));
    videoView_->setUseRewardAndCancelButton();
    std::weak_ptr<int> alive = alive_;
    videoView_->setCloseEventCallback([this, alive](bool rewarded, bool failed) {
        if (alive.expired()) return;
        // A shown ad is used up whichever button ended it. Clearing this before the reports means
        // a handler that asks finds no ad ready until another load finishes.
        rewardedLoaded_ = false;
        takeOff(videoView_);
        sendLifecycle(true);
        if (failed) {
            report(MaxEvent::DID_FAIL_TO_DISPLAY, rewardedId_);
            return;
        }
        // The hide report comes before the reward, and an interrupted video sends the hide alone.
        // A failure has returned above with its own single report.
        report(MaxEvent::DID_HIDE, rewardedId_);
        if (rewarded) report(MaxEvent::DID_REWARD_USER, rewardedId_);
    });
    putOnTop(videoView_);
    report(MaxEvent::DID_DISPLAY, rewardedId_);
    sendLifecycle(false);
    return true;
}

void MaxStub::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
    bannerId_ = adUnitId;
    // A repeated call keeps the existing view and only places it again.
    if (!bannerView_) bannerView_ = rt::make<MaxStubBannerAdView>("ダミーバナー広告", adUnitId, adScale_);
    double y = 0;
    if (position == MaxAdViewPosition::TOP_CENTER) y = 0;
    else if (position == MaxAdViewPosition::CENTERED) y = stage_.stageHeight() / 2.0 - bannerView_->adHeight() / 2.0;
    else if (position == MaxAdViewPosition::BOTTOM_CENTER) y = stage_.stageHeight() - bannerView_->adHeight();
    else throw std::invalid_argument("Not supported ad position. adPosition: " + std::string(position.getPosition()));
    bannerView_->setPosition(0, y);
    report(MaxEvent::DID_LOAD, bannerId_);
}

void MaxStub::showBanner(const std::string& /*adUnitId*/) {
    if (!layer_ || !bannerView_) return;
    putOnTop(bannerView_);
    bannerView_->startAutoRefresh();
    report(MaxEvent::DID_AD_EXPANDED, bannerId_);
}

void MaxStub::hideBanner(const std::string& /*adUnitId*/) {
    if (!layer_ || !bannerView_) return;
    if (takeOff(bannerView_)) bannerView_->stopAutoRefresh();
    report(MaxEvent::DID_AD_COLLAPSED, bannerId_);
}

void MaxStub::destroyBanner(const std::string& /*adUnitId*/) {
    if (!bannerView_) return;
    bannerView_->dispose();
    takeOff(bannerView_);
    bannerView_.reset();
}

void MaxStub::createMRec(const std::string& adUnitId) {
    mrecId_ = adUnitId;
    if (!mrecView_) mrecView_ = rt::make<MaxStubAdView>("ダミーレクタン広告", adUnitId, 300, 250, adScale_);
    report(MaxEvent::DID_LOAD, mrecId_);
}

void MaxStub::updateMRecPosition(const std::string& /*adUnitId*/, double widthShare, int centerX, int centerY) {
    if (!mrecView_) return;
    // adWidth() is the size before scaling, so repeated calls do not compound. With a stage 640
    // wide, a share of 0.5 and a view of 600x500, k is 320/600 and the box becomes 320 by about
    // 267, centred on the given point.
    const double k = stage_.stageWidth() * widthShare / mrecView_->adWidth();
    mrecView_->setScale(k);
    const double w = mrecView_->adWidth() * k;
    const double h = mrecView_->adHeight() * k;
    mrecView_->setPosition(centerX - w / 2, centerY - h / 2);
}

void MaxStub::showMRec(const std::string& /*adUnitId*/) {
    if (!layer_ || !mrecView_) return;
    putOnTop(mrecView_);
    report(MaxEvent::DID_AD_EXPANDED, mrecId_);
}

void MaxStub::hideMRec(const std::string& /*adUnitId*/) {
    if (!layer_ || !mrecView_) return;
    takeOff(mrecView_);
    report(MaxEvent::DID_AD_COLLAPSED, mrecId_);
}

void MaxStub::destroyMRec(const std::string& /*adUnitId*/) {
    if (!mrecView_) return;
    mrecView_->dispose();
    takeOff(mrecView_);
    mrecView_.reset();
}

void MaxStub::dispose() {
    if (tickListener_) {
        if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(tickListener_);
        tickListener_ = 0;
    }
    // A panel left up would keep its press handler pointing here.
    if (videoView_) {
        videoView_->dispose();
        takeOff(videoView_);
        videoView_.reset();
    }
    destroyMRec("");
    destroyBanner("");
    statusHandler_ = nullptr;
}

} // namespace game
