#pragma once
// What changed between two frames drawn into the same pixels, so that only that is drawn again.
// An operation changed when the other frame has no equal one in an equal clip; of two that
// changed places, the later one changed. The pixels of every changed operation of either frame
// are gathered on a grid of tiles and handed out as rectangles.
#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {

class FrameDamage {
public:
    static constexpr int kTile = 16;

    // The rectangles of `target` whose pixels differ between `previous` and `next` (both drawn
    // into `target`), in rows from the top. Everything when either frame holds Direct operations.
    static std::vector<PixelRect> between(const DrawList& previous, const DrawList& next, const PixelRect& target);
};

} // namespace rt
