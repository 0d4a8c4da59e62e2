/*
 * Keeps the ordered child list and each child's raw parent_ pointer in agreement. The list shares
 * ownership of the children, while parent_ owns nothing and must be cleared whenever a child
 * leaves. Adding funnels through addChildAt(), which checks everything before it changes anything
 * and calls attached() last. Reordering touches only the list.
 */
#include "runtime/display/Container.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rt {

Container::~Container() {
    // Children may outlive the container through other owners, so their raw back pointers must not
    // be left pointing at it.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<Node> Container::addChild(std::shared_ptr<Node> child) {
    // The index is counted as if a child already here had been taken out: with 3 children, adding
    // one of them again gives index 2, the top.
    const int index = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), index);
}

std::shared_ptr<Node> Container::addChildAt(std::shared_ptr<Node> child, int index) {
    if (!child) throw std::invalid_argument("Container::addChildAt: null child");
    if (child.get() == this) throw std::invalid_argument("Container::addChildAt: a node cannot contain itself");
    // A cycle would make the parent walk in contains() endless and the owners keep each other
    // alive. Only a container can be an ancestor, hence the cast.
    if (const auto* c = dynamic_cast<const Container*>(child.get()); c && c->contains(this)) {
        throw std::invalid_argument("Container::addChildAt: a node cannot contain its ancestor");
    }
    const bool moving = child->parent_ == this;
    const int limit = numChildren() - (moving ? 1 : 0);
    if (index < 0 || index > limit) {
        throw std::invalid_argument("Container::addChildAt: index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(limit));
    }
    // The by-value `child` keeps the node alive while its old parent lets go of it.
    if (child->parent_) child->parent_->detach(*child);
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Comes last because attached() may run scripts that need the parent in place, or that remove
    // the node again. A move within the same parent does not count as attaching.
    if (!moving) child->attached();
    return child;
}

// Drops this list's reference, so the caller must hold its own. Does nothing when the child is not
// listed.
void Container::detach(Node& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    child.parent_ = nullptr;
    children_.erase(it);
}

std::shared_ptr<Node> Container::removeChild(const std::shared_ptr<Node>& child) { return removeChild(child.get()); }

std::shared_ptr<Node> Container::removeChild(const Node* child) {
    const int index = getChildIndex(child);
    if (index < 0) throw std::invalid_argument("Container::removeChild: the node is not a child of this container");
    return removeChildAt(index);
}

std::shared_ptr<Node> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        throw std::invalid_argument("Container::removeChildAt: index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(numChildren() - 1));
    }
    // Copied before the erase, which might otherwise destroy the node before its parent_ is
    // cleared and it is returned.
    std::shared_ptr<Node> child = children_[static_cast<std::size_t>(index)];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    return child;
}

void Container::removeChildren() {
    // The list is emptied first; nodes with no other owner are destroyed when `old` goes out of
    // scope, by which time the container already has no children.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

std::shared_ptr<Node> Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<Node> Container::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

int Container::getChildIndex(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position: in A, B, C, moving A to 2 leaves B, C after the erase and gives
// B, C, A.
void Container::setChildIndex(const Node* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("Container::setChildIndex: the node is not a child of this container");
    if (index < 0 || index >= numChildren()) {
        throw std::invalid_argument("Container::setChildIndex: index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(numChildren() - 1));
    }
    auto node = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(node));
}

void Container::swapChildren(const Node* a, const Node* b) {
    const int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) throw std::invalid_argument("Container::swapChildren: a node is not a child of this container");
    std::swap(children_[static_cast<std::size_t>(i)], children_[static_cast<std::size_t>(j)]);
}

void Container::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) {
        throw std::invalid_argument("Container::swapChildrenAt: index outside the children");
    }
    std::swap(children_[static_cast<std::size_t>(i)], children_[static_cast<std::size_t>(j)]);
}

// Climbs from the node to the root, so the cost depends on depth and not on the size of the
// subtree. Null gives false.
bool Container::contains(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

} // namespace rt
