#pragma once
// Clipping by a mask: the filled area of the mask's subtree (shapes, containers' drawings,
// picture rectangles) becomes the clip. A single filled rectangle under an axis-aligned
// transform, the common case, is clipped as a box.
#include <cairo.h>

#include "runtime/display/Matrix.h"

namespace rt {

class Node;

// Intersects the context's clip with `mask` placed by `maskToDevice`. False when nothing
// can show through (the caller may skip the masked subtree). Leaves the transform changed.
bool clipToMask(cairo_t* cr, const Node& mask, const Matrix& maskToDevice);

} // namespace rt
