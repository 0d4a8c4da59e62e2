#pragma once
// Presses as a finger makes them: in the middle of what it presses, through the input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace rt::test {

// The middle of `node`'s bounds on `stage`.
inline rt::Vec2 middleOf(const rt::Node& node, const rt::Stage& stage) {
    const rt::Rect r = node.bounds(&stage);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A press and release in the middle of `node`, nothing ticked between.
inline void pressMiddle(rt::InputDispatcher& input, const rt::Stage& stage, const std::shared_ptr<rt::Node>& node) {
    ASSERT_TRUE(node);
    const rt::Vec2 at = middleOf(*node, stage);
    input.pointerDown(at);
    input.pointerUp(at);
}

// A press in the middle of `node`, released after one `tick` (the game's step).
inline void tapMiddle(rt::InputDispatcher& input, const rt::Stage& stage, const std::shared_ptr<rt::Node>& node,
                      const std::function<void()>& tick) {
    ASSERT_TRUE(node);
    const rt::Vec2 at = middleOf(*node, stage);
    input.pointerDown(at);
    tick();
    input.pointerUp(at);
}

} // namespace rt::test
