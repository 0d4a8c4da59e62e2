/*
 * Drives the full-screen ad's clip: the frame, the loading animation, a timeout and the page
 * loader behind them. setup must come first, as it finds the children and builds the loader;
 * _start then puts the clip on top of the root and begins loading. The loader answers through
 * _complete or _error, which settle stat_ and stop the timer. Closing or timing out goes through
 * call_zengamen_stop, while _remove detaches everything for good.
 */
#include "game/ads/Zengamen.h"

#include <cmath>
#include <stdexcept>

#include "game/shell/Main.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/loop/Ticker.h"

namespace game {
namespace {
constexpr double PARKED = -3000;

template <class T>
std::shared_ptr<T> need(const rt::Container& clip, std::string_view name) {
    // A missing child throws here, so setup fails at once instead of leaving a null pointer for
    // later.
    auto found = clip.child<T>(name);
    if (!found) throw std::runtime_error("Zengamen: no child \"" + std::string(name) + "\"");
    return found;
}
} // namespace

Zengamen::Zengamen() : OwnAdClip(CLASS_NAME, "Zengamen") {}

Zengamen::~Zengamen() = default;

void Zengamen::setup(rt::Container& root, OwnAdHost host, std::string language) {
    root_ = &root;
    language_ = std::move(language);
    mcHaikei_ = need<rt::Node>(*this, "mc_haikei");
    mcAdFrame_ = need<rt::Clip>(*this, "mc_adFrame");
    mcAdDummy_ = need<rt::Node>(*this, "mc_adDummy");
    animLoading_ = need<rt::Clip>(*this, "anim_loading");
    buttonClose_ = need<rt::Node>(*mcAdFrame_, "button_close");

    // Read before host is moved into the loader below.
    const own_ad::DisplaySize display = own_ad::displaySize(host);
    // The frame sits at the stage's vertical middle; the placeholder and the animation keep their
    // place inside it.
    const double shift = Main::stageHeight * 0.5 - mcAdFrame_->y();
    mcAdFrame_->setY(Main::stageHeight * 0.5);
    mcHaikei_->setY(mcAdFrame_->y());
    mcAdDummy_->setY(mcAdDummy_->y() + shift);
    animLoading_->setY(animLoading_->y() + shift);

    mcAdFrame_->stopAt(language_ == "ja" ? 1 : 2);
    closeListener_ = buttonClose_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { onClose(); });
    mcAdFrame_->setVisible(false);
    setPosition(PARKED, PARKED);
    AdZengamen::Clip clip;
    clip.complete = [this] { _complete(); };
    clip.error = [this] { _error(); };
    adZengamen_ = std::make_unique<AdZengamen>(std::move(clip), std::move(host), static_cast<int>(display.height),
                                               static_cast<int>(display.width));
    useLoader(*adZengamen_);
    animLoading_->stop();
}

void Zengamen::set_alpha(double value) {
    if (mcHaikei_) mcHaikei_->setAlpha(value);
}

bool Zengamen::onRoot() const { return root_ && parent() == root_; }

void Zengamen::_start() {
    if (!adZengamen_) throw std::logic_error("Zengamen: started before setup");
    adZengamen_->_set(mcAdDummy_->x(), mcAdDummy_->y());
    setVisible(true);
    mcAdFrame_->setVisible(false);
    animLoading_->setVisible(true);
    animLoading_->play();
    // setChildIndex needs the clip to be on the root already; the last index draws it above its
    // siblings.
    if (!onRoot()) root_->addChild(self());
    root_->setChildIndex(this, root_->numChildren() - 1);
    if (stat_ == STAT_FAILURE) return;
    setPosition(0, 0);
    adZengamen_->_start();
    // _start may have ended in a failure or a kept page already.
    timer_ = std::make_unique<rt::Timer>(TIMEOUT_MS, 1);
    // A tick that comes after alive_ has gone returns without touching this.
    std::weak_ptr<int> alive = alive_;
    timer_->setOnTimer([this, alive] {
        if (!alive.expired()) onTimeout();
    });
    timer_->start();
    timerFlg_ = true;
}

void Zengamen::stopTimer() {
    if (timer_) timer_->stop();
    timerFlg_ = false;
}

void Zengamen::onTimeout() {
    // _start arms the timer even when the loader has already settled, so a tick after success or
    // failure must change nothing.
    if (stat_ == STAT_SUCCESS || stat_ == STAT_FAILURE) return;
    timerFlg_ = false;
    if (!onRoot()) {
        // The facade closed it during the load.
        stat_ = STAT_FAILURE;
        _remove();
        return;
    }
    call_zengamen_stop(0);
}

void Zengamen::call_zengamen_stop(int flg) {
    if (!onRoot()) {
        logError("call_zengamen_stop() @ not on the root");
        return;
    }
    root_->removeChild(this);
    setVisible(false);
    setPosition(PARKED, PARKED);
    animLoading_->stop();
    adZengamen_->_stop();
    // With compFlg at 0, a later _onActive will not show the closed page.
    adZengamen_->compFlg = 0;
    // Called last, when the clip is off the root and the loader has been stopped.
    if (stopCallback_) stopCallback_(flg);
}

void Zengamen::_remove() {
    if (closeListener_ && buttonClose_) buttonClose_->removeListener(closeListener_);
    closeListener_ = 0;
    stopTimer();
    if (rt::Container* p = parent(); p && p == root_) p->removeChild(this);
    if (adZengamen_) adZengamen_->_stop();
    // Dropped without being called: removal does not report a stop.
    dropCallbacks();
}

void Zengamen::_complete() {
    mcAdFrame_->setVisible(true);
    stopTimer();
    animLoading_->setVisible(false);
    animLoading_->stop();
    stat_ = STAT_SUCCESS;
    setPosition(0, 0);
    if (completeCallback_) completeCallback_();
}

void Zengamen::_error() {
    // Settled before failedCallback_ runs, so the facade reads the final state from there.
    stat_ = STAT_FAILURE;
    stopTimer();
    setPosition(PARKED, PARKED);
    adZengamen_->_stop();
    if (failedCallback_) failedCallback_();
}

void Zengamen::onClose() { call_zengamen_stop(0); }

} // namespace game
