#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "game/util/Fade.h"
#include "runtime/display/Container.h"
#include "support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace {

using game::Fade;

class FadeTest : public rt::test::RuntimeFixture {
protected:
    Fade fade{false};
    std::shared_ptr<rt::Container> obj = rt::make<rt::Container>();
    std::shared_ptr<rt::Container> other = rt::make<rt::Container>();
};

TEST_F(FadeTest, FadeInFollowsTheQuadraticEaseOutAndCallsBackOneStepLater) {
    int calls = 0;
    const auto id = fade.fadeIn(obj, 3, 0, 0.5, [&] { ++calls; });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(obj->alpha(), 0);
    const double expected[] = {0.5 * 5 / 9, 0.5 * 8 / 9, 0.5};
    for (const double alpha : expected) {
        fade.playLoop();
        EXPECT_DOUBLE_EQ(obj->alpha(), alpha);
        EXPECT_EQ(calls, 0);
    }
    fade.playLoop();
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.5);
    EXPECT_EQ(fade.processCount(), 0u);
    fade.playLoop();
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeTest, FadeOutDefaultsRunTenStepsFromOneToZero) {
    obj->setAlpha(0.3);
    fade.fadeOut(obj);
    EXPECT_EQ(obj->alpha(), 1);
    for (int i = 0; i < 9; ++i) fade.playLoop();
    EXPECT_NEAR(obj->alpha(), 0.01, 1e-12);
    fade.playLoop();
    EXPECT_EQ(obj->alpha(), 0);
}

TEST_F(FadeTest, ANewFadeOfTheSameObjectRunsTheOldCallbackAtOnceAndReplacesIt) {
    std::vector<std::string> calls;
    fade.fadeIn(obj, 10, 0, 1, [&] { calls.push_back("in"); });
    fade.fadeIn(other, 4, 0, 1, [&] { calls.push_back("other"); });
    fade.playLoop();
    fade.playLoop();
    fade.fadeOut(obj, 4, 0.8, 0, [&] { calls.push_back("out"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"in"}));
    EXPECT_EQ(obj->alpha(), 0.8); // from the start alpha given, not from where the fade-in was
    EXPECT_EQ(fade.processCount(), 2u);
    for (int i = 0; i < 5; ++i) fade.playLoop();
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "other", "out"}));
    EXPECT_EQ(obj->alpha(), 0);
}

TEST_F(FadeTest, ZeroDurationSetsTheEndAlphaCallsBackAndReturnsZero) {
    int calls = 0;
    EXPECT_EQ(fade.fadeOut(obj, 0, 1, 0.25, [&] { ++calls; }), 0u);
    EXPECT_EQ(obj->alpha(), 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fade.processCount(), 0u);
}

TEST_F(FadeTest, ADestroyedObjectEndsItsFadeSilently) {
    int calls = 0;
    fade.fadeIn(obj, 3, 0, 1, [&] { ++calls; });
    fade.fadeIn(other, 2, 0, 1, [&] { ++calls; });
    fade.playLoop();
    obj.reset();
    for (int i = 0; i < 5; ++i) fade.playLoop();
    EXPECT_EQ(calls, 1); // only the fade of the live object
    EXPECT_EQ(fade.processCount(), 0u);
}

TEST_F(FadeTest, AFadeDoesNotKeepItsObjectAlive) {
    std::weak_ptr<rt::Container> watch = obj;
    fade.fadeIn(obj, 5);
    obj.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(FadeTest, ACallbackThatFadesTheSameObjectAgainStartsAtOnce) {
    fade.fadeIn(obj, 2, 0, 1, [&] { fade.fadeOut(obj, 2, 1, 0); });
    fade.playLoop();
    fade.playLoop();
    EXPECT_EQ(obj->alpha(), 1);
    fade.playLoop(); // the fade-in calls back, and the new fade takes its first step now
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.25);
    EXPECT_EQ(fade.processCount(), 1u);
    fade.playLoop();
    EXPECT_EQ(obj->alpha(), 0);
}

TEST_F(FadeTest, AReplacedCallbackThatFadesAgainStillLeavesOneFadePerObject) {
    int outerCalls = 0;
    fade.fadeIn(obj, 5, 0, 1, [&] { fade.fadeIn(obj, 5, 0, 1, [&] { ++outerCalls; }); });
    fade.fadeOut(obj, 2, 1, 0);
    EXPECT_EQ(outerCalls, 1); // the fade made by the replaced callback was itself replaced
    EXPECT_EQ(fade.processCount(), 1u);
    fade.playLoop();
    fade.playLoop();
    EXPECT_EQ(obj->alpha(), 0);
}

TEST_F(FadeTest, IdsAreDrawnFromTheRuntimeRandomSource) {
    rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{0.0, 0.9999999999999999}));
    EXPECT_EQ(fade.fadeIn(obj, 2), 1u);
    EXPECT_EQ(fade.fadeIn(other, 2), 4294967295u);
}

// mended: two running fades never share an id; a finished fade's id is free again.
TEST_F(FadeTest, AnIdInUseIsDrawnAgain) {
    rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{0.0, 0.0, 0.5, 0.0}));
    EXPECT_EQ(fade.fadeIn(obj, 2), 1u);
    EXPECT_EQ(fade.fadeIn(other, 2), 2147483648u);
    const auto third = rt::make<rt::Container>();
    EXPECT_EQ(fade.fadeIn(third, 2), 2u) << "the source repeats itself: the next free number";
    EXPECT_EQ(fade.fadeIn(obj, 2), 1u) << "the replaced fade's id is free";
}

TEST_F(FadeTest, AfterDisposeFadingFailsAndSteppingDoesNothing) {
    int calls = 0;
    fade.fadeIn(obj, 1, 0, 1, [&] { ++calls; });
    fade.dispose();
    fade.dispose();
    fade.playLoop();
    fade.playLoop();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(obj->alpha(), 0);
    EXPECT_THROW(fade.fadeIn(obj), std::logic_error);
    EXPECT_THROW(fade.fadeOut(obj, 0, 1, 0, [&] { ++calls; }), std::logic_error);
    EXPECT_EQ(calls, 0);
}

TEST_F(FadeTest, ANullObjectIsAnError) { EXPECT_THROW(fade.fadeIn(nullptr), std::invalid_argument); }

TEST_F(FadeTest, ACallbackThatDestroysTheFaderEndsTheStep) {
    // A dialog that closes on its fade-out's end and is dropped by its owner there.
    auto owned = std::make_unique<Fade>(false);
    int later = 0;
    owned->fadeOut(obj, 1, 1, 0, [&] { owned.reset(); });
    owned->fadeOut(other, 1, 1, 0, [&] { ++later; });
    owned->playLoop();
    owned->playLoop();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(later, 0);
}

TEST_F(FadeTest, StandaloneStepsItselfOnEveryFrameTick) {
    Fade standalone;
    int calls = 0;
    standalone.fadeIn(obj, 2, 0, 1, [&] { ++calls; });
    tick(2);
    EXPECT_EQ(obj->alpha(), 1);
    tick();
    EXPECT_EQ(calls, 1);
}

} // namespace
