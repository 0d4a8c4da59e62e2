#pragma once
// The whole game started with or without its debug tools, on the shipped data files and clips,
// with recording phone extensions (so a share is seen) and a clipboard of this process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"
#include "game/debug/LogViewer.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "game/shell/MainShori.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundDG.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/MemoryClipboard.h"
#include "runtime/system/TimeZone.h"
#include "support/FakeNativeExtensions.h"
#include "support/PressNode.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {

class DebugFixture : public ShellFixture {
protected:
    DebugFixture() {
        useShippedGame();
        natives.install(rt());
        rt().setService<rt::Clipboard>(clipboard);
        rt().setService(std::make_shared<rt::TimeZone>(rt::TimeZone::utc()));
    }

    // Starts the game (again: the store stays, as a relaunch finds it) up to the open title.
    void launch(bool debug = true) {
        if (root) dropRoot();
        startRoot(debug);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    }

    BalanceDebugger& debugger() { return *Debug::balanceDebugger(); }
    SaveDataManager& save() { return *root->saveDataManager; }
    Pro& pro() { return *root->pro; }
    Tables& tables() { return *root->dataTable; }
    std::shared_ptr<TitleScene> title() {
        return std::dynamic_pointer_cast<TitleScene>(root->sceneController->getStartScene());
    }

    static std::vector<std::string> fields(const std::string& row) {
        std::vector<std::string> out;
        std::size_t from = 0;
        while (true) {
            const std::size_t at = row.find('\t', from);
            out.push_back(row.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) return out;
            from = at + 1;
        }
    }
    // Field n (from 1, as the columns are numbered) of the last row.
    std::string lastField(std::size_t n) { return fields(debugger().rows().back()).at(n - 1); }

    std::vector<std::string> storedRows() const {
        std::vector<std::string> rows;
        if (!store->has(BalanceDebugger::KEY_LOGS)) return rows;
        for (const auto& v : store->get(BalanceDebugger::KEY_LOGS).items()) rows.push_back(v.toString());
        return rows;
    }
    bool anyDebugKey() const {
        for (const auto& [key, value] : store->data) {
            if (key.rfind("DEBUG.", 0) == 0) return true;
        }
        return false;
    }

    // Presses and releases a node in the middle of its bounds, then lets the press guard pass.
    void tap(const std::shared_ptr<rt::Node>& node) {
        ASSERT_NO_FATAL_FAILURE(rt::test::tapMiddle(input, stage(), node, [this] { tick(); }));
        tick(3);
    }

    FakeNativeExtensions natives;
    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    rt::InputDispatcher input{stage()};
};

} // namespace game::test
