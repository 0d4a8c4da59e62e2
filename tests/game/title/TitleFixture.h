#pragma once
// The title under the real root, the shipped data files and the whole game library, booted with
// the settings a test picks (debug menu, privacy address) and driven by ticks and presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/data/SaveDataManager.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "game/shell/MainShori.h"
#include "game/shell/SceneController.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {

class TitleFixture : public ShellFixture {
protected:
    TitleFixture() {
        useShippedGame();
        rt().setService<rt::UrlOpener>(opener);
    }

    // The root booted to the title, ticked until the title has started.
    void boot(bool debug = false, const std::string& privacyUrl = "") {
        Main::Settings settings;
        settings.debug = debug;
        settings.privacyUrl = privacyUrl;
        settings.openStore = [this](const std::string&) { return store; };
        settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        shori = root->mainShori.get();
        shori->setExitHook([this](int code) { exitCodes.push_back(code); });
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        title = std::dynamic_pointer_cast<TitleScene>(root->sceneController->getStartScene());
        ASSERT_TRUE(title);
    }

    // Presses and releases in the middle of a node; the press reaches its handler a tick later.
    void tap(const std::shared_ptr<rt::Node>& node) {
        ASSERT_TRUE(node);
        const rt::Rect r = node->bounds(&stage());
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void tapAt(rt::Vec2 at) {
        input.pointerDown(at);
        input.pointerUp(at);
    }
    std::shared_ptr<rt::Node> part(const char* name) const { return title->getChildByName(name); }
    bool playedSound(const std::string& sound) const {
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) {
            if (c.sound == sound) return true;
        }
        return false;
    }
    int playCount(const std::string& sound) const {
        int n = 0;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) n += c.sound == sound ? 1 : 0;
        return n;
    }

    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
    rt::InputDispatcher input{stage()};
    std::shared_ptr<TitleScene> title;
};

} // namespace game::test
