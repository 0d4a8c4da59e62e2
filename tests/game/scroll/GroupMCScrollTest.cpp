/*
 * Drives a pager over a tall four-page clip with simulated fingers and ticks, and checks where the
 * clip comes to rest. A drag shifts the clip by an eighth of the finger's travel; after the
 * release, each tick runs one play_loop step that carries it on to a page or springs it back. A
 * jump is stepped by the same ticks, so the tests first drag or jump, then tick, then read the
 * clip's y. The open field decides which floors the pager is told are open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ScrollFixture.h"
#include "game/util/GroupMCScroll.h"

namespace game::test {
namespace {

// The shop building: four floors 1420 px apart, resting on page 1 (y 0).
class GroupMCScrollTest : public rt::test::RuntimeFixture {
protected:
    // Page n rests at y = -1420 * (n - 1): page 1 at 0, page 4 at -4260, and page 0 above the
    // building at 1420.
    GroupMCScrollTest() {
        building = rt::make<rt::Clip>();
        building->graphics().beginFill(0x806040);
        building->graphics().drawRect(0, 0, 640, 1420 * 4);
        building->graphics().endFill();
        stage().addChild(building);
    }

    // Sets open before create, because the callback reads that field each time it is asked. The
    // tick lambda holds the pager weakly, so it does not keep alive a pager that the test has
    // dropped.
    std::shared_ptr<GroupMCScroll> makePager(int floors) {
        open = floors;
        auto p = GroupMCScroll::create(building, [this](std::int32_t f) { return f <= open ? 1 : 0; });
        p->_start();
        const std::weak_ptr<GroupMCScroll> weak = p;
        rt().ticker().addTickListener(p, [weak] {
            if (const auto locked = weak.lock()) locked->play_loop();
        });
        return p;
    }

    // With release set, ys needs at least one entry, since the finger is lifted at ys.back().
    void drag(double fromY, const std::vector<double>& ys, bool release = true) {
        input.pointerMove({320, fromY});
        input.pointerDown({320, fromY});
        for (const double y : ys) input.pointerMove({320, y});
        if (release) input.pointerUp({320, ys.back()});
    }

    rt::InputDispatcher input{stage()};
    std::shared_ptr<rt::Clip> building;
    int open = 1;
};

TEST_F(GroupMCScrollTest, RestsOnPageOneUnmasked) {
    const auto mask = box(0, 0, 640, 1120);
    stage().addChild(mask);
    building->setMask(mask);
    // -300 is nearer to page 1 (y 0) than to page 2 (y -1420), so the ticks below bring it to 0.
    building->setY(-300);
    const auto p = makePager(1);
    EXPECT_FALSE(building->mask());
    EXPECT_FALSE(mask->visible());
    EXPECT_DOUBLE_EQ(p->minY(), 0);
    EXPECT_DOUBLE_EQ(p->maxY(), 0);
    EXPECT_DOUBLE_EQ(p->distance(), 0);
    EXPECT_TRUE(building->hitArea());
    tick(30);
    EXPECT_DOUBLE_EQ(building->y(), 0);
}

TEST_F(GroupMCScrollTest, WithOnlyFloorOneOpenEveryDragSpringsBack) {
    const auto p = makePager(1);
    // 900 px of finger travel pull the clip 112.5 px, far beyond what changes the page when floor
    // 2 is open.
    drag(1000, {900, 700, 100});
    EXPECT_LT(building->y(), -100);
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), 0);
    EXPECT_EQ(p->getMapNo(), 1);
    EXPECT_FALSE(p->mapMoveY);
    // Nor does a pull downwards reach page 0 from page 1.
    drag(100, {300, 700});
    // The callback would report floor 0 as open (0 <= 1), so it is not what holds the building on
    // page 1.
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), 0);
}

TEST_F(GroupMCScrollTest, MoreThanFivePixelsPastRestChangesThePage) {
    struct Case {
        double fingerTo; // from a press at 500; the building moves an eighth of it
        double pulled;
        double rest;
    };
    // 40 px of travel give exactly 5 px, which springs back; 48 px give 6 px, which goes on to
    // page 2.
    for (const Case c : {Case{460, -5, 0}, Case{452, -6, -1420}}) {
        building->setY(0);
        const auto p = makePager(2);
        drag(500, {c.fingerTo});
        EXPECT_DOUBLE_EQ(building->y(), c.pulled);
        tick();
        EXPECT_EQ(p->mapMoveY, c.rest != 0) << c.fingerTo;
        tick(40);
        EXPECT_DOUBLE_EQ(building->y(), c.rest) << c.fingerTo;
        EXPECT_FALSE(p->mapMoveY);
        // All passes share one building, so this pager must come off before the next one is made.
        p->_remove();
    }
}

TEST_F(GroupMCScrollTest, ThresholdOfTheFingerIsSixWholePixels) {
    const auto p = makePager(2);
    // 5.5 px truncates to 5 and stays a mere press. At 494 the travel is 6, the drag begins, and
    // all 6 px count at once: 6 / 8 = 0.75.
    drag(500, {494.5}, false);
    EXPECT_EQ(p->pointerState(), 1);
    EXPECT_DOUBLE_EQ(building->y(), 0);
    input.pointerMove({320, 494});
    EXPECT_EQ(p->pointerState(), 3);
    EXPECT_DOUBLE_EQ(building->y(), -0.75);
}

TEST_F(GroupMCScrollTest, PageChangeReachesItsPageAtTheSixthStep) {
    const auto p = makePager(2);
    drag(500, {400});
    std::vector<double> ys;
    for (int i = 0; i < 6; ++i) {
        tick();
        ys.push_back(building->y());
    }
    for (int i = 0; i < 5; ++i) EXPECT_GT(ys[i], -1420) << "step " << i + 1;
    // Exact equality matters here: the last step must land on the page, not merely close to it.
    EXPECT_DOUBLE_EQ(ys[5], -1420);
    EXPECT_EQ(p->getMapNo(), 2);
    // From page 2 a pull downwards goes back to page 1.
    drag(300, {400});
    tick(20);
    EXPECT_DOUBLE_EQ(building->y(), 0);
}

TEST_F(GroupMCScrollTest, ADragPullsAtMost150PixelsFromThePress) {
    const auto p = makePager(4);
    drag(1100, {1000}, false);
    // Handed straight to _move, so that points far off the stage count as drag positions. From the
    // press at 1100, an eighth of 6100 px would be 762.5 and an eighth of 7900 px would be 987.5;
    // both are cut to 150.
    rt::Event far;
    far.stagePos = {320, -5000};
    p->_move(far);
    EXPECT_DOUBLE_EQ(building->y(), -150);
    far.stagePos = {320, 9000};
    p->_move(far);
    EXPECT_DOUBLE_EQ(building->y(), 150);
    input.pointerUp({320, 1000});
}

TEST_F(GroupMCScrollTest, MapNumberOfAPosition) {
    const auto p = makePager(1);
    struct Case {
        double y;
        int page;
    };
    // Pages change halfway between rests, 710 px from each. The lower edge belongs to the page and
    // the upper one to the page before: -710 is still page 1, while 710 is already page 0.
    // Positions beyond the last page, such as -9000, also answer 0.
    for (const Case c : {Case{710, 0}, Case{711, 0}, Case{709, 1}, Case{-710, 1}, Case{-711, 2}, Case{-2840, 3},
                         Case{-4970, 4}, Case{5000, 0}, Case{-9000, 0}}) {
        building->setY(c.y);
        EXPECT_EQ(p->getMapNo(), c.page) << c.y;
    }
}

TEST_F(GroupMCScrollTest, JumpTravelsInOneMotionAndEndsAfterArrival) {
    const auto p = makePager(4);
    p->jump(3);
    EXPECT_TRUE(p->isJumping());
    double last = building->y();
    bool arrived = false;
    for (int i = 0; i < 40 && !arrived; ++i) {
        tick();
        EXPECT_TRUE(p->mapMoveY || building->y() == -2840);
        EXPECT_LT(building->y(), last) << "the motion stopped on the way";
        last = building->y();
        arrived = building->y() == -2840;
        // Still jumping on the very tick that arrives; the flag falls one tick later, so code
        // waiting for it sees the building at rest.
        EXPECT_TRUE(p->isJumping());
    }
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(p->mapMoveY);
    tick();
    EXPECT_FALSE(p->isJumping());
    EXPECT_EQ(p->getMapNo(), 3);
    // Page 0 is reached by a jump only.
    p->jump(0);
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), 1420);
    EXPECT_EQ(p->getMapNo(), 0);
}

TEST_F(GroupMCScrollTest, JumpToThePageReachedLeavesTheBuilding) {
    const auto p = makePager(2);
    p->jump(1);
    tick();
    EXPECT_FALSE(p->isJumping());
    EXPECT_DOUBLE_EQ(building->y(), 0);
}

// mended: a page past the tables is not ignored.
TEST_F(GroupMCScrollTest, JumpPastTheTablesGoesToTheNearestEnd) {
    const auto p = makePager(2);
    struct Case {
        std::int32_t page;
        double y;
    };
    // The targets alternate between the two ends, so each jump has to cross the whole building.
    // Page 4 is reached although only floors up to 2 are open: a jump is not held back by closed
    // floors.
    for (const Case c : {Case{7, -4260}, Case{-1, 1420}, Case{std::numeric_limits<std::int32_t>::max(), -4260},
                         Case{std::numeric_limits<std::int32_t>::min(), 1420}}) {
        p->jump(c.page);
        EXPECT_TRUE(p->isJumping()) << c.page;
        tick(60);
        EXPECT_DOUBLE_EQ(building->y(), c.y) << c.page;
        EXPECT_TRUE(logged("jump() @ no page " + std::to_string(c.page)));
    }
}

TEST_F(GroupMCScrollTest, PressDuringAPageChangeHoldsItUntilRelease) {
    const auto p = makePager(2);
    drag(500, {400});
    tick(2);
    input.pointerDown({320, 600});
    const double held = building->y();
    // These two bounds prove that the press caught the building between pages, not at a rest.
    ASSERT_LT(held, 0);
    ASSERT_GT(held, -1420);
    tick(5);
    EXPECT_DOUBLE_EQ(building->y(), held);
    input.pointerUp({320, 600});
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), -1420);
}

TEST_F(GroupMCScrollTest, ScrollStopDetachesTheBuildingOnly) {
    const auto p = makePager(2);
    p->scrollStop();
    EXPECT_FALSE(p->scrollActive());
    EXPECT_FALSE(building->hasListener(rt::EventType::PointerDown));
    drag(500, {400});
    EXPECT_DOUBLE_EQ(building->y(), 0);
    // Jumps still work while stopped.
    p->jump(2);
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), -1420);
    // Starting twice must leave a drag working as after one start: a single pull goes back one
    // page.
    p->scrollStart();
    p->scrollStart();
    drag(300, {400});
    tick(40);
    EXPECT_DOUBLE_EQ(building->y(), 0);
}

TEST_F(GroupMCScrollTest, IsMovingCountsTheLastStep) {
    const auto p = makePager(2);
    drag(500, {490, 480}, false);
    EXPECT_TRUE(p->isMoving()); // last finger step 10 px
    // A new press clears the recorded step, even without a release in between.
    input.pointerDown({320, 480});
    EXPECT_FALSE(p->isMoving());
}

TEST_F(GroupMCScrollTest, RemoveLeavesTheBuildingWhereItIs) {
    const auto p = makePager(2);
    drag(500, {400}, false);
    const double y = building->y();
    p->_remove();
    EXPECT_DOUBLE_EQ(building->y(), y);
    EXPECT_FALSE(building->hitArea());
    EXPECT_FALSE(building->hasListener(rt::EventType::PointerMove));
    // The test still holds the pager, so play_loop goes on being called; after _remove it must not
    // spring the building back from -12.5.
    tick(5);
    EXPECT_DOUBLE_EQ(building->y(), y);
}

} // namespace
} // namespace game::test
