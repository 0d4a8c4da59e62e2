#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/Node.h"

namespace rt {

// A node with ordered children (index 0 at the bottom) and its own drawing beneath them.
class Container : public Node {
public:
    Container() = default;
    ~Container() override;

    NodeKind kind() const override { return NodeKind::Container; }
    bool isInteractive() const override { return true; }

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Adding a child that has a parent moves it. Adding a node to itself or to one of its
    // descendants, a null child or a bad index is a programming error (std::invalid_argument).
    std::shared_ptr<Node> addChild(std::shared_ptr<Node> child);
    std::shared_ptr<Node> addChildAt(std::shared_ptr<Node> child, int index);
    // Removing a node that is not a child is a programming error.
    std::shared_ptr<Node> removeChild(const std::shared_ptr<Node>& child);
    std::shared_ptr<Node> removeChild(const Node* child);
    std::shared_ptr<Node> removeChildAt(int index);
    void removeChildren();
    std::shared_ptr<Node> getChildAt(int index) const; // none outside the range
    // First child with the instance name, or none.
    std::shared_ptr<Node> getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> child(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const Node* child) const; // -1 when not a child
    void setChildIndex(const Node* child, int index);
    void swapChildren(const Node* a, const Node* b);
    void swapChildrenAt(int i, int j);
    // True for this node and every descendant.
    bool contains(const Node* node) const;

    // Children-input flag: off makes this container the target for hits on its descendants.
    bool childrenInputEnabled() const { return childrenInputEnabled_; }
    void setChildrenInputEnabled(bool on) { childrenInputEnabled_ = on; }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Vec2 local) const override { return graphics_.hitTest(local); }

private:
    void detach(Node& child);
    std::vector<std::shared_ptr<Node>> children_;
    bool childrenInputEnabled_ = true;
    Graphics graphics_;
};

// A node that only draws vectors.
class Shape : public Node {
public:
    Shape() = default;
    NodeKind kind() const override { return NodeKind::Shape; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Vec2 local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_;
};

} // namespace rt
