// The pop-up base over editor-made clips of the test clip library: the common 11/18 pair, a pop
// resting on frame 2, one without a dialog and one that has no closing.
#include <gtest/gtest.h>

#include <memory>

#include "../shell/ShellFixture.h"
#include "FrameworkClips.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace game::test {
namespace {

// Plays pops built from the library on a virtual clock, one timeline frame per step. The root is
// started and the clips are installed before any test makes a pop, since the pop looks up its
// children by name in its constructor.
class LibraryPopTest : public ShellFixture {
protected:
    LibraryPopTest() {
        startRoot();
        installFrameworkClips(rt());
    }
    // The default is one frame at 24 frames per second, about 41.7 ms. A shorter step serves to
    // run deferred handlers.
    void step(double ms = 1000.0 / 24) {
        rt().virtualClock().advance(ms);
        rt().ticker().tick();
    }
    // A container takes part in input only with both flags on; checking one would miss a dialog
    // whose children are still locked.
    static bool live(const rt::Container& c) { return c.inputEnabled() && c.childrenInputEnabled(); }
    rt::InputDispatcher input{stage()};
};

TEST_F(LibraryPopTest, EachClipRestsOpensAndClosesOnItsOwnFrames) {
    for (const PopClip& c : {kPop1118, kPopRest2, kPopNoDialog}) {
        SCOPED_TRACE(c.className);
        int closed = 0;
        auto pop = makePop(c);
        stage().addChild(pop);
        ASSERT_NE(pop->haikeiMC, nullptr);
        ASSERT_NE(pop->closeButton, nullptr);
        EXPECT_EQ(pop->dialogMC != nullptr, c.dialog);
        pop->setCallBackFunction([&] { ++closed; });
        // Three steps are more than the two frames a pop needs at most to reach its rest, so they
        // also show that it stays there.
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(pop->frame(), c.restFrame);
        EXPECT_FALSE(pop->isPlaying());
        EXPECT_EQ(pop->stat(), 0);

        // The jump to the open label happens inside the call. The dialog is locked from then on
        // until the opening's last frame, so a tap cannot hit it in motion.
        pop->popOpen();
        EXPECT_EQ(pop->frame(), c.openFrame);
        EXPECT_EQ(pop->frameLabel(), "POP_OPEN");
        if (pop->dialogMC) {
            EXPECT_FALSE(pop->dialogMC->inputEnabled());
        }
        while (pop->isPlaying() && pop->frame() < 30) step();
        EXPECT_EQ(pop->frame(), c.openEndFrame);
        EXPECT_EQ(pop->stat(), 1);
        if (pop->dialogMC) {
            EXPECT_TRUE(live(*pop->dialogMC));
            EXPECT_DOUBLE_EQ(pop->dialogMC->scaleX(), 1) << "the opening did not reach its last key";
        }

        // The close button records the request; the owner's step closes the pop.
        step(300);
        const rt::Vec2 p = pop->closeButton->localToGlobal({0, 0});
        input.pointerDown(p);
        input.pointerUp(p);
        step(1);
        // The tap just sets the flag. The closing starts in play_loop(), which clears the flag
        // first, so one tap is acted on once.
        EXPECT_EQ(pop->buttonFlg, BasePop::BUTTON_CLOSE);
        pop->play_loop();
        EXPECT_EQ(pop->frame(), c.closeFrame);
        EXPECT_EQ(pop->frameLabel(), "POP_CLOSE");
        // From frame 12 to 18 this takes six steps. The pop counts as open before each of them and
        // changes to 0 on the last frame, where the callback, the hiding and the parking happen
        // too.
        for (int f = c.closeFrame; f < c.frameEndFrame; ++f) {
            EXPECT_EQ(pop->stat(), 1);
            step();
        }
        EXPECT_EQ(pop->stat(), 0);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(pop->x(), BasePop::PARKED_X);
        pop->remove();
        EXPECT_EQ(pop->parent(), nullptr);
        EXPECT_EQ(pop->numChildren(), 0);
    }
}

// This clip has no close label. The request must be given up before the dialog is locked, or the
// player would be stuck with an open pop that takes no input.
TEST_F(LibraryPopTest, APopWithoutAClosingRefusesToCloseAndKeepsItsDialogLive) {
    auto pop = makePop(kPopNoEnd);
    stage().addChild(pop);
    int closed = 0;
    pop->setCallBackFunction([&] { ++closed; });
    pop->popOpen();
    // Opening starts on frame 2 and needs nine steps to frame 11; the other three show that the
    // pop has stopped there.
    for (int i = 0; i < 12; ++i) step();
    ASSERT_EQ(pop->frame(), kPopNoEnd.openEndFrame);
    pop->closeCommon();
    EXPECT_TRUE(logged("POP_CLOSE"));
    EXPECT_TRUE(live(*pop->dialogMC)) << "a close that cannot start locked the dialog";
    EXPECT_EQ(pop->stat(), 1);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(closed, 0);
}

TEST_F(LibraryPopTest, OpeningWithoutTheOpenLabelIsLoggedAndLeavesThePopParked) {
    auto bare = rt::make<LibraryPop>("NoSuchPopClass", 0, 0); // an empty one-frame timeline
    stage().addChild(bare);
    bare->popOpen();
    // The opening gives up at the label lookup, so the pop is neither shown nor marked as open.
    EXPECT_TRUE(logged("POP_OPEN"));
    EXPECT_EQ(bare->stat(), 0);
    EXPECT_FALSE(bare->visible());
    EXPECT_EQ(bare->x(), BasePop::PARKED_X);
}

} // namespace
} // namespace game::test
