/*
 * Drives a ConnectingPop through its wait, fade-in, fade-out and disposal, and checks opacity,
 * visibility, animation and the close callback after counted steps. A test first calls make(),
 * which puts the indicator on the stage with a counting callback, and then show() and close() with
 * step() between them. The fades move on with step(), so the expectations are exact step counts:
 * the wait, then the fade, and after a close one more step until it is reported.
 */
#include <memory>

#include "game/shell/ConnectingPop.h"
#include "runtime/display/Clip.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace game::test {
namespace {

class ConnectingPopTest : public DialogsFixture {
protected:
    // Sets the member that step(), part() and animation() go through, so a test calls it before
    // any of those. Both times count in steps: with 3 and 3 the parts are still transparent after
    // step 3 and fully faded in after step 6.
    std::shared_ptr<ConnectingPop> make(std::uint32_t wait, std::uint32_t duration) {
        indicator = rt::make<ConnectingPop>(wait, duration, true);
        stage().addChild(indicator);
        indicator->setCloseCallback([this] { ++closed; });
        return indicator;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            indicator->playLoop();
            tick();
        }
    }
    std::shared_ptr<rt::Node> part(const char* name) const { return indicator->getChildByName(name); }
    std::shared_ptr<rt::Clip> animation() const {
        return indicator->child<rt::Clip>("pop")->child<rt::Clip>("animation");
    }

    std::shared_ptr<ConnectingPop> indicator;
    int closed = 0;
};

TEST_F(ConnectingPopTest, LibraryHoldsTheAnimationWithItsStartFrame) {
    rt::Needs needs;
    needs.labels = {{"ConnectingAnimation", "start"}};
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;
    make(0, 7);
    ASSERT_TRUE(animation());
    EXPECT_GT(animation()->frameCount(), 1);
}

TEST_F(ConnectingPopTest, StartsWithItsPartsHiddenAndWritesItsVersion) {
    make(3, 3);
    EXPECT_TRUE(logged("[ConnectingPop] Version 1.0.1"));
    EXPECT_TRUE(indicator->visible()) << "the clip itself stays visible";
    for (const char* name : {"bg", "pop"}) {
        EXPECT_FALSE(part(name)->visible()) << name;
        EXPECT_DOUBLE_EQ(part(name)->alpha(), 0) << name;
    }
    EXPECT_FALSE(animation()->isPlaying());
}

TEST_F(ConnectingPopTest, FadesInAfterTheWaitAndFurtherShowsChangeNothing) {
    make(3, 3);
    indicator->show();
    EXPECT_TRUE(indicator->isShown());
    // A non-zero id stands for a fade-in that is still waiting; close() and a wait of zero both
    // leave it at 0.
    EXPECT_NE(indicator->delayedFadeInId(), 0u);
    EXPECT_TRUE(animation()->isPlaying());
    EXPECT_EQ(animation()->frameLabel(), "start");
    EXPECT_TRUE(part("bg")->visible());
    EXPECT_TRUE(part("pop")->visible());
    step(3);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0) << "nothing to see during the wait";
    step(3);
    EXPECT_DOUBLE_EQ(part("bg")->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
    const int frame = animation()->frame();
    EXPECT_NE(frame, 1) << "the animation runs";
    shoot("ConnectingPop");

    indicator->show();
    EXPECT_EQ(animation()->frame(), frame) << "not restarted";
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);

    indicator->close();
    EXPECT_FALSE(indicator->isShown());
    EXPECT_EQ(indicator->delayedFadeInId(), 0u);
    // The fade-out lasts three steps and its completion comes with the fourth. The callback runs
    // and both parts are hidden there, not earlier.
    step(3);
    EXPECT_EQ(closed, 0);
    step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(part("bg")->visible());
    EXPECT_FALSE(part("pop")->visible());
    EXPECT_FALSE(animation()->isPlaying());
}

TEST_F(ConnectingPopTest, CloseDuringTheWaitCancelsTheFadeIn) {
    make(3, 3);
    indicator->show();
    step();
    indicator->close();
    step(4);
    EXPECT_EQ(closed, 1) << "the fade-out from zero still ends and reports";
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0);
    // Ten steps go well past the wait of 3 and the fade of 3, so a fade-in that had survived
    // close() would show up here.
    step(10);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0) << "the cancelled fade-in never comes";
    EXPECT_FALSE(part("pop")->visible());
    EXPECT_EQ(closed, 1);
}

TEST_F(ConnectingPopTest, WithoutAWaitTheFadeInBeginsAtOnce) {
    make(0, 2);
    indicator->show();
    EXPECT_EQ(indicator->delayedFadeInId(), 0u);
    step(2);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
}

TEST_F(ConnectingPopTest, ShowDuringTheFadeOutKeepsItUpAndTheCallbackWaitsForTheNextClose) {
    make(0, 3);
    indicator->show();
    step(4);
    indicator->close();
    step();
    // One step into a fade-out of three, so its completion is still to come. This show() drops
    // that completion but leaves the callback set, and the next close() takes closed from 0 to 1.
    indicator->show();
    step(10);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(part("pop")->visible());
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
    indicator->close();
    step(4);
    EXPECT_EQ(closed, 1);
    indicator->show();
    step(4);
    indicator->close();
    step(4);
    EXPECT_EQ(closed, 1) << "used once; set again for each close";
}

TEST_F(ConnectingPopTest, BackgroundColourReplacesTheArtAndItsOpacity) {
    make(0, 1);
    // The given opacity becomes the target of the fade-in, so the background ends at 0.8 and not
    // at the 0.5 of its art.
    indicator->setBgColor(0x3366FF, 0.8);
    auto bg = indicator->child<rt::Clip>("bg");
    EXPECT_EQ(bg->numChildren(), 0);
    const rt::Rect box = bg->contentBounds();
    EXPECT_DOUBLE_EQ(box.width, 500);
    EXPECT_DOUBLE_EQ(box.height, 500);
    indicator->show();
    step(2);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.8);
}

TEST_F(ConnectingPopTest, DisposeStopsEverything) {
    make(3, 3);
    indicator->show();
    indicator->dispose();
    indicator->dispose();
    step(10);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0);
    // Closing after disposal must not start a fade-out, since its completion would reach the
    // callback.
    indicator->close();
    step(5);
    EXPECT_EQ(closed, 0);
}

} // namespace
} // namespace game::test
