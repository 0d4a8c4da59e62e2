// The end of the business: time-up, the early close, guests turned back, the door-close check
// and the floor as the next day finds it.
#include "FloorFixture.h"

namespace game::test {
namespace {

using MainPopClose = FloorFixture;

// The door's wait is counted in ticks, while the timer grows by the speed on each tick. One
// business tick plus 50 waiting ticks therefore leave the timer at 51, 102 and 153 for speeds 1, 2
// and 3. With a wait measured on the timer, the three passes would not share the factor 51.
TEST_F(MainPopClose, AnEmptyPlanClosesEarlyAndTheDoorWaitsTwoSecondsAtAnySpeed) {
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(speed);
        // The pass before ends with the door closed and the skip flags up, so the floor is put
        // back before the next plan is set.
        floor->popClose();
        plan({});
        startDay();
        driving = true;
        // Speed 1 needs no press and speed 3 needs two. They are made before the door stands open,
        // so the whole business runs at one speed.
        for (int press = 1; press < speed; ++press) pressSpeed();
        ASSERT_TRUE(runUntil([&] { return floor->door()->frameLabel() == "OPEN_END"; }, 60));
        ASSERT_EQ(floor->magnification, speed);
        ASSERT_TRUE(runUntil([&] { return floor->door()->frameLabel() != "OPEN_END"; }, 200));
        // Closed early at the end of the first business tick; the door check passes 50 ticks on.
        EXPECT_EQ(floor->timer, 51 * speed);
        EXPECT_TRUE(floor->timeskipFlg());
        EXPECT_TRUE(pro().mainSkipFlg);
        EXPECT_FALSE(floor->timeUpflg) << "sold out, not out of time";
        EXPECT_EQ(floor->notifyParentTimeUp(), 0) << "falls as the door starts to close";
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }, 60));
        // The timer is read only after the closed door has been reported, so the five further
        // ticks must leave it unchanged.
        const std::int32_t timer = floor->timer;
        run(5);
        EXPECT_EQ(floor->notifyParentBours(), 1) << "raised on every tick while the door rests closed";
        EXPECT_EQ(floor->timer, timer) << "the clock stops with the door";
    }
}

// The same guest is caught on its way in twice, and only the floor looked at on the time-up tick
// differs. On floor 1 it walks on, sits and pays. On floor 2 it gets its exit flag and its seat is
// given back within that very tick.
TEST_F(MainPopClose, AGuestWalkingInAtTimeUpSitsAndPaysOnlyOnTheFloorLookedAt) {
    for (const std::int32_t looked : {1, 2}) {
        SCOPED_TRACE(looked);
        floor->popClose();
        pro().revenue = 0;
        plan({{5, 1, "50"}});
        scriptGuest(14, false);
        openShop();
        ASSERT_TRUE(runUntil([&] { return walkerOf(14) != nullptr; }, 100));
        const auto walker = walkerOf(14);
        run(30);
        ASSERT_EQ(walker->exitFlg, 0) << "still on its way in";
        // 24 * 180 is 4320, the limit itself, on which no time-up happens yet. One more makes the
        // next tick the closing one.
        floor->timer = 24 * 180 + 1;
        activeFloor = looked;
        run(1);
        EXPECT_EQ(walker->exitFlg, looked == 1 ? 0 : 1);
        if (looked == 2) {
            for (int s = 1; s <= Pro::seatsMax; ++s) EXPECT_EQ(floor->sitChairCount(s), 0) << s;
        }
        // The limit is wide because the guest on the looked-at floor still has to sit down, eat
        // and leave before the door may close.
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }, 3000));
        EXPECT_EQ(floor->payingPeople(), looked == 1 ? 1 : 0);
        EXPECT_EQ(floor->outChara(), looked == 1 ? 1 : 0) << "a guest turned back never left a seat";
        EXPECT_TRUE(floor->timeUpflg);
        activeFloor = 1;
    }
}

// A seat is reserved while its guest is still walking, so a guest removed on the way must give it
// back. Otherwise the count of seat 14 would stay at 1 with nobody to lower it.
TEST_F(MainPopClose, AGuestDroppedByTheDoorCheckBeforeItSatFreesItsSeat) {
    plan({{5, 10, "50"}});
    scriptGuest(14, false);
    openShop();
    ASSERT_TRUE(runUntil([&] { return walkerOf(14) != nullptr; }, 100));
    const auto walker = walkerOf(14);
    floor->timer = 24 * 180 + 1; // time-up with floor 1 looked at: the guest walks on
    run(1);
    ASSERT_EQ(walker->exitFlg, 0);
    EXPECT_EQ(floor->sitChairCount(14), 1);
    activeFloor = 2; // looked away before the door check, two seconds on
    // The door check comes about 50 ticks after time-up, so 80 ticks cover it without leaving time
    // for a normal visit.
    ASSERT_TRUE(runUntil([&] { return walker->active() == 0; }, 80));
    EXPECT_EQ(walker->alpha(), 0);
    EXPECT_FALSE(floor->seat(14)->charaVisible()) << "it never sat";
    EXPECT_EQ(floor->sitChairCount(14), 0);
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }, 200));
}

TEST_F(MainPopClose, TheDoorWaitsForTheLastGuestAndTheNextDayFindsTheFloorEmpty) {
    plan({{5, 6, "50"}});
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->numbeVisitors() >= 3; }));
    floor->timer = 24 * 180 + 1;
    bool closedWhileSeated = false;
    // The condition is evaluated along the way, so it also serves as a probe: it looks for a door
    // released while some seat still shows a guest, which the final state alone could not reveal.
    ASSERT_TRUE(runUntil([&] {
        bool seated = false;
        for (int s = 1; s <= Pro::seatsMax; ++s) seated = seated || floor->seat(s)->charaVisible();
        if (seated && floor->guestReturnAllFlg()) closedWhileSeated = true;
        return floor->notifyParentBours() == 1;
    }));
    EXPECT_FALSE(closedWhileSeated);
    // Floor 1 stays the one looked at, so nobody is turned back and all who came in must also have
    // left a seat.
    EXPECT_EQ(floor->outChara(), floor->numbeVisitors());
    floor->popClose();
    run(24); // a coin paid at the last moment ends its pop
    for (int i = 1; i <= MainPop::WALKER_MAX; ++i) {
        const auto w = floor->moveChara(i);
        EXPECT_EQ(w->active(), 0) << i;
        // An inactive walker may be left in either of two hidden states: fully transparent, or
        // parked with both coordinates at the parking value.
        EXPECT_TRUE(w->alpha() == 0 || (w->x() == GuestMoveMC::PARKED && w->y() == GuestMoveMC::PARKED)) << i;
    }
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        EXPECT_FALSE(floor->coin(s)->visible()) << s;
        EXPECT_FALSE(floor->bonusCoin(s)->visible()) << s;
        EXPECT_EQ(floor->sitChairCount(s), 0) << s;
    }
    EXPECT_EQ(floor->stat(), 0);
}

// The spawn count is carried over from one day to the next. A guest is due from 28.8 on, so a
// count of at least 29 lets one in at once, where a count starting from zero would need 29 ticks
// at speed 1.
TEST_F(MainPopClose, OnTheNextDayTheFirstGuestMayComeOnTheFirstBusinessFrame) {
    plan({{5, 1, "50"}});
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    floor->popClose();
    ASSERT_GE(floor->count(), 29) << "the spawn timer ran on after the last guest";
    plan({{5, 1, "50"}});
    openShop();
    run(1);
    EXPECT_EQ(floor->numbeVisitors(), 1);
}

} // namespace
} // namespace game::test
