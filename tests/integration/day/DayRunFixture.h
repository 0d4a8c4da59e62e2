#pragma once
// Whole business days, headless: the real root object over the shipped data files, the game's
// clip library and a real save database, seeded, driven by input scripts (one per phase, its
// times counted from the phase's start) and by taps on the bonus icons that come up. Screenshots
// go to $VANTORO_DEMO_OUT, for a person to look at, else a folder of the run's own in the
// temporary directory, removed after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/business/MainResultPop.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/MySqlLite.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/MainPop.h"
#include "game/floor/coinAnimMC.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/shell/Loading.h"
#include "game/shell/MainShori.h"
#include "game/sound/SoundDG.h"
#include "game/shell/SceneController.h"
#include "game/util/Str.h"
#include "game/util/TextWrite.h"
#include "runtime/display/Picture.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/input/InputScript.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "runtime/system/Random.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"
#include "support/UniqueTempDir.h"

namespace game::test {

class DayRunFixture : public ShellFixture {
protected:
    static constexpr std::uint64_t kSeed = 20261;
    // Boot on the game's own ad facade instead of the recording fake, for runs compared with the
    // binary's: the facades differ in what they do between ticks.
    bool gameAds = false;
    // Start as `--debug` does: the debug tools on.
    bool debugTools = false;

    DayRunFixture() {
        rt().setRandom(std::make_unique<rt::SeededRandom>(kSeed));
        useShippedGame();
        rt::installPangoText(rt());
        // The save database lives in application storage, which the game's start-up makes.
        std::filesystem::create_directories(appDir / "storage");
    }
    ~DayRunFixture() override {
        if (root) root->removeFromParent();
        root.reset();
        MySqlLite::resetLocals();
    }

    // The game started on its own save database, at the title with the curtain open.
    void boot() {
        Main::Settings settings;
        settings.debug = debugTools;
        if (!gameAds) settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // The app ended and started again over the same files.
    void restart() {
        dropRoot();
        MySqlLite::resetLocals();
        boot();
    }

    SceneController& controller() { return *root->sceneController; }
    SaveDataManager& save() { return *root->saveDataManager; }
    Pro& pro() { return *root->pro; }
    BaseSharedObject& so() { return *root->so; }
    std::shared_ptr<MainScene> mainScene() {
        return std::dynamic_pointer_cast<MainScene>(controller().getStartScene());
    }
    MainPop& floor() { return *mainScene()->parts().mainPop; }
    MainResultPop& result() { return *mainScene()->parts().mainResultPop; }
    // A node of the result's dialog by its path of child names; null where one is missing.
    std::shared_ptr<rt::Node> at(std::initializer_list<const char*> path) {
        std::shared_ptr<rt::Node> node = result().child<rt::Container>("mc_dialog");
        for (const char* name : path) {
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(name) : nullptr;
        }
        return node;
    }
    // Shown and taking input, up to the stage.
    static bool usable(const std::shared_ptr<rt::Node>& n) {
        if (!n) return false;
        for (const rt::Node* p = n.get(); p; p = p->parent())
            if (!p->visible() || !p->inputEnabled()) return false;
        return true;
    }

    // The scripted hunt presses the attack button without aiming: a cat this strong wins any
    // fight of area 1 however the presses land.
    void catStrongEnoughForArea1() {
        save().SetCatLevel(Pro::CAT_LEVEL_MAX);
        save().battleDataSave();
    }
    // One frame as the headless loop runs it: scripted input first, then the tick.
    void frame() {
        if (player) player->update(rt().clock().nowMs());
        if (tapIcons) tapWaitingIcons();
        if (eachFrame) eachFrame();
        tick();
        ++frames;
        if (auto scene = mainScene()) {
            if (states.empty() || states.back() != scene->sceneStat()) states.push_back(scene->sceneStat());
        }
    }
    bool waitFor(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool waitForState(std::int32_t state, int limit = 6000) {
        return waitFor([&] { return mainScene() && mainScene()->sceneStat() == state; }, limit);
    }
    // Plays a phase's script, its times counted from now, to its end.
    void play(const std::string& name) {
        std::ifstream in(repoRoot() / "tests/data/integration/day" / name);
        ASSERT_TRUE(in) << name;
        std::ostringstream text;
        text << in.rdbuf();
        playScript(text.str(), name);
    }
    void playScript(const std::string& script, const std::string& name) {
        std::istringstream in(script);
        const double start = rt().clock().nowMs();
        std::ostringstream shifted;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            double at = 0;
            if (line.empty() || line[0] == '#' || !(words >> at)) {
                shifted << line << "\n";
                continue;
            }
            std::string rest;
            std::getline(words, rest);
            shifted << static_cast<long long>(start + at) << rest << "\n";
        }
        recorded << shifted.str();
        auto parsed = rt::InputScript::parse(shifted.str(), name);
        ASSERT_TRUE(parsed.ok()) << parsed.error.describe();
        player = std::make_unique<rt::InputScriptPlayer>(std::move(*parsed.script), input, *lifecycle,
                                                         [](std::int64_t) {});
        ASSERT_TRUE(waitFor([this] { return player->finished(); }, 2000)) << name;
        player.reset();
        for (int i = 0; i < 4; ++i) frame();
    }
    // A scripted tap in the middle of a node.
    void tapOn(const std::shared_ptr<rt::Node>& node, const std::string& what) {
        ASSERT_TRUE(node) << what;
        const rt::Rect r = node->bounds(&stage());
        playScript("100 tap " + std::to_string(static_cast<int>(r.x + r.width / 2)) + " " +
                       std::to_string(static_cast<int>(r.y + r.height / 2)) + "\n",
                   what);
    }
    // The day's result tapped through, panel by panel: each tap once its panel waits for it
    // (the lines typed, the offer declined when there is one, the tutorial's pages read).
    void tapThroughResult(const std::function<void(std::int32_t resultStat)>& atEachStep = {}) {
        MainResultPop& pop = *mainScene()->parts().mainResultPop;
        auto node = [&pop](std::initializer_list<const char*> path) {
            std::shared_ptr<rt::Node> n = pop.child<rt::Container>("mc_dialog");
            for (const char* name : path) {
                const auto c = std::dynamic_pointer_cast<rt::Container>(n);
                n = c ? c->getChildByName(name) : nullptr;
            }
            return n;
        };
        auto usable = [](const std::shared_ptr<rt::Node>& n) {
            for (const rt::Node* at = n.get(); at; at = at->parent())
                if (!at->visible() || !at->inputEnabled()) return false;
            return n != nullptr;
        };
        for (int step = 0; step < 16; ++step) {
            if (!mainScene() || mainScene()->sceneStat() != MainScene::STAT_RESULT ||
                pop.resultStat() == MainResultPop::STAT_NEXT)
                return;
            std::shared_ptr<rt::Node> target;
            ASSERT_TRUE(waitFor([&] {
                if (pop.resultStat() == MainResultPop::STAT_NEXT) return true;
                for (int w = 0; w < 3; ++w)
                    if (pop.writer(w) && pop.writer(w)->isTyping()) return false;
                for (const auto& t : {node({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_unRewardButton"}),
                                      node({"mc_StoreRanking", "mc_tutoRankUP", "mc_tutoNextButton"}),
                                      node({"mc_rankpop", "mc_tutoRankUP", "mc_tutoNextButton"}),
                                      node({"mc_toDaySales", "mc_nextResultButton"}),
                                      node({"mc_StoreRanking", "mc_nextResultButton"}),
                                      node({"mc_rankpop", "mc_nextResultButton"})}) {
                    if (usable(t)) {
                        target = t;
                        return true;
                    }
                }
                return false;
            }, 4000)) << "result state " << pop.resultStat();
            if (pop.resultStat() == MainResultPop::STAT_NEXT) return;
            if (atEachStep) atEachStep(pop.resultStat());
            tapOn(target, "result step " + std::to_string(pop.resultStat()));
        }
    }

    // A press and a release on every bonus icon of floor 1 that waits for its tap.
    void tapWaitingIcons() {
        auto scene = mainScene();
        if (!scene || scene->sceneStat() != MainScene::STAT_BUSINESS || !scene->parts().mainPop) return;
        for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
            auto seat = scene->parts().mainPop->seat(s);
            // The click arrives a frame or two after the release.
            const auto last = tapped.find(seat.get());
            if (!seat || !seat->bonus() || (last != tapped.end() && frames - last->second < 6)) continue;
            const rt::Rect r = seat->bonusButton()->bounds(&stage());
            const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
            press(at);
            release(at);
            tapped[seat.get()] = frames;
            ++iconTaps;
        }
    }

    // A press or a release given straight to the stage, kept in `recorded`.
    void press(rt::Vec2 at) {
        record("down", at);
        input.pointerDown(at);
    }
    void release(rt::Vec2 at) {
        record("up", at);
        input.pointerUp(at);
    }
    void record(const char* verb, rt::Vec2 at) {
        recorded << static_cast<long long>(rt().clock().nowMs()) << " " << verb << " " << std::lround(at.x) << " "
                 << std::lround(at.y) << "\n";
    }

    void shoot(const std::string& name) {
        const auto picture = rt::screenshot(stage());
        ASSERT_NE(picture, nullptr);
        const auto file = shots / (name + ".png");
        EXPECT_TRUE(picture->savePng(file.string())) << file;
    }

    // Every walker idle and out of sight, every coin hidden: what the next day starts from.
    void expectFloorCleared() {
        MainPop& f = floor();
        for (std::int32_t i = 1; i <= MainPop::WALKER_MAX; ++i) {
            const auto walker = f.moveChara(i);
            ASSERT_TRUE(walker) << i;
            EXPECT_EQ(walker->active(), 0) << "walker " << i;
            EXPECT_TRUE(walker->alpha() == 0 || walker->x() == GuestMoveMC::PARKED || !walker->visible()) << "walker " << i;
        }
        for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
            EXPECT_FALSE(f.coin(s)->visible()) << "coin of seat " << s;
            EXPECT_FALSE(f.bonusCoin(s)->visible()) << "bonus coin of seat " << s;
        }
    }

    void stock(std::int32_t item, std::int32_t count) {
        save().changedInventoryItem(item, 0);
        save().changedInventoryItem(item, count);
        save().battleDataSave();
    }
    // Main stories 1 to last started and seen to their end: a climb past their places starts none.
    void mainStoriesSeen(std::int32_t last) {
        for (std::int32_t story = 1; story <= last; ++story) {
            save().setMainScenario(story);
            save().setMainScenarioEndFlg(story);
        }
    }
    // From home to the hunt's map, once its loading has gone.
    void toTheHunt() {
        play("hunt.txt");
        ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<BattleScene>(); }, 300));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // The dish's ingredients found and the dish not yet announced: the next homecoming counts it new.
    void dishWaitsToBeAnnounced(std::int32_t dish) {
        for (const auto& cell : Str::splitAndTrim(root->dataTable->getcookingItems(dish)))
            save().itemFlgFalse(rt::toInt32(Value(cell).toNumber()));
        Value flags = so().get("newFoodPopFlgDatas");
        flags.set(static_cast<std::size_t>(dish), Value(1));
        so().set("newFoodPopFlgDatas", flags);
        so().flush();
    }
    void nothingToAnnounce() {
        Value flags = so().get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, Value(0));
        so().set("newFoodPopFlgDatas", flags);
        so().set("chudanTime", static_cast<double>(rt().clock().wallMs()));
        so().flush();
    }
    std::int32_t storedAt(const char* key, std::size_t index) { return so().get(key).at(index).toInt(); }

    rt::InputDispatcher input{stage()};
    std::unique_ptr<rt::InputScriptPlayer> player;
    // Each run's own, so that two suites at once never write the same files.
    ::test::ShotsDir shotsDir{"vantoro-day-runs"};
    std::filesystem::path shots = shotsDir.path();
    std::vector<std::int32_t> states;
    bool tapIcons = false;
    // Run before every frame's tick, after the scripted input (a run's answers to what comes up
    // at any time).
    std::function<void()> eachFrame;
    int iconTaps = 0;
    long frames = 0;
    std::map<const void*, long> tapped;
    // Every input of the run as an input script, its times those of the runtime clock: the
    // same run for the binary, which starts its clock where the fixture does.
    std::ostringstream recorded;
};

} // namespace game::test
