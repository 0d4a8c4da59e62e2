#pragma once
// The header, the home buttons and the cut-in pop made by hand under the real root object, over
// the shipped data files and the whole game library, at the title, with a save past the
// tutorials; stepped as their scene steps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameClasses.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/SceneController.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/NodePath.h"
#include "tests/support/PressNode.h"

namespace game::test {

class HudFixture : public ShellFixture {
protected:
    explicit HudFixture(bool debug = false) {
        useShippedGame();
        startRoot(debug);
        EXPECT_TRUE(tickUntil([this] { return titleStarted(); }));
        save().TutorialEndDataLoad();
    }

    SaveDataManager& save() { return *root->saveDataManager; }
    Pro& pro() { return *root->pro; }
    Tables& tables() { return *root->dataTable; }

    // A part of `owner` by its path of instance names.
    template <class T = rt::Clip>
    static std::shared_ptr<T> part(const std::shared_ptr<rt::Node>& owner, std::initializer_list<const char*> path) {
        return std::dynamic_pointer_cast<T>(::test::nodeAt(owner, path));
    }
    static std::string textOf(const std::shared_ptr<rt::Node>& owner, std::initializer_list<const char*> path) {
        const auto field = part<rt::TextField>(owner, path);
        return field ? field->text() : "<no field>";
    }

    // The displayed money set to `amount`.
    void showMoney(std::int64_t amount) { tables().setMoney(amount - tables().getNowMoney()); }

    // Presses and releases a node in the middle of its bounds, without ticking.
    void press(const std::shared_ptr<rt::Node>& node) { rt::test::pressMiddle(input, stage(), node); }
    // Lets a click manager's 1 ms hand-over timer run (due after the next tick's clock reading),
    // without stepping the owner.
    void handOver() { tick(2); }

    int plays(const std::string& sound) const {
        int n = 0;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) n += c.sound == sound ? 1 : 0;
        return n;
    }

    rt::InputDispatcher input{stage()};
};

} // namespace game::test
