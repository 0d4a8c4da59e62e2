#pragma once
// Layout checks over nodes' bounds in one space (the stage's): two nodes keep clear of each
// other, or a node keeps a margin inside a rectangle. Failures show the rectangles.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runtime/display/Node.h"

namespace test {

inline std::string describe(const rt::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
    return out.str();
}

// Both rectangles hold something and do not meet.
inline ::testing::AssertionResult apart(const rt::Rect& ra, const rt::Rect& rb) {
    if (ra.isEmpty() || rb.isEmpty())
        return ::testing::AssertionFailure() << "nothing shown: " << describe(ra) << ", " << describe(rb);
    if (!ra.intersected(rb).isEmpty())
        return ::testing::AssertionFailure() << describe(ra) << " meets " << describe(rb);
    return ::testing::AssertionSuccess();
}

// Both nodes show something and their bounds do not meet.
inline ::testing::AssertionResult apart(const rt::Node& space, const rt::Node& a, const rt::Node& b) {
    return apart(a.bounds(&space), b.bounds(&space));
}

// The node shows something and lies at least `margin` inside `frame` on every side.
inline ::testing::AssertionResult inside(const rt::Node& space, const rt::Node& node, const rt::Rect& frame,
                                         double margin) {
    const rt::Rect r = node.bounds(&space);
    if (r.isEmpty()) return ::testing::AssertionFailure() << "nothing shown";
    if (r.x < frame.x + margin || r.y < frame.y + margin || r.x + r.width > frame.x + frame.width - margin ||
        r.y + r.height > frame.y + frame.height - margin)
        return ::testing::AssertionFailure() << describe(r) << " is not " << margin << " inside " << describe(frame);
    return ::testing::AssertionSuccess();
}

} // namespace test
