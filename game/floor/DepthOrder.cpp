/*
 * Sorts raw pointers to a floor's children by depth, then moves the children to match.
 */
#include "game/floor/DepthOrder.h"

#include <stdexcept>

#include "runtime/display/Container.h"

namespace game {

void DepthOrder::add(const std::shared_ptr<rt::Node>& node) {
    if (node) list_.push_back(node.get());
}

bool DepthOrder::behind(const rt::Node& a, const rt::Node& b) {
    if (a.y() != b.y()) return a.y() < b.y();
    return a.x() > b.x();
}

void DepthOrder::sort(rt::Container& floor, int from) {
    for (std::size_t i = 1; i < list_.size(); ++i) {
        rt::Node* node = list_[i];
        std::size_t j = i;
        // The comparison is strict, so equal clips never pass each other.
        for (; j > 0 && behind(*node, *list_[j - 1]); --j) list_[j] = list_[j - 1];
        list_[j] = node;
    }
    const auto& children = floor.children();
    // Checked before the first move, so a throw leaves the floor's stacking untouched.
    if (from < 0 || static_cast<std::size_t>(from) + list_.size() > children.size()) {
        throw std::logic_error("DepthOrder::sort: the set does not fit above the floor's back layers");
    }
    for (std::size_t k = 0; k < list_.size(); ++k) {
        const int at = from + static_cast<int>(k);
        // Filled from the back upward: pulling a child down from a higher position leaves the
        // places already set alone.
        if (floor.children()[static_cast<std::size_t>(at)].get() != list_[k]) floor.setChildIndex(list_[k], at);
    }
}

} // namespace game
