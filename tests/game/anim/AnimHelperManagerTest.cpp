/*
 * Steps an AnimHelperManager by hand, one play_loop call per frame, and checks where the targets
 * stand, how many steps a tween takes and when the end callback runs. A setup call starts a tween
 * on the position, size, rotation or alpha channel, and isMove stays true until the running tweens
 * have ended. The channels share one stored end callback and one pause counter, so many cases run
 * two tweens side by side to pin that sharing. The frame rate and the sound output are injected
 * through an AnimHost, which makes step counts and sound names exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/AnimHelperManager.h"
#include "runtime/display/Container.h"
#include "support/RuntimeFixture.h"

namespace {

using game::AnimHelperManager;
using game::AnimHost;
using M = AnimHelperManager;

// The drawn rectangle gives the shape its width and height, which the size tweens start from. Its
// corner lies at the shape's own origin.
std::shared_ptr<rt::Shape> box(double w, double h) {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

class AnimHelperManagerTest : public rt::test::RuntimeFixture {
protected:
    // Read through the lambda in host at the time of the call, so a test can change it after the
    // manager is built.
    int fps = 24;
    std::vector<std::string> sounds;
    // Must stay declared above manager, because members are initialised in declaration order and
    // manager is built from host.
    AnimHost host{[this] { return fps; }, [this](const std::string& name) { sounds.push_back(name); }};
    M manager{host};
    std::shared_ptr<rt::Shape> target = box(100, 50);
    int callbacks = 0;
    M::Callback countCallback() {
        return [this] { ++callbacks; };
    }
    // Steps until nothing moves; the number of steps, or -1 past the limit.
    int runToEnd(int limit = 1000) {
        // Steps first and asks afterwards, so the step that ends the tween is counted and a
        // manager that is already idle returns 1, not 0.
        for (int step = 1; step <= limit; ++step) {
            manager.play_loop();
            if (!manager.isMove()) return step;
        }
        return -1;
    }
};

TEST_F(AnimHelperManagerTest, GradualMoveTakesEqualStepsAndEndsExactlyOnItsLastStep) {
    target->setPosition(0, 10);
    manager.setMoveGradually(target, 30, -20, 3.9); // cut to 3 frames
    manager.setEndCallBack(countCallback());
    EXPECT_EQ(manager.moveAnimFlg(), M::ANIM_MOVE_GRADUALLY);
    // The start is (0, 10) and the total 3, so x moves by 30 / 3 = 10 and y by -30 / 3 = -10 on
    // each step.
    const double xs[] = {10, 20, 30}, ys[] = {0, -10, -20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(manager.isMove());
        manager.play_loop();
        EXPECT_DOUBLE_EQ(target->x(), xs[i]);
        EXPECT_DOUBLE_EQ(target->y(), ys[i]);
    }
    EXPECT_FALSE(manager.isMove());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(manager.oldPosX(), 30);
}

TEST_F(AnimHelperManagerTest, FrameTotalsOfZeroOrBelowEndOnTheFirstStepAtTheEnd) {
    // A total of 0 would be a division by zero for the step size, and a negative one would move
    // away from the end. The value 0.5 covers the cut to whole frames, which also gives 0.
    for (const double frames : {0.0, -3.0, 0.5}) {
        M m(host);
        auto t = box(10, 10);
        m.setMoveGradually(t, 40, 50, frames);
        m.setRotationGradually(t, 45, frames / 24); // 0 or fewer whole frames
        m.play_loop();
        EXPECT_FALSE(m.isMove()) << frames;
        EXPECT_EQ(t->x(), 40);
        EXPECT_EQ(t->y(), 50);
        EXPECT_EQ(t->rotation(), 45);
    }
}

TEST_F(AnimHelperManagerTest, RotationTurnsInWholeStepsOfItsSecondsAtTheFrameRate) {
    struct Case {
        int fps;
        double seconds;
        int steps;
    };
    // Seconds times frame rate, cut to a whole number, gives the steps: 0.5 * 30 = 15, while 2.5
    // frames become 2 steps of -45 degrees. Rounding up would give 3 and fail the last case.
    const Case cases[] = {{24, 0.5, 12}, {30, 0.5, 15}, {24, 1.0 / 24 * 2.5, 2}};
    for (const Case& c : cases) {
        fps = c.fps;
        M m(host);
        auto t = box(10, 10);
        m.setRotationGradually(t, -90, c.seconds);
        m.play_loop();
        EXPECT_DOUBLE_EQ(t->rotation(), -90.0 / c.steps) << c.fps;
        int steps = 1;
        while (m.isMove() && steps < 100) {
            m.play_loop();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.fps;
        EXPECT_EQ(t->rotation(), -90);
    }
}

TEST_F(AnimHelperManagerTest, DelayHoldsTheNextTweenForItsWholeFrames) {
    manager.setDelaySeconds(0.1); // 2.4 frames at 24 -> 2
    for (int i = 0; i < 5; ++i) manager.play_loop(); // idle: the pause does not count down
    EXPECT_EQ(manager.getDelayTime(), 2);
    // The stored pause of 2 frames starts to run only now that a tween is active. Steps one and
    // two are spent on it, and step three makes the first move of 40 / 4 = 10.
    manager.setMoveGradually(target, 40, 0, 4);
    manager.play_loop();
    manager.play_loop();
    EXPECT_EQ(target->x(), 0);
    manager.play_loop();
    EXPECT_EQ(target->x(), 10);
}

TEST_F(AnimHelperManagerTest, DelayDuringAMoveLengthensItAndUsesTheInjectedFrameRate) {
    fps = 30;
    manager.setMoveGradually(target, 40, 0, 4);
    manager.play_loop();
    manager.play_loop();
    // Two of the four steps are done here, so x is 20 and has to stay there for 0.1 * 30 = 3
    // frames. The pause delays the remaining steps without using them up.
    manager.setDelaySeconds(0.1); // 3 frames at 30
    for (int i = 0; i < 3; ++i) {
        manager.play_loop();
        EXPECT_EQ(target->x(), 20);
    }
    EXPECT_EQ(runToEnd(), 2); // 4 moving steps + 3 paused = 7 in all
    EXPECT_EQ(target->x(), 40);

    // A negative delay is stored as 0 frames, so it cannot hold a later tween.
    manager.setDelaySeconds(-1);
    EXPECT_EQ(manager.getDelayTime(), 0);
}

TEST_F(AnimHelperManagerTest, FrameRateIs24WithoutARoot) {
    M rootless; // no source given and no root object in this test binary
    rootless.setDelaySeconds(0.5);
    EXPECT_EQ(rootless.getDelayTime(), 12);
}

TEST_F(AnimHelperManagerTest, EasedMovesEndWithinOnePixelThenSnapToTheEnd) {
    struct Case {
        double distance, acceleration;
        int steps;
    };
    // What is left shrinks by the acceleration on each step: 100 * 0.8^20 is about 1.15 and 100 *
    // 0.8^21 about 0.92, so step 21 is the first below one pixel. A distance of 0 and an
    // acceleration of 0 both still need one step to end.
    const Case cases[] = {{100, 0.8, 21}, {640, 0.8, 29}, {0, 0.8, 1}, {300, 0, 1}};
    for (const Case& c : cases) {
        M m(host);
        auto t = box(10, 10);
        int ends = 0;
        m.setMoveEasing(t, c.distance, 0, c.acceleration);
        m.setEndCallBack([&] { ++ends; });
        int steps = 0;
        while (m.isMove() && steps < 1000) {
            m.play_loop();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.distance;
        // The exact comparison holds only because the last step writes the end value itself. The
        // easing alone would stop up to a pixel short.
        EXPECT_EQ(t->x(), c.distance);
        EXPECT_EQ(ends, 1);
    }
}

// mended: an acceleration of 1 or more must not run for ever.
TEST_F(AnimHelperManagerTest, AccelerationsOutsideZeroToOneEndOnTheFirstStepAtTheEnd) {
    // With a factor of 1 the remaining distance never shrinks, with 1.5 it grows, and NaN makes a
    // comparison with the threshold false. Such values therefore have to end the tween directly
    // and not through the distance test.
    for (const double a : {1.0, 1.5, -0.5, std::nan("")}) {
        M m(host);
        auto t = box(10, 10);
        int ends = 0;
        m.setMoveEasing(t, 100, 40, a);
        m.setScalingEasing(t, 30, 20, a);
        m.setAlphaEasing(t, 0.25, a);
        // Three channels end within the same play_loop call, yet the shared callback may run only
        // once.
        m.setEndCallBack([&] { ++ends; });
        m.play_loop();
        EXPECT_FALSE(m.isMove()) << a;
        EXPECT_EQ(t->x(), 100) << a;
        EXPECT_EQ(t->y(), 40) << a;
        EXPECT_DOUBLE_EQ(t->width(), 30) << a;
        EXPECT_DOUBLE_EQ(t->alpha(), 0.25) << a;
        EXPECT_EQ(ends, 1) << a;
    }
    // Only point 0 gives an acceleration, its sixth value, and the later points reuse it. Three
    // points make two legs, and at an acceleration of 1 a leg ends on its first step.
    manager.setMoveEasingConsecutive(target, {{0, 0, 100, 50, 1, 1}, {50, 60, 100, 50, 1}, {80, 90, 100, 50, 1}});
    EXPECT_EQ(runToEnd(10), 2) << "one step per leg";
    EXPECT_EQ(target->x(), 80);
}

TEST_F(AnimHelperManagerTest, RidgeEasingArcsAndLandsOnTheEnd) {
    manager.setMoveRidgeEasing(target, 200, 100);
    manager.play_loop();
    // The first easing step covers a fifth of the way, so a straight move would put y at 20. A
    // larger y proves the bend.
    EXPECT_GT(target->y(), 0.2 * 100); // bent below the straight line (y grows downward)
    EXPECT_EQ(runToEnd(), 24); // 25 steps over a distance of about 224
    EXPECT_EQ(target->x(), 200);
    EXPECT_EQ(target->y(), 100);
}

TEST_F(AnimHelperManagerTest, AlphaAndSizeEasingsEndAtTheirEnds) {
    target->setAlpha(0);
    manager.setAlphaEasing(target, 1);
    manager.setScalingEasing(target, 200, 25);
    // The size goes from 100 x 50 to 200 x 25, a distance of sqrt(100^2 + 25^2), about 103. Times
    // 0.8^21 that leaves about 0.95, below one pixel, so size and alpha finish on the same step.
    EXPECT_EQ(runToEnd(), 21); // both: the size over a distance of about 103, alpha over 1
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_DOUBLE_EQ(target->width(), 200);
    EXPECT_DOUBLE_EQ(target->height(), 25);
    EXPECT_EQ(target->x(), 0); // resizing does not move
}

TEST_F(AnimHelperManagerTest, GradualScalingEndsAtTheExactSize) {
    manager.setScalingGradually(target, 200, 100, 4);
    manager.play_loop();
    // The width grows by (200 - 100) / 4 = 25 per step, which leaves three steps after this one.
    EXPECT_DOUBLE_EQ(target->width(), 125);
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_DOUBLE_EQ(target->width(), 200);
    EXPECT_DOUBLE_EQ(target->height(), 100);
}

TEST_F(AnimHelperManagerTest, GravityDropBouncesFourTimesAndEndsOnTheGround) {
    manager.setMoveGravity(target, 0, 100, "pon");
    manager.setEndCallBack(countCallback());
    EXPECT_EQ(runToEnd(), 16);
    EXPECT_EQ(target->y(), 100);
    EXPECT_EQ(target->x(), 0);
    // A sound name is the tag, an underscore and the number of the bounce, counted from 1.
    EXPECT_EQ(sounds, (std::vector<std::string>{"pon_1", "pon_2", "pon_3", "pon_4"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(manager.seStrTag(), "pon");
}

TEST_F(AnimHelperManagerTest, GravityAfterASidewaysFallDoesNotDriftWhenDroppingStraight) {
    manager.setMoveGravity(target, 80, 100);
    runToEnd();
    EXPECT_EQ(target->x(), 80);
    // The first drop fell to the right. This one starts and ends at x 80, so a sideways direction
    // kept from the first drop would show as a shift on the very next step.
    manager.setMoveGravity(target, 80, 300);
    manager.play_loop();
    EXPECT_EQ(target->x(), 80);
    runToEnd();
    EXPECT_EQ(target->y(), 300);
}

TEST_F(AnimHelperManagerTest, ScalingGravityEndsAtTheEndSize) {
    // The height is already 50, so only the width has a direction to fall in, and the height must
    // come through unchanged.
    manager.setScalingGravity(target, 300, 50);
    EXPECT_GT(runToEnd(), 1);
    EXPECT_DOUBLE_EQ(target->width(), 300);
    EXPECT_DOUBLE_EQ(target->height(), 50);
}

TEST_F(AnimHelperManagerTest, GravityWithStartAtTheEndStopsAtOnceAndDropsTheStoredCallback) {
    target->setPosition(5, 5);
    manager.setEndCallBack(countCallback());
    // Start and end are equal, so there is nothing to step and no end is reported. The callback
    // stored before the call is dropped without running, which is why the count below reaches 1
    // and not 2.
    manager.setMoveGravity(target, 5, 5);
    EXPECT_FALSE(manager.isMove());
    EXPECT_FALSE(manager.positionChannel().isActive());

    // A callback stored afterwards stays and runs at the next natural end of any tween.
    manager.setEndCallBack(countCallback());
    manager.setRotationGradually(target, 10, 1.0 / 24);
    manager.play_loop();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimHelperManagerTest, ThrowRisesFallsAndBouncesOnTheGroundLine) {
    target->setPosition(10, 500);
    // The throw starts at y 500 with the ground line at 600. As y grows downward, the speed of -50
    // sends it up first, so the highest point is the smallest y.
    manager.setMoveRidgeGravityY(target, 600, 2, -50, "hop");
    double highest = 500;
    int steps = 0;
    while (manager.isMove() && steps < 200) {
        manager.play_loop();
        ++steps;
        if (manager.isMove()) highest = std::min(highest, target->y());
    }
    // The step that ends the throw puts the target on the ground line without a sideways move. So
    // 59 steps give 58 drifts of 2, and x ends at 10 + 116 = 126.
    EXPECT_EQ(steps, 59);
    EXPECT_NEAR(highest, 85, 0.5);
    EXPECT_EQ(target->y(), 600);
    EXPECT_EQ(target->x(), 10 + 2 * 58); // drifts on every step the throw goes on
    EXPECT_EQ(sounds.size(), 58u);
    EXPECT_EQ(sounds.front(), "hop_1");
}

TEST_F(AnimHelperManagerTest, OneCallbackRunsOnceWhenTheFirstTweenEnds) {
    manager.setMoveGradually(target, 50, 0, 3);
    // The fade needs far more than three steps, so the move ends first and uses up the shared
    // callback. The later end of the fade then finds none stored.
    manager.setAlphaEasing(target, 0);
    manager.setEndCallBack(countCallback());
    manager.play_loop();
    manager.play_loop();
    EXPECT_EQ(callbacks, 0);
    manager.play_loop();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(manager.isMove()); // the alpha tween goes on
    runToEnd();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimHelperManagerTest, ACallbackStoredByTheCallbackIsClearedWhenItReturns) {
    manager.setMoveGradually(target, 50, 0, 1);
    manager.setEndCallBack([this] {
        ++callbacks;
        // The slot is emptied after the callback returns, so what is stored in here is lost. The
        // rotation below ends with no callback to run, and the count stays at 1.
        manager.setEndCallBack(countCallback());
    });
    manager.play_loop();
    manager.setRotationGradually(target, 30, 1.0 / 24);
    manager.play_loop();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimHelperManagerTest, ATweenStartedByTheCallbackStepsThisFrameOnlyOnALaterChannel) {
    auto other = box(10, 10);
    manager.setMoveGradually(target, 50, 0, 1);
    // Within one play_loop call the position channel is stepped before the size channel. The new
    // size tween therefore takes its first step at once, 10 to 15, while the new move waits for
    // the next call and then goes from 50 to 25.
    manager.setEndCallBack([&] {
        manager.setScalingGradually(other, 20, 10, 2); // size comes after position
        manager.setMoveGradually(target, 0, 0, 2);     // position is already done this frame
    });
    manager.play_loop();
    EXPECT_DOUBLE_EQ(other->width(), 15);
    EXPECT_EQ(target->x(), 50);
    manager.play_loop();
    EXPECT_EQ(target->x(), 25);
}

TEST_F(AnimHelperManagerTest, ADestroyedTargetEndsItsTweenSilently) {
    manager.setMoveGradually(target, 50, 0, 10);
    manager.setEndCallBack(countCallback());
    manager.play_loop();
    // The fixture holds the only owning pointer, so this destroys the shape in the middle of its
    // move. The channel then ends without a callback, also on later steps.
    target.reset();
    manager.play_loop();
    EXPECT_FALSE(manager.isMove());
    EXPECT_EQ(callbacks, 0);
    manager.play_loop();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AnimHelperManagerTest, AGoneTargetEndsOnlyItsOwnChannelAndTakesThatStep) {
    auto other = box(10, 10);
    manager.setMoveGradually(target, 50, 0, 10);
    manager.setAlphaEasing(other, 0);
    target.reset();
    manager.play_loop();
    EXPECT_EQ(manager.moveAnimFlg(), M::ANIM_NONE);
    // The call that finds a target gone ends that channel and returns before the others are
    // stepped, so the fade starts one call later.
    EXPECT_EQ(other->alpha(), 1); // that step did nothing else
    manager.play_loop();
    EXPECT_LT(other->alpha(), 1);
}

TEST_F(AnimHelperManagerTest, MoveAllStopPutsEveryTweenAtItsEndAndDropsTheCallback) {
    auto thrown = box(10, 10);
    auto turned = box(10, 10);
    auto faded = box(10, 10);
    thrown->setPosition(10, 500);
    manager.setMoveRidgeGravityY(thrown, 600, 3);
    manager.setRotationGradually(turned, 60);
    manager.setScalingEasing(target, 300, 150);
    manager.setAlphaEasing(faded, 0.2);
    manager.setEndCallBack(countCallback());
    for (int i = 0; i < 3; ++i) manager.play_loop();
    // After three steps of 3 the throw stands at x 19. It has no end x to jump to, so stopping
    // leaves x alone and sets only y to the ground line.
    const double thrownX = thrown->x();
    manager.setDelaySeconds(1);

    manager.moveAllStop();
    EXPECT_FALSE(manager.isMove());
    EXPECT_EQ(thrown->x(), thrownX); // a throw stops at its current x on the ground line
    EXPECT_EQ(thrown->y(), 600);
    EXPECT_EQ(turned->rotation(), 60);
    EXPECT_DOUBLE_EQ(target->width(), 300);
    EXPECT_DOUBLE_EQ(target->height(), 150);
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(faded->alpha(), 0.2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(manager.getDelayTime(), 24); // kept for the next tween
    // Stopping also makes the channels let go of their targets, so no later step can write to
    // them.
    for (const auto* ch : {&manager.positionChannel(), &manager.sizeChannel(), &manager.rotationChannel(),
                           &manager.alphaChannel()}) {
        EXPECT_FALSE(ch->isActive());
        EXPECT_FALSE(ch->isTargetMC());
    }
}

TEST_F(AnimHelperManagerTest, MultiPointTweenPassesEveryPointAndEndsExactlyOnTheLast) {
    manager.setEndCallBack(countCallback());
    // A point lists x, y, width, height, alpha, acceleration and a pause in seconds, and the
    // values after y may be left out. The count is the leg under way, from 1, and the times are
    // the number of points. Both return to 0 at the end.
    manager.setMoveEasingConsecutive(target, {{0, 0, 100, 50, 1}, {100, 0, 200, 50, 0.5, 0.5}, {100, 200, 50, 25, 0}});
    EXPECT_EQ(manager.moveAnimFlg(), M::ANIM_EASING_CONSECUTIVE);
    EXPECT_EQ(manager.easingConsecutivesCnt(), 1);
    EXPECT_EQ(manager.easingConsecutivesTimes(), 3);
    bool reachedSecondLeg = false;
    int steps = 0;
    while (manager.isMove() && steps < 1000) {
        manager.play_loop();
        ++steps;
        if (manager.easingConsecutivesCnt() == 2) reachedSecondLeg = true;
    }
    EXPECT_TRUE(reachedSecondLeg);
    EXPECT_EQ(target->x(), 100);
    EXPECT_EQ(target->y(), 200);
    EXPECT_DOUBLE_EQ(target->width(), 50);
    EXPECT_DOUBLE_EQ(target->height(), 25);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(manager.easingConsecutivesCnt(), 0);
    EXPECT_EQ(manager.easingConsecutivesTimes(), 0);
}

TEST_F(AnimHelperManagerTest, MultiPointTweenJumpsToThePointZeroAndPausesBeforeALeg) {
    // Point 1 eases at 0.5 after a pause of 0.1 s (2 frames); point 2 reuses 0.5.
    manager.setMoveEasingConsecutive(target, {{10, 20, 100, 50, 0.5}, {110, 20, 100, 50, 0.5, 0.5, 0.1}, {110, 30}});
    // Point 0 is applied by the setup call itself, before any step and before the pause of the
    // first leg.
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(target->y(), 20);
    EXPECT_EQ(target->alpha(), 0.5);
    manager.play_loop();
    manager.play_loop();
    EXPECT_EQ(target->x(), 10);
    manager.play_loop();
    EXPECT_DOUBLE_EQ(target->x(), 60); // half the way at 0.5
}

TEST_F(AnimHelperManagerTest, MultiPointListsOfTheWrongSizeAreRefusedUntouched) {
    target->setPosition(7, 8);
    // One point more than the largest list allowed. The size is checked before point 0 is applied,
    // so a refused list leaves the target at x 7 and starts nothing.
    const std::vector<std::vector<double>> tooMany(102, std::vector<double>{1, 1, 10, 10, 1});
    EXPECT_THROW(manager.setMoveEasingConsecutive(target, tooMany), std::invalid_argument);
    EXPECT_THROW(manager.setMoveEasingConsecutive(target, {{1, 1, 10, 10, 1}}), std::invalid_argument);
    EXPECT_EQ(target->x(), 7);
    EXPECT_FALSE(manager.isMove());
    EXPECT_EQ(manager.easingConsecutivesTimes(), 0);

    const std::vector<std::vector<double>> most(101, std::vector<double>{1, 1, 100, 50, 1});
    manager.setMoveEasingConsecutive(target, most);
    EXPECT_EQ(manager.easingConsecutivesTimes(), 101);
}

TEST_F(AnimHelperManagerTest, ACallbackThatDestroysTheManagerIsSafe) {
    auto owned = std::make_unique<M>(host);
    owned->setMoveGradually(target, 10, 0, 1);
    // An acceleration of 0 would finish this fade in a single step. An alpha of still 1 at the end
    // therefore proves that play_loop touched nothing more after the callback destroyed its
    // manager.
    owned->setAlphaEasing(target, 0, 0);
    owned->setEndCallBack([&] { owned.reset(); });
    owned->play_loop();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(target->alpha(), 1); // the alpha step after the callback never ran
}

TEST_F(AnimHelperManagerTest, RemoveStopsEverythingAndEndsTheManagersUse) {
    manager.setMoveGradually(target, 50, 0, 10);
    manager.setEndCallBack(countCallback());
    manager.remove();
    EXPECT_FALSE(manager.isMove());
    // Removing finishes the running move at its end position but does not run the callback.
    // Afterwards stepping and removing again do nothing, while a new setup throws.
    EXPECT_EQ(target->x(), 50);
    EXPECT_EQ(callbacks, 0);
    manager.play_loop();
    manager.remove();
    EXPECT_THROW(manager.setMoveGradually(target, 0, 0), std::logic_error);
}

TEST_F(AnimHelperManagerTest, SetupsNeedATargetAndDoNotKeepItAlive) {
    EXPECT_THROW(manager.setMoveEasing(nullptr, 1, 1), std::invalid_argument);
    // The weak pointer expires only if the manager holds no owning pointer, even while a tween on
    // the shape is running.
    std::weak_ptr<rt::Shape> watch = target;
    manager.setMoveEasing(target, 100, 0);
    target.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AnimHelperManagerTest, TraceSettingsReachEveryChannel) {
    target->setName("cat");
    manager.setRotationGradually(target, 10);
    // A setup takes the trace name from the target's own name. The setters below then replace it
    // on all four channels, also on those without a tween.
    EXPECT_EQ(manager.rotationChannel().traceName(), "cat");
    manager.setTraceName("battle");
    manager.setTraceOutPutFlg(false);
    for (const auto* ch : {&manager.positionChannel(), &manager.sizeChannel(), &manager.rotationChannel(),
                           &manager.alphaChannel()}) {
        EXPECT_EQ(ch->traceName(), "battle");
        EXPECT_FALSE(ch->isTraceOutPut());
    }
}

TEST_F(AnimHelperManagerTest, OlderNamesForwardWithTheirOwnDefaults) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    manager.moveSetGradually(target, 30, 0); // one frame by default
#pragma GCC diagnostic pop
    manager.play_loop();
    EXPECT_FALSE(manager.isMove());
    EXPECT_EQ(target->x(), 30);
}

} // namespace
