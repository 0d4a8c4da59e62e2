/*
 * Sets up a controller with four registered scene types and gives its tests the means to run time
 * tick by tick and read back what happened. The host, the scenes and the tests share one events
 * list, so calls across them can be compared as a single sequence; the ad fake keeps its own. The
 * factories registered here put new scenes into made, which shows when a swap has built one and
 * keeps it alive after its _delete. A test requests a change, drives it with step, ticksUntil or
 * settle, then reads the lists, clearing them between phases.
 */
#pragma once
// A scene controller on a fresh runtime, driven by test doubles: a root that records what the
// controller asks of it, scenes that record every call they get, the scriptable ad fake, and
// the real curtain from the game's clip library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeAdManager.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/DataIkouPop.h"
#include "game/shell/Loading.h"
#include "game/shell/SceneController.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

using Events = std::vector<std::string>;

// The store as far as the controller uses it: the backup count and the transfer flags.
class CountingStore : public BaseSharedObject {
public:
    // Counts in place of the base's backup, so a test can see how often and on which tick it was
    // asked for.
    void backupEXE() override { ++backups; }
    int backups = 0;
};

// Tests steer it by writing its fields between ticks: chudan suspends the driver, fpsValue feeds
// the gate, and an emptied store makes so() return null.
class FakeHost : public SceneController::Host {
public:
    explicit FakeHost(Events& events) : events_(events) {}
    rt::Container& root() override { return *rootNode; }
    std::int32_t chudanFlg() const override { return chudan; }
    std::int32_t fps() const override { return fpsValue; }
    std::int32_t displayHeight() const override { return height; }
    bool kuroobiFlg() const override { return kuroobi; }
    void appStartCallback() override { events_.push_back("appStartCallback"); }
    std::optional<SceneClass> titleSceneClass() const override { return title; }
    BaseSharedObject* so() const override { return store.get(); }
    // The address is kept for comparison and not dereferenced.
    void removeEventListenerAll(rt::Node& target) override { clicksDropped.push_back(&target); }
    void no_play_del_all() override { ++soundDrops; }
    void optInCall() override { events_.push_back("optIn"); }

    std::shared_ptr<rt::Container> rootNode = std::make_shared<rt::Container>();
    std::int32_t chudan = 0;
    std::int32_t fpsValue = 24;
    std::int32_t height = 1120;
    bool kuroobi = false;
    std::optional<SceneClass> title;
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    std::vector<const rt::Node*> clicksDropped;
    int soundDrops = 0;

private:
    Events& events_;
};

// Records "<class>:<operation>" for every call; optionally runs a hook inside _start/_fukki.
class RecordingScene : public rt::Clip, public IFScene {
public:
    RecordingScene(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
    void _start() override { note("_start"); }
    void _remove() override { note("_remove"); }
    void _delete() override { note("_delete"); }
    void _taiki() override { note("_taiki"); }
    void _fukki() override { note("_fukki"); }
    void _chudan() override {
        note("_chudan");
        // Thrown after the note, so the failing call still shows in events.
        if (throwOnChudan) throw std::runtime_error("scene failed");
    }
    void _active() override { note("_active"); }
    std::function<void(const std::string&)> onNote;
    bool throwOnChudan = false;

private:
    // The event is in the list before the hook runs. The hook gets every operation and has to
    // filter by op itself.
    void note(const std::string& op) {
        events_.push_back(name_ + ":" + op);
        if (onNote) onNote(op);
    }
    std::string name_;
    Events& events_;
};

// One token gives the class, its CLASS_NAME and the prefix of its events, so MainScene records
// "MainScene:_start". The body has no closing semicolon; each use supplies it.
#define GAME_TEST_SCENE(Name)                                                                  \
    class Name : public RecordingScene {                                                       \
    public:                                                                                    \
        static constexpr std::string_view CLASS_NAME = #Name;                                  \
        explicit Name(Events& events) : RecordingScene(#Name, events) {}                       \
    }
GAME_TEST_SCENE(TitleScene);
GAME_TEST_SCENE(MainScene);
GAME_TEST_SCENE(BattleScene);
GAME_TEST_SCENE(ReplayScene);
GAME_TEST_SCENE(StrayScene); // never registered
#undef GAME_TEST_SCENE

class SceneFixture : public rt::test::RuntimeFixture {
protected:
    SceneFixture() {
        auto library = std::make_shared<rt::ClipLibrary>();
        const auto loaded = library->loadFile(repoRoot() / "assets/clips/shell.json", repoRoot() / "assets/art");
        // A load error marks the test as failed but does not stop the setup.
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        library->bind<Loading>("Loading");
        // Installed before the controller is made, because its curtain comes from this library.
        rt::ClipLibrary::install(rt(), library);
        stage().addChild(host->rootNode);
        host->title = SceneClass::of<TitleScene>();
        // The pop-up is one shared instance; dropping it here and in the destructor keeps one
        // test's pop-up out of the next.
        DataIkouPop::resetInstance();

        // Gets the names of the scene being left and the next one. The answer allows an
        // interstitial on leaving ReplayScene alone.
        controller = std::make_shared<SceneController>(host, ads, [this](std::string_view mae, std::string_view tugi) {
            checks.emplace_back(std::string(mae) + ">" + std::string(tugi));
            return mae == "ReplayScene";
        });
        // At 24 fps this needs int(24 × 1) × 0.8 = 19.2, so 20 ticks within one second.
        controller->set_fps_ok_per(80);
        controller->set_fps_ok_sec(1);
        add<TitleScene>();
        add<MainScene>();
        add<BattleScene>();
        add<ReplayScene>();
    }
    ~SceneFixture() override { DataIkouPop::resetInstance(); }

    template <class T>
    void add() {
        controller->registScence(SceneClass::of<T>(), [this] {
            auto scene = rt::make<T>(events);
            made.push_back(scene);
            return scene;
        });
    }

    // Ticks (at most `limit`) until the scene of class T has had `op`; the number of ticks taken,
    // or -1.
    int ticksUntil(const std::string& event, int limit = 400, double intervalMs = 0) {
        // The list is searched after each step, so an event left from before gives 1 at once;
        // clear events first if it may already be there.
        for (int i = 1; i <= limit; ++i) {
            step(intervalMs);
            if (has(event)) return i;
        }
        return -1;
    }
    void step(double intervalMs = 0) {
        if (intervalMs <= 0) {
            tick();
            return;
        }
        // The tick runs before the clock moves, so the first one falls on the moment of the
        // request and the 8th at 55 ms on 7 × 55 = 385 ms.
        rt().ticker().tick();
        rt().virtualClock().advance(intervalMs);
    }
    // Runs a change to its end: the new scene started and the curtain open.
    void settle() {
        // The bound of 400 ticks turns a curtain that never opens into a failure. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        for (int i = 0; i < 400 && (controller->isChanging() || controller->loading->isShown()); ++i) tick();
        ASSERT_FALSE(controller->isChanging());
        ASSERT_FALSE(controller->loading->isShown());
    }
    bool has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // The made scene of class T (the latest one).
    template <class T>
    std::shared_ptr<T> latest() const {
        // Searched from the back, so the newest object wins; null means that no swap has built a T
        // yet.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (auto s = std::dynamic_pointer_cast<T>(*it)) return s;
        }
        return nullptr;
    }
    bool onRoot(const std::shared_ptr<IFScene>& scene) const {
        auto node = std::dynamic_pointer_cast<rt::Node>(scene);
        // True for a direct child of the root only; a null scene gives false.
        return node && node->parent() == host->rootNode.get();
    }
    bool clicksDroppedFor(const std::shared_ptr<IFScene>& scene) const {
        auto node = std::dynamic_pointer_cast<rt::Node>(scene).get();
        return std::find(host->clicksDropped.begin(), host->clicksDropped.end(), node) != host->clicksDropped.end();
    }
    // To a running main scene (title first, as at start-up).
    void startOnMain() {
        controller->toScene<TitleScene>();
        settle();
        controller->toScene<MainScene>();
        settle();
        // Clears events and the ad calls. checks, made and the host's counters keep what the title
        // and main changes added.
        events.clear();
        ads->clearCalls();
    }

    // Declared before host, which takes a reference to it on construction; members are initialised
    // in this order.
    Events events;
    std::vector<std::string> checks;
    std::vector<std::shared_ptr<IFScene>> made;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>(events);
    std::shared_ptr<FakeAdManager> ads = std::make_shared<FakeAdManager>();
    std::shared_ptr<SceneController> controller;
};

} // namespace game::test
