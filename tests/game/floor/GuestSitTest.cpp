// Seated guests on the three kinds of seat: the stay counted by the speed, the bonus icon and its
// taps, the pictures of head, body and front guest, and the chairs.
#include "FloorFixture.h"
#include "game/floor/GuestSitBackMC.h"
#include "game/floor/GuestSitCounterMC.h"
#include "game/floor/GuestSitFrontMC.h"
#include "game/floor/bodyMC.h"
#include "game/floor/headMC.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game::test {
namespace {

// Steps seats of the fixture's floor by hand: Init seats a guest, then each frame calls anim_Loop
// and after it animEnd, which says whether the guest has left. The floor does not step them as
// well, since `driving` stays false. One count, advanced by the speed, times the icon, its expiry
// and the leaving. Taps go through the real input path and reach the seat only when handOver ticks
// the root, so a test can put seat frames between a tap and its effect.
class GuestSit : public FloorFixture {
protected:
    // The click manager hands a tap over from a timer, which comes due by the next frame's clock.
    void handOver() { tick(2); }
};

// One seat number for each seat class; the casts in the tests below depend on them.
constexpr std::int32_t kBack = 6, kFront = 4, kCounter = 1;

struct Stay {
    int iconFrame = 0; // 0: no icon
    int leaveFrame = 0;
};

// Seats a guest and steps the seat as the floor does until it leaves.
Stay stay(GuestSitBaseMC& seat, int speed, int bonus) {
    seat.Init("elf", 1, bonus, 7);
    Stay s;
    // The cap lies above the longest stay expected, 241 frames. A guest that never leaves keeps
    // leaveFrame at 0 and fails the comparison.
    for (int frame = 1; frame <= 400; ++frame) {
        if (seat.anim_Loop(speed, false)) s.iconFrame = frame;
        if (seat.animEnd(1)) {
            s.leaveFrame = frame;
            break;
        }
    }
    return s;
}

TEST_F(GuestSit, TheStayIsCountedByTheSpeedAndTheCounterIconComesAFrameEarlier) {
    struct Case {
        std::int32_t seat;
        int speed;
        int bonus;
        Stay expected;
    };
    // Without a bonus the stay is a count of 72: 72 frames at speed 1, 24 at speed 3. With one,
    // the counter shows its icon at 24 and empties at 240, so frames 8 and 80 at speed 3. Back and
    // front seats take one frame more for both, at each speed: 9 and 81, not 11 and 83.
    const Case cases[] = {
        {kBack, 1, 0, {0, 72}},     {kFront, 1, 0, {0, 72}},    {kCounter, 1, 0, {0, 72}},
        {kBack, 3, 0, {0, 24}},     {kFront, 3, 0, {0, 24}},    {kCounter, 3, 0, {0, 24}},
        {kBack, 1, 1, {25, 241}},   {kFront, 1, 1, {25, 241}},  {kCounter, 1, 1, {24, 240}},
        {kBack, 3, 1, {9, 81}},     {kFront, 3, 1, {9, 81}},    {kCounter, 3, 1, {8, 80}},
        {kBack, 2, 1, {13, 121}},   {kCounter, 2, 1, {12, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.seat << " speed " << c.speed << " bonus " << c.bonus);
        const auto seat = floor->seat(c.seat);
        const Stay s = stay(*seat, c.speed, c.bonus);
        EXPECT_EQ(s.iconFrame, c.expected.iconFrame);
        EXPECT_EQ(s.leaveFrame, c.expected.leaveFrame);
        EXPECT_FALSE(seat->charaVisible());
        EXPECT_EQ(seat->notifyParentBonus, 0) << "untapped";
        EXPECT_EQ(seat->foodAnim()->frameLabel(), "FADE_OUT") << "the dish is cleared";
    }
}

TEST_F(GuestSit, ATapLetsTheGuestLeaveTwoSecondsLaterAndRecordsItWhenItLeaves) {
    const auto seat = floor->seat(kBack);
    seat->Init("elf", 1, 1, 7);
    int frame = 0;
    while (!seat->bonus() && frame < 100) {
        ++frame;
        seat->anim_Loop(1, true);
        seat->animEnd(1);
    }
    ASSERT_TRUE(seat->bonus());
    EXPECT_TRUE(seat->inputEnabled()) << "the icon takes taps while it waits";
    EXPECT_EQ(played("SE_PA"), 1);
    tapSeat(kBack);
    // Both taps are made before handOver, so both wait in the click manager while the icon still
    // takes input.
    tapSeat(kBack); // a second tap before the next frame makes no second bonus
    handOver();
    EXPECT_EQ(seat->bonusFlg, 0);
    EXPECT_EQ(seat->bonusButton()->frame(), 2);
    EXPECT_FALSE(seat->inputEnabled());
    // The tap moves the count on to 192, where an untapped icon would expire. Leaving comes at
    // 240, hence the 48 frames below.
    EXPECT_EQ(seat->count, 24 * 8);
    EXPECT_EQ(played("SE_PUYO"), 1);
    // Read after the tap was handed over and before the guest leaves, so the rise by one checked
    // below belongs to the leaving.
    const std::int32_t taps = pro().tapGuestCnt;
    int left = 0;
    for (int f = 1; f <= 100 && left == 0; ++f) {
        seat->anim_Loop(1, true);
        if (seat->animEnd(1)) left = f;
    }
    EXPECT_EQ(left, 48);
    EXPECT_EQ(seat->notifyParentBonus, 1);
    EXPECT_EQ(pro().tapGuestCnt, taps + 1);
    // Places are keyed by the raised counter, so the newest entry sits at tapGuestCnt itself.
    const auto& where = pro().tapGuestPos[pro().tapGuestCnt];
    EXPECT_EQ(where.X, seat->x());
    EXPECT_EQ(where.FLOOR, 1);
}

TEST_F(GuestSit, ATapOnTheIconsLastWaitingFrameCountsEvenThoughTheIconExpiresBeforeItIsHandedOver) {
    const auto seat = floor->seat(kCounter);
    seat->Init("elf", 1, 1, 7);
    // Stops at 191, one count before the icon expires at 192.
    while (seat->count < 24 * 8 - 1) {
        seat->anim_Loop(1, false);
        seat->animEnd(1);
    }
    ASSERT_TRUE(seat->bonus());
    EXPECT_EQ(played("SE_PA"), 0) << "silent on a floor not looked at";
    tapSeat(kCounter);
    seat->anim_Loop(1, false); // the frame in which the icon expires
    seat->animEnd(1);
    // Frame 3 is the expired icon. The tap was made before it, so the hand-over still turns the
    // icon to frame 2, the taken one.
    ASSERT_EQ(seat->bonusButton()->frame(), 3);
    handOver();
    EXPECT_EQ(seat->bonusFlg, 0);
    EXPECT_EQ(seat->bonusButton()->frame(), 2);
    EXPECT_EQ(played("SE_PUYO"), 1);
    int left = 0;
    for (int f = 1; f <= 100 && left == 0; ++f) {
        seat->anim_Loop(1, false);
        if (seat->animEnd(1)) left = f;
    }
    // Still 48 frames: the count stood at 192 already, so the late hand-over costs the guest no
    // time.
    EXPECT_EQ(left, 48);
    EXPECT_EQ(seat->notifyParentBonus, 1);
}

TEST_F(GuestSit, AnExpiredIconTakesNoTap) {
    const auto seat = floor->seat(kBack);
    seat->Init("elf", 1, 1, 7);
    while (seat->count < 24 * 8) {
        seat->anim_Loop(1, false);
        seat->animEnd(1);
    }
    ASSERT_EQ(seat->bonusButton()->frame(), 3);
    tapSeat(kBack);
    handOver();
    // Here the tap comes after the expiry, so the bonus stays unclaimed. The moment of the tap
    // decides, not that of the hand-over.
    EXPECT_EQ(seat->bonusFlg, 1);
    EXPECT_EQ(played("SE_PUYO"), 0);
}

TEST_F(GuestSit, HeadAndBodyStandByTheTypesOffsetsAndSomeHeadsBehindTheBody) {
    struct Case {
        std::int32_t seat;
        const char* type;
        double headY;
        bool fixedBody;
        double bodyY;
        bool headBehind;
    };
    // Where fixedBody is false, bodyY is not used and the body stands on its own picture's height.
    // The side of the head depends on type and seat together: the child's head is in front on the
    // back seat and behind at the counter.
    for (const Case c : {Case{kBack, "woman", -66, true, -51, false}, Case{kBack, "youth", -66, true, -50, true},
                         Case{kBack, "child", -54, false, 0, false}, Case{kCounter, "child", -54, false, 0, true},
                         Case{kCounter, "chara7", -68, false, 0, true}, Case{kBack, "knight", -80, true, -60, false}}) {
        SCOPED_TRACE(testing::Message() << c.seat << " " << c.type);
        const auto seat = std::dynamic_pointer_cast<GuestSitPairMC>(floor->seat(c.seat));
        ASSERT_TRUE(seat);
        seat->Init(c.type, 1, 0, 7);
        const auto head = seat->head()->image();
        const auto body = seat->body()->image();
        ASSERT_TRUE(head->picture() && body->picture());
        EXPECT_EQ(head->picture(), root->bitmapDataMaster->getGameBmp(std::string(c.type) + "_Sit_Head"));
        EXPECT_DOUBLE_EQ(head->y(), c.headY);
        EXPECT_DOUBLE_EQ(head->x(), -head->picture()->width() / 2.0);
        EXPECT_DOUBLE_EQ(body->y(), c.fixedBody ? c.bodyY : -body->picture()->height());
        const auto* holder = seat->head()->parent();
        // The child with the lower index is drawn first and so lies behind; the comparison needs
        // head and body in the same holder.
        EXPECT_EQ(holder->getChildIndex(seat->head().get()) < holder->getChildIndex(seat->body().get()), c.headBehind);
    }
}

TEST_F(GuestSit, TheHeadBobsThreePixelsOnATenCountCycleAndRestsWhenTheGuestLeaves) {
    const auto seat = std::dynamic_pointer_cast<GuestSitPairMC>(floor->seat(kBack));
    seat->Init("elf", 1, 0, 7);
    const double rest = seat->defPosY;
    std::vector<double> ys;
    for (int i = 0; i < 12; ++i) {
        seat->anim_Loop(1, false);
        ys.push_back(seat->head()->y() - rest);
    }
    // Raised for five counts and at rest for five, starting raised on the first frame.
    EXPECT_EQ(ys, (std::vector<double>{-3, -3, -3, -3, -3, 0, 0, 0, 0, 0, -3, -3}));
    while (!seat->animEnd(1)) seat->anim_Loop(1, false);
    // The guest leaves at count 72, and counts 71 to 75 are a raised stretch, so the head is at
    // rest only because leaving puts it back.
    EXPECT_EQ(seat->head()->y(), rest);
}

TEST_F(GuestSit, AFrontGuestCyclesThreePosesAtItsOffset) {
    const auto seat = std::dynamic_pointer_cast<GuestSitFrontMC>(floor->seat(kFront));
    ASSERT_TRUE(seat);
    seat->Init("priest", 1, 0, 7);
    std::vector<int> poses;
    for (int i = 0; i < 14; ++i) {
        seat->anim_Loop(1, false);
        for (int n = 1; n <= 3; ++n) {
            if (seat->guestPicture()->picture() == root->bitmapDataMaster->getGameBmp("priest_Sit_" + std::to_string(n))) {
                // A frame showing none of the three poses adds nothing, which leaves the list
                // short of 14 and fails the comparison.
                poses.push_back(n);
            }
        }
    }
    // Four frames to a pose, so the cycle is twelve long and frame 13 is back at the first.
    EXPECT_EQ(poses, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 1, 1}));
    EXPECT_DOUBLE_EQ(seat->guestPicture()->y(), -231);
}

TEST_F(GuestSit, TheDishPictureIsCentredInItsHolder) {
    const auto seat = floor->seat(kBack);
    seat->Init("elf", 1, 0, 42);
    const auto dish = seat->foodImage()->picture();
    ASSERT_EQ(dish, root->bitmapDataMaster->getGameBmp("Deformed_42"));
    EXPECT_DOUBLE_EQ(seat->foodImage()->x(), -dish->width() / 2.0);
    EXPECT_DOUBLE_EQ(seat->foodImage()->y(), -dish->height() / 2.0);
    EXPECT_TRUE(seat->foodAnim()->visible());
}

TEST_F(GuestSit, ChairsShowTheirLevel) {
    const auto back = std::dynamic_pointer_cast<GuestSitBackMC>(floor->seat(kBack));
    back->chairImageSet(4);
    const auto chair = back->chairPicture();
    EXPECT_EQ(chair->picture(), root->bitmapDataMaster->getGameBmp("chair_4"));
    EXPECT_DOUBLE_EQ(chair->x(), -chair->picture()->width() / 2.0);
    EXPECT_DOUBLE_EQ(chair->y(), -chair->picture()->height());
    EXPECT_EQ(back->backrestPicture()->picture(), root->bitmapDataMaster->getGameBmp("backrest_4"));
    back->chairImageSet(6);
    // Level 6 sits 45 further left than its centred place, unlike level 4 above.
    EXPECT_DOUBLE_EQ(back->chairPicture()->x(), -back->chairPicture()->picture()->width() / 2.0 - 45);
    // Level 0 means no chair: both pictures must go, or the backrest of level 6 would stay.
    back->chairImageSet(0);
    EXPECT_EQ(back->chairPicture()->picture(), nullptr);
    EXPECT_EQ(back->backrestPicture()->picture(), nullptr);

    const auto counter = std::dynamic_pointer_cast<GuestSitCounterMC>(floor->seat(kCounter));
    const auto& chairClip = counter->chairClip();
    // Level 7 alone stands in front of the guest. Going in and out of it twice checks that the
    // chair is moved back behind for the next level and not just brought forward once.
    for (const int level : {3, 7, 2, 7, 10}) {
        counter->chairImageSet(level);
        EXPECT_EQ(chairClip->frame(), level);
        // Both places are read again for each level, as moving the chair shifts the guest's index
        // too.
        const int chairAt = counter->getChildIndex(chairClip.get());
        const int guestAt = counter->getChildIndex(counter->head()->parent());
        EXPECT_EQ(chairAt, level == 7 ? guestAt + 1 : guestAt - 1) << level;
    }
}

} // namespace
} // namespace game::test
