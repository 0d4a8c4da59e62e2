#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/ColorAdjust.h"
#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Matrix.h"

namespace rt {

class Container;
class Stage;
struct ChildKey;

enum class NodeKind { Container, Shape, Picture, Text };

// Anything on the display tree. Owned through shared_ptr: a parent holds its children; the
// parent link is a plain back pointer that the parent clears when the child leaves it.
class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const = 0;
    // Containers, clips and text fields can be pointer targets; shapes and pictures cannot.
    virtual bool isInteractive() const { return false; }

    // Instance name (any UTF-8 text).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; } // degrees, in (-180, 180]
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Local -> parent transform. setMatrix decomposes into the properties.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);

    const ColorAdjust& colorAdjust() const { return colorAdjust_; }
    void setColorAdjust(const ColorAdjust& c) { colorAdjust_ = c; }

    Container* parent() const { return parent_; }
    // The stage this node is on, or none.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    void removeFromParent();
    std::shared_ptr<Node> self() { return shared_from_this(); }

    // Transform from this node's space to the stage (or to the root of an off-stage tree).
    Matrix globalMatrix() const;
    // Transform from this node's space to `target`'s space (nullptr: global).
    Matrix matrixTo(const Node* target) const;
    Vec2 localToGlobal(Vec2 p) const { return globalMatrix().apply(p); }
    Vec2 globalToLocal(Vec2 p) const { return globalMatrix().inverted().apply(p); }
    // The pointer's current position in this node's space.
    Vec2 pointerPosition() const;

    // Own drawing in local space, children excluded.
    virtual Rect contentBounds() const { return {}; }
    // Own drawing and every visible descendant, clipped by masks, in `targetSpace`
    // (nullptr: global; this: local).
    Rect bounds(const Node* targetSpace) const;
    // Width and height in the parent's space; setting them scales.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Any display object can mask; the mask is not drawn itself.
    void setMask(std::shared_ptr<Node> mask);
    const std::shared_ptr<Node>& mask() const { return mask_; }
    bool isMask() const { return maskUsers_ > 0; }
    // The hit area replaces this node's own shape for pointer hits; it hits even when hidden.
    void setHitArea(std::shared_ptr<Node> area);
    const std::shared_ptr<Node>& hitArea() const { return hitArea_; }

    // Whether a press on this node gives it the keyboard (input text fields).
    virtual bool acceptsFocus() const { return false; }

    // Own-input flag: a node with it off is never a pointer target.
    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool on) { inputEnabled_ = on; }

    // Whether the node's own drawing covers a local point (shape fills, a bitmap's rectangle).
    virtual bool hitContent(Vec2 local) const;
    // Whether a stage point hits this subtree: its bounds (shapeFlag false) or its drawing.
    bool hitTestPoint(Vec2 global, bool shapeFlag = true) const;

    // Listeners, run in the order they were added; ids stay valid until removed.
    std::uint64_t addListener(EventType type, EventHandler handler);
    void removeListener(std::uint64_t id);
    void removeListeners(EventType type);
    bool hasListener(EventType type) const;
    // Runs this node's listeners for the event's type (no bubbling: the dispatcher bubbles).
    void runListeners(Event& event);

    // Stored for the game; no effect on rendering.
    bool cacheAsBitmap = false;
    double z = 0;

    // Called by rt::make once the most derived constructor has finished.
    virtual void made() {}

    // Whether game code has set the transform: the timeline stops placing such a child.
    bool scripted() const { return scripted_; }

protected:
    Node() = default;
    // Called after this node joined a parent (clips run their first frame here).
    virtual void attached() {}

private:
    friend class Container;
    friend class Clip;
    void applyKey(const ChildKey& key, const ChildKey* next, int frame);

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool inputEnabled_ = true;
    bool scripted_ = false;
    ColorAdjust colorAdjust_;
    Container* parent_ = nullptr;
    std::shared_ptr<Node> mask_;
    std::shared_ptr<Node> hitArea_;
    int maskUsers_ = 0;
    int hitAreaUsers_ = 0;
    struct Listener {
        std::uint64_t id;
        EventType type;
        std::shared_ptr<EventHandler> handler;
    };
    std::vector<Listener> listeners_;
    std::uint64_t nextListenerId_ = 1;

public:
    bool isHitArea() const { return hitAreaUsers_ > 0; }
};

// Builds a node of type T and tells it that it is complete (clips run their first frame).
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    node->made();
    return node;
}

} // namespace rt
