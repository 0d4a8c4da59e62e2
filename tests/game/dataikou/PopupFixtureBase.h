#pragma once
// What every pop-up fixture shares: the game's whole clip library with real text, a clipboard,
// the input dispatcher, and finding the pop-up's parts by instance names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "game/GameClasses.h"
#include "game/data/DataIkouPop.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/MemoryClipboard.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

using Path = std::vector<const char*>;
using Parts = std::vector<std::string>;

class PopupFixtureBase : public ShellFixture {
protected:
    // Before the root starts: the library the game runs with, and the clipboard.
    void installGameLibrary() {
        rt::installPangoText(rt());
        installGameClips();
        rt().setService<rt::Clipboard>(clipboard);
    }

    std::shared_ptr<DataIkouPopMc> mc() const {
        const auto pop = DataIkouPop::getInstance();
        return pop ? pop->mc() : nullptr;
    }
    // A node found by instance names from the pop-up's clip; a missing one fails the test.
    std::shared_ptr<rt::Node> at(const Path& path) const {
        std::shared_ptr<rt::Node> node = mc();
        for (const char* name : path) {
            const auto container = std::dynamic_pointer_cast<rt::Container>(node);
            node = container ? container->getChildByName(name) : nullptr;
            if (!node) {
                ADD_FAILURE() << "no " << name;
                return std::make_shared<rt::Container>();
            }
        }
        return node;
    }
    std::shared_ptr<rt::TextField> field(const Path& path) const {
        auto f = std::dynamic_pointer_cast<rt::TextField>(at(path));
        if (!f) {
            ADD_FAILURE() << "not a text field";
            return rt::make<rt::TextField>();
        }
        return f;
    }
    std::string text(const Path& path) const { return field(path)->text(); }
    bool visible(const Path& path) const { return at(path)->visible(); }
    // The centre of a node on the stage.
    static rt::Vec2 centreOf(const rt::Node& node) {
        const rt::Rect r = node.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::Vec2 centreOf(const Path& path) const { return centreOf(*at(path)); }
    // Presses and releases on the node's centre, then lets the click manager's timer run.
    void press(const Path& path) { tapAt(centreOf(path)); }
    void tapAt(rt::Vec2 p) {
        input.pointerDown(p);
        input.pointerUp(p);
        tick(2);
    }
    // The panels and the indicator that show, by instance name.
    Parts shownParts() const {
        Parts shown;
        for (const char* name : {"top_in", "sousin_in", "sousin2_in", "jusin_in", "jusin2_in", "tushinchu"}) {
            if (mc()->getChildByName(name)->visible()) shown.emplace_back(name);
        }
        return shown;
    }

    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    rt::InputDispatcher input{stage()};
};

} // namespace game::test
