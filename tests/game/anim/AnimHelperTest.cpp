/*
 * Drives one AnimHelper channel directly, without a manager, to pin the arithmetic of its single
 * steps. A test sets start and end, lets the channel derive its distance or fall direction from
 * them, and then calls an update method once per frame. The update methods are judged by the
 * channel's own current values, so most cases need no target. Targets matter only in the last
 * case, which checks that they are watched and not owned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/util/AnimHelper.h"
#include "runtime/display/Container.h"
#include "support/RuntimeFixture.h"

namespace {

using game::AnimHelper;
using game::AnimHost;

// The frame rate is fixed at 24 and sounds are collected by name. The channel starts without a
// target, and a test attaches one where it needs it.
class AnimHelperTest : public rt::test::RuntimeFixture {
protected:
    std::vector<std::string> sounds;
    AnimHost host{[] { return 24; }, [this](const std::string& name) { sounds.push_back(name); }};
    AnimHelper channel{host};
    std::shared_ptr<rt::Container> target = rt::make<rt::Container>();
};

// Steps of a direct easing until the remaining distance drops below the stop threshold.
int easingSteps(AnimHelper& ch, double distance, double acceleration, bool alpha) {
    if (alpha) {
        ch.setStartAlpha(0);
        ch.setEndAlpha(distance);
    } else {
        ch.setStartValue(0, 0);
        ch.setEndValue(distance, 0);
    }
    // Has to follow the start and end setters, because the distance is worked out from the values
    // held at that moment. The stop test of the easing depends on it.
    ch.calculationDistance();
    ch.setAcceleration(acceleration);
    for (int step = 1; step < 1000; ++step) {
        if (alpha) {
            ch.updateDirectEasingAlpha();
            if (!ch.isMoveEasingAlpha()) return step;
        } else {
            ch.updateDirectEasing();
            if (!ch.isMoveEasing()) return step;
        }
    }
    return -1;
}

TEST_F(AnimHelperTest, DirectEasingEndsWhenTheRemainingDistanceDropsBelowItsThreshold) {
    struct Case {
        double distance;
        bool alpha;
        int steps;
    };
    // With the factor 0.8, 640 * 0.8^29 is about 0.99, the first value below one pixel. For alpha,
    // 1 * 0.8^20 is 0.0115 and 1 * 0.8^21 is 0.0092, so its threshold lies between these two.
    // Distances that start below the threshold still take one step.
    const Case cases[] = {{100, false, 21}, {640, false, 29}, {1, true, 21}, {0.5, false, 1}, {0, false, 1}};
    for (const Case& c : cases) {
        AnimHelper ch(host);
        EXPECT_EQ(easingSteps(ch, c.distance, 0.8, c.alpha), c.steps) << c.distance << (c.alpha ? " alpha" : "");
    }
}

TEST_F(AnimHelperTest, DirectEasingCoversAFifthOfWhatIsLeftEachStep) {
    channel.setStartValue(0, 0);
    channel.setEndValue(100, 50);
    channel.calculationDistance();
    channel.updateDirectEasing();
    // No acceleration is set, so this also pins the default of 0.8. The first step goes to 20, the
    // second adds a fifth of the remaining 80 and reaches 36, and the old value keeps the 20.
    EXPECT_NEAR(channel.currentValueX(), 20, 1e-9);
    EXPECT_NEAR(channel.currentValueY(), 10, 1e-9);
    channel.updateDirectEasing();
    EXPECT_NEAR(channel.currentValueX(), 36, 1e-9);
    EXPECT_NEAR(channel.oldValueX(), 20, 1e-9);
}

TEST_F(AnimHelperTest, RidgeEasingBendsThroughItsControlPoint) {
    // With the acceleration 0.5 the first step lands at p = 0.5, a quarter start, half the
    // control point and a quarter end.
    struct Case {
        double sx, sy, ex, ey;
        double cx, cy; // the control point
    };
    // The first case gives (100, 100) after one step and the second (100, -50). The second path
    // rises above both of its ends, so the bend is not a mirror image when start and end are
    // swapped.
    const Case cases[] = {{0, 0, 200, 100, 100, 150}, {200, 100, 0, 0, 100, -150}};
    for (const Case& c : cases) {
        AnimHelper ch(host);
        ch.setStartValue(c.sx, c.sy);
        ch.setEndValue(c.ex, c.ey);
        ch.calculationDistance();
        ch.setAcceleration(0.5);
        ch.updateRidgeEasing();
        EXPECT_NEAR(ch.currentValueX(), 0.25 * c.sx + 0.5 * c.cx + 0.25 * c.ex, 1e-9);
        EXPECT_NEAR(ch.currentValueY(), 0.25 * c.sy + 0.5 * c.cy + 0.25 * c.ey, 1e-9);
    }
}

TEST_F(AnimHelperTest, FallBouncesOnTheGroundWithANumberedSoundEachTime) {
    channel.setStartValue(0, 0);
    channel.setEndValue(0, 100);
    // Must come after the start and end are set. It finds a downward direction and no sideways
    // one, which is why x stays 0 although a fall speed is given for both axes.
    channel.calculationGravityDirection();
    channel.setFallSpeed(5, 5);
    channel.setSeStrTag("don");
    std::vector<int> bounces;
    for (int step = 1; step <= 16; ++step) {
        // The counter rises in the step that hits the ground, so comparing it around the update
        // gives the step of the bounce. The gaps shrink from 6 steps to 2 and then 1.
        const int before = channel.bounceNumY();
        channel.updateMoveFall();
        if (channel.bounceNumY() > before) bounces.push_back(step);
    }
    EXPECT_EQ(bounces, (std::vector<int>{7, 13, 15, 16}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"don_1", "don_2", "don_3", "don_4"}));
    EXPECT_EQ(channel.currentValueX(), 0); // no horizontal direction: never moves sideways
    EXPECT_FALSE(channel.isBounceMax());   // a fall on one value never ends by the count
}

TEST_F(AnimHelperTest, FallDirectionsFollowStartAndEndAndResetWhenUsedAgain) {
    channel.setStartValue(100, 100);
    channel.setEndValue(0, 200);
    channel.calculationGravityDirection();
    EXPECT_EQ(channel.gravityMukiX(), AnimHelper::ANIM_DIRECTION_LEFT);
    EXPECT_EQ(channel.gravityMukiY(), AnimHelper::ANIM_DIRECTION_DOWN);
    // The second pair has the same x on both ends, so the direction must go back to 0 and not stay
    // left. Its end y is smaller, which means up, as y grows downward.
    channel.setStartValue(0, 100);
    channel.setEndValue(0, 0);
    channel.calculationGravityDirection();
    EXPECT_EQ(channel.gravityMukiX(), 0);
    EXPECT_EQ(channel.gravityMukiY(), AnimHelper::ANIM_DIRECTION_UP);
}

TEST_F(AnimHelperTest, RotationSpeedTurnsSecondsIntoWholeSteps) {
    struct Case {
        int fps;
        double seconds, degrees;
        int frames;
        double step;
    };
    // The first case gives 24 * 0.5 = 12 frames and -90 / 12 = -7.5 degrees each. The last two
    // come to 0 whole frames, where the step must be 0 and not the result of a division by zero.
    const Case cases[] = {{24, 0.5, -90, 12, -7.5}, {30, 0.5, 90, 15, 6}, {24, 0.01, 90, 0, 0}, {0, 1, 90, 0, 0}};
    for (const Case& c : cases) {
        AnimHelper ch(AnimHost{[&c] { return c.fps; }, nullptr});
        ch.setRotationSpeed(c.seconds, c.degrees);
        EXPECT_EQ(ch.moveFrameTotal(), c.frames) << c.fps << " " << c.seconds;
        EXPECT_EQ(ch.moveSpeedX(), c.step) << c.fps << " " << c.seconds;
    }
}

TEST_F(AnimHelperTest, WithoutATargetWritesDoNothingAndReadsGiveZero) {
    channel.setTargetPos(5, 5);
    channel.setTargetAlpha(0.5);
    EXPECT_EQ(channel.targetPosX(), 0);
    EXPECT_EQ(channel.targetAlpha(), 0);

    target->setPosition(3, 4);
    channel.setTarget(target);
    EXPECT_TRUE(channel.isTargetMC());
    // Adds to the current position instead of replacing it, so (3, 4) becomes (4, 5).
    channel.setTargetFootnotePos(1, 1);
    EXPECT_EQ(channel.targetPosX(), 4);
    EXPECT_EQ(channel.targetPosY(), 5);
    target.reset(); // watched, not owned
    EXPECT_FALSE(channel.isTargetMC());
    // The last y was 5, so a 0 here shows that reads go to the live target and not to a stored
    // copy.
    EXPECT_EQ(channel.targetPosY(), 0);
}

} // namespace
