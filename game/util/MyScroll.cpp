/*
 * Scrolls a container vertically between MIN_Y and MAX_Y, by finger, by its own momentum or by a
 * given fraction. init() attaches the listeners and measures the range; pointer events then only
 * change y, the speeds and mouseDownFlg (0 released, 1 pressed, 3 dragging), while play_loop()
 * does the gliding, the pull back into range, the hiding of rows out of view and the scroll thumb.
 * Call checkMySize() again when the content changes, as the range is not measured anew by the
 * frame step. After _remove() the container is gone and the methods return early.
 */
#include "game/util/MyScroll.h"

#include <cstdlib>
#include <utility>

#include "game/shell/IFScene.h"
#include "game/util/DepthManager.h"
#include "game/util/DummySprite.h"
#include "game/util/Utility.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

// Bounds of a subtree in the space `toTarget` leads to. Unlike rt::Node::bounds, hidden
// children count (the hidden hit rectangle and rows culled out of view still span the
// content), and the root's own mask is ignored: the content is measured, not the view.
rt::Rect measure(const rt::Node& node, const rt::Matrix& toTarget, bool applyMask) {
    rt::Rect r;
    const rt::Rect own = node.contentBounds();
    if (!own.isEmpty()) r = toTarget.apply(own);
    if (const auto* c = dynamic_cast<const rt::Container*>(&node)) {
        for (const auto& child : c->children()) {
            // A mask is no content of its own; it counts through the node that it clips, below.
            if (child->isMask()) continue;
            r = r.united(measure(*child, toTarget * child->matrix(), true));
        }
    }
    if (const auto& m = node.mask(); m && applyMask) {
        // A mask inside the tree may hang anywhere, so its box goes through global space back into
        // this node's space. One without a parent is taken as lying in this node's space already.
        const rt::Matrix maskToTarget = m->parent() ? toTarget * node.globalMatrix().inverted() * m->globalMatrix()
                                                    : toTarget * m->matrix();
        r = r.intersected(measure(*m, maskToTarget, false));
    }
    return r;
}

double appMs() {
    const rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? rt::Runtime::current().clock().nowMs() : 0;
}

} // namespace

// init() has to run after make_shared: weak_from_this() works only once a shared_ptr owns the
// object, and the call to checkMySize() must reach a subclass's override.
std::shared_ptr<MyScroll> MyScroll::create(std::shared_ptr<rt::Container> target) {
    auto scroll = std::make_shared<MyScroll>(Key{}, std::move(target));
    scroll->init();
    return scroll;
}

MyScroll::MyScroll(Key, std::shared_ptr<rt::Container> target) : TargetContainer(std::move(target)) {
    if (!TargetContainer) throw std::invalid_argument("MyScroll: no target container");
}

MyScroll::~MyScroll() {
    // Listeners hold the scroller weakly; taking them off here keeps the nodes tidy when an
    // owner forgot _remove().
    unsubscribeTarget();
    for (auto& h : handlers) unsubscribe(h);
    unsubscribe(sceneSub_);
    unsubscribe(stageSub_);
}

void MyScroll::init() {
    tgHitArea = rt::make<DummySprite>();
    // The search starts at the container itself, takes the nearest scene and is made once here, so
    // the container should already hang in its scene. Otherwise a release beside the content is
    // not heard through the scene.
    for (rt::Node* n = TargetContainer.get(); n; n = n->parent()) {
        if (dynamic_cast<IFScene*>(n)) {
            scene_ = n->self();
            break;
        }
    }
    // A strong pointer in the listeners would form a ring, since the scroller owns the container
    // and the container owns its listeners.
    const std::weak_ptr<MyScroll> weak = weak_from_this();
    if (const auto scene = scene_.lock()) {
        sceneSub_.node = scene;
        sceneSub_.ids.push_back(scene->addListener(rt::EventType::PointerUp, [weak](rt::Event& e) {
            if (const auto s = weak.lock()) s->_noTouch(&e);
        }));
        sceneSub_.ids.push_back(scene->addListener(rt::EventType::PointerOut, [weak](rt::Event& e) {
            if (const auto s = weak.lock()) s->_noTouch(&e);
        }));
    }
    subscribeTarget();
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        const auto stage = runtime->stagePtr();
        stageSub_.node = stage;
        stageSub_.ids.push_back(stage->addListener(rt::EventType::StagePointerLeave, [weak](rt::Event& e) {
            if (const auto s = weak.lock()) s->_mouseLeave(e);
        }));
    }
    checkMySize();
}

std::vector<std::uint64_t> MyScroll::subscribePointer(rt::Node& node) {
    const std::weak_ptr<MyScroll> weak = weak_from_this();
    return {
        node.addListener(rt::EventType::PointerMove,
                         [weak](rt::Event& e) { if (const auto s = weak.lock()) s->_move(e); }),
        node.addListener(rt::EventType::PointerDown,
                         [weak](rt::Event& e) { if (const auto s = weak.lock()) s->_tapDown(&e); }),
        node.addListener(rt::EventType::PointerUp,
                         [weak](rt::Event& e) { if (const auto s = weak.lock()) s->_noTouch(&e); }),
        node.addListener(rt::EventType::PointerOut,
                         [weak](rt::Event& e) { if (const auto s = weak.lock()) s->_noTouch(&e); }),
    };
}

// If the node is already destroyed its listeners went with it, and only the record is cleared.
// Calling this twice does no harm.
void MyScroll::unsubscribe(Subscription& s) {
    if (const auto node = s.node.lock()) {
        for (const auto id : s.ids) node->removeListener(id);
    }
    s.ids.clear();
    s.node.reset();
}

// Does nothing while ids are held. With a second set _move() would run twice for each event, and
// the second run, finding no travel left, would zero the speed meant for the glide.
void MyScroll::subscribeTarget() {
    if (!TargetContainer || !targetIds_.empty()) return;
    targetIds_ = subscribePointer(*TargetContainer);
}

void MyScroll::unsubscribeTarget() {
    if (TargetContainer) {
        for (const auto id : targetIds_) TargetContainer->removeListener(id);
    }
    targetIds_.clear();
}

void MyScroll::addRegistHandler(std::shared_ptr<rt::Node> handler) {
    if (!handler) return;
    for (const auto& h : handlers) {
        if (h.node.lock() == handler) return;
    }
    handlers.push_back({handler, subscribePointer(*handler)});
}

// Takes the old rectangle off before measuring, since hidden children count and its size would
// feed into the new one. The result is the content's box alone, without the minimum height given
// to the rectangle.
rt::Rect MyScroll::drawHitArea() {
    if (!TargetContainer) return {};
    if (tgHitArea) tgHitArea->_remove();
    tgHitArea = rt::make<DummySprite>();
    const rt::Rect own = measure(*TargetContainer, rt::Matrix{}, false);
    tgHitArea->_start(*TargetContainer, own.x, own.y, own.width, std::max(own.height, MIN_HIT_SIZE), 0);
    isMinimum = own.height < MIN_HIT_SIZE;
    return own;
}

void MyScroll::checkMySize() {
    if (!TargetContainer) return;
    const rt::Rect own = drawHitArea();
    // Without rotation or skew the box in the parent is the own box (with the hit area just
    // added) moved and scaled, so a long list is walked once.
    const rt::Matrix m = TargetContainer->matrix();
    const rt::Rect withHit{own.x, own.y, own.width, std::max(own.height, MIN_HIT_SIZE)};
    const rt::Rect box =
        m.b == 0 && m.c == 0 && !own.isEmpty() ? m.apply(withHit) : measure(*TargetContainer, m, false);
    // Distances from the container's y to the two edges of its content, which need not start at
    // the origin.
    const double y = TargetContainer->y();
    const double over = Utility::_abs2pt(box.top(), y);
    const double under = Utility::_abs2pt(box.bottom(), y);
    MIN_Y = y - under;
    MAX_Y = y + over;
    if (const auto& mask = TargetContainer->mask()) {
        // The view must be in the same space as y, the container's parent. A mask with a parent is
        // taken to share that parent; one without is placed through the container.
        const rt::Matrix toSpace = mask->parent() ? mask->matrix() : TargetContainer->matrix() * mask->matrix();
        const rt::Rect view = measure(*mask, toSpace, false);
        VIEW_AREA_MIN_Y = view.top();
        VIEW_AREA_MAX_Y = view.bottom();
        // At MIN_Y the content's bottom meets the view's bottom, at MAX_Y its top meets the view's
        // top. With over 0, under 1000 and a view from 100 to 500, MIN_Y is -500, MAX_Y 100 and
        // DISTANCE 600.
        MIN_Y = view.bottom() - under;
        MAX_Y = view.top() + over;
    }
    // Content shorter than the view gives crossed limits, so it is pinned where it stands.
    if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y;
    DISTANCE = MAX_Y - MIN_Y;
}

bool MyScroll::isMoving() const { return std::abs(loopMovementY) > 5 || std::abs(movementY) > 5; }

// 1 means the top is shown and 0 the bottom: with MIN_Y -500 and DISTANCE 600, y -200 gives 0.5. A
// drag can leave the range, hence the limits on the result.
double MyScroll::getNowPercent() const {
    if (!TargetContainer) return kUnset;
    // No range: the content is wholly in view, its top shown.
    if (!(DISTANCE > 0)) return 1;
    const double p = (TargetContainer->y() - MIN_Y) / DISTANCE;
    if (std::isnan(p)) return 1;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

// The reverse of getNowPercent(). The fraction is not limited here; a place outside the range is
// left for play_loop() to pull back.
void MyScroll::OrderDepth(double fraction) {
    // A fraction that is not a number would make the content vanish.
    if (!TargetContainer || std::isnan(fraction)) return;
    // With no range every fraction names the one place the content rests; the thumb has no
    // place to show and stays where it is.
    if (!(DISTANCE > 0)) {
        TargetContainer->setY(MIN_Y);
        return;
    }
    TargetContainer->setY(MIN_Y + DISTANCE * fraction);
    syncThumb(fraction);
}

void MyScroll::syncThumb(double fraction) {
    if (depthManager_) depthManager_->synchroDepth(fraction);
}

void MyScroll::movementReset() {
    movementY = 0;
    loopMovementY = 0;
    zeroFlg = 0;
}

// The old meter goes first, even if the new bar or area is missing. The buttons are added only as
// a pair.
void MyScroll::toUseDepthMeter(std::shared_ptr<rt::Container> bar, std::shared_ptr<rt::Container> area,
                               std::shared_ptr<rt::Container> upBtn, std::shared_ptr<rt::Container> downBtn) {
    toEjectDepthMeter();
    if (!bar || !area) return;
    depthManager_ = DepthManager::create(weak_from_this(), std::move(bar), std::move(area));
    if (upBtn && downBtn) depthManager_->addUpDownBtn(std::move(upBtn), std::move(downBtn));
}

void MyScroll::toEjectDepthMeter() {
    if (depthManager_) depthManager_->_remove();
    depthManager_.reset();
}

// A repeated press is ignored, as several listened nodes may report the same one. Zeroing the
// speeds lets a press catch gliding content; _remove() passes null just to reset this state.
void MyScroll::_tapDown(const rt::Event* e) {
    if (mouseDownFlg == 1) return;
    if (e) {
        down = downT = appMs();
        mX = e->stagePos.x;
        mY = e->stagePos.y;
    }
    zeroFlg = 0;
    movementY = 0;
    loopMovementY = 0;
    click_Y = def_click_Y = e ? e->stagePos.y : 0;
    mouseDownFlg = 1;
}

void MyScroll::_move(const rt::Event& e) {
    if (!TargetContainer || mouseDownFlg == 2) return;
    const double py = e.stagePos.y;
    if (mouseDownFlg == 1) {
        const std::int32_t d = rt::toInt32(def_click_Y - py);
        // Up to 10 whole pixels still count as a tap. The widening to 64 bits keeps abs() defined
        // for the smallest 32-bit value.
        if (!(std::abs(static_cast<std::int64_t>(d)) > 10)) return;
        mouseDownFlg = 3;
    }
    if (mouseDownFlg == 3) {
        // The first step includes the travel spent on the threshold: pressed at 100 and moved to
        // 88, the content goes up 12 and -12 is kept as the speed after release.
        movementY = click_Y - py;
        TargetContainer->setY(TargetContainer->y() - movementY);
        click_Y = def_click_Y = py;
        if (zeroFlg == 0) loopMovementY = -movementY;
    }
}

void MyScroll::_noTouch(const rt::Event*) { mouseDownFlg = 0; }

void MyScroll::_mouseLeave(const rt::Event&) { mouseDownFlg = 0; }

// The order matters: content out of range first gets a speed towards its limit, then the speed
// decays and is applied, and only then are rows and thumb matched to the final y. Momentum that
// crosses a limit is therefore turned round on the next released frame.
void MyScroll::play_loop() {
    if (!startFlg || !TargetContainer) return;
    rt::Container& c = *TargetContainer;
    if (mouseDownFlg == 0 && zeroFlg == 0) {
        if (c.y() < MIN_Y) {
            loopMovementY = (MIN_Y - c.y()) / 8;
            zeroFlg = 1;
        }
        if (c.y() > MAX_Y) {
            loopMovementY = (MAX_Y - c.y()) / 8;
            zeroFlg = 2;
        }
    }
    if (mouseDownFlg == 0 && loopMovementY != 0) {
        const double m = std::trunc(std::abs(movementY));
        loopMovementY *= 0.92;
        // movementY still holds the last drag step. Below one pixel the pull is worked out afresh
        // each frame and covers 11.5 per cent of what is left; otherwise the first speed runs on
        // and the content is set exactly onto the limit.
        if (m < 0.5) {
            movementY = 0;
            zeroFlg = 0;
        }
        if (-0.2 < loopMovementY && loopMovementY < 0.2) {
            loopMovementY = 0;
            zeroFlg = 0;
        }
        c.setY(c.y() + loopMovementY);
        if (zeroFlg == 2 && c.y() <= MAX_Y) {
            c.setY(MAX_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
            c.setY(MIN_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        }
    }
    _visibleCheck();
    if (depthManager_ && DISTANCE > 0) syncThumb((c.y() - MIN_Y) / DISTANCE);
}

// Does nothing while y is unchanged or when both view edges are 0 or not a number, which stands
// for no view.
void MyScroll::_visibleCheck() {
    if (!TargetContainer) return;
    const rt::Container& c = *TargetContainer;
    const auto set = [](double v) { return !std::isnan(v) && v != 0; };
    if (c.y() == TargetMementoY || (!set(VIEW_AREA_MIN_Y) && !set(VIEW_AREA_MAX_Y))) return;
    TargetMementoY = c.y();
    // The 1 taken off stands for the hit rectangle, which is a child but no row.
    if (static_cast<int>(containsMcs.size()) != c.numChildren() - 1) {
        containsMcs.clear();
        for (const auto& child : c.children()) {
            if (std::dynamic_pointer_cast<rt::Clip>(child)) containsMcs.push_back(child);
        }
    }
    for (const auto& weak : containsMcs) {
        const auto mc = weak.lock();
        if (!mc) continue;
        const double top = mc->y() + c.y();
        const double h = mc->height();
        // The height is allowed for on both sides, so a row shows whether it is drawn below or
        // above its origin. With a view from 100 to 500 and height 80, it is visible from top 20
        // to 580.
        mc->setVisible(!(top + h < VIEW_AREA_MIN_Y || top - h > VIEW_AREA_MAX_Y));
    }
}

void MyScroll::_remove() {
    if (tgHitArea) tgHitArea->_remove();
    tgHitArea.reset();
    // Press and release in a row stop all movement and leave the state at released. This has to
    // happen while the container is still held, since overrides may return early without it.
    _tapDown(nullptr);
    _noTouch(nullptr);
    movementY = loopMovementY = 0;
    TargetMementoY = DISTANCE = MIN_Y = MAX_Y = 0;
    toEjectDepthMeter();
    containsMcs.clear();
    unsubscribeTarget();
    for (auto& h : handlers) unsubscribe(h);
    handlers.clear();
    unsubscribe(sceneSub_);
    unsubscribe(stageSub_);
    scene_.reset();
    // Comes last because unsubscribeTarget() needs the container to take its listeners off.
    TargetContainer.reset();
}

} // namespace game
