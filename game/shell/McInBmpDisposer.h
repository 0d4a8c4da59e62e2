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

    McInBmpDisposer() = default;
    virtual ~McInBmpDisposer() = default;
    McInBmpDisposer(const McInBmpDisposer&) = default;
    McInBmpDisposer& operator=(const McInBmpDisposer&) = default;

    // Deep-deletes `obj` (none does nothing) and, with parentDelete, takes it off its parent;
    // leaves other than pictures are taken off their parent whatever parentDelete says. Every
    // child of every container is detached, however many there are; a part whose teardown fails
    // is logged, detached all the same, and the rest goes on.
    void deleteDisplayObject(const std::shared_ptr<rt::Node>& obj, bool parentDelete = true) const;

protected:
    // The teardown of one object by its kind; returns whether it still has to leave its parent
    // by parentDelete's say (false: it has already left, whatever parentDelete says).
    virtual bool tearDown(rt::Node& node) const;

private:
    void deleteChildren(rt::Container& container) const;
};

} // namespace game
