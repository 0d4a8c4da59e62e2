#pragma once
// The main floor under a started root with the game's data files and clip library, driven by a
// fake owner: each tick, after the clips have advanced, it writes ActiveFloor and calls the
// floor's play_loop, as the main scene's business state does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "game/GameClasses.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/MainPop.h"
#include "game/floor/coinAnimMC.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

// A scripted source of chance: each draw answers the next scripted value; once they run out,
// `fallback` when it is set, else a seeded sequence.
class ScriptedRandom final : public rt::RandomSource {
public:
    double next() override {
        if (values.empty()) return fallback >= 0 ? fallback : seeded.next();
        const double v = values.front();
        values.erase(values.begin());
        return v;
    }
    std::vector<double> values;
    double fallback = -1;
    rt::SeededRandom seeded{7};
};

class FloorFixture : public ShellFixture {
protected:
    // Test doubles bound over the game's classes, before the floor is made.
    virtual void bindTestClasses(rt::ClipLibrary&) {}
    // What every unscripted draw answers (below 0: a seeded sequence).
    double fallback = -1;
    // Data files replaced for this fixture, by name, before the root starts.
    virtual std::map<std::string, std::string> dataOverrides() const { return {}; }

    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(repoRoot() / "assets/textfile")) {
            std::filesystem::copy_file(entry.path(), appDir / "textfile" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        for (const auto& [name, text] : dataOverrides()) writeFile(appDir / "textfile" / name, text);
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        bindTestClasses(*library);
        rt::ClipLibrary::install(rt(), library);
        startRoot();
        ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
        auto scripted = std::make_unique<ScriptedRandom>();
        scripted->fallback = fallback;
        chance = scripted.get();
        rt().setRandom(std::move(scripted));
        pro().kansyaBonus = 1;
        save().setMainTutorialFlg(0);

        floor = std::make_shared<MainPop>();
        stage().addChild(floor);
        floor->upgradeShopImage();
        owner = rt().ticker().addTickListener(floor, [this] { ownerStep(); });
    }
    void TearDown() override {
        if (floor) floor->removeFromParent();
    }

    Pro& pro() const { return *root->pro; }
    SaveDataManager& save() const { return *root->saveDataManager; }
    Tables& tables() const { return *root->dataTable; }

    // The day's plan: {dish, guests, price text} for slots 1, 2, ...
    struct Slot {
        std::int32_t dish;
        std::int32_t guests;
        std::string price;
    };
    void plan(const std::vector<Slot>& slots) {
        pro().cookingNum.clear();
        std::int32_t n = 0;
        for (const auto& s : slots) pro().cookingNum[++n] = {s.dish, s.guests, s.price};
    }

    static constexpr int kUpperFloorOrderDraws = 3 * 30;
    // Starts the day and ticks until the door stands open; the last of those ticks is the day's
    // first business frame (the door comes to rest before the owner steps the floor).
    // Starts the day; the upper floors draw their day's order of guest types first, bought or not.
    void startDay() {
        chance->values.insert(chance->values.begin(), kUpperFloorOrderDraws, 0.0);
        floor->startInit();
    }
    void openShop() {
        startDay();
        driving = true;
        for (int i = 0; i < 60 && floor->door()->frameLabel() != "OPEN_END"; ++i) tick();
        ASSERT_EQ(floor->door()->frameLabel(), "OPEN_END");
    }
    // Ticks n frames; the owner steps the floor in each.
    void run(int n) { tick(n); }
    bool runUntil(const std::function<bool()>& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }
    // The draws of the next spawn attempt: the guest types in their own order, the seat, the
    // bonus roll (a bonus guest or not).
    // An attempt that finds its seat taken or missing draws no bonus roll.
    void scriptGuest(std::int32_t seat, bool bonus, bool seated = true) {
        for (int i = 0; i < 30; ++i) chance->values.push_back(0.0);
        chance->values.push_back((seat - 0.5) / Pro::seatsMax);
        if (seated) chance->values.push_back(bonus ? 0.0 : 0.99);
    }
    // Ticks until the walker bound for `seat` has sat down; false if none does.
    bool runUntilSeated(std::int32_t seat, int limit = 2000) {
        return runUntil([&] { return floor->seat(seat)->charaVisible(); }, limit);
    }
    // Speed presses come after the frame's floor tick, as the overlay reports them.
    void pressSpeed() { speedPresses++; }

    std::int32_t cooked(std::int32_t dish) const { return save().GetcookingCnt(dish); }
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) out.push_back(c.sound);
        return out;
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : effectsPlayed()) n += s == sound ? 1 : 0;
        return n;
    }
    // Taps the seat's bonus icon through the input dispatcher; the click manager hands the tap
    // over a tick later.
    void tapSeat(std::int32_t seat) {
        const auto clip = floor->seat(seat)->bonusButton();
        const rt::Rect r = clip->bounds(nullptr);
        const rt::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(p);
        input.pointerUp(p);
    }
    std::shared_ptr<GuestMoveMC> walkerOf(std::int32_t seat) const {
        for (int i = 1; i <= MainPop::WALKER_MAX; ++i) {
            const auto w = floor->moveChara(i);
            if (w->active() != 0 && w->isChair() == seat) return w;
        }
        return nullptr;
    }
    int activeWalkers() const {
        int n = 0;
        for (int i = 1; i <= MainPop::WALKER_MAX; ++i) n += floor->moveChara(i)->active() != 0 ? 1 : 0;
        return n;
    }

    ScriptedRandom* chance = nullptr; // owned by the runtime
    std::shared_ptr<MainPop> floor;
    rt::InputDispatcher input{stage()};
    std::int32_t activeFloor = 1;
    bool driving = false;
    int speedPresses = 0;
    int ownerTicks = 0;

private:
    void ownerStep() {
        if (!driving) return;
        ++ownerTicks;
        floor->ActiveFloor = activeFloor;
        floor->play_loop();
        for (; speedPresses > 0; --speedPresses) floor->gameSpeedChange();
    }
    rt::ListenerId owner = 0;
};

} // namespace game::test
