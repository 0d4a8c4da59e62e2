#pragma once
// The day runs' whole game, driven across its scenes by presses on the nodes that show: the
// hunt's pop-ups, the home buttons, the story window. Checks read the save file itself.
// Screenshots fall on ticks the binary's periodic screenshots also fall on, so a binary run of
// the recorded input can be held against them picture by picture.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattlePop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/opening/OpeningPop.h"
#include "game/scenes/BattleScene.h"
#include "game/story/ConversationWindow.h"
#include "runtime/display/Picture.h"
#include "support/UniqueTempDir.h"
#include "tests/integration/day/DayRunFixture.h"
#include "tests/integration/firstrun/BinaryRun.h"

namespace game::test {

class RunFixture : public DayRunFixture {
protected:
    static constexpr int kShotEvery = 48;

    OpeningPop* opening() {
        const auto scene = mainScene();
        return scene ? scene->laterPops().openingPop.get() : nullptr;
    }
    std::shared_ptr<BattleScene> battle() { return std::dynamic_pointer_cast<BattleScene>(controller().getStartScene()); }

    // Taps the story window, row after row, until `done`; a held row or a playing opening
    // picture is waited out.
    bool tapStoryUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            OpeningPop* op = opening();
            const auto window = mainScene() ? mainScene()->parts().conversationWindowMC : nullptr;
            if ((op && op->isAnim()) || !window || !window->takesInput() || !usable(window)) {
                frame();
                continue;
            }
            const rt::Rect r = window->getChildByName("mc_dummyHitArea")->bounds(&stage());
            const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
            press(at);
            frame();
            release(at);
            for (int k = 0; k < 3; ++k) frame();
        }
        return done();
    }
    bool sceneIs(const SceneClass& cls, int limit = 400) {
        return waitFor([&] { return controller().getStartClass() == cls && !controller().loading->isShown(); }, limit);
    }
    bool still(const rt::Clip& clip, int limit = 300) {
        return waitFor([&] { return !clip.isPlaying(); }, limit);
    }
    bool battleState(std::int32_t state, int limit = 400) {
        return waitFor([&] { return battle() && battle()->sceneStat() == state; }, limit);
    }
    // Every node from `n` up is shown and takes presses.
    static bool usable(const std::shared_ptr<rt::Node>& n) {
        for (const rt::Node* at = n.get(); at; at = at->parent())
            if (!at->visible() || !at->inputEnabled()) return false;
        return n != nullptr;
    }
    void tapWhenUsable(const std::shared_ptr<rt::Node>& n, const std::string& what, int limit = 300) {
        ASSERT_TRUE(waitFor([&] { return usable(n); }, limit)) << what;
        tapOn(n, what);
    }
    std::shared_ptr<rt::Node> homeButton(const char* name) {
        return mainScene()->parts().homeButtonAll->getChildByName(name);
    }

    // Presses the attack button on the tick that stops the light on a slot of `grade` (found
    // by the first press of the fight, which measures how far the light runs after a press),
    // then waits for the exchange to end.
    void attackOn(std::int32_t grade) {
        BattlePop& fight = *battle()->parts().fight;
        ASSERT_TRUE(waitFor([&] { return fight.STAT() == BattlePop::STAT_WAITING || !fight.visible(); }, 600));
        if (!fight.visible() || battle()->sceneStat() != BattleScene::STAT_BATTLE) return;
        if (lightRun_ >= 0) {
            ASSERT_TRUE(waitFor([&] {
                return fight.STAT() == BattlePop::STAT_WAITING && fight.gradeOf(BattlePop::wrap(fight.lightPos() + lightRun_)) == grade;
            }, 200)) << "no slot of grade " << grade;
        }
        const std::int32_t from = fight.lightPos();
        const rt::Rect r = fight.attackButton()->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        press(at);
        frame();
        release(at);
        ASSERT_TRUE(waitFor([&] { return fight.STAT() != BattlePop::STAT_WAITING; }, 30));
        if (lightRun_ < 0) lightRun_ = (fight.lightPos() - from + BattlePop::AREA_MAX) % BattlePop::AREA_MAX;
    }
    // Exchanges on slots of `grade` until the fight is over.
    void fightOn(std::int32_t grade) {
        for (int i = 0; i < 60 && battle()->sceneStat() == BattleScene::STAT_BATTLE; ++i) {
            ASSERT_NO_FATAL_FAILURE(attackOn(grade));
            ASSERT_TRUE(waitFor([&] {
                const auto& f = *battle()->parts().fight;
                return battle()->sceneStat() != BattleScene::STAT_BATTLE || f.STAT() == BattlePop::STAT_WAITING;
            }, 600));
        }
    }

    // The value the save file itself holds, read past the game's own store.
    std::string onDisk(const std::string& key) { return savedRow(appDir / "storage", key); }

    // A screenshot on the next tick the binary's periodic screenshots also fall on. `exact`
    // false: a picture whose looping parts started with the file loads, which the file worker
    // finishes on a tick the clock does not fix; the binary's is kept but not compared.
    void shot(const std::string& name, bool exact = true) {
        while (rt().ticker().tickCount() % kShotEvery != 0) frame();
        shoot(name);
        shots_.push_back({name, rt().ticker().tickCount(), exact});
    }
    // The share of pixels that differ between two screenshots; 1 when either is missing.
    static double differing(const std::filesystem::path& a, const std::filesystem::path& b) {
        const auto pa = rt::Picture::loadPng(a.string());
        const auto pb = rt::Picture::loadPng(b.string());
        if (!pa || !pb || pa->width() != pb->width() || pa->height() != pb->height()) return 1;
        long diff = 0;
        for (int y = 0; y < pa->height(); ++y)
            for (int x = 0; x < pa->width(); ++x) diff += pa->getPixel(x, y) != pb->getPixel(x, y);
        return static_cast<double>(diff) / (static_cast<double>(pa->width()) * pa->height());
    }

    // What a binary replay reads and writes (its script, save folder, frames and log), in a folder
    // of this run's own: the pictures folder is shared by runs at the same time (two worktrees'
    // suites, or one $VANTORO_DEMO_OUT), and a second run clearing the save folder under a
    // running binary makes that binary's next flush fail, so its taps land on the write error.
    // Kept when the test failed.
    const std::filesystem::path& replayDir() {
        if (replayDir_.empty()) replayDir_ = ::test::uniqueTempDir("vantoro-replay");
        return replayDir_;
    }
    void TearDown() override {
        if (replayDir_.empty()) return;
        if (HasFailure()) std::printf("the binary replay's files are kept in %s\n", replayDir_.c_str());
        else std::filesystem::remove_all(replayDir_);
    }

    struct Shot {
        std::string name;
        std::uint64_t tick = 0;
        bool exact = true;
    };
    std::vector<Shot> shots_;
    std::int32_t lightRun_ = -1;

private:
    std::filesystem::path replayDir_;
};

} // namespace game::test
