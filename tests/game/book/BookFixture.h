#pragma once
// The books and their detail pop-ups under the real root, the shipped data files and the whole
// game library, made by hand over the title and driven by pointer input as their owners step
// them.
#include <functional>
#include <memory>
#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "runtime/display/Stage.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {

class BookFixture : public BattleFixture {
protected:
    // The middle of a node on the stage.
    rt::Vec2 middleOf(const std::shared_ptr<rt::Node>& node) {
        const rt::Rect r = node->bounds(&stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A touch on the node: pressed, moved by `shift` after one frame, held `heldTicks` frames,
    // released there; then the click manager's hand-over, and `step` as the owner's frame.
    void touch(const std::shared_ptr<rt::Node>& node, const std::function<void()>& step, rt::Vec2 shift = {0, 0},
               int heldTicks = 1) {
        ASSERT_TRUE(node);
        const rt::Vec2 at = middleOf(node);
        const rt::Vec2 to{at.x + shift.x, at.y + shift.y};
        input.pointerDown(at);
        tick();
        if (shift.x != 0 || shift.y != 0) input.pointerMove(to);
        tick(heldTicks);
        input.pointerUp(to);
        tick(3);
        step();
    }
    int soundsPlayed(const std::string& sound) const {
        int n = 0;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) n += c.sound == sound ? 1 : 0;
        return n;
    }
    // Ticks per millisecond span, rounded up, on the fixture's frame interval.
    int ticksFor(double ms) {
        const double step = rt().ticker().frameIntervalMs();
        return static_cast<int>(ms / (step > 0 ? step : 1)) + 1;
    }
};

} // namespace game::test
