#pragma once
// The depth order every floor draws by: a fixed set of its children, sorted by y ascending and,
// at equal y, by x descending (a clip lower on the screen, or further left at the same height,
// is drawn in front), then restacked from a given display position upward.
//
// The set is made once; each sort reorders the same list in place with a stable insertion
// sort, so ties keep the order of the last frame, a seed gives the same picture every run, and a
// frame allocates nothing. Between two frames the order barely changes, so a sort is nearly
// linear, and a clip already in its place is not moved.
#include <memory>
#include <vector>

namespace rt {
class Container;
class Node;
} // namespace rt

namespace game {

class DepthOrder {
public:
    // A clip of the sorted set; none is skipped.
    void add(const std::shared_ptr<rt::Node>& node);
    void reserve(std::size_t n) { list_.reserve(n); }

    // Sorts the set and stacks it on `floor` from display position `from` upward.
    void sort(rt::Container& floor, int from);

    // The set in its last sorted order, back to front.
    const std::vector<rt::Node*>& order() const { return list_; }

    // True when `a` is drawn behind `b`.
    static bool behind(const rt::Node& a, const rt::Node& b);

private:
    std::vector<rt::Node*> list_; // children of the floor that owns this
};

} // namespace game
