/*
 * Implements the common behavior of display tree nodes: placement, bounds, masks, hit tests and
 * listeners. Placement is kept as separate properties, and matrices are rebuilt from them on
 * demand by climbing the parent chain. Bounds and hit tests recurse downwards, carrying the
 * accumulated matrix with them. Public transform setters mark the node as scripted, while timeline
 * placement through applyKey writes the fields directly. Masks and hit areas are shared nodes that
 * count their users, so every change to those links must keep the counts in step.
 */
#include "runtime/display/Node.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"

namespace rt {

Node::~Node() {
    // The counts live on the attached nodes, which may outlive this one; without this they would
    // go on reporting themselves as masks or hit areas.
    if (mask_) --mask_->maskUsers_;
    if (hitArea_) --hitArea_->hitAreaUsers_;
}

// Each setter below marks the node as scripted even when the value stays the same.
void Node::setX(double v) { x_ = v; scripted_ = true; }
void Node::setY(double v) { y_ = v; scripted_ = true; }
void Node::setPosition(double x, double y) { x_ = x; y_ = y; scripted_ = true; }
void Node::setScaleX(double v) { scaleX_ = v; scripted_ = true; }
void Node::setScaleY(double v) { scaleY_ = v; scripted_ = true; }
void Node::setScale(double v) { scaleX_ = scaleY_ = v; scripted_ = true; }
void Node::setAlpha(double v) { alpha_ = v; scripted_ = true; }
void Node::setVisible(bool v) { visible_ = v; scripted_ = true; }

// Brings finite angles into (-180, 180]: 270 becomes -90, -190 becomes 170 and -180 becomes 180.
// NaN and infinity are stored as they are.
void Node::setRotation(double degrees) {
    if (std::isfinite(degrees)) {
        double r = std::fmod(degrees, 360.0);
        if (r > 180) r -= 360;
        if (r <= -180) r += 360;
        degrees = r;
    }
    rotation_ = degrees;
    scripted_ = true;
}

Matrix Node::matrix() const { return Matrix::fromProperties(x_, y_, scaleX_, scaleY_, rotation_); }

// Splits the matrix into position, scale and rotation; skew has no property to hold it and is
// lost. The properties may differ from those that built the matrix: scaling(-1, 1) comes back as
// rotation 180 with scaleY -1, which is the same transform.
void Node::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    const double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    if (m.determinant() < 0) sy = -sy; // a mirror shows as a negative vertical scale
    scaleX_ = sx;
    scaleY_ = sy;
    // With a zero first column there is no direction to read an angle from.
    rotation_ = sx != 0 ? std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846 : 0;
    scripted_ = true;
}

Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The root of an off-stage tree is some other node, so the cast yields null.
    return dynamic_cast<Stage*>(const_cast<Node*>(n));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix Node::globalMatrix() const {
    Matrix m = matrix();
    if (dynamic_cast<const Stage*>(this)) return Matrix::identity();
    // Each ancestor goes on the left because it applies after everything below it. The climb stops
    // before the stage, whose own properties never enter global coordinates.
    for (const Node* p = parent_; p && !dynamic_cast<const Stage*>(p); p = p->parent_) m = p->matrix() * m;
    return m;
}

Matrix Node::matrixTo(const Node* target) const {
    // Returning early gives an exact identity even for a node scaled to zero, whose matrix could
    // not be inverted. setWidth and setHeight rely on this to measure such a node.
    if (target == this) return Matrix::identity();
    const Matrix g = globalMatrix();
    if (!target) return g;
    return target->globalMatrix().inverted() * g;
}

Vec2 Node::pointerPosition() const {
    const Stage* s = stage();
    return globalToLocal(s ? s->pointer() : Vec2{});
}

namespace {

// Bounds of `node`'s subtree in the space described by `toTarget` (node space -> target).
Rect subtreeBounds(const Node& node, const Matrix& toTarget) {
    Rect r;
    const Rect own = node.contentBounds();
    if (!own.isEmpty()) r = toTarget.apply(own);
    if (const auto* c = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : c->children()) {
            // Only descendants are checked for visibility; the node whose bounds were asked for is
            // measured even when hidden.
            if (!child->visible() || child->isMask()) continue;
            r = r.united(subtreeBounds(*child, toTarget * child->matrix()));
        }
    }
    if (const auto& m = node.mask()) {
        // The mask's own placement counts from its own parent (or this node when it has none).
        const Matrix maskToTarget = m->parent() ? toTarget * node.globalMatrix().inverted() * m->globalMatrix()
                                                : toTarget * m->matrix();
        r = r.intersected(subtreeBounds(*m, maskToTarget));
    }
    return r;
}

} // namespace

Rect Node::bounds(const Node* targetSpace) const {
    return subtreeBounds(*this, matrixTo(targetSpace));
}

// Without a parent, bounds receives null and measures in global space, which for a detached node
// still includes its own scale.
double Node::width() const { return bounds(parent_).width; }
double Node::height() const { return bounds(parent_).height; }

// Sets the scale from the unscaled local width and keeps any mirroring: content 50 wide with
// scaleX -2 set to 200 ends at -4. Empty content or a non-finite width leaves the node unchanged.
void Node::setWidth(double w) {
    const Rect local = bounds(this);
    if (local.width <= 0 || !std::isfinite(w)) return;
    const double sign = scaleX_ < 0 ? -1 : 1;
    setScaleX(sign * w / local.width);
}

void Node::setHeight(double h) {
    const Rect local = bounds(this);
    if (local.height <= 0 || !std::isfinite(h)) return;
    const double sign = scaleY_ < 0 ? -1 : 1;
    setScaleY(sign * h / local.height);
}

void Node::setMask(std::shared_ptr<Node> mask) {
    if (mask.get() == this) return;
    // The old mask is released first, since the assignment may destroy it. Setting the same mask
    // again lowers and raises its count, leaving it unchanged; null just removes the mask.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
}

void Node::setHitArea(std::shared_ptr<Node> area) {
    if (area.get() == this) return;
    if (hitArea_) --hitArea_->hitAreaUsers_;
    hitArea_ = std::move(area);
    if (hitArea_) ++hitArea_->hitAreaUsers_;
}

bool Node::hitContent(Vec2) const { return false; }

namespace {

// Whether `global` hits `node`'s subtree, where `toGlobal` is the subtree's placement. Masks and
// hit areas are placed by their own global transform when they are on the tree, else relative
// to their owner, as the renderer and the input dispatcher place them.
bool subtreeHits(const Node& node, const Matrix& toGlobal, Vec2 global, bool shapeFlag, bool ignoreVisibility) {
    if (!ignoreVisibility && !node.visible()) return false;
    const double det = toGlobal.determinant();
    if (det == 0 || !std::isfinite(det)) return false; // scaled to nothing
    auto placed = [&](const Node& attached) {
        return attached.parent() ? attached.globalMatrix() : toGlobal * attached.matrix();
    };
    if (const auto& m = node.mask()) {
        // The mask is tested by its drawing and regardless of visibility, so a hidden mask still
        // limits hits.
        if (!subtreeHits(*m, placed(*m), global, true, true)) return false;
    }
    if (!shapeFlag) {
        // The bounds already cover the children, so there is no need to descend.
        return toGlobal.apply(node.bounds(&node)).contains(global);
    }
    // With a hit area set, the node's own drawing is not consulted even when the area misses. The
    // children are still tried either way.
    if (const auto& area = node.hitArea()) {
        if (subtreeHits(*area, placed(*area), global, true, true)) return true;
    } else if (node.hitContent(toGlobal.inverted().apply(global))) {
        return true;
    }
    if (const auto* c = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : c->children()) {
            if (child->isMask()) continue;
            if (subtreeHits(*child, toGlobal * child->matrix(), global, true, ignoreVisibility)) return true;
        }
    }
    return false;
}

} // namespace

bool Node::hitTestPoint(Vec2 global, bool shapeFlag) const {
    return subtreeHits(*this, globalMatrix(), global, shapeFlag, false);
}

std::uint64_t Node::addListener(EventType type, EventHandler handler) {
    const std::uint64_t id = nextListenerId_++;
    // The handler is held through a shared pointer so that runListeners can keep it alive while it
    // runs, even if it removes itself.
    listeners_.push_back(Listener{id, type, std::make_shared<EventHandler>(std::move(handler))});
    return id;
}

void Node::removeListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Node::removeListeners(EventType type) {
    std::erase_if(listeners_, [type](const Listener& l) { return l.type == type; });
}

bool Node::hasListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Listener& l) { return l.type == type; });
}

void Node::runListeners(Event& event) {
    // Handlers may add or remove listeners, or drop the last owner of this node.
    const auto keep = weak_from_this().lock();
    // Works from a snapshot, so listeners added by a handler wait for the next event, and changes
    // to listeners_ cannot invalidate the loop.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<EventHandler>>> batch;
    for (const auto& l : listeners_) {
        if (l.type == event.type) batch.emplace_back(l.id, l.handler);
    }
    event.currentTarget = this;
    for (const auto& [id, handler] : batch) {
        // Looked up again before each call, so a listener removed by an earlier handler does not
        // run.
        const bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Listener& l) { return l.id == id; });
        if (stillThere) (*handler)(event);
    }
}

// Places the node for a timeline frame, blending towards the next key when the current one tweens.
// From frame 0 with x 0 to frame 10 with x 100, frame 5 gives t 0.5 and x 50. Frames past the next
// key stay at its values. Visibility is not blended and comes from the current key.
void Node::applyKey(const ChildKey& key, const ChildKey* next, int frame) {
    ChildKey k = key;
    if (key.tween && next && next->frame > key.frame && frame > key.frame) {
        const double t = std::min(1.0, double(frame - key.frame) / double(next->frame - key.frame));
        auto lerp = [t](double a, double b) { return a + (b - a) * t; };
        k.x = lerp(key.x, next->x);
        k.y = lerp(key.y, next->y);
        k.scaleX = lerp(key.scaleX, next->scaleX);
        k.scaleY = lerp(key.scaleY, next->scaleY);
        k.rotation = lerp(key.rotation, next->rotation);
        k.alpha = lerp(key.alpha, next->alpha);
    }
    // Written to the fields and not through the setters, which would mark the node as scripted and
    // stop the timeline from placing it.
    x_ = k.x;
    y_ = k.y;
    scaleX_ = k.scaleX;
    scaleY_ = k.scaleY;
    rotation_ = k.rotation;
    alpha_ = k.alpha;
    visible_ = k.visible;
}

Vec2 Event::local() const { return currentTarget ? currentTarget->globalToLocal(stagePos) : stagePos; }

} // namespace rt
