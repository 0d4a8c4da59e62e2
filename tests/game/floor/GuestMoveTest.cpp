// A walker on its route: one axis per leg, steps by the speed, the walking pictures and their
// facing, the fades, the walk back out, and routes that break the route rules.
#include "FloorFixture.h"
#include "game/floor/FloorPictures.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/PictureNode.h"

namespace game::test {
namespace {

// Steps walkers by hand with play_Loop and checks place, state and picture frame by frame. The
// walkers are made here and do not belong to the floor, which stands still because `driving` stays
// false. Each test first places the route points, since Init already puts the walker on the
// entrance and picks the first leg's direction from them. After Init most tests call fadeIn,
// because a walker takes its first step only once it has faded in.
class GuestMove : public FloorFixture {
protected:
    // Main-floor route points at the given places; every other point at (0, 0).
    void placePoints(const std::map<int, rt::Vec2>& at) {
        // Each index below POINT_MAX gets a node, so a route may name a point the test did not
        // place. The whole table is replaced: a second call in one test moves the points it leaves
        // out back to (0, 0).
        std::vector<std::shared_ptr<rt::Node>> points;
        for (int i = 0; i < MainPop::POINT_MAX; ++i) {
            auto p = std::make_shared<rt::Container>();
            if (const auto it = at.find(i); it != at.end()) p->setPosition(it->second.x, it->second.y);
            points.push_back(p);
        }
        tables().setPointPos(points);
    }
    std::shared_ptr<GuestMoveMC> walker() {
        auto w = std::make_shared<GuestMoveMC>(nullptr, nullptr);
        walkers.push_back(w);
        return w;
    }
    // Fades the walker in at speed 1; it stands at the entrance ready for its first step.
    static void fadeIn(GuestMoveMC& w) {
        // The cap keeps a fade that never ends from hanging the test; the checks that follow then
        // fail instead.
        for (int i = 0; i < 40 && w.stat() == GuestMoveMC::STAT_FADE_IN; ++i) w.play_Loop(1);
    }
    std::shared_ptr<rt::Picture> picture(const std::string& name) const { return root->bitmapDataMaster->getGameBmp(name); }
    std::vector<std::shared_ptr<GuestMoveMC>> walkers;
};

// Seat 1's route is 0, 1, 5, 20.
TEST_F(GuestMove, ALegWalksOneAxisAndTheNextHorizontalLegStartsFromWhereTheWalkerIs) {
    // Point 1 lies both 100 to the right and 200 below the entrance. The first leg moves y alone,
    // so it ends at (100, 300), not on the point, and the leg to point 5 has 200 to cover instead
    // of 100.
    placePoints({{0, {100, 100}}, {1, {200, 300}}, {5, {300, 300}}, {20, {300, 200}}});
    const auto w = walker();
    w->Init("elf", 1, 1, 7, 0);
    EXPECT_EQ(w->x(), 100);
    EXPECT_EQ(w->y(), 100);
    EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_DOWN) << "the vertical difference decides";
    fadeIn(*w);
    EXPECT_EQ(w->alpha(), 1);
    w->play_Loop(1);
    EXPECT_EQ(w->y(), 104);
    for (int i = 0; i < 60 && w->y() < 300; ++i) w->play_Loop(1);
    EXPECT_EQ(w->x(), 100) << "walked straight down";
    EXPECT_EQ(w->y(), 300);
    EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_RIGHT);
    w->play_Loop(1);
    EXPECT_EQ(w->x(), 106) << "the horizontal leg measures from x 100";
}

TEST_F(GuestMove, StepsGrowWithTheSpeedAndAPassedPointIsLandedOnExactly) {
    // The first leg is only 10 long and a downward step is 4 per unit of speed. Speed 1 passes 104
    // and 108 and is held at 110, speed 2 passes 108, and speed 3 would step 12 and lands on 110
    // in its first frame.
    placePoints({{0, {100, 100}}, {1, {100, 110}}, {5, {130, 110}}, {20, {130, 0}}});
    struct Case {
        int speed;
        double firstY;
        double landedY;
    };
    for (const Case c : {Case{1, 104, 110}, Case{2, 108, 110}, Case{3, 110, 110}}) {
        SCOPED_TRACE(c.speed);
        const auto w = walker();
        w->Init("elf", 1, 1, 7, 0);
        fadeIn(*w);
        w->play_Loop(c.speed);
        EXPECT_EQ(w->y(), c.firstY);
        for (int i = 0; i < 5 && w->moveType() == GuestMoveMC::MOVE_DOWN; ++i) w->play_Loop(c.speed);
        EXPECT_EQ(w->y(), c.landedY);
        EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_RIGHT) << "turned in the frame it landed";
        const double x = w->x();
        w->play_Loop(c.speed);
        // A sideways step is 6 per unit of speed: 106, 112 and 118 here, all short of the leg's
        // end at 130.
        EXPECT_EQ(w->x(), std::min(x + 6.0 * c.speed, 130.0));
    }
}

TEST_F(GuestMove, UpwardLegsFaceTheWayOfTheLastLegThatWasNotUpward) {
    // Seat 2's route is 0, 1, 5, 6, 21: down, right, up, up.
    placePoints({{0, {100, 100}}, {1, {100, 200}}, {5, {200, 200}}, {6, {200, 150}}, {21, {200, 100}}});
    const auto w = walker();
    w->Init("maid", 2, 1, 7, 0);
    fadeIn(*w);
    std::vector<int> mirroredUpLegs;
    for (int i = 0; i < 200 && w->stat() == GuestMoveMC::POINT_MOVE_CHARACTER; ++i) {
        w->play_Loop(1);
        // Frames of the other legs are skipped, and so is the one that reaches the seat, where the
        // walker is no longer on its route.
        if (w->moveType() != GuestMoveMC::MOVE_UP || w->stat() != GuestMoveMC::POINT_MOVE_CHARACTER) continue;
        // The second upward leg follows an upward one, yet the old direction is still right: an
        // upward leg does not overwrite it, and it picks the mirroring.
        EXPECT_EQ(w->moveTypeOld(), GuestMoveMC::MOVE_RIGHT);
        const auto shown = w->moveImage()->picture();
        EXPECT_TRUE(shown == picture("maid_Walk_Up_1") || shown == picture("maid_Walk_Up_2") ||
                    shown == picture("maid_Walk_Up_3"));
        // A leg is noted once, at its first mirrored frame. Leg 1 goes down and leg 2 right, so
        // the upward ones are 3 and 4.
        if (w->moveImage()->scaleX() == -1 &&
            (mirroredUpLegs.empty() || mirroredUpLegs.back() != w->pointNumber())) {
            mirroredUpLegs.push_back(w->pointNumber());
        }
    }
    EXPECT_EQ(w->stat(), GuestMoveMC::GOAL_SEAT);
    EXPECT_EQ(mirroredUpLegs, (std::vector<int>{3, 4})) << "both upward legs show the mirrored up pictures";
}

TEST_F(GuestMove, TheWalkingPictureChangesEveryThreeFramesInATwelveFrameCycle) {
    // The first leg is 800 long, 200 frames at 4 a frame, so the twelve frames below stay on one
    // leg and one set of pictures.
    placePoints({{0, {100, 100}}, {1, {100, 900}}, {5, {300, 900}}, {20, {300, 800}}});
    const auto w = walker();
    w->Init("knight", 1, 1, 7, 0);
    EXPECT_EQ(w->moveImage()->picture(), picture("knight_Walk_Down_1")) << "drawn by Init, before the fade";
    fadeIn(*w);
    std::vector<std::string> shown;
    const std::map<std::shared_ptr<rt::Picture>, std::string> names{{picture("knight_Walk_Down_1"), "1"},
                                                                   {picture("knight_Walk_Down_2"), "2"},
                                                                   {picture("knight_Walk_Down_3"), "3"}};
    for (int i = 0; i < 12; ++i) {
        w->play_Loop(1);
        // Pictures are told apart by pointer, and `at` throws for one outside the three, so a
        // wrong picture cannot slip through.
        shown.push_back(names.at(w->moveImage()->picture()));
    }
    // The first walking frame draws with the count Init left behind.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "2", "2", "2", "1", "1", "1", "3", "3", "3", "1"}));
    const auto img = w->moveImage();
    EXPECT_DOUBLE_EQ(img->x(), -img->picture()->width() / 2.0) << "centred";
    EXPECT_DOUBLE_EQ(img->y(), -img->picture()->height()) << "feet on the origin";
}

TEST_F(GuestMove, TheWalkOutReversesOnTheSpotAndAWalkerStillFadingInFadesOutFromThere) {
    placePoints({{0, {100, 100}}, {1, {100, 300}}, {5, {300, 300}}, {20, {300, 200}}});
    const auto w = walker();
    w->Init("elf", 1, 1, 7, 0);
    fadeIn(*w);
    for (int i = 0; i < 10; ++i) w->play_Loop(1);
    // Ten steps of 4 from y 100.
    ASSERT_EQ(w->y(), 140);
    w->setExitInit();
    EXPECT_EQ(w->exitFlg, 1);
    // The walker gives up its seat number at once, while still on the floor, so a search by seat
    // no longer finds it.
    EXPECT_EQ(w->isChair(), 0);
    EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_UP);
    w->play_Loop(1);
    EXPECT_EQ(w->y(), 136);
    for (int i = 0; i < 40 && w->stat() == GuestMoveMC::POINT_MOVE_CHARACTER; ++i) w->play_Loop(1);
    EXPECT_EQ(w->stat(), GuestMoveMC::STAT_FADE_OUT);
    EXPECT_EQ(w->y(), 100);
    for (int i = 0; i < 40 && w->stat() != GuestMoveMC::STAT_STAND; ++i) w->play_Loop(1);
    EXPECT_EQ(w->active(), 0);
    EXPECT_EQ(w->x(), GuestMoveMC::PARKED);

    // This walker turns back while still fading in. It must fade out from the alpha it had
    // reached, at 0.05 a frame, without jumping to full first.
    const auto fading = walker();
    fading->Init("elf", 1, 1, 7, 0);
    for (int i = 0; i < 6; ++i) fading->play_Loop(1);
    const double partial = fading->alpha();
    ASSERT_GT(partial, 0.2);
    ASSERT_LT(partial, 0.4);
    fading->setExitInit();
    fading->play_Loop(1); // the leg back to the entrance has no length
    EXPECT_EQ(fading->stat(), GuestMoveMC::STAT_FADE_OUT);
    fading->play_Loop(1);
    EXPECT_NEAR(fading->alpha(), partial - 0.05, 1e-9);
}

TEST_F(GuestMove, TheBonusRollGivesRollsUpToFortyABonusUnlessForbidden) {
    placePoints({{0, {100, 100}}, {1, {100, 300}}});
    struct Case {
        int roll;
        int forbid;
        int bonus;
    };
    for (const Case c : {Case{1, 0, 1}, Case{40, 0, 1}, Case{41, 0, 0}, Case{100, 0, 0}, Case{1, 1, 0}}) {
        SCOPED_TRACE(c.roll);
        // Half a step back puts the draw in the middle of the roll's share of 0 to 1, clear of
        // rounding: 40 becomes 0.395 and 41 becomes 0.405, the two sides of the limit.
        chance->values = {(c.roll - 0.5) / 100.0};
        const auto w = walker();
        w->Init("elf", 1, 1, 7, c.forbid);
        EXPECT_EQ(w->bonusFlg, c.bonus);
        // A forbidden bonus still uses up its draw, so the scripted draws after it keep their
        // places.
        EXPECT_TRUE(chance->values.empty()) << "the roll is made all the same";
    }
}

TEST_F(GuestMove, AReArmedWalkerStartsAfreshAndNeverShowsTheGuestBefore) {
    const auto w = walker();
    placePoints({{0, {100, 100}}, {1, {100, 300}}, {5, {200, 300}}, {20, {200, 250}}});
    w->Init("elf", 1, 1, 7, 0);
    fadeIn(*w);
    // At 4 a frame this reaches y 220 of 300, so the walker is re-armed in the middle of a leg,
    // with a picture showing and alpha at 1.
    for (int i = 0; i < 30; ++i) w->play_Loop(1);
    ASSERT_NE(w->moveImage()->picture(), nullptr);
    // An upward first leg has no facing to draw with: kept as it is, the walker shows nothing.
    placePoints({{0, {100, 300}}, {1, {100, 100}}, {5, {200, 100}}, {20, {200, 50}}});
    w->Init("oldMan", 1, 1, 9, 0);
    EXPECT_EQ(w->x(), 100);
    EXPECT_EQ(w->y(), 300);
    EXPECT_EQ(w->alpha(), 0);
    EXPECT_EQ(w->pointNumber(), 1);
    EXPECT_EQ(w->charaImage, "oldMan");
    // Nothing is drawn over the old picture here, so null shows that Init itself cleared the elf.
    EXPECT_EQ(w->moveImage()->picture(), nullptr);
}

TEST_F(GuestMove, AFirstLegOfNoLengthEndsAfterOneFrame) {
    placePoints({{0, {100, 100}}, {1, {100, 100}}, {5, {100, 200}}, {20, {150, 200}}});
    const auto w = walker();
    w->Init("elf", 1, 1, 7, 0);
    EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_END);
    fadeIn(*w);
    w->play_Loop(1);
    EXPECT_EQ(w->pointNumber(), 2) << "moved on to the next leg";
    EXPECT_EQ(w->moveType(), GuestMoveMC::MOVE_DOWN);
    // The legs left are 100 down, 25 frames, and 50 to the right, 9 frames, well inside the cap.
    for (int i = 0; i < 100 && w->stat() != GuestMoveMC::GOAL_SEAT; ++i) w->play_Loop(1);
    EXPECT_EQ(w->stat(), GuestMoveMC::GOAL_SEAT);
    w->play_Loop(1);
    // Arrival takes two frames: one reaches GOAL_SEAT, the next reports the seat and hides the
    // walker.
    EXPECT_EQ(w->goalSeat(), 1);
    EXPECT_FALSE(w->visible());
}

// Seat 3's row holds eight points and never 100.
class GuestMoveNoArrival : public GuestMove {
protected:
    // Rows hold a name, the seat number and eight route cells, where 100 marks the arrival. The
    // table has to be replaced through this override because the base SetUp writes the files
    // before the root starts.
    std::map<std::string, std::string> dataOverrides() const override {
        std::string text = "各席への移動ルート\t席番号\t初期位置\t第一中継\t第二中継\t第三中継\t第四中継\t第五中継\t第六中継\t第七中継\n";
        for (int seat = 1; seat <= 21; ++seat) {
            text += "席" + std::to_string(seat) + "\t" + std::to_string(seat) +
                    (seat == 3 ? "\t0\t1\t5\t6\t7\t22\t23\t24\n" : "\t0\t1\t100\t100\t100\t100\t100\t100\n");
        }
        return {{"GuestMovePatternData.txt", text}};
    }
};

TEST_F(GuestMoveNoArrival, ARouteWithoutAnArrivalEndsAfterItsEighthCell) {
    // Each of the seven legs takes ten frames at speed 1: 40 at 4 a frame up or down, 60 at 6 a
    // frame sideways.
    placePoints({{0, {100, 100}}, {1, {100, 140}}, {5, {160, 140}}, {6, {220, 140}}, {7, {280, 140}},
                 {22, {280, 100}}, {23, {340, 100}}, {24, {340, 60}}});
    const auto w = walker();
    w->Init("elf", 3, 1, 7, 0);
    fadeIn(*w);
    for (int i = 0; i < 400 && w->stat() == GuestMoveMC::POINT_MOVE_CHARACTER; ++i) w->play_Loop(1);
    EXPECT_EQ(w->stat(), GuestMoveMC::GOAL_SEAT);
    EXPECT_EQ(w->x(), 340);
    EXPECT_EQ(w->y(), 60);
    // The cells count from 0 to 7, so 8 is one past the last: the end of the row ends the route
    // just as an arrival does.
    EXPECT_EQ(w->pointNumber(), 8);
}

} // namespace
} // namespace game::test
