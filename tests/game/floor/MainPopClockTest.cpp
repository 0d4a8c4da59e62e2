// The business clock and the phases of the day, counted in business ticks.
#include "FloorFixture.h"

namespace game::test {
namespace {

using MainPopClock = FloorFixture;

TEST_F(MainPopClock, ShowsTheHourAndTheSecondsLeftByTheBusinessTick) {
    struct Case {
        std::int32_t tick;
        const char* clock;
        std::int32_t secondsLeft;
    };
    const Case cases[] = {
        {0, "17:00", 180},   {1, "17:00", 179},    {102, "17:00", 175},  {103, "17:10", 175},
        {616, "17:50", 154}, {617, "18:00", 154},  {3083, "21:50", 51},
        // Kept as the clock computes it: for one frame the tens turn before the hour does.
        {3084, "21:00", 51}, {3085, "22:00", 51},
        {4318, "23:00", 0},  {4319, "00:00", 0},   {4320, "00:00", 0},   {5000, "00:00", 0},
    };
    plan({{1, 200, "10"}});
    openShop();
    for (const Case& c : cases) {
        floor->timer = c.tick;
        run(1);
        EXPECT_EQ(pro().clockTime, c.clock) << "tick " << c.tick;
        EXPECT_EQ(floor->time, c.secondsLeft) << "tick " << c.tick;
    }
}

TEST_F(MainPopClock, AtSpeedThreeTheTickOnTheLimitNeitherSpawnsNorClosesAndTheNextOneCloses) {
    plan({{1, 200, "10"}});
    openShop();
    floor->magnification = 3;
    floor->timer = 4317;
    const std::int32_t before = floor->count();
    run(1); // timer 4317: spawning
    EXPECT_NE(floor->count(), before) << "the spawn step ran";
    EXPECT_EQ(floor->timer, 4320);
    const std::int32_t atLimit = floor->count();
    run(1); // timer 4320: neither
    EXPECT_EQ(floor->count(), atLimit) << "no spawn step on the limit";
    EXPECT_EQ(floor->notifyParentTimeUp(), 0) << "no time-up on the limit";
    run(1); // timer 4323: time-up
    EXPECT_EQ(floor->notifyParentTimeUp(), 1);
    EXPECT_TRUE(floor->timeUpflg);
    EXPECT_EQ(floor->count(), atLimit);
}

TEST_F(MainPopClock, NoGuestArrivingInTheLastTwentySecondsHasABonusIcon) {
    plan({{1, 500, "10"}});
    openShop();
    floor->timer = 24 * 160 - 30;
    chance->fallback = 0.0; // every roll 1: a bonus guest whenever one is allowed
    std::vector<std::int32_t> bonusAt, plainAt;
    std::vector<bool> seen(MainPop::WALKER_MAX + 1, false);
    while (floor->timer < 24 * 180 - 100) {
        run(1);
        for (int i = 1; i <= MainPop::WALKER_MAX; ++i) {
            const auto w = floor->moveChara(i);
            if (w->active() == 0 || seen[static_cast<std::size_t>(i)]) continue;
            seen[static_cast<std::size_t>(i)] = true;
            (w->bonusFlg == 1 ? bonusAt : plainAt).push_back(floor->timer - 1);
        }
    }
    ASSERT_FALSE(plainAt.empty());
    for (std::int32_t t : bonusAt) EXPECT_LT(t, 24 * 160);
    for (std::int32_t t : plainAt) EXPECT_GE(t, 24 * 160);
}

TEST_F(MainPopClock, StandsStillWhileTheDoorOpensOrCloses) {
    plan({{1, 2, "10"}});
    startDay();
    driving = true;
    pressSpeed(); // while the door moves: the speed changes, nothing else
    run(3);
    EXPECT_EQ(floor->magnification, 2);
    EXPECT_EQ(floor->timer, 0);
    EXPECT_EQ(floor->numbeVisitors(), 0);
    EXPECT_EQ(floor->count(), 0);
    EXPECT_NE(floor->door()->frameLabel(), "OPEN_END");
}

} // namespace
} // namespace game::test
