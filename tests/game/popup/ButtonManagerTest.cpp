// Buttons driven through the real input dispatcher and the click manager on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ButtonManager.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "support/RuntimeFixture.h"

namespace game {
namespace {

// A 100 × 100 clip centred on its origin with one tappable child clip inside.
std::shared_ptr<rt::Clip> makeButton(double x, double y) {
    auto b = rt::make<rt::Clip>();
    b->graphics().beginFill(0x808080);
    b->graphics().drawRect(-50, -50, 100, 100);
    b->graphics().endFill();
    auto label = rt::make<rt::Clip>();
    label->setName("label");
    // The child covers 20 units to each side of the origin, so a tap at the button's own position
    // lands on it and not on the button's grey drawing. The tests rely on this to see which of the
    // two becomes the target.
    label->graphics().beginFill(0xFFFFFF);
    label->graphics().drawRect(-20, -20, 40, 40);
    label->graphics().endFill();
    b->addChild(label);
    b->setPosition(x, y);
    return b;
}

// Drives one button at (200, 200) by pointer input. Button handlers run on a later tick and not
// inside the input event, so a step that expects a reaction has to let time pass with wait().
// Callbacks and sounds go into the same list, which lets a single comparison check their order
// too.
class ButtonTest : public rt::test::RuntimeFixture {
protected:
    ButtonTest() {
        // The click manager is fetched through a lambda at the moment of use, and a sound is noted
        // with the prefix "se:" instead of being played.
        buttons = std::make_shared<ButtonManager>(ButtonManager::Host{
            [this] { return clicks.get(); }, [this](const std::string& name) { calls.push_back("se:" + name); }});
        button = makeButton(200, 200);
        stage().addChild(button);
    }

    // Moves the virtual clock, then runs one tick (the deferred handlers due by then).
    void wait(double ms) {
        rt().virtualClock().advance(ms);
        rt().ticker().tick();
    }
    // The 1 ms lets the deferred handler run. press() and release() use up 1 ms apiece, so a whole
    // tap moves the clock by 2 ms; the tests that measure intervals subtract this.
    void press(rt::Vec2 p = {200, 200}) {
        input.pointerDown(p);
        wait(1);
    }
    void release(rt::Vec2 p = {200, 200}) {
        input.pointerUp(p);
        wait(1);
    }
    void tap(rt::Vec2 p = {200, 200}) {
        press(p);
        release(p);
    }
    ButtonManager::Callback record(std::string what) {
        return [this, what](rt::Event&) { calls.push_back(what); };
    }
    int hitAreas(const rt::Container& b) const {
        int n = 0;
        for (const auto& c : b.children()) n += c->name() == "hitArea" ? 1 : 0;
        return n;
    }
    // Returns the last match in child order. A button registered twice has two such children, and
    // the later one is taken.
    std::shared_ptr<rt::Node> hitArea(const rt::Container& b) const {
        std::shared_ptr<rt::Node> last;
        for (const auto& c : b.children()) {
            if (c->name() == "hitArea") last = c;
        }
        return last;
    }

    rt::InputDispatcher input{stage()};
    // The -0.3 is the press darkening: a pressed button ends up with a colour multiplier of 1 -
    // 0.3 = 0.7, which the tests read from colorAdjust().
    std::shared_ptr<MyClickManager> clicks = std::make_shared<MyClickManager>(-0.3);
    std::shared_ptr<ButtonManager> buttons;
    std::shared_ptr<rt::Clip> button;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, HeldButtonShrinksKeepingItsTapAreaThenCallbackAndSoundOnRelease) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    // Registration starts the repeat guard as well, so a press in the first 100 ms would be
    // swallowed. Most tests wait 200 ms before their first tap for this reason.
    wait(200);
    const rt::Rect before = hitArea(*button)->bounds(nullptr);

    // Uses the dispatcher directly, since press() would already run the tick and hide the state
    // between the event and its handler.
    input.pointerDown({200, 200});
    EXPECT_DOUBLE_EQ(button->scaleX(), 1) << "shrank inside the input event";
    wait(1);
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(button->scaleY(), 0.9);
    EXPECT_DOUBLE_EQ(button->colorAdjust().redMul, 0.7) << "the click manager's press darkening";
    // With the button at 0.9 the area must grow by 1/0.9 inside it to keep its size on the stage.
    // Otherwise a finger near the edge would fall outside the shrunken button and count as dragged
    // off.
    const rt::Rect held = hitArea(*button)->bounds(nullptr);
    EXPECT_NEAR(held.width, before.width, 1e-9);
    EXPECT_NEAR(held.x, before.x, 1e-9);

    // The press lands on the child clip's drawing, yet the button is the target.
    input.pointerUp({200, 200});
    EXPECT_TRUE(calls.empty()) << "the callback ran inside the input event";
    wait(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cb", "se:SE_BUTTON"}));
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hitArea(*button)->scaleX(), 1);
    // Registration switches input off for the children, so a press over the label has the button
    // as its target. The hit area takes no input of its own either.
    EXPECT_FALSE(button->childrenInputEnabled());
    EXPECT_FALSE(hitArea(*button)->inputEnabled());
}

// The guard compares a press with the registration or the last accepted press. In the first row
// the press handled at 50 ms is refused and the one at 350 ms passes; in the second, 200 passes
// and 260 comes 60 ms later and is refused; in the third, 350 is 150 ms after 200 and passes.
TEST_F(ButtonTest, RepeatGuardSwallowsPressesWithin100MsOfTheLastAccepted) {
    struct Case {
        const char* what;
        double firstAfterRegistration;
        double pressToPress;
        bool firstAccepted, secondAccepted;
    };
    for (const Case c : {Case{"tap just after registration", 50, 300, false, true},
                         Case{"taps 60 ms apart", 200, 60, true, false}, Case{"taps 150 ms apart", 200, 150, true, true}}) {
        calls.clear();
        auto b = makeButton(400, 400);
        stage().addChild(b);
        buttons->addEventListenerDownUp(b, record("cb"), 0.9);
        // press() adds the last millisecond before its handler runs, so the handler sees exactly
        // the time given in the row.
        wait(c.firstAfterRegistration - 1);
        press({400, 400});
        // The shrink shows at once whether the press was accepted; by the release the scale is
        // back at 1.
        const bool firstShrank = b->scaleX() == 0.9;
        release({400, 400});
        // Subtracts the 1 ms spent in release() and the 1 ms the next press() spends, which leaves
        // pressToPress between the two press handlers.
        wait(c.pressToPress - 2);
        press({400, 400});
        const bool secondShrank = b->scaleX() == 0.9;
        release({400, 400});
        const int n = static_cast<int>(std::count(calls.begin(), calls.end(), "cb"));
        EXPECT_EQ(n, int{c.firstAccepted} + int{c.secondAccepted}) << c.what;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "se:SE_BUTTON"), n) << c.what;
        EXPECT_EQ(firstShrank, c.firstAccepted) << c.what;
        EXPECT_EQ(secondShrank, c.secondAccepted) << c.what;
        // The stage holds the button as well, so without this it would stay at (400, 400) together
        // with the button of the next row.
        b->removeFromParent();
    }
}

// Leaving the button ends the press for good. Coming back before the lift does not revive it, so a
// player can cancel a tap by sliding away.
TEST_F(ButtonTest, DraggedOffRestoresScaleWithoutCallbackOrSoundAndTheLaterLiftDoesNothing) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    wait(200);
    press();
    ASSERT_DOUBLE_EQ(button->scaleX(), 0.9);
    // The leave is handled on the next tick like the press, hence the wait before the scale is
    // checked.
    input.pointerMove({500, 900});
    wait(1);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hitArea(*button)->scaleX(), 1);
    input.pointerMove({200, 200});
    release();
    EXPECT_TRUE(calls.empty());
}

// A refused press must leave no half-open state behind, or its leave or lift could be taken for
// part of the next tap.
TEST_F(ButtonTest, ASwallowedPressLeavesTheNextAcceptedTapIntact) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    // The press is handled 11 ms after registration, well inside the 100 ms guard.
    wait(10);
    press();
    input.pointerMove({500, 900}); // the swallowed press's leave is swallowed too
    wait(1);
    release({500, 900});
    wait(200);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"cb", "se:SE_BUTTON"}));
}

// Without a press scale the size stays at 1, so the callback and the sound cannot depend on the
// button having shrunk.
TEST_F(ButtonTest, DefaultPressScaleKeepsTheSizeAndStillCallsAndSounds) {
    buttons->addEventListenerDownUp(button, record("cb"));
    wait(200);
    press();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    release();
    EXPECT_EQ(calls, (std::vector<std::string>{"cb", "se:SE_BUTTON"}));
}

TEST_F(ButtonTest, SoundNamesSilentStandardAndChangedStandard) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    EXPECT_EQ(buttons->soundOf(button), "SE_BUTTON");
    buttons->changeSoundEfect(button, "SE_SLIDE_OPEN");
    EXPECT_EQ(buttons->soundOf(button), "SE_SLIDE_OPEN");
    buttons->changeSoundEfect(button, "");
    EXPECT_EQ(buttons->soundOf(button), "");
    wait(200);
    tap();
    // The manager hands the stored name to the host as it stands; whether anything is heard is up
    // to the host.
    EXPECT_EQ(calls, (std::vector<std::string>{"cb", "se:"}));
    // Called without a name, this puts the button back on the standard sound.
    buttons->changeSoundEfect(button);
    EXPECT_EQ(buttons->soundOf(button), "SE_BUTTON");

    // A button takes its sound name at registration and keeps it. Changing the standard afterwards
    // therefore leaves the first button alone and reaches the one registered below.
    buttons->setStandardSeStr("SE_SLIDE_CLOSE");
    EXPECT_EQ(buttons->soundOf(button), "SE_BUTTON") << "only later registrations take the new standard";
    auto other = makeButton(400, 400);
    stage().addChild(other);
    buttons->addEventListenerDownUp(other, record("other"));
    EXPECT_EQ(buttons->soundOf(other), "SE_SLIDE_CLOSE");
    // An unregistered button gives no value at all, which callers can tell apart from any stored
    // name.
    EXPECT_EQ(buttons->soundOf(makeButton(0, 0)), std::nullopt);
}

// The press scale multiplies the scale found at registration, not the current one: 2 * 0.5 = 1.0,
// where the later 1.3 would have given 0.65. The release goes back to 2, so a rescale made after
// registration is lost with the first tap.
TEST_F(ButtonTest, ReturnsToTheRegistrationTimeScaleAfterOtherCodeRescaledIt) {
    button->setScale(2);
    buttons->addEventListenerDownUp(button, record("cb"), 0.5);
    button->setScale(1.3);
    wait(200);
    press();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1.0);
    release();
    EXPECT_DOUBLE_EQ(button->scaleX(), 2);
    EXPECT_DOUBLE_EQ(button->scaleY(), 2);
}

// The callback drops the fixture's reference and takes the button off the stage, as a pop-up
// closing itself might. The sound still has to follow, so playing it must not depend on the
// button's entry being there after the callback.
TEST_F(ButtonTest, CallbackRunsBeforeTheSoundEvenWhenItTakesTheButtonAway) {
    buttons->addEventListenerDownUp(button, [this](rt::Event& e) {
        calls.push_back(e.target == button ? "cb on button" : "cb elsewhere");
        button->removeFromParent();
        button.reset();
    });
    wait(200);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"cb on button", "se:SE_BUTTON"}));
    EXPECT_EQ(buttons->buttonCount(), 0u) << "the entry went with the button";
}

// A key given at registration is stored with the click manager, where the callback reads it from
// the event. One set beforehand survives a registration that passes no key, and a button that was
// given none reads as 0.
TEST_F(ButtonTest, KeysTellButtonsOfASharedCallbackApart) {
    auto second = makeButton(400, 400);
    auto third = makeButton(400, 700);
    stage().addChild(second);
    stage().addChild(third);
    std::vector<int> keys;
    auto shared = [&](rt::Event& e) { keys.push_back(clicks->getKey(e)); };
    buttons->addEventListenerDownUp(button, shared, 0.9, 7);
    clicks->setKey(second, 5);
    buttons->addEventListenerDownUp(second, shared, 0.9); // the default key stores nothing
    buttons->addEventListenerDownUp(third, shared, 0.9, ButtonManager::NO_KEY);
    wait(200);
    // The three presses are handled 2 ms apart and all count, because the repeat guard runs for
    // each button separately.
    tap();
    tap({400, 400});
    tap({400, 700});
    EXPECT_EQ(keys, (std::vector<int>{7, 5, 0}));
}

// Registering again replaces the entry instead of adding a second one, so a tap runs one callback.
// Even the changed sound returns to the standard. The hit area is the exception: the old one stays
// and another is added beside it.
TEST_F(ButtonTest, RegisteringTwiceAddsAHitAreaAndReplacesCallbackScaleAndSound) {
    buttons->addEventListenerDownUp(button, record("first"), 0.9);
    buttons->changeSoundEfect(button, "");
    buttons->addEventListenerDownUp(button, record("second"), 0.5);
    EXPECT_EQ(hitAreas(*button), 2);
    EXPECT_EQ(clicks->registrationCount(), 1u);
    EXPECT_EQ(buttons->buttonCount(), 1u);
    EXPECT_EQ(buttons->soundOf(button), "SE_BUTTON");
    wait(200);
    press();
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.5);
    release();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "se:SE_BUTTON"})) << "one handler, the latest callback";
}

// The manager holds its buttons weakly: dropping the last outside reference frees the button, and
// its entry no longer counts without a call to remove it.
TEST_F(ButtonTest, EntriesGoWithTheirButtonsAndHandlersOutliveNothing) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    std::weak_ptr<rt::Clip> weak = button;
    button->removeFromParent();
    button.reset();
    EXPECT_TRUE(weak.expired()) << "the manager kept the button alive";
    EXPECT_EQ(buttons->buttonCount(), 0u);
    EXPECT_EQ(buttons->getTimeSa(nullptr), 0);

    // A manager gone before its button: the click handlers it left do nothing.
    auto b = makeButton(400, 400);
    stage().addChild(b);
    buttons->addEventListenerDownUp(b, record("cb"), 0.9);
    // The click manager lives on and still has the handlers for this button, so they must notice
    // that their owner is gone. The tap below would otherwise reach a destroyed manager.
    buttons.reset();
    wait(200);
    tap({400, 400});
    EXPECT_TRUE(calls.empty());
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
}

TEST_F(ButtonTest, APressOnAChildThatTakesInputAgainMatchesNoButton) {
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    // Turns child input on again, undoing what registration did. The press at the centre then has
    // the label as its target, and the manager finds no entry for that clip.
    Tutility::toEnabled(button, true);
    wait(200);
    press();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->colorAdjust().redMul, 0.7) << "the click manager still darkens it";
    release();
    EXPECT_TRUE(calls.empty());
}

// Forgetting a button removes the manager's entry but not the hit area it added, so the display
// tree keeps that child.
TEST_F(ButtonTest, ForgottenButtonsKeepTheirHitAreaAndDoNothing) {
    auto other = makeButton(400, 400);
    stage().addChild(other);
    buttons->addEventListenerDownUp(button, record("cb"), 0.9);
    buttons->addEventListenerDownUp(other, record("other"), 0.9);
    buttons->removeEventListenerSingle(button);
    EXPECT_EQ(buttons->buttonCount(), 1u);
    EXPECT_EQ(hitAreas(*button), 1);
    wait(200);
    tap();
    tap({400, 400});
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "se:SE_BUTTON"}));
    buttons->removeEventListenerAll();
    calls.clear();
    // Waits past the guard again, so that the silence proves the removal and is not just a
    // swallowed press.
    wait(200);
    tap({400, 400});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(buttons->buttonCount(), 0u);
}

// The five kinds differ in where the area lies relative to the button's origin. DownUp centres it;
// DownStandard puts it above, with y from -100 to 0, and UpStandard below, from 0 to 100.
// RightStandard reaches to the left, with x from -100 to 0, and LeftStandard to the right.
TEST_F(ButtonTest, HitAreaPlacementByRegistrationKind) {
    using Reg = void (ButtonManager::*)(const ButtonManager::ButtonPtr&, ButtonManager::Callback, double, std::int32_t);
    struct Case {
        const char* kind;
        Reg reg;
        rt::Rect rect;
    };
    for (const Case c : {Case{"DownUp", &ButtonManager::addEventListenerDownUp, {-50, -50, 100, 100}},
                         Case{"DownStandard", &ButtonManager::addEventListenerDownStandard, {-50, -100, 100, 100}},
                         Case{"UpStandard", &ButtonManager::addEventListenerUpStandard, {-50, 0, 100, 100}},
                         Case{"RightStandard", &ButtonManager::addEventListenerRightStandard, {-100, -50, 100, 100}},
                         Case{"LeftStandard", &ButtonManager::addEventListenerLeftStandard, {0, -50, 100, 100}}}) {
        auto b = makeButton(0, 0);
        ((*buttons).*c.reg)(b, nullptr, 1, ButtonManager::NO_KEY);
        // Measured in the button's own coordinates, so neither a stage nor a position is needed.
        const rt::Rect r = hitArea(*b)->bounds(b.get());
        EXPECT_NEAR(r.x, c.rect.x, 1e-9) << c.kind;
        EXPECT_NEAR(r.y, c.rect.y, 1e-9) << c.kind;
        EXPECT_NEAR(r.width, c.rect.width, 1e-9) << c.kind;
        EXPECT_NEAR(r.height, c.rect.height, 1e-9) << c.kind;
    }
}

// Once another clip is set, it takes the press scale in place of the button, again relative to its
// own size: 0.5 * 0.8 = 0.4, and back to 0.5 on release.
TEST_F(ButtonTest, OtherReductionClipShrinksInsteadAndHeldTimeIsMeasured) {
    auto icon = rt::make<rt::Clip>();
    icon->setScale(0.5);
    button->addChild(icon);
    buttons->addEventListenerDownUp(button, record("cb"), 0.8);
    buttons->setOtherReduction(button, icon);
    buttons->setOtherReduction(button, nullptr); // ignored
    wait(200);
    press();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(icon->scaleX(), 0.4);
    EXPECT_EQ(buttons->getTimeSa(button), 0) << "held";
    wait(250);
    release();
    EXPECT_DOUBLE_EQ(icon->scaleX(), 0.5);
    // The pointer goes down at 200 ms and up at 451 ms: the 1 ms inside press() plus the 250 ms
    // wait. While the button is held the time reads 0.
    EXPECT_DOUBLE_EQ(buttons->getTimeSa(button), 251);
}

} // namespace
} // namespace game
