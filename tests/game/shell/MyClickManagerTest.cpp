/*
 * Checks how MyClickManager turns pointer input into callbacks and tints. An InputDispatcher feeds
 * presses, moves and releases to the stage; the manager changes the look of the pressed object
 * during the event itself but hands click callbacks to a later tick, so the tests read the look at
 * once and tick before reading the calls. Most callbacks append to one list, so their order is
 * checked too. Later cases cover keys, move polling, dropped registrations, objects that die with
 * a callback pending, and cancelled presses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/MyClickManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "support/RuntimeFixture.h"
#include "tests/game/shell/SceneClip.h"

namespace game {
namespace {

// The square is drawn from its own top-left corner, so the usual button(100, 100) covers 100 to
// 200 on both axes: a press at 150, 150 hits it and 400, 400 misses.
std::shared_ptr<rt::Container> button(double x, double y, double size = 100) {
    auto n = rt::make<rt::Container>();
    n->setPosition(x, y);
    n->graphics().beginFill(0x808080);
    n->graphics().drawRect(0, 0, size, size);
    n->graphics().endFill();
    return n;
}

using test::SceneClip;

class ClickTest : public rt::test::RuntimeFixture {
protected:
    rt::InputDispatcher input{stage()};
    // The lightness for pressed objects: -0.3 leaves 1 - 0.3 = 0.7 of the red, the value
    // brightness() reads during a press.
    MyClickManager clicks{-0.3};
    std::vector<std::string> calls;

    MyClickManager::Callback record(std::string what) {
        return [this, what](rt::Event&) { calls.push_back(what); };
    }
    // Presses and releases at one point, then lets the deferred callbacks run.
    void tap(rt::Vec2 p) {
        input.pointerDown(p);
        input.pointerUp(p);
        tick(2);
    }
    static double brightness(const rt::Node& n) { return n.colorAdjust().redMul; }
};

TEST_F(ClickTest, TapCallbacksRunAfterTheInputEventInOrder) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListenerDownUp(b, record("down"), record("up"));

    input.pointerDown({150, 150});
    input.pointerUp({150, 150});
    EXPECT_TRUE(calls.empty()) << "callbacks ran inside the input event";
    tick(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ClickTest, SlidingOffCancelsTheClickAndFiresLeave) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListener(b, record("click"));
    clicks.addEventListenerOut(b, record("out"));

    input.pointerDown({150, 150});
    EXPECT_DOUBLE_EQ(brightness(*b), 0.7);
    // Sliding off takes the tint away while the pointer is still down, and ends the press, so the
    // release below finds no click to make.
    input.pointerMove({400, 400});
    EXPECT_DOUBLE_EQ(brightness(*b), 1.0);
    input.pointerUp({400, 400});
    tick(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"out"}));
}

TEST_F(ClickTest, PressElsewhereAndReleaseOnTheObjectIsNoClick) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListenerDownUp(b, record("down"), record("up"));
    input.pointerDown({400, 400});
    input.pointerMove({150, 150});
    input.pointerUp({150, 150});
    tick(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ClickTest, TheFirstPressAndReleaseCallbacksWin) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListener(b, record("first"));
    clicks.addEventListener(b, record("second"));
    // The click registration above was given no separate press callback, yet "down" is ignored
    // just like "second" and "up". Once it is in place, these calls add neither callbacks nor a
    // second registration.
    clicks.addEventListenerDownUp(b, record("down"), record("up"));
    tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(clicks.registrationCount(), 1u);
}

TEST_F(ClickTest, KeysOfTheTappedObject) {
    auto keyed = button(0, 0);
    auto keyOnly = button(200, 0);
    auto plain = button(400, 0);
    for (auto& b : {keyed, keyOnly, plain}) stage().addChild(b);
    std::vector<int> keys;
    auto readKey = [&](rt::Event& e) { keys.push_back(clicks.getKey(e)); };
    clicks.addEventListener(keyed, readKey);
    clicks.setKey(keyed, 7);
    clicks.addEventListenerUP(keyOnly, readKey); // records the key of a registration made by setKey
    clicks.setKey(keyOnly, 12);
    clicks.addEventListener(plain, readKey);

    tap({50, 50});
    tap({250, 50});
    tap({450, 50});
    EXPECT_EQ(keys, (std::vector<int>{7, 12, 0}));

    auto unregistered = button(0, 300);
    stage().addChild(unregistered);
    clicks.setKey(unregistered, 3);
    // getKey works from the event's target, so a hand-made event is enough and no tap is needed.
    rt::Event e;
    e.target = unregistered;
    EXPECT_EQ(clicks.getKey(e), 3) << "setKey alone makes a registration";
}

TEST_F(ClickTest, LightnessRule) {
    struct Case {
        double lightness;
        double mul;
        double off;
    };
    for (const Case c : {Case{-0.3, 0.7, 0}, Case{-1, 0, 0}, Case{0, 1, 0}, Case{0.5, 0.5, 127.5}}) {
        auto b = button(100, 100);
        // The node's alpha and the adjustment's alphaMul are separate opacities; both are set
        // below 1 so that a tint that reset either would show.
        b->setAlpha(0.5);
        rt::ColorAdjust faded;
        faded.alphaMul = 0.4;
        b->setColorAdjust(faded);
        stage().addChild(b);
        MyClickManager m{c.lightness};
        m.addEventListener(b, nullptr);
        input.pointerDown({150, 150});
        EXPECT_DOUBLE_EQ(b->colorAdjust().greenMul, c.mul) << c.lightness;
        EXPECT_DOUBLE_EQ(b->colorAdjust().blueOff, c.off) << c.lightness;
        EXPECT_DOUBLE_EQ(b->colorAdjust().alphaMul, 0.4) << "opacity kept";
        EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
        input.pointerUp({150, 150});
        EXPECT_TRUE(b->colorAdjust().redMul == 1 && b->colorAdjust().redOff == 0);
        stage().removeChild(b);
    }
}

TEST_F(ClickTest, ObjectsThatAreNeverTinted) {
    auto mover = button(0, 0);
    auto scene = rt::make<SceneClip>();
    scene->graphics().beginFill(0x101010);
    scene->graphics().drawRect(0, 300, 100, 100);
    auto invisible = button(300, 0);
    invisible->setAlpha(0);
    stage().addChild(mover);
    stage().addChild(scene);
    stage().addChild(invisible);

    clicks.addEventListenerMove(mover, nullptr);
    clicks.addEventListener(mover, nullptr);
    clicks.setDownMeido(mover, -0.5);
    clicks.addEventListener(scene, nullptr);
    clicks.addEventListener(invisible, nullptr);

    for (const rt::Vec2 p : {rt::Vec2{50, 50}, rt::Vec2{50, 350}}) {
        input.pointerDown(p);
        input.pointerUp(p);
    }
    EXPECT_TRUE(mover->colorAdjust().isIdentity());
    EXPECT_TRUE(scene->colorAdjust().isIdentity());
    // On a visible object this call tints at once, as the next test shows; with an alpha of 0 the
    // colours must stay as they are.
    clicks.setDefaultMeido(invisible, -0.6);
    EXPECT_TRUE(invisible->colorAdjust().isIdentity());
}

TEST_F(ClickTest, DefaultLightnessAppliesAtOnceAndAfterEveryRelease) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListener(b, nullptr);
    clicks.setDefaultMeido(b, -0.6);
    EXPECT_NEAR(brightness(*b), 0.4, 1e-12);
    // The press lightness replaces the default one and is not added to it: 1 - 0.8 = 0.2 while
    // pressed, then back to 1 - 0.6 = 0.4 and not to full brightness.
    clicks.setDownMeido(b, -0.8);
    input.pointerDown({150, 150});
    EXPECT_NEAR(brightness(*b), 0.2, 1e-12);
    input.pointerUp({150, 150});
    EXPECT_NEAR(brightness(*b), 0.4, 1e-12);
}

TEST_F(ClickTest, MoveCallbackEveryFrameAwayFromThePressPoint) {
    auto b = button(100, 100);
    stage().addChild(b);
    int moves = 0;
    // The event carries the pointer's present x, 151, and not the 150.4 of the press, although no
    // pointer event happens during the ticks.
    clicks.addEventListenerMove(b, [&](rt::Event& e) {
        ++moves;
        EXPECT_DOUBLE_EQ(e.stagePos.x, 151);
    });
    input.pointerDown({150.4, 150.7});
    tick(5);
    EXPECT_EQ(moves, 0) << "pointer still on the press point";
    input.pointerMove({151, 150});
    tick(5);
    EXPECT_EQ(moves, 5) << "one call per frame while away, moved or not";
    clicks.moveTimerStopAll();
    tick(3);
    EXPECT_EQ(moves, 5);
}

TEST_F(ClickTest, DropBelowASceneSilencesEverythingInside) {
    auto scene = rt::make<SceneClip>();
    auto inner = button(100, 100);
    // Placed inside inner, at 110 to 130 on the stage, so the tap at 115, 115 lands on it and the
    // one at 150, 150 on inner alone.
    auto deep = button(10, 10, 20);
    auto detached = button(300, 300);
    inner->addChild(deep);
    scene->addChild(inner);
    scene->addChild(detached);
    stage().addChild(scene);
    clicks.addEventListener(inner, record("inner"));
    clicks.addEventListener(deep, record("deep"));
    clicks.addEventListener(scene, record("scene"));
    clicks.setKey(scene, 9);
    clicks.addEventListener(detached, record("detached"));
    // Registered while a child of the scene but moved to the stage before the drop, which goes by
    // the display tree at the time of the call.
    scene->removeChild(detached);
    stage().addChild(detached);

    clicks.removeEventListenerAll(scene);
    tap({150, 150});
    tap({115, 115});
    EXPECT_EQ(calls, std::vector<std::string>{}) << "nothing inside, nor the scene itself";
    EXPECT_TRUE(clicks.hitCheck(scene)) << "the scene's own registration stays";
    EXPECT_FALSE(clicks.hitCheck(inner));
    EXPECT_TRUE(clicks.hitCheck(detached)) << "moved out before the drop";
    tap({350, 350});
    EXPECT_EQ(calls, std::vector<std::string>{"detached"});
}

TEST_F(ClickTest, LeaveOnlyRegistrationNeverFires) {
    auto b = button(100, 100);
    stage().addChild(b);
    // With a click callback beside it, the same slide does fire "out", as
    // SlidingOffCancelsTheClickAndFiresLeave shows; alone it stays silent.
    clicks.addEventListenerOut(b, record("out"));
    input.pointerDown({150, 150});
    input.pointerMove({400, 400});
    tick(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ClickTest, RegistrationsHoldTheirObjectsWeakly) {
    auto b = button(100, 100);
    stage().addChild(b);
    clicks.addEventListener(b, record("click"));
    std::weak_ptr<rt::Container> weak = b;

    // A callback scheduled just before its registration goes still runs once...
    input.pointerDown({150, 150});
    input.pointerUp({150, 150});
    clicks.removeEventListener(b);
    tick(2);
    EXPECT_EQ(calls, std::vector<std::string>{"click"});

    // ... but not once its object is gone.
    clicks.addEventListener(b, record("again"));
    input.pointerDown({150, 150});
    input.pointerUp({150, 150});
    // The stage and the test both let go between the release and the tick that would run "again",
    // so the pending callback must find its object gone and stay silent.
    stage().removeChild(b);
    b.reset();
    EXPECT_TRUE(weak.expired()) << "the manager kept the object alive";
    tick(2);
    EXPECT_EQ(calls, std::vector<std::string>{"click"});
    auto other = button(0, 0);
    // Registering a new object clears out the entry left by the dead one, hence a count of 1 and
    // not 2.
    clicks.addEventListener(other, nullptr);
    EXPECT_EQ(clicks.registrationCount(), 1u) << "dead registrations are dropped";
}

TEST_F(ClickTest, DownCancelAndFrameSwitching) {
    auto clip = std::make_shared<rt::Clip>(std::make_shared<rt::Timeline>([] {
        rt::Timeline t;
        t.frameCount = 2;
        return t;
    }()));
    clip->enterFirstFrame();
    clip->graphics().beginFill(0);
    clip->graphics().drawRect(0, 0, 100, 100);
    clip->setPosition(100, 100);
    stage().addChild(clip);
    clicks.addEventListener2(clip, record("click"));
    EXPECT_EQ(clip->frame(), 1);
    input.pointerDown({150, 150});
    EXPECT_EQ(clip->frame(), 2);
    EXPECT_TRUE(clicks.is_down(clip));
    // The first call ends the press, puts frame 1 back and returns true; the second finds no press
    // and returns false. The pointer is still down, and its release then makes no click.
    EXPECT_TRUE(clicks.downCancel(clip));
    EXPECT_EQ(clip->frame(), 1);
    EXPECT_FALSE(clicks.downCancel(clip));
    input.pointerUp({150, 150});
    tick(2);
    EXPECT_TRUE(calls.empty()) << "a cancelled press is no click";
}

} // namespace
} // namespace game
