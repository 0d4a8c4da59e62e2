/*
 * Builds small trees of shapes, containers and pictures and checks child order, parent links,
 * bounds, hit tests, pixels and colour adjustment. A node's position, scale and rotation apply in
 * its parent's space, so the expected numbers come from working outwards through the parents.
 * Nothing here ticks: each change has to show in the very next query. Trees are put on stage()
 * before points are tested or converted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

class DisplayTreeTest : public test::RuntimeFixture {};

// x and y are drawn into the shape's own space and leave the node's position at its default, so a
// test can move the node separately.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Lists the children from index 0, the bottom, to the top.
std::vector<std::string> names(const Container& c) {
    std::vector<std::string> out;
    for (const auto& n : c.children()) out.push_back(n->name());
    return out;
}

TEST_F(DisplayTreeTest, ChildOrderOperations) {
    auto root = std::make_shared<Container>();
    auto a = box(0, 0, 1, 1), b = box(0, 0, 1, 1), c = box(0, 0, 1, 1);
    a->setName("a");
    b->setName("b");
    c->setName("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a", "b"}));
    // c is taken out before it is put back, so index 2 refers to the finished list: {c, a, b}
    // becomes {a, b, c}.
    root->setChildIndex(c.get(), 2);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c"}));
    root->swapChildren(a.get(), c.get());
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "b", "a"}));
    root->swapChildrenAt(0, 1);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "c", "a"}));
    root->addChild(b); // re-adding moves it to the top
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByName("zz"), nullptr);
    // Reading past the end gives null, whereas addChildAt past the end throws, as the next test
    // shows.
    EXPECT_EQ(root->getChildAt(7), nullptr);

    auto other = std::make_shared<Container>();
    other->addChild(a); // moving between parents leaves the old one
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "b"}));
    a->removeFromParent();
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(DisplayTreeTest, ProgrammingErrorsThrow) {
    auto root = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    root->addChild(inner);
    // root already holds inner, so this would close a cycle. Adding a node to itself is the
    // shortest form of the same error.
    EXPECT_THROW(inner->addChild(root), std::invalid_argument);
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
    EXPECT_THROW(root->addChildAt(box(0, 0, 1, 1), 5), std::invalid_argument);
    EXPECT_THROW(root->removeChild(box(0, 0, 1, 1)), std::invalid_argument);
    EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
}

// The child outlives its parent here. parent() returns a plain pointer, so the dying container has
// to clear it or the child would be left pointing at freed memory.
TEST_F(DisplayTreeTest, DestroyingAParentClearsTheBackLinks) {
    auto child = box(0, 0, 1, 1);
    {
        auto parent = std::make_shared<Container>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(DisplayTreeTest, BoundsLocalToGlobalAndMirroring) {
    auto outer = std::make_shared<Container>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = box(0, 0, 10, 20);
    inner->setPosition(5, 5);
    outer->addChild(inner);
    stage().addChild(outer);

    // Worked outwards: x = 100 + 2 * 5 = 110, y = 50 + 2 * 5 = 60, and the 10 by 20 box doubles to
    // 20 by 40. The point (10, 20) below follows the same path to (100 + 2 * 15, 50 + 2 * 25) =
    // (130, 100).
    EXPECT_EQ(inner->bounds(nullptr), (Rect{110, 60, 20, 40}));
    EXPECT_EQ(inner->bounds(outer.get()), (Rect{5, 5, 10, 20}));
    EXPECT_EQ(outer->bounds(outer.get()), (Rect{5, 5, 10, 20}));
    EXPECT_EQ(inner->localToGlobal({10, 20}), (Vec2{130, 100}));
    const Vec2 back = inner->globalToLocal({130, 100});
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 20, 1e-9);
    EXPECT_DOUBLE_EQ(outer->width(), 20);

    inner->setScaleX(-1); // a mirror flips about the node's origin
    EXPECT_EQ(inner->bounds(outer.get()), (Rect{-5, 5, 10, 20}));
    // The rotation applies after the mirror. The box's height of 20 now runs to the left of the
    // origin at x = 5, so it spans -15 to 5, and width and height change places.
    inner->setRotation(90);
    const Rect r = inner->bounds(outer.get());
    EXPECT_NEAR(r.x, -15, 1e-9);
    EXPECT_NEAR(r.width, 20, 1e-9);
    EXPECT_NEAR(r.height, 10, 1e-9);

    // The rotated child is 20 wide inside outer, so a width of 60 takes a horizontal scale of 3.
    outer->setWidth(60); // width is in the parent's space: sets the scale
    EXPECT_NEAR(outer->width(), 60, 1e-9);
}

TEST_F(DisplayTreeTest, MaskClipsBoundsAndHitsAndHiddenChildrenDoNotCount) {
    auto holder = std::make_shared<Container>();
    holder->addChild(box(0, 0, 100, 100));
    // If hidden children counted, this one would stretch the bounds to 510.
    auto hidden = box(500, 500, 10, 10);
    hidden->setVisible(false);
    holder->addChild(hidden);
    EXPECT_EQ(holder->bounds(holder.get()), (Rect{0, 0, 100, 100}));

    auto mask = box(50, 50, 100, 100);
    holder->setMask(mask);
    EXPECT_TRUE(mask->isMask());
    // The overlap of 0 to 100 with 50 to 150 is 50 to 100 on both axes.
    EXPECT_EQ(holder->bounds(holder.get()), (Rect{50, 50, 50, 50}));
    stage().addChild(holder);
    EXPECT_TRUE(holder->hitTestPoint({75, 75}));
    EXPECT_FALSE(holder->hitTestPoint({25, 25}));
    holder->setMask(nullptr);
    EXPECT_FALSE(mask->isMask());
    EXPECT_TRUE(holder->hitTestPoint({25, 25}));
}

TEST_F(DisplayTreeTest, ShapesHitByTheirFillsOnly) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawCircle(50, 50, 50);
    s->graphics().endFill();
    s->graphics().lineStyle(4, 0);
    s->graphics().moveTo(200, 0);
    s->graphics().lineTo(300, 0);
    s->graphics().beginFill(0x0000FF);
    // The triangle is left open and the fill closes it along the line from (0, 300) to (100, 200).
    // (10, 210) lies inside; (90, 290) lies beyond that edge although it is within the triangle's
    // bounds.
    s->graphics().moveTo(0, 200);
    s->graphics().lineTo(100, 200);
    s->graphics().lineTo(0, 300);
    s->graphics().endFill();
    stage().addChild(s);
    EXPECT_TRUE(s->hitTestPoint({50, 50}));
    EXPECT_FALSE(s->hitTestPoint({5, 5})) << "corner outside the circle";
    EXPECT_FALSE(s->hitTestPoint({250, 0})) << "outlines do not hit";
    EXPECT_TRUE(s->hitTestPoint({10, 210}));
    EXPECT_FALSE(s->hitTestPoint({90, 290}));
    EXPECT_TRUE(s->hitTestPoint({250, 0}, false)) << "bounds test includes outlines";
}

TEST_F(DisplayTreeTest, HitTestsAgreeWithDrawingHitAreasMasksAndZeroScale) {
    auto ring = std::make_shared<Shape>();
    ring->graphics().beginFill(0x00FF00);
    ring->graphics().drawCircle(50, 50, 50);
    // A second circle in the same fill cuts a hole. (50, 85) is 35 from the centre, between the
    // radii 20 and 50, so it hits.
    ring->graphics().drawCircle(50, 50, 20);
    ring->graphics().endFill();
    stage().addChild(ring);
    EXPECT_TRUE(ring->hitTestPoint({50, 85}));
    EXPECT_FALSE(ring->hitTestPoint({50, 50})) << "the hole of a ring is not filled";

    auto owner = std::make_shared<Container>();
    owner->setPosition(200, 0);
    owner->graphics().beginFill(0);
    // The owner's own drawing ends at x = 210, so a hit at (250, 50) can come only from the hit
    // area.
    owner->graphics().drawRect(0, 0, 10, 10);
    auto area = box(0, 0, 100, 100);
    area->setVisible(false);
    owner->setHitArea(area); // off the tree: placed relative to its owner
    stage().addChild(owner);
    EXPECT_TRUE(owner->hitTestPoint({250, 50})) << "a hidden hit area still hits";
    owner->setHitArea(nullptr);
    EXPECT_FALSE(owner->hitTestPoint({250, 50}));

    auto masked = box(0, 0, 100, 100);
    masked->setPosition(0, 400);
    // Placed relative to the masked node, the mask covers y from 400 to 410. (50, 450) is inside
    // the box but outside the mask.
    masked->setMask(box(0, 0, 10, 10)); // off the tree: relative to the masked node
    stage().addChild(masked);
    EXPECT_TRUE(masked->hitTestPoint({5, 405}));
    EXPECT_FALSE(masked->hitTestPoint({50, 450}));

    // The mask goes first, so that the miss below is due to the scale alone. (0, 400) is the
    // node's origin, the one point the whole box collapses to.
    masked->setMask(nullptr);
    masked->setScale(0);
    EXPECT_FALSE(masked->hitTestPoint({0, 400})) << "a node scaled to nothing hits nothing";
}

TEST_F(DisplayTreeTest, PicturesAreSharedAndFreeingDropsOneReference) {
    auto pic = Picture::create(4, 3, true, 0x80FF0000);
    EXPECT_EQ(pic->getPixel32(0, 0), 0x80FF0000u);
    pic->setPixel32(1, 1, 0xFF00FF00);
    EXPECT_EQ(pic->getPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(pic->getPixel32(9, 9), 0u);
    auto a = std::make_shared<PictureNode>(pic), b = std::make_shared<PictureNode>(pic);
    // Lets go of a's reference only; b and the test still share the same pixels.
    a->freePicture();
    EXPECT_EQ(b->picture()->getPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(b->contentBounds(), (Rect{0, 0, 4, 3}));
    auto copy = pic->clone();
    copy->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(pic->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_THROW(Picture::create(0, 10), std::invalid_argument);

    auto opaque = Picture::create(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u) << "an opaque picture ignores alpha";
    // The source rectangle reaches past the 4 by 3 picture and the copy is larger than the 2 by 2
    // target, so it is cut to what fits. The green pixel at (1, 1) lands on (0, 0).
    opaque->copyPixels(*pic, {1, 1, 5, 5}, {0, 0});
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(DisplayTreeTest, ColorAdjustConcatenatesOuterAfterInner) {
    ColorAdjust darker{0.7, 0.7, 0.7, 1, 0, 0, 0, 0};
    ColorAdjust lighter{0.5, 0.5, 0.5, 1, 127.5, 127.5, 127.5, 0};
    // lighter is applied first and darker to its result. The other way round black would stay 0
    // under darker and come out of lighter near 128 instead of 89.
    const ColorAdjust both = darker.concat(lighter);
    // One rounding at the end, not one per level: 0.7 * 127.5 = 89.25.
    EXPECT_EQ(both.apply(0xFF000000), 0xFF595959u);
    // White passes through lighter unchanged, as 0.5 * 255 + 127.5 = 255, so the pair must give
    // what darker gives alone.
    EXPECT_EQ(both.apply(0xFFFFFFFF), darker.apply(0xFFFFFFFF));
    EXPECT_EQ(lighter.apply(0x80FFFFFF), 0x80FFFFFFu);
}

} // namespace
} // namespace rt
