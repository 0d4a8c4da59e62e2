/*
 * Turns pointer and keyboard calls into events on display nodes. A press, move or release records
 * the pointer on the stage, finds the target under it, sends Out and Over for the difference to
 * the last path, and then sends its own event. Listeners run in the middle of this and may change
 * the tree or call back in, so state is updated before events go out and the paths being walked
 * hold shared pointers. Between calls the target, its path and the press are held weakly, so the
 * dispatcher keeps no removed node alive.
 */
#include "runtime/input/InputDispatcher.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Container.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The right and bottom edges are outside: x = 639.5 is on a stage 640 wide, x = 640 is not.
bool onStageRect(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < Stage::kWidth && p.y < Stage::kHeight; }

// A node scaled to nothing covers no point (inverting it would give the identity).
bool localPoint(const Matrix& toGlobal, Vec2 global, Vec2& local) {
    const double det = toGlobal.determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    local = toGlobal.inverted().apply(global);
    return true;
}

// Whether a mask or hit-area subtree covers the point. Visibility does not count here, and
// masks or hit areas nested inside it are not followed (that could loop).
bool shapeCovers(const Node& node, const Matrix& toGlobal, Vec2 global, bool root) {
    // The root may itself be the mask under test, so isMask must not rule it out; a mask further
    // down is skipped with its whole subtree.
    if (!root && node.isMask()) return false;
    Vec2 local;
    if (localPoint(toGlobal, global, local) && node.hitContent(local)) return true;
    if (const auto* c = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : c->children()) {
            if (shapeCovers(*child, toGlobal * child->matrix(), global, false)) return true;
        }
    }
    return false;
}

// The mask or hit area of `owner` as placed on the stage.
Matrix attachedPlacement(const Node& attached, const Matrix& ownerToGlobal) {
    // Without a parent the node is placed as if it were a child of its owner: at x 10 under an
    // unscaled owner at x 100, its origin lies at 110.
    return attached.parent() ? attached.globalMatrix() : ownerToGlobal * attached.matrix();
}

class HitSearch {
public:
    HitSearch(const Stage& stage, Vec2 global) : stage_(stage), global_(global) {}

    // The target inside `node` (visible, neither mask nor hit area), or none to search on.
    const Node* search(const Node& node, const Matrix& toGlobal) const {
        // This comes before the children because a point outside the mask rules out the whole
        // subtree, not just the node's own drawing.
        if (const auto& m = node.mask()) {
            if (!shapeCovers(*m, attachedPlacement(*m, toGlobal), global_, true)) return nullptr;
        }
        if (const auto* c = dynamic_cast<const Container*>(&node)) {
            const auto& kids = c->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                const Node& child = **it;
                if (!child.visible() || child.isMask() || child.isHitArea()) continue;
                // Null means either that nothing in the child was hit or that the hit's owner has
                // its input off. Both let the loop go on to the sibling beneath, which is how
                // transparent nodes pass presses through.
                if (const Node* t = search(child, toGlobal * child.matrix())) return t;
            }
        }
        bool covered = false;
        if (const auto& area = node.hitArea()) {
            covered = shapeCovers(*area, attachedPlacement(*area, toGlobal), global_, true);
        } else {
            Vec2 local;
            covered = localPoint(toGlobal, global_, local) && node.hitContent(local);
        }
        return covered ? owner(node) : nullptr;
    }

private:
    // Who takes a hit on `drawn`'s own drawing; none when that node's input is off.
    const Node* owner(const Node& drawn) const {
        const Node* taker = nullptr;
        // The climb does not stop at the first match: each later one overwrites taker, so the
        // outermost container with children input off wins.
        for (const Container* p = drawn.parent(); p; p = p->parent()) {
            if (!p->childrenInputEnabled()) taker = p;
        }
        if (!taker) {
            for (const Node* n = &drawn; n; n = n->parent()) {
                if (n->isInteractive()) {
                    taker = n;
                    break;
                }
            }
        }
        // A drawing with no interactive node above it belongs to the stage. That is a hit like any
        // other, so it ends the search instead of letting it go on beneath.
        if (!taker || taker == &stage_) return &stage_;
        return taker->inputEnabled() ? taker : nullptr;
    }

    const Stage& stage_;
    Vec2 global_;
};

// Deepest node first, the root last; an empty target gives an empty path.
std::vector<std::shared_ptr<Node>> pathOf(const std::shared_ptr<Node>& target) {
    std::vector<std::shared_ptr<Node>> path;
    for (Node* n = target.get(); n; n = n->parent()) {
        if (auto p = n->weak_from_this().lock()) path.push_back(std::move(p));
    }
    return path;
}

bool inPath(const std::vector<std::shared_ptr<Node>>& path, const Node* n) {
    return std::any_of(path.begin(), path.end(), [n](const auto& p) { return p.get() == n; });
}

} // namespace

InputDispatcher::InputDispatcher(Stage& stage) : stage_(stage) {}

std::shared_ptr<Node> InputDispatcher::targetAt(Vec2 stagePos) const {
    if (!finite(stagePos)) return nullptr;
    const Node* found = nullptr;
    // The stage's children are searched directly with their own matrices as global placement, so
    // the stage's own mask, hit area and drawing are not consulted.
    if (onStageRect(stagePos) && stage_.childrenInputEnabled()) {
        const HitSearch search(stage_, stagePos);
        const auto& kids = stage_.children();
        for (auto it = kids.rbegin(); it != kids.rend() && !found; ++it) {
            const Node& child = **it;
            if (!child.visible() || child.isMask() || child.isHitArea()) continue;
            found = search.search(child, child.matrix());
        }
    }
    if (!found) found = &stage_;
    return std::const_pointer_cast<Node>(found->weak_from_this().lock());
}

bool InputDispatcher::acceptPosition(Vec2 stagePos, const char* what) {
    if (finite(stagePos)) return true;
    logError(std::string("InputDispatcher: ") + what + " at a position that is not finite, dropped");
    return false;
}

void InputDispatcher::deliver(Event& event, const Path& path) {
    for (const auto& node : path) {
        // Tested before each node, so stopping propagation keeps the event from the nodes further
        // up the path.
        if (event.propagationStopped) break;
        node->runListeners(event);
        if (!event.bubbles) break;
    }
}

void InputDispatcher::bubble(Event& event) {
    // The path is fixed before any listener runs: removing a node mid-way does not cut it.
    deliver(event, pathOf(event.target));
}

void InputDispatcher::changeOver(const std::shared_ptr<Node>& target, Vec2 stagePos) {
    const auto old = over_.lock();
    Path oldPath;
    // The remembered path is used, not the old target's present parents: a node moved or removed
    // since then must still bring Out to the ancestors that got Over.
    for (const auto& w : overPath_) {
        if (auto n = w.lock()) oldPath.push_back(std::move(n));
    }
    const Path newPath = target ? pathOf(target) : Path{};
    // Moving from button A to button B in one panel, the paths are A, panel, stage and B, panel,
    // stage. Only A lands in outs and only B in overs; the panel and the stage hear nothing.
    Path outs, overs;
    for (const auto& n : oldPath) {
        if (!inPath(newPath, n.get())) outs.push_back(n);
    }
    for (const auto& n : newPath) {
        if (!inPath(oldPath, n.get())) overs.push_back(n);
    }
    // State first: a listener that feeds the dispatcher again sees the new pointer target.
    over_ = target;
    overPath_.assign(newPath.begin(), newPath.end());
    if (!outs.empty()) {
        Event e;
        e.type = EventType::PointerOut;
        // If the old target has been destroyed, the deepest surviving node that gets Out stands in
        // for it.
        e.target = old ? old : outs.front();
        e.relatedTarget = target;
        e.stagePos = stagePos;
        deliver(e, outs);
    }
    if (!overs.empty()) {
        Event e;
        e.type = EventType::PointerOver;
        e.target = target;
        e.relatedTarget = old;
        e.stagePos = stagePos;
        deliver(e, overs);
    }
}

void InputDispatcher::changeFocus(const std::shared_ptr<Node>& target, Vec2 stagePos) {
    const auto old = stage_.focus();
    // A target that refuses focus counts as none, so pressing it takes the keyboard away.
    const auto next = target && target->acceptsFocus() ? target : nullptr;
    if (old == next) return;
    // Nobody has the focus while FocusOut runs; the next node gets it after those listeners are
    // done and before its FocusIn.
    stage_.setFocus(nullptr);
    if (old) {
        Event e;
        e.type = EventType::FocusOut;
        e.target = old;
        e.relatedTarget = next;
        e.stagePos = stagePos;
        bubble(e);
    }
    if (next) {
        stage_.setFocus(next);
        Event e;
        e.type = EventType::FocusIn;
        e.target = next;
        e.relatedTarget = old;
        e.stagePos = stagePos;
        bubble(e);
    }
}

void InputDispatcher::releaseFocus(Stage& stage) {
    const auto old = stage.focus();
    stage.setFocus(nullptr);
    if (!old) return;
    Event e;
    e.type = EventType::FocusOut;
    e.target = old;
    e.stagePos = stage.pointer();
    bubble(e);
}

void InputDispatcher::pointerDown(Vec2 stagePos) {
    if (!acceptPosition(stagePos, "press")) return;
    stage_.setPointer(stagePos, onStageRect(stagePos));
    // The target is settled once, before any listener runs. If an Over or focus listener removes
    // it from the stage, PointerDown still goes to it.
    const auto target = targetAt(stagePos);
    changeOver(target, stagePos);
    pressed_ = target;
    changeFocus(target, stagePos);
    Event e;
    e.type = EventType::PointerDown;
    e.target = target;
    e.stagePos = stagePos;
    bubble(e);
}

void InputDispatcher::pointerUp(Vec2 stagePos) {
    if (!acceptPosition(stagePos, "release")) return;
    stage_.setPointer(stagePos, onStageRect(stagePos));
    const auto target = targetAt(stagePos);
    changeOver(target, stagePos);
    // The press is taken out and cleared before Up is sent, so a listener that starts a new press
    // does not have it wiped afterwards.
    const auto pressed = pressed_.lock();
    pressed_.reset();
    Event up;
    up.type = EventType::PointerUp;
    up.target = target;
    up.stagePos = stagePos;
    bubble(up);
    // A listener may have taken the target off the stage: then there is nothing to click.
    if (pressed && pressed == target && target->stage() == &stage_) {
        Event click;
        click.type = EventType::Click;
        click.target = target;
        click.stagePos = stagePos;
        bubble(click);
    }
}

void InputDispatcher::pointerMove(Vec2 stagePos) {
    if (!acceptPosition(stagePos, "move")) return;
    stage_.setPointer(stagePos, onStageRect(stagePos));
    const auto target = targetAt(stagePos);
    changeOver(target, stagePos);
    Event e;
    e.type = EventType::PointerMove;
    e.target = target;
    e.stagePos = stagePos;
    bubble(e);
}

void InputDispatcher::pointerLeave() {
    // The last position is kept and only the on-stage flag drops, so Out and the leave event still
    // carry a usable position.
    const Vec2 last = stage_.pointer();
    stage_.setPointer(last, false);
    pressed_.reset();
    changeOver(nullptr, last);
    Event e;
    e.type = EventType::StagePointerLeave;
    e.target = std::static_pointer_cast<Node>(stage_.weak_from_this().lock());
    e.stagePos = last;
    e.bubbles = false;
    stage_.runListeners(e);
}

void InputDispatcher::sendToFocus(Event& event) {
    auto focus = stage_.focus();
    if (!focus) return;
    if (focus->stage() != &stage_) {
        // The field left the stage while it had the keyboard: close the keyboard, drop the input.
        changeFocus(nullptr, stage_.pointer());
        return;
    }
    // Target and position are filled in here, so textInput and keyDown set just the type and their
    // own data.
    event.target = focus;
    event.stagePos = stage_.pointer();
    event.bubbles = false;
    focus->runListeners(event);
}

void InputDispatcher::textInput(const std::string& utf8) {
    if (utf8.empty()) return;
    Event e;
    e.type = EventType::TextInput;
    e.text = utf8;
    sendToFocus(e);
}

void InputDispatcher::keyDown(Key key) {
    if (key == Key::None) return;
    Event e;
    e.type = EventType::KeyDown;
    e.key = key;
    sendToFocus(e);
}

} // namespace rt
