#pragma once
// The root started with --debug over the shipped data files and the whole game library, at the
// title, with a clipboard of its own; pointer input by hand, with the press's hold counted in
// ticks of the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameClasses.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "game/shell/SceneController.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/MemoryClipboard.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {

class DebugPopsFixture : public ShellFixture {
protected:
    DebugPopsFixture() {
        useShippedGame();
        rt().setService<rt::Clipboard>(clipboard);
    }

    // The root with --debug, ticked until the title has started and the curtain is open.
    void boot() {
        startRoot(true);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
        title = std::dynamic_pointer_cast<TitleScene>(root->sceneController->getStartScene());
        ASSERT_TRUE(title);
    }

    // The middle of a node on the stage.
    rt::Vec2 middle(const std::shared_ptr<rt::Node>& node) {
        const rt::Rect r = node->bounds(&stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press at `from` held `holdTicks` ticks, the pointer moved to `to` in `steps` moves, then
    // released there; then ticks until the handlers and the owner have seen it.
    void press(rt::Vec2 from, rt::Vec2 to, int holdTicks, int steps = 0) {
        input.pointerDown(from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            input.pointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            tick();
        }
        tick(holdTicks - steps - 1 > 0 ? holdTicks - steps - 1 : 0);
        input.pointerUp(to);
        tick(3);
    }
    void tap(const std::shared_ptr<rt::Node>& node, int holdTicks = 1) {
        ASSERT_TRUE(node);
        press(middle(node), middle(node), holdTicks);
    }

    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    rt::InputDispatcher input{stage()};
    std::shared_ptr<TitleScene> title;
};

} // namespace game::test
