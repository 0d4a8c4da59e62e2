#pragma once
// The invisible rectangle put behind a scrolling list as its hit area, so that the gaps between
// rows still catch the finger.
#include "runtime/display/Container.h"

namespace game {

class DummySprite : public rt::Container {
public:
    DummySprite() = default;

    // Joins `owner` at `layer`, draws a white filled rectangle, hides itself and becomes the
    // owner's hit area (a hit area hits even while hidden). A bad layer index is clamped.
    void _start(rt::Container& owner, double x = -100, double y = -100, double width = 840, double height = 1160,
                int layer = 0);
    // Leaves its parent, clears its drawing, and stops being the parent's hit area.
    void _remove();
};

} // namespace game
