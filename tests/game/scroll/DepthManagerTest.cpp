#include <gtest/gtest.h>

#include <memory>

#include "ScrollFixture.h"
#include "game/util/DepthManager.h"
#include "game/util/MyScroll.h"

namespace game::test {
namespace {

// A thumb 40 px high with its registration point at its centre, on a track beside the view.
class DepthManagerTest : public ScrollFixture {
protected:
    DepthManagerTest() {
        track = box(600, 100, 20, 400);
        holder->addChild(track);
        bar = rt::make<rt::Container>();
        bar->graphics().beginFill(0xFF0000);
        bar->graphics().drawRect(0, -20, 20, 40);
        bar->graphics().endFill();
        bar->setPosition(600, 300); // where the editor put it
        holder->addChild(bar);
        up = box(600, 20, 20, 40);
        down = box(600, 520, 20, 40);
        holder->addChild(up);
        holder->addChild(down);
    }
    void tap(rt::Vec2 p) {
        input.pointerMove(p);
        input.pointerDown(p);
        input.pointerUp(p);
        tick(2); // click callbacks come from a 1 ms timer
    }

    std::shared_ptr<rt::Container> track, bar, up, down;
};

TEST_F(DepthManagerTest, ThumbRangeIsTheTrackLessHalfTheThumb) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track);
    const auto& dm = s->depthManager();
    ASSERT_TRUE(dm);
    EXPECT_DOUBLE_EQ(dm->minY(), 120);
    EXPECT_DOUBLE_EQ(dm->maxY(), 480);
    EXPECT_FALSE(bar->inputEnabled());
    EXPECT_FALSE(bar->childrenInputEnabled());

    // The first synchronisation to exactly 0 matches the initial memento: the thumb stays.
    s->OrderDepth(0);
    EXPECT_DOUBLE_EQ(bar->y(), 300);
    s->OrderDepth(1);
    EXPECT_DOUBLE_EQ(bar->y(), 120);
    s->OrderDepth(0);
    EXPECT_DOUBLE_EQ(bar->y(), 480);
    s->OrderDepth(0.25);
    EXPECT_DOUBLE_EQ(bar->y(), 390);
    // Past the range the thumb stops at its end.
    dm->synchroDepth(1.5);
    EXPECT_DOUBLE_EQ(bar->y(), 120);
}

TEST_F(DepthManagerTest, ThumbFollowsTheGlide) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track);
    drag(400, {380, 340});
    for (int i = 0; i < 10; ++i) {
        tick();
        const double fraction = (list->y() - s->minY()) / s->distance();
        EXPECT_NEAR(bar->y(), 480 - 360 * fraction, 1e-9);
    }
}

TEST_F(DepthManagerTest, DraggingOnTheTrackPlacesThumbAndList) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track);
    // The press lands on the thumb, which lets it through to the track.
    input.pointerMove({610, 300});
    input.pointerDown({610, 300});
    input.pointerMove({610, 210});
    tick();
    EXPECT_DOUBLE_EQ(bar->y(), 210);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 0.75);
    EXPECT_DOUBLE_EQ(list->y(), -500 + 600 * 0.75);
    input.pointerMove({610, 495}); // below the thumb's range
    tick();
    EXPECT_DOUBLE_EQ(bar->y(), 480);
    EXPECT_DOUBLE_EQ(list->y(), -500);
    input.pointerUp({610, 495});
    // The list itself never saw a press.
    EXPECT_EQ(s->pointerState(), 0);
}

TEST_F(DepthManagerTest, ButtonsMoveByFivePercentWithinTheRange) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track, up, down);
    s->OrderDepth(0.5);
    tap({610, 40});
    EXPECT_NEAR(s->getNowPercent(), 0.55, 1e-12);
    tap({610, 540});
    tap({610, 540});
    EXPECT_NEAR(s->getNowPercent(), 0.45, 1e-12);
    EXPECT_NEAR(bar->y(), 480 - 360 * 0.45, 1e-9);
    s->OrderDepth(0.02);
    tap({610, 540});
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 0);
    EXPECT_DOUBLE_EQ(list->y(), -500);
    // No tint on the buttons while pressed.
    input.pointerDown({610, 40});
    EXPECT_DOUBLE_EQ(up->colorAdjust().redMul, 1);
    input.pointerUp({610, 40});
}

TEST_F(DepthManagerTest, ButtonsNeedBothToBeWired) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track, up, nullptr);
    s->OrderDepth(0.5);
    tap({610, 40});
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 0.5);
}

TEST_F(DepthManagerTest, WithNoRangeTheThumbStaysPut) {
    while (list->numChildren() > 2) list->removeChildAt(list->numChildren() - 1);
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track, up, down);
    drag(300, {270, 240}); // moves the list; with no range the frames leave the thumb alone
    tick(200);
    EXPECT_DOUBLE_EQ(bar->y(), 300);
    tap({610, 40});
    EXPECT_DOUBLE_EQ(list->y(), 100);
}

TEST_F(DepthManagerTest, EjectedThumbNoLongerDrivesTheList) {
    const auto s = makeScroll();
    s->toUseDepthMeter(bar, track, up, down);
    s->toEjectDepthMeter();
    EXPECT_FALSE(s->depthManager());
    input.pointerMove({610, 300});
    input.pointerDown({610, 300});
    input.pointerMove({610, 210});
    tick();
    input.pointerUp({610, 210});
    tap({610, 40});
    EXPECT_DOUBLE_EQ(list->y(), 100);
    // A replaced thumb takes over the same track.
    s->toUseDepthMeter(bar, track);
    s->toUseDepthMeter(bar, track);
    input.pointerDown({610, 300});
    input.pointerMove({610, 480});
    tick();
    input.pointerUp({610, 480});
    EXPECT_DOUBLE_EQ(list->y(), -500);
}

} // namespace
} // namespace game::test
