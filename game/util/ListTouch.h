#pragma once
// The last press and release on a scrolled list's owner, from which a row's report is judged a
// tap (Utility::isListTap: the scroller still, the finger moved under 30 px and lifted within
// 500 ms) or dropped as the end of a scroll. The owner is the click target, so pressing it
// must not darken it: every row would darken with it.
#include <memory>

#include "runtime/display/Geometry.h"

namespace rt {
class Node;
}

namespace game {

class MyScroll;

class ListTouch {
public:
    // Records presses and releases on `target` through the root's click manager, with no
    // darkening; nothing without a root. The owner removes the registration.
    void listen(const std::shared_ptr<rt::Node>& target);
    bool wasTap(const MyScroll* scroller) const;
    // Forgets the last press and release.
    void clear();

private:
    rt::Vec2 down_{}, up_{};
    double downMs_ = 0, upMs_ = 0;
    // The click manager may outlive the owner: its callbacks check this.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
