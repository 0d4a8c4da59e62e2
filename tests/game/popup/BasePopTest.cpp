// The pop-up base under a real root: its button manager, click manager and disposer, driven by
// the real input dispatcher on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "game/shell/BasePop.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "runtime/input/InputDispatcher.h"

namespace game::test {
namespace {

// Both animations take three steps, 2 to 5 for the opening and 6 to 9 for the closing. The last
// frame is also the length of the timeline, so these numbers have to change together.
constexpr int kOpenFrame = 2, kOpenEndFrame = 5, kCloseFrame = 6, kFrameEndFrame = 9;

// The base finds its animations by label: POP_OPEN leads to frame 2 and POP_CLOSE to frame 6.
std::shared_ptr<const rt::Timeline> popTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->symbol = "TestPop";
    t->frameCount = kFrameEndFrame;
    t->labels = {{kOpenFrame, "POP_OPEN"}, {kCloseFrame, "POP_CLOSE"}};
    return t;
}

// Drawn around its own origin, so the position is the middle of the box. The close button at (100,
// -100) in a dialog at (320, 560) has its middle at (420, 460) once the pop is open, and reaches
// 40 to each side.
std::shared_ptr<rt::Clip> box(const char* name, double x, double y, double size) {
    auto c = rt::make<rt::Clip>();
    c->setName(name);
    c->graphics().beginFill(0x808080);
    c->graphics().drawRect(-size / 2, -size / 2, size, size);
    c->graphics().endFill();
    c->setPosition(x, y);
    return c;
}

// A pop as the game's subclasses build one: rests on frame 1, opens to frame 5, closes to 9,
// its close button inside the dialog; play_loop acts on the recorded request.
class TestPop : public BasePop {
public:
    // With withDialog false, dialogMC and closeButton stay null, which is the case the tests of a
    // bare pop need.
    explicit TestPop(bool withDialog = true) : BasePop(popTimeline(), "TestPop") {
        // These frame handlers tie the timeline to the base: without the stop the pop would play
        // into its opening by itself, openEnd() ends the opening at frame 5, and frameEnd()
        // finishes the close at frame 9.
        onFrame(1, [this] { stop(); });
        onFrame(kOpenEndFrame, [this] { openEnd(); });
        onFrame(kFrameEndFrame, [this] { frameEnd(); });
        // Added before the dialog, so it lies behind it and the dialog gets the presses where the
        // two overlap.
        haikeiMC = box("mc_haikei", 320, 560, 600);
        addChild(haikeiMC);
        if (withDialog) {
            dialogMC = box("mc_dialog", 320, 560, 400);
            addChild(dialogMC);
            auto close = box("mc_closeButton", 100, -100, 80);
            dialogMC->addChild(close);
            addCloseButton(close, closeHandler(), 0.9);
        }
    }
    void play_loop() override {
        // The request is copied and cleared before it is acted on, so one press leads to one
        // close.
        const std::int32_t flg = buttonFlg;
        buttonFlg = 0;
        if (flg == BUTTON_CLOSE) closeCommon();
    }
    using BasePop::addCloseButton;
    using BasePop::closeHandler;
    using BasePop::buttonFlg;
    using BasePop::closeButton;
    using BasePop::dialogMC;
    using BasePop::haikeiMC;
    using BasePop::main;
    using BasePop::openCommon;
};

// One of the floors: no animation frames, _stat kept by itself.
class FloorPop : public BasePop {
public:
    FloorPop() : BasePop("FloorPop") {}
    void startInit() { _stat = 1; }
    void popClose() { _stat = 0; }
};

class BasePopTest : public ShellFixture {
protected:
    // The root has to exist before the pop is made, because the pop takes its reference to Main
    // from the running instance.
    BasePopTest() {
        startRoot();
        pop = rt::make<TestPop>();
        stage().addChild(pop);
    }
    // Moves the clock and runs one tick: deferred tap handlers, then one frame of every clip.
    void step(double ms = 1000.0 / 24) {
        // The default is one frame at 24 per second, about 41.7 ms. The clock's distance does not
        // change the number of frames: one call is one tick, even with 1000 ms.
        rt().virtualClock().advance(ms);
        rt().ticker().tick();
    }
    void tapCloseButton() {
        // The button's origin is its middle, so this point hits it wherever the pop stands.
        const rt::Vec2 p = pop->closeButton->localToGlobal({0, 0});
        input.pointerDown(p);
        input.pointerUp(p);
        // One millisecond is enough for the deferred handler, but the tick also moves a playing
        // pop on by one frame.
        step(1);
    }
    // Both flags have to agree, so locked() and live() are not opposites: a container with only
    // one of them off is neither.
    static bool locked(const rt::Container& c) { return !c.inputEnabled() && !c.childrenInputEnabled(); }
    static bool live(const rt::Container& c) { return c.inputEnabled() && c.childrenInputEnabled(); }

    rt::InputDispatcher input{stage()};
    std::shared_ptr<TestPop> pop;
};

TEST_F(BasePopTest, ConstructionParksThePopHiddenOffStage) {
    EXPECT_EQ(pop->x(), 2000);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_FALSE(pop->isDisp());
    EXPECT_EQ(pop->frame(), 1);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(pop->main, Main::getInstance());
}

TEST_F(BasePopTest, OpensAndClosesByTheLabelsWithStatOneThroughBothAnimations) {
    int closed = 0;
    pop->setCallBackFunction([&] { ++closed; });
    pop->openCommon();
    EXPECT_EQ(pop->frame(), kOpenFrame);
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->x(), 0);
    EXPECT_EQ(pop->y(), 0);
    EXPECT_TRUE(locked(*pop->dialogMC));

    // Three steps, with the state read before each one on frames 2, 3 and 4. The third arrives at
    // frame 5, where openEnd() stops the pop and unlocks the dialog.
    for (int f = kOpenFrame + 1; f <= kOpenEndFrame; ++f) {
        EXPECT_EQ(pop->stat(), 1) << "frame " << pop->frame();
        step();
    }
    EXPECT_EQ(pop->frame(), kOpenEndFrame);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_TRUE(live(*pop->dialogMC));

    pop->closeCommon();
    EXPECT_EQ(pop->frame(), kCloseFrame);
    EXPECT_TRUE(locked(*pop->dialogMC));
    // Frames 6, 7 and 8 still count as displayed and the callback has not run yet; frame 9 hides
    // and parks the pop and then everything below holds.
    while (pop->frame() < kFrameEndFrame) {
        EXPECT_EQ(pop->stat(), 1) << "frame " << pop->frame();
        EXPECT_EQ(closed, 0);
        step();
    }
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_FALSE(pop->isDisp());
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), 2000);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(locked(*pop->dialogMC)) << "the dialog stays locked until the next opening ends";
}

TEST_F(BasePopTest, OwnerSkippingTheOpeningLeavesThePopStoppedOnTheOpenFrameAndLive) {
    pop->openCommon();
    // Called on frame 2, before the animation has moved. The step after it would reach frame 3 if
    // the pop were still playing.
    pop->openEnd();
    step();
    EXPECT_EQ(pop->frame(), kOpenFrame);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_TRUE(live(*pop->dialogMC));
}

TEST_F(BasePopTest, RequestsDuringAnAnimationOrOnAnOpenPopAreDropped) {
    pop->openCommon();
    step();
    pop->closeCommon(); // mid-opening
    pop->openCommon();  // already open
    EXPECT_EQ(pop->frame(), kOpenFrame + 1);
    // A long jump of the clock is still one frame per tick, so these two steps go from 3 to 4 and
    // then to 5.
    step(1000);
    step(1000);
    EXPECT_EQ(pop->frame(), kOpenEndFrame);
    EXPECT_EQ(pop->stat(), 1);
    pop->openCommon();
    EXPECT_EQ(pop->frame(), kOpenEndFrame) << "a second open restarted the opening";
}

TEST_F(BasePopTest, CloseButtonOnlyRecordsTheRequestAndTheOwnersStepActsOnIt) {
    pop->openCommon();
    tapCloseButton();
    EXPECT_EQ(pop->buttonFlg, 0) << "the locked dialog took the tap during the opening";
    // The tap above has already moved the pop to frame 3, so four steps are more than enough to
    // reach frame 5.
    for (int i = 0; i < 4; ++i) step();
    ASSERT_TRUE(live(*pop->dialogMC));

    step(200);
    tapCloseButton();
    EXPECT_EQ(pop->buttonFlg, BasePop::BUTTON_CLOSE);
    EXPECT_EQ(pop->frame(), kOpenEndFrame) << "the handler acted by itself";
    pop->play_loop();
    EXPECT_EQ(pop->buttonFlg, 0);
    EXPECT_EQ(pop->frame(), kCloseFrame);
}

TEST_F(BasePopTest, CloseCallbackRunsAtEveryCloseUntilClearedOrReplaced) {
    std::vector<std::string> closes;
    auto openAndClose = [&] {
        pop->openCommon();
        // Ending the opening by hand lets the close start at once, as it would be refused while
        // the opening still plays.
        pop->openEnd();
        pop->closeCommon();
        for (int i = 0; i < kFrameEndFrame - kCloseFrame; ++i) step();
        ASSERT_EQ(pop->stat(), 0);
    };
    pop->setCallBackFunction([&] { closes.push_back("a"); });
    openAndClose();
    openAndClose();
    pop->setCallBackFunction([&] { closes.push_back("b"); });
    openAndClose();
    // The fourth close adds nothing, which is why the list holds three entries after four closes.
    pop->delateCallBackFunction();
    openAndClose();
    EXPECT_EQ(closes, (std::vector<std::string>{"a", "a", "b"}));
}

// mended: a close on a parked pop must not play the hidden closing or run the callback again.
TEST_F(BasePopTest, CloseOnAParkedPopIsRefused) {
    int closed = 0;
    pop->setCallBackFunction([&] { ++closed; });
    auto closeWhileParked = [&] {
        pop->closeCommon();
        EXPECT_FALSE(pop->isPlaying());
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(pop->x(), 2000);
        // Nine steps are more than the three a closing needs, so one that played unseen would have
        // reached its end and its callback.
        for (int i = 0; i < kFrameEndFrame; ++i) step();
        EXPECT_EQ(pop->stat(), 0);
    };
    closeWhileParked(); // never opened
    EXPECT_EQ(closed, 0);
    pop->openCommon();
    pop->openEnd();
    pop->closeCommon();
    for (int i = 0; i < kFrameEndFrame - kCloseFrame; ++i) step();
    ASSERT_EQ(closed, 1);
    closeWhileParked(); // closed once already
    EXPECT_EQ(closed, 1) << "the close callback ran for a pop that was already closed";
}

// mended: an unknown label must not lock the dialog, leaving an open pop with dead input.
TEST_F(BasePopTest, UnknownCloseLabelIsLoggedAndLeavesTheOpenDialogLive) {
    int closed = 0;
    pop->setCallBackFunction([&] { ++closed; });
    pop->openCommon();
    pop->openEnd();
    // The label is checked before anything is locked or moved. The pop therefore stays on frame 2,
    // where openEnd() stopped it, with its dialog still taking input.
    pop->closeCommon("NO_SUCH_LABEL");
    EXPECT_TRUE(logged("NO_SUCH_LABEL"));
    EXPECT_TRUE(live(*pop->dialogMC));
    EXPECT_EQ(pop->frame(), kOpenFrame);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(pop->stat(), 1);
    pop->closeCommon(); // the right label still closes it
    for (int i = 0; i < kFrameEndFrame - kCloseFrame; ++i) step();
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(BasePopTest, APopWithoutADialogOpensAndClosesWithoutAnyLock) {
    auto bare = rt::make<TestPop>(false);
    stage().addChild(bare);
    bare->openCommon();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(bare->isPlaying());
    bare->closeCommon();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(bare->stat(), 0);
    // With no dialog to lock, the pop itself must not be locked in its place.
    EXPECT_TRUE(bare->inputEnabled());
    EXPECT_TRUE(bare->childrenInputEnabled());
}

TEST_F(BasePopTest, DogaCloseLocksOnlyTheCloseButtonAndPlaysEvenMidAnimation) {
    pop->openCommon();
    pop->openEnd();
    pop->dogaCloseCommon();
    EXPECT_EQ(pop->frame(), kCloseFrame);
    EXPECT_TRUE(locked(*pop->closeButton));
    EXPECT_TRUE(live(*pop->dialogMC));
    step();
    // The pop is on frame 7 and playing now. closeCommon() would be dropped here, while this call
    // jumps back to frame 6 and starts the closing over.
    pop->dogaCloseCommon();
    EXPECT_EQ(pop->frame(), kCloseFrame);
}

TEST_F(BasePopTest, MeidoChangeFollowsTheLightnessRuleAndKeepsOpacity) {
    struct Case {
        double lightness, mul, off;
    };
    auto clip = box("c", 0, 0, 10);
    clip->setAlpha(0.5);
    // A negative lightness darkens: the multiplier is 1 plus it and the offset 0. A positive one
    // brightens: the multiplier is 1 minus it and the offset 255 times it, so 0.25 gives 0.75 and
    // 63.75.
    for (const Case c : {Case{-0.5, 0.5, 0}, Case{-1, 0, 0}, Case{0, 1, 0}, Case{0.25, 0.75, 63.75}, Case{1, 0, 255}}) {
        // A different lightness goes first to show that calls replace each other. If they added
        // up, the expected values below would be off.
        pop->meidoChange(clip, -0.3);
        pop->meidoChange(clip, c.lightness);
        const rt::ColorAdjust a = clip->colorAdjust();
        EXPECT_DOUBLE_EQ(a.redMul, c.mul) << c.lightness;
        EXPECT_DOUBLE_EQ(a.blueMul, c.mul) << c.lightness;
        EXPECT_DOUBLE_EQ(a.greenOff, c.off) << c.lightness;
        EXPECT_DOUBLE_EQ(a.alphaMul, 1) << c.lightness;
        EXPECT_DOUBLE_EQ(clip->alpha(), 0.5) << c.lightness;
    }
    pop->meidoChange(clip, 0);
    EXPECT_TRUE(clip->colorAdjust().isIdentity());

    auto clear = box("clear", 0, 0, 10);
    // A fully transparent clip is left without any adjustment, and a null clip in the last call is
    // simply passed over.
    clear->setAlpha(0);
    pop->meidoChange(clear, -1);
    EXPECT_TRUE(clear->colorAdjust().isIdentity());
    pop->meidoChange(nullptr, -1);
}

TEST_F(BasePopTest, RemoveDropsEveryTapRegistrationInsideThenDeletesThePartsAndThePop) {
    MyClickManager& clicks = *root->myClickManager;
    // Held from outside, so only the order of the teardown can find it inside the pop.
    auto inner = box("mc_ok", -100, 100, 60);
    pop->dialogMC->addChild(inner);
    // Registered with the button manager directly, so the pop keeps no reference to this button
    // and can only find it by searching its children while they are still attached.
    root->buttonManager->addEventListenerDownUp(inner, [](rt::Event&) {}, 0.9);
    std::shared_ptr<rt::Node> close = pop->closeButton;
    ASSERT_TRUE(clicks.hitCheck(close));
    ASSERT_TRUE(clicks.hitCheck(inner));
    const std::size_t buttonsBefore = root->buttonManager->buttonCount();

    // After the reset the stage holds the last reference, so remove() destroys the pop. The raw
    // pointer serves for that one call and must not be used after it.
    std::weak_ptr<TestPop> weak = pop;
    TestPop* raw = pop.get();
    pop.reset();
    raw->remove();
    EXPECT_FALSE(clicks.hitCheck(inner));
    EXPECT_FALSE(clicks.hitCheck(close));
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(close->parent(), nullptr);
    EXPECT_TRUE(weak.expired()) << "the pop outlived its removal from the stage";
    // A button's entry goes when the button itself does. The count falls by one and not two
    // because the test still holds the other button.
    close.reset();
    EXPECT_EQ(root->buttonManager->buttonCount(), buttonsBefore - 1) << "the close button's entry stayed";
}

TEST_F(BasePopTest, RemoveClearsTheReferencesAndTheRoot) {
    // The fixture keeps its own reference, so the pop outlives its removal and its cleared members
    // can be read.
    pop->remove();
    EXPECT_EQ(pop->closeButton, nullptr);
    EXPECT_EQ(pop->dialogMC, nullptr);
    EXPECT_EQ(pop->haikeiMC, nullptr);
    EXPECT_EQ(pop->main, nullptr);
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_EQ(pop->numChildren(), 0);
}

TEST_F(BasePopTest, PopsWithoutAnimationFramesKeepStatThemselves) {
    auto floor = rt::make<FloorPop>();
    stage().addChild(floor);
    EXPECT_EQ(floor->stat(), 0);
    EXPECT_EQ(floor->x(), 2000);
    floor->startInit();
    EXPECT_TRUE(floor->isDisp());
    floor->popClose();
    EXPECT_FALSE(floor->isDisp());
    // The ad notice is a plain stored value that starts at 0 and does not follow the opening or
    // closing.
    EXPECT_EQ(floor->notifyParentAdActivate(), 0);
    floor->setNotifyParentAdActivate(1);
    EXPECT_EQ(floor->notifyParentAdActivate(), 1);
    EXPECT_FALSE(logged("POP_OPEN")) << "a pop without labels was asked for them";
    floor->remove();
    EXPECT_EQ(floor->parent(), nullptr);
}

TEST_F(BasePopTest, AHandlerOfAGonePopDoesNothing) {
    // The button hangs on the stage and not in the pop, so it is still there to be pressed after
    // the pop is gone.
    auto orphan = box("mc_closeButton", 320, 300, 80);
    stage().addChild(orphan);
    int reached = 0;
    {
        // This is the pop's only owner, so the pop dies at the end of the block while the handlers
        // registered on the button stay behind.
        auto gone = rt::make<TestPop>(false);
        gone->addCloseButton(orphan, [](rt::Event&) {}, 0.9);
        root->buttonManager->addEventListenerDownUp(
            orphan, [&reached, handler = gone->closeHandler()](rt::Event& e) {
                ++reached;
                handler(e); // onClose of a destroyed pop, were it called (the sanitizers tell)
            },
            0.9);
    }
    step(200);
    input.pointerDown({320, 300});
    input.pointerUp({320, 300});
    step(1);
    // The count shows that the wrapper ran and called the pop's handler, which has to notice by
    // itself that its pop no longer exists.
    EXPECT_EQ(reached, 1) << "the press reached the gone pop's handler";
    EXPECT_EQ(orphan->scaleX(), 1) << "and the button sprang back as after any press";
}

} // namespace
} // namespace game::test
