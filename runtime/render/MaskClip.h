#pragma once
// Clipping by a mask: the filled area of the mask's subtree (shapes, containers' drawings,
// picture rectangles) becomes the clip. A single filled rectangle under an axis-aligned
// transform, the common case, is clipped as a box.
#include <cairo.h>

#include "runtime/display/Matrix.h"

namespace rt {

class Node;

// Sets the context's path to the area of `mask` placed by `maskToDevice`, in device space: the
// context's transform is the identity afterwards. The area clips by the winding rule.
void maskArea(cairo_t* cr, const Node& mask, const Matrix& maskToDevice);

} // namespace rt
