#pragma once
// The story player over the game's own window, standing characters and log, on the stage above
// the title scene, with the root object, the whole library and the story test scripts of
// tests/data/game/story in place of the shipped ones. The player's scene is a fake whose state
// the test sets; every tick runs the story step of that state after the pop-up's own step, as
// the main scene's frame does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/story/LogPop.h"
#include "game/story/ConversationWindow.h"
#include "game/story/StoryPlayer.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/util/TextWrite.h"
#include "runtime/display/TextField.h"
#include "support/FakeStoryHost.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {

// The story test scripts in place of the shipped ones, for a root about to start in `appDir`.
inline void useStoryTestScripts(const std::filesystem::path& appDir) {
    for (const char* name : {"ScenarioData.txt", "SubScenarioData.txt"})
        std::filesystem::copy_file(repoRoot() / "tests/data/game/story" / name, appDir / "textfile" / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

class StoryFixture : public MainSceneFixture {
protected:
    StoryFixture() : MainSceneFixture([this] { useStoryTestScripts(appDir); }) {
        window = rt::make<ConversationWindow>();
        charaPop = rt::make<TalkStandingCharaPop>();
        log = rt::make<LogPop>();
        stage().addChild(charaPop);
        stage().addChild(window);
        stage().addChild(log);
        window->closeWindow();
        player.bind({window, charaPop, log});
        owner = std::make_shared<int>(0);
        rt().ticker().addTickListener(owner, [this] {
            if (!running) return;
            charaPop->play_loop();
            if (host.state == 201) player.openingStep();
            else if (host.state == 202) player.episodeStep();
            else player.storyStep();
        });
    }

    // The script loaded and its first row presented, as a story state begins it.
    void begin(const std::string& id, bool sub = false) {
        ASSERT_TRUE(sub ? player.changescenarioDataSub(id) : player.changescenarioData(id)) << id;
        player.storyStart();
        running = true;
    }
    // A press and a release on the window's tap area; the click reaches the window on a later tick.
    void tapWindow() { tapAt(window->getChildByName("mc_dummyHitArea"), 1); }
    void tapAt(const std::shared_ptr<rt::Node>& node, int ticksAfter = 1) {
        ASSERT_NO_FATAL_FAILURE(rt::test::tapMiddle(input, stage(), node, [this] { tick(); }));
        tick(ticksAfter);
    }
    // Ticks until the window's tap flag is set by the click manager's timer, without stepping
    // the story in between.
    void pressWindowOnly() {
        running = false;
        tapWindow();
        ASSERT_TRUE(tickUntil([this] { return window->tapFlg != 0; }, 10));
        running = true;
    }
    // Ticks until the current line is typed whole (the writer's end wait included).
    void untilTyped(int limit = 400) {
        for (int i = 0; i < limit && window->isWriteStart(); ++i) tick();
        ASSERT_FALSE(window->isWriteStart());
    }
    int playCount(const std::string& sound) const {
        int n = 0;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) n += c.sound == sound ? 1 : 0;
        return n;
    }
    std::string body() const { return window->child<rt::TextField>("txt_body")->text(); }
    std::string nameText() const {
        return window->child<rt::Clip>("mc_name")->child<rt::TextField>("txt_name")->text();
    }
    bool shown(const char* part) const { return window->getChildByName(part)->visible(); }

    FakeStoryHost host;
    StoryPlayer player{host};
    std::shared_ptr<ConversationWindow> window;
    std::shared_ptr<TalkStandingCharaPop> charaPop;
    std::shared_ptr<LogPop> log;
    std::shared_ptr<int> owner;
    bool running = false;
};

} // namespace game::test
