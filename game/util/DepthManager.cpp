/*
 * Ties a thumb on a vertical track and two step buttons to a scrolling view. Drags and button
 * presses become a fraction, 1 at the top of the track and 0 at the bottom, which goes to the view
 * through OrderDepth; synchroDepth works the other way and places the thumb from a fraction. The
 * handlers hold the manager weakly, and the manager holds the view weakly, so neither link extends
 * a lifetime.
 */
#include "game/util/DepthManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/MyScroll.h"

namespace game {

std::shared_ptr<DepthManager> DepthManager::create(std::weak_ptr<MyScroll> monitor, std::shared_ptr<rt::Container> bar,
                                                   std::shared_ptr<rt::Container> area) {
    auto manager = std::make_shared<DepthManager>(Key{}, std::move(monitor), std::move(bar), std::move(area));
    // Kept out of the constructor because weak_from_this gives an empty pointer until the shared
    // pointer exists.
    manager->init();
    return manager;
}

DepthManager::DepthManager(Key, std::weak_ptr<MyScroll> monitor, std::shared_ptr<rt::Container> bar,
                           std::shared_ptr<rt::Container> area)
    : myBar(std::move(bar)), depthEventArea(std::move(area)), myMonitor(std::move(monitor)) {
    const Main* main = Main::getInstance();
    clicks_ = main && main->myClickManager ? main->myClickManager : std::make_shared<MyClickManager>();
}

void DepthManager::init() {
    const rt::Rect track = depthEventArea->bounds(depthEventArea->parent());
    // The thumb is placed by its middle, so half its height is kept free at both ends. A track
    // from 100 to 500 with a thumb of 40 gives limits 120 and 480 and a DISTANCE of 360.
    bar_pos_hosei = myBar->height() / 2;
    MIN_Y = track.top() + bar_pos_hosei;
    MAX_Y = track.bottom() - bar_pos_hosei;
    DISTANCE = MAX_Y - MIN_Y;
    myBar->setInputEnabled(false);
    myBar->setChildrenInputEnabled(false);
    const std::weak_ptr<DepthManager> weak = weak_from_this();
    clicks_->addEventListenerMove(depthEventArea, [weak](rt::Event& e) {
        if (const auto self = weak.lock()) self->_barMove(e);
    });
}

void DepthManager::addUpDownBtn(std::shared_ptr<rt::Container> upBtn, std::shared_ptr<rt::Container> downBtn) {
    if (!upBtn || !downBtn || !clicks_) return;
    myUEbtn = std::move(upBtn);
    mySHITAbtn = std::move(downBtn);
    const std::weak_ptr<DepthManager> weak = weak_from_this();
    clicks_->addEventListener(myUEbtn, [weak](rt::Event& e) {
        if (const auto self = weak.lock()) self->_scrollUp(e);
    });
    clicks_->addEventListener(mySHITAbtn, [weak](rt::Event& e) {
        if (const auto self = weak.lock()) self->_scrollDown(e);
    });
    clicks_->setDownMeido(myUEbtn, 0);
    clicks_->setDownMeido(mySHITAbtn, 0);
}

void DepthManager::scrollBy(double step) {
    const auto monitor = myMonitor.lock();
    if (!monitor) return;
    const double p = monitor->getNowPercent() + step;
    if (std::isnan(p)) return; // no scroll range: nothing to move
    // A step from 0.98 gives 1.03 and is held at 1.
    monitor->OrderDepth(std::clamp(p, 0.0, 1.0));
}

void DepthManager::_scrollUp(const rt::Event&) { scrollBy(0.05); }

void DepthManager::_scrollDown(const rt::Event&) { scrollBy(-0.05); }

void DepthManager::_barMove(const rt::Event& e) {
    const auto monitor = myMonitor.lock();
    if (!monitor || !myBar) return;
    const rt::Node* space = e.target && e.target->parent() ? e.target->parent() : depthEventArea->parent();
    const double y = space ? space->globalToLocal(e.stagePos).y : e.stagePos.y;
    myBar->setY(y);
    checkLimit();
    // A track with no travel would divide by zero below.
    if (DISTANCE == 0) return;
    // With limits 120 and 480, a thumb at 210 gives 270 / 360 = 0.75.
    monitor->OrderDepth((MAX_Y - myBar->y()) / DISTANCE);
}

void DepthManager::synchroDepth(double fraction) {
    // NaN and infinity are turned away before they can reach memento_ or the thumb.
    if (!myBar || fraction == memento_ || !std::isfinite(fraction)) return;
    memento_ = fraction;
    myBar->setY(MAX_Y - DISTANCE * fraction);
    checkLimit();
}

void DepthManager::checkLimit() {
    if (!myBar) return;
    // Written out rather than std::clamp: a track shorter than the thumb has MIN_Y > MAX_Y.
    if (myBar->y() < MIN_Y) myBar->setY(MIN_Y);
    // Checked last, so on a track shorter than the thumb this limit wins and the thumb rests at
    // MAX_Y.
    if (myBar->y() > MAX_Y) myBar->setY(MAX_Y);
}

// Listeners go first, since the nodes dropped below are needed to find them. A second call does
// nothing, and a later synchroDepth or addUpDownBtn returns at once.
void DepthManager::_remove() {
    if (clicks_) {
        if (myUEbtn) clicks_->removeEventListener(myUEbtn);
        if (mySHITAbtn) clicks_->removeEventListener(mySHITAbtn);
        if (depthEventArea) clicks_->removeEventListener(depthEventArea);
    }
    myUEbtn.reset();
    mySHITAbtn.reset();
    depthEventArea.reset();
    myBar.reset();
    myMonitor.reset();
    clicks_.reset();
}

} // namespace game
