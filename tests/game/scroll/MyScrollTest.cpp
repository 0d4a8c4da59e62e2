#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ScrollFixture.h"
#include "game/util/DummySprite.h"
#include "game/util/MyScroll.h"
#include "game/util/Utility.h"
#include "tests/game/shell/SceneClip.h"

namespace game::test {
namespace {

using MyScrollTest = ScrollFixture;

TEST_F(MyScrollTest, LimitsComeFromTheContentAndTheMask) {
    const auto s = makeScroll();
    EXPECT_DOUBLE_EQ(s->maxY(), 100);  // top of the content at the top of the view
    EXPECT_DOUBLE_EQ(s->minY(), -500); // end of the content at the bottom of the view
    EXPECT_DOUBLE_EQ(s->distance(), 600);
    EXPECT_DOUBLE_EQ(s->viewAreaMinY(), 100);
    EXPECT_DOUBLE_EQ(s->viewAreaMaxY(), 500);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1);

    // The hit rectangle is the container's first child, hidden, and its hit area.
    const auto hit = std::dynamic_pointer_cast<DummySprite>(list->getChildAt(0));
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->visible());
    EXPECT_EQ(list->hitArea(), hit);
    EXPECT_EQ(hit->graphics().bounds(), (rt::Rect{0, 0, 600, 1000}));

    // Re-measuring after a change replaces the hit rectangle instead of stacking them.
    list->addChild(row(1000));
    s->checkMySize();
    EXPECT_DOUBLE_EQ(s->minY(), -600);
    int sprites = 0;
    for (const auto& c : list->children()) sprites += std::dynamic_pointer_cast<DummySprite>(c) ? 1 : 0;
    EXPECT_EQ(sprites, 1);
}

TEST_F(MyScrollTest, DragStartsPastTenWholePixelsAndJumpsTheWholeWay) {
    struct Case {
        double moveTo;
        double y;
        int state;
    };
    // Press at 300: 10.9 px truncates to 10 and is no drag; 11 px drags by all 11 at once.
    for (const Case c : {Case{289.1, 100, 1}, Case{289, 89, 3}, Case{311, 111, 3}}) {
        const auto s = makeScroll();
        drag(300, {c.moveTo}, false);
        EXPECT_DOUBLE_EQ(list->y(), c.y) << c.moveTo;
        EXPECT_EQ(s->pointerState(), c.state) << c.moveTo;
        input.pointerUp({320, c.moveTo});
        EXPECT_EQ(s->pointerState(), 0);
        s->_remove();
        list->setY(kViewTop);
    }
}

TEST_F(MyScrollTest, ContentFollowsTheFingerOneToOne) {
    const auto s = makeScroll();
    drag(400, {380, 350, 300}, false);
    EXPECT_DOUBLE_EQ(list->y(), 0);
    EXPECT_DOUBLE_EQ(s->movement(), 50);
    EXPECT_DOUBLE_EQ(s->loopMovement(), -50);
    EXPECT_TRUE(s->isMoving());
    // Nothing glides while the finger is down.
    tick(3);
    EXPECT_DOUBLE_EQ(list->y(), 0);
}

TEST_F(MyScrollTest, GlideLosesEightPercentPerFrameAndStops) {
    const auto s = makeScroll();
    drag(400, {380, 350}); // 20 px, then a last step of 30 px up
    ASSERT_DOUBLE_EQ(list->y(), 50);
    double before = list->y();
    double expectedStep = -30;
    for (int i = 0; i < 5; ++i) {
        tick();
        expectedStep *= 0.92;
        EXPECT_NEAR(list->y() - before, expectedStep, 1e-9) << "frame " << i;
        before = list->y();
    }
    tick(200);
    const double rest = list->y();
    EXPECT_DOUBLE_EQ(s->loopMovement(), 0);
    // Total travel: 30 * 0.92 / 0.08 less the tail under 0.2 px per frame.
    EXPECT_NEAR(50 - rest, 345, 3);
    tick(5);
    EXPECT_DOUBLE_EQ(list->y(), rest);
    // A fast flick keeps its last drag step until the next press.
    EXPECT_TRUE(s->isMoving());
}

TEST_F(MyScrollTest, PressDuringGlideStopsIt) {
    const auto s = makeScroll();
    drag(400, {380, 340});
    tick(3);
    ASSERT_TRUE(s->isMoving());
    input.pointerDown({320, 300});
    EXPECT_FALSE(s->isMoving());
    const double held = list->y();
    tick(5);
    EXPECT_DOUBLE_EQ(list->y(), held);
}

TEST_F(MyScrollTest, SpringsBackOntoEitherEnd) {
    struct Case {
        const char* what;
        double startFraction;
        std::vector<double> moves; // from a press at 400
        double limit;
    };
    const Case cases[] = {
        {"pulled down past the top", 1, {420, 460}, 100},
        {"pulled up past the end", 0, {380, 340}, -500},
    };
    for (const auto& c : cases) {
        const auto s = makeScroll();
        s->OrderDepth(c.startFraction);
        drag(400, c.moves);
        tick();
        // One eighth of the overshoot, less 8 %, on the first released frame.
        EXPECT_NE(s->zeroState(), 0) << c.what;
        tick(60);
        EXPECT_DOUBLE_EQ(list->y(), c.limit) << c.what;
        EXPECT_EQ(s->zeroState(), 0) << c.what;
        s->_remove();
        list->setY(kViewTop);
    }
}

TEST_F(MyScrollTest, SlowReleasePastAnEndComesToRestNearTheLimit) {
    const auto s = makeScroll();
    drag(400, {420, 460, 460.5}); // the last step is under one pixel
    ASSERT_GT(list->y(), 100);
    tick(200);
    EXPECT_GT(list->y(), 100);
    EXPECT_LT(list->y() - 100, 1.75);
}

TEST_F(MyScrollTest, ContentShorterThanTheViewSpringsBackToWhereItStood) {
    while (list->numChildren() > 2) list->removeChildAt(list->numChildren() - 1);
    const auto s = makeScroll();
    EXPECT_DOUBLE_EQ(s->minY(), 100);
    EXPECT_DOUBLE_EQ(s->maxY(), 100);
    // mended: no range answers 1, the top shown, rather than 0 / 0.
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1);
    drag(200, {170, 140});
    EXPECT_DOUBLE_EQ(list->y(), 40);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1) << "still no range while dragged";
    // With no range every fraction puts the content back where it rests.
    s->OrderDepth(0.25);
    EXPECT_DOUBLE_EQ(list->y(), 100);
    tick(80);
    EXPECT_NEAR(list->y(), 100, 1e-9);
    for (const double f : {1.0, 0.0}) {
        list->setY(60);
        s->OrderDepth(f);
        EXPECT_DOUBLE_EQ(list->y(), 100) << f;
    }
    // A fraction that is not a number is refused.
    list->setY(60);
    s->OrderDepth(std::nan(""));
    EXPECT_DOUBLE_EQ(list->y(), 60);
}

TEST_F(MyScrollTest, AListWithNoRowsStaysPutAndShowsItsTop) {
    while (list->numChildren() > 0) list->removeChildAt(0);
    const auto s = makeScroll();
    EXPECT_DOUBLE_EQ(s->distance(), 0);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1);
    drag(300, {250, 200});
    tick(80);
    s->OrderDepth(0.5);
    EXPECT_NEAR(list->y(), 100, 1e-9);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1);
}

TEST_F(MyScrollTest, OrderDepthDoesNotClampAndTheNextFrameSpringsBack) {
    const auto s = makeScroll();
    s->OrderDepth(0.5);
    EXPECT_DOUBLE_EQ(list->y(), -200);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 0.5);
    s->OrderDepth(2);
    EXPECT_DOUBLE_EQ(list->y(), 700);
    EXPECT_DOUBLE_EQ(s->getNowPercent(), 1);
    // No drag step: the spring is recomputed every frame as an eighth of what is left.
    tick();
    EXPECT_NEAR(list->y(), 700 - 600.0 / 8 * 0.92, 1e-9);
    EXPECT_EQ(s->zeroState(), 0);
    tick(200);
    EXPECT_GT(list->y(), 100);
    EXPECT_LT(list->y() - 100, 1.75);
    drag(300, {320, 340}, false);
    input.pointerUp({320, 340});
    tick();
    EXPECT_EQ(s->zeroState(), 2); // with a drag step the spring state holds until the snap
    s->movementReset();
    EXPECT_EQ(s->zeroState(), 0);
    EXPECT_DOUBLE_EQ(s->loopMovement(), 0);
}

TEST_F(MyScrollTest, RowsFarOutsideTheViewAreHidden) {
    const auto s = makeScroll();
    tick();
    // View 100..500; a row is hidden once its top is more than one row height below the bottom.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i]->visible(), i <= 5) << "row " << i;
    s->OrderDepth(0); // y -500: rows 0..4 end above the view
    tick();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i]->visible(), i >= 5) << "row " << i;
}

TEST_F(MyScrollTest, ARowOnePixelPastOneRowHeightBelowTheViewIsHidden) {
    list->removeChildren();
    const auto exact = row(500);   // top at stage 600 = view bottom + its height
    const auto further = row(501); // one pixel further
    list->addChild(row(0));
    list->addChild(exact);
    list->addChild(further);
    const auto s = makeScroll();
    tick();
    EXPECT_TRUE(exact->visible());
    EXPECT_FALSE(further->visible());
}

TEST_F(MyScrollTest, NothingRunsWhileStopped) {
    const auto s = makeScroll();
    s->_stop();
    s->OrderDepth(2);
    tick(5);
    EXPECT_DOUBLE_EQ(list->y(), 700);
    for (const auto& r : rows) EXPECT_TRUE(r->visible());
    s->_start();
    tick(200);
    EXPECT_NEAR(list->y(), 100, 1.75);
}

TEST_F(MyScrollTest, ReleaseOffTheListOrOffTheStageEndsTheDrag) {
    const auto s = makeScroll();
    drag(300, {280}, false);
    ASSERT_EQ(s->pointerState(), 3);
    input.pointerMove({320, 800}); // below the mask: out of the list
    EXPECT_EQ(s->pointerState(), 0);

    drag(300, {280}, false);
    ASSERT_EQ(s->pointerState(), 3);
    input.pointerLeave();
    EXPECT_EQ(s->pointerState(), 0);
}

TEST_F(MyScrollTest, ReleaseOnTheSceneEndsThePress) {
    auto scene = rt::make<SceneClip>();
    scene->graphics().beginFill(0);
    scene->graphics().drawRect(0, 0, 640, 1120);
    scene->graphics().endFill();
    stage().addChildAt(scene, 0);
    holder->removeFromParent();
    scene->addChild(holder);
    const auto s = makeScroll();
    EXPECT_EQ(s->scene(), scene);
    // A press handed in by code (not through the list), released on the scene.
    rt::Event press;
    press.stagePos = {320, 300};
    s->_tapDown(&press);
    ASSERT_EQ(s->pointerState(), 1);
    input.pointerDown({320, 900});
    input.pointerUp({320, 900});
    EXPECT_EQ(s->pointerState(), 0);
}

TEST_F(MyScrollTest, RegisteredHandlersDragTheList) {
    const auto s = makeScroll();
    const auto overlay = box(0, 600, 640, 200); // outside the list
    stage().addChild(overlay);
    s->addRegistHandler(overlay);
    s->addRegistHandler(overlay); // once per object
    EXPECT_EQ(overlay->hasListener(rt::EventType::PointerDown), true);
    drag(700, {680, 650}, false);
    EXPECT_DOUBLE_EQ(list->y(), 50);
    input.pointerUp({320, 650});
    EXPECT_EQ(s->pointerState(), 0);
}

TEST_F(MyScrollTest, RemoveTakesEverythingOff) {
    auto s = makeScroll();
    const auto overlay = box(0, 600, 640, 200);
    stage().addChild(overlay);
    s->addRegistHandler(overlay);
    const auto bar = box(600, 100, 20, 40);
    const auto track = box(600, 100, 20, 400);
    holder->addChild(track);
    holder->addChild(bar);
    s->toUseDepthMeter(bar, track);
    drag(300, {280}, false);

    s->_remove();
    EXPECT_EQ(s->pointerState(), 0);
    EXPECT_FALSE(s->depthManager());
    EXPECT_FALSE(list->hitArea());
    EXPECT_FALSE(std::dynamic_pointer_cast<DummySprite>(list->getChildAt(0)));
    for (const auto type : {rt::EventType::PointerDown, rt::EventType::PointerUp, rt::EventType::PointerMove,
                            rt::EventType::PointerOut}) {
        EXPECT_FALSE(list->hasListener(type));
        EXPECT_FALSE(overlay->hasListener(type));
    }
    EXPECT_FALSE(stage().hasListener(rt::EventType::StagePointerLeave));
    const double y = list->y();
    drag(300, {250});
    tick(3);
    EXPECT_DOUBLE_EQ(list->y(), y);
    // A second _remove and further calls are harmless.
    s->_remove();
    s->play_loop();
    s->checkMySize();
    s->OrderDepth(0.5);
}

TEST_F(MyScrollTest, ADroppedScrollerLeavesNoWorkingListeners) {
    auto s = makeScroll();
    s.reset();
    EXPECT_FALSE(list->hasListener(rt::EventType::PointerDown));
    drag(300, {250});
    EXPECT_DOUBLE_EQ(list->y(), 100);
}

TEST_F(MyScrollTest, MinimumHitSizeCoversShortLists) {
    while (list->numChildren() > 2) list->removeChildAt(list->numChildren() - 1);
    const auto s = makeScroll();
    s->MIN_HIT_SIZE = 400;
    s->checkMySize();
    EXPECT_TRUE(s->isMinimum);
    EXPECT_DOUBLE_EQ(list->hitArea()->bounds(list.get()).height, 400);
    // A press in the gap under the one row still reaches the list.
    drag(400, {380}, false);
    EXPECT_EQ(s->pointerState(), 3);
}

// The list screens' rule, fed by what the scroller records at the press.
TEST_F(MyScrollTest, TapRuleOnAListRow) {
    struct Case {
        const char* what;
        rt::Vec2 releaseOffset;
        double heldMs;
        bool tap;
    };
    const Case cases[] = {
        {"still touch", {0, 0}, 100, true},
        {"29 px, 499 ms", {29, 0}, 499, true},
        {"30 px", {30, 0}, 100, false},
        {"500 ms", {0, 0}, 500, false},
        {"sideways and 10 px down (22.4 px)", {-20, 10}, 100, true},
        {"flick: the list moves", {0, 29}, 100, false},
    };
    for (const auto& c : cases) {
        const auto s = makeScroll();
        const rt::Vec2 press{320, 300};
        const rt::Vec2 release = press + c.releaseOffset;
        input.pointerMove(press);
        input.pointerDown(press);
        rt().virtualClock().advance(c.heldMs);
        input.pointerMove(release);
        input.pointerUp(release);
        const bool tap = Utility::isListTap(s->isMoving(), {s->mX, s->mY}, release, s->downT,
                                            rt().clock().nowMs());
        EXPECT_EQ(tap, c.tap) << c.what;
        s->_remove();
        list->setY(kViewTop);
    }
}

} // namespace
} // namespace game::test
