#pragma once
// Tears a display subtree down depth first: stops clips, detaches every object and frees every
// picture it meets. Pictures are shared, so freeing one drops that node's reference only; a
// cached picture shown elsewhere stays intact.
#include <memory>
#include <string_view>

namespace rt {
class Container;
class Node;
}

namespace game {

class McInBmpDisposer {
public:
    static constexpr std::string_view VERSION = "1.0.0";
    // Steps of the child loop in any one container before it gives up.
    static constexpr int kMaxSteps = 500;

    McInBmpDisposer() = default;

    // Deep-deletes `obj` (none does nothing) and, with parentDelete, takes it off its parent;
    // leaves other than pictures are taken off their parent whatever parentDelete says. Errors
    // end the call for that object silently.
    void deleteDisplayObject(const std::shared_ptr<rt::Node>& obj, bool parentDelete = true) const;

private:
    void deleteChildren(rt::Container& container) const;
};

} // namespace game
