/*
 * Checks the renderer's pixels on small scenes: placement, opacity, colour adjustment, masks,
 * vector drawing, text and whole-stage output. Most tests build a tree under the fixture's root,
 * draw it over white and probe single pixels, many of them from tables of cases. The renderer
 * lives as long as its test, so its caches carry over from one case to the next, and some tests
 * count what it built. The last two tests paint the same scene with Cairo directly and compare
 * whole pictures, byte for byte or within one step for each channel.
 */
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/GraphicsReplay.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screenshot.h"
#include "support/RuntimeFixture.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

class RendererTest : public RuntimeFixture {
protected:
    // GoogleTest makes a new fixture for each test, so the cache counters checked below start with
    // that test and owe nothing to the ones before it.
    Renderer renderer;
    // Tests with a table of cases put a new container here for each case; otherwise the nodes of
    // earlier cases would still be drawn.
    std::shared_ptr<Container> root = std::make_shared<Container>();
};

struct Probe {
    int x, y;
    std::uint32_t argb;
};

// The build function receives an empty root and fills it; the probes are then read from a 40x40
// picture in which whatever is left uncovered is white.
struct TreeCase {
    std::string name;
    std::function<void(Container& root)> build;
    std::vector<Probe> probes;
};

// With the default tolerance of 0 the colour must match exactly, so probes belong well inside an
// area and not on a smoothed edge. EXPECT lets the remaining probes report after one fails.
void expectProbes(const Picture& pic, const std::vector<Probe>& probes, const std::string& name, int tolerance = 0) {
    for (const auto& p : probes) {
        EXPECT_TRUE(near(pic.getPixel32(p.x, p.y), p.argb, tolerance))
            << name << " at (" << p.x << "," << p.y << "): got " << std::hex << pic.getPixel32(p.x, p.y) << " want "
            << p.argb;
    }
}

TEST_F(RendererTest, TransformsConcatenateDownTheTree) {
    // A red 10x10 square at the node's origin, placed in different ways.
    const std::vector<TreeCase> cases = {
        {"translate", [](Container& r) { r.addChild(filledRect({0, 0, 10, 10}, 0xFF0000))->setPosition(20, 5); },
         {{25, 10, kRed}, {15, 10, kWhite}, {25, 2, kWhite}}},
        {"rotate 90 about the origin",
         [](Container& r) {
             // With y pointing down, a turn by 90 degrees takes (x, y) to (-y, x). The square then
             // covers x -10..0 and, after the shift by 30, x 20..30 and y 0..10.
             auto s = r.addChild(filledRect({0, 0, 10, 10}, 0xFF0000));
             s->setX(30);
             s->setRotation(90);
         },
         {{25, 5, kRed}, {35, 5, kWhite}, {25, 15, kWhite}}},
        {"negative scale mirrors",
         [](Container& r) {
             // Mirroring happens about the node's own origin, before the shift: x 0..10 becomes
             // -10..0 and lands on 20..30.
             auto s = r.addChild(filledRect({0, 0, 10, 10}, 0xFF0000));
             s->setX(30);
             s->setScaleX(-1);
         },
         {{25, 5, kRed}, {32, 5, kWhite}}},
        {"parent scale applies to the child's offset",
         [](Container& r) {
             // The child's offset is scaled along with its size: its near edge is at 1 + 2*5 = 11
             // and its far edge at 1 + 2*(5+5) = 21. Hence (20,20) is still red while (22,22) is
             // white.
             auto parent = std::make_shared<Container>();
             parent->setScale(2);
             parent->setPosition(1, 1);
             parent->addChild(filledRect({0, 0, 5, 5}, 0xFF0000))->setPosition(5, 5);
             r.addChild(parent);
         },
         {{11, 11, kRed}, {20, 20, kRed}, {22, 22, kWhite}, {9, 9, kWhite}}},
        {"container drawing lies beneath its children",
         [](Container& r) {
             auto c = std::make_shared<Container>();
             c->graphics().beginFill(0x00FF00);
             c->graphics().drawRect(0, 0, 20, 20);
             c->addChild(filledRect({0, 0, 10, 10}, 0xFF0000));
             r.addChild(c);
         },
         {{5, 5, kRed}, {15, 15, kGreen}}},
    };
    for (const auto& c : cases) {
        root = std::make_shared<Container>();
        c.build(*root);
        expectProbes(*drawn(renderer, *root), c.probes, c.name);
    }
}

// Each case spoils the parent of an otherwise visible red rectangle, so what is tested is that the
// whole subtree disappears, not just the node that carries the bad value. The log has to stay
// empty as well: such nodes are skipped quietly.
TEST_F(RendererTest, NothingIsDrawnForHiddenTransparentOrDegenerateNodes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<std::string, std::function<void(Node&)>>> cases = {
        {"hidden parent", [](Node& n) { n.setVisible(false); }},
        {"alpha 0", [](Node& n) { n.setAlpha(0); }},
        {"scale 0", [](Node& n) { n.setScaleX(0); }},
        {"NaN position", [nan](Node& n) { n.setX(nan); }},
        {"infinite scale", [](Node& n) { n.setScaleY(std::numeric_limits<double>::infinity()); }},
    };
    for (const auto& [name, spoil] : cases) {
        root = std::make_shared<Container>();
        auto parent = std::make_shared<Container>();
        parent->addChild(filledRect({0, 0, 40, 20}, 0xFF0000));
        // A Cairo context keeps its first error and ignores later drawing. A matrix that cannot be
        // inverted, such as one with scale 0, would therefore cost the sibling below its pixels if
        // it reached the shared context.
        spoil(*parent);
        root->addChild(parent);
        // A sibling drawn afterwards must still show: a bad node may not break the frame.
        root->addChild(filledRect({0, 20, 40, 20}, 0x00FF00));
        const auto pic = drawn(renderer, *root);
        EXPECT_EQ(pic->getPixel32(10, 10), kWhite) << name;
        EXPECT_EQ(pic->getPixel32(10, 30), kGreen) << name;
    }
    EXPECT_TRUE(logLines.empty());
}

// The opacities of the parent, the child and the fill multiply into one value for the leaf. The
// parent sits one level below the root because the root's own opacity does not count in
// renderNode.
TEST_F(RendererTest, AlphaMultipliesDownToEachLeaf) {
    struct Case {
        double parent, child, fill;
    };
    for (const Case& c : {Case{0.5, 0.5, 1}, Case{1, 0.5, 0.5}, Case{0.8, 1, 1}, Case{0.5, 0.4, 0.5}}) {
        root = std::make_shared<Container>();
        auto parent = std::make_shared<Container>();
        parent->setAlpha(c.parent);
        parent->addChild(filledRect({0, 0, 40, 40}, 0x000000, c.fill))->setAlpha(c.child);
        root->addChild(parent);
        const double a = c.parent * c.child * c.fill;
        // Black at opacity a over white leaves 255 * (1 - a) in each colour channel. For 0.5, 0.5
        // and 1, a is 0.25 and the grey is 191, or 0xBF, which the multiplication by 0x010101
        // copies into red, green and blue. The tolerance of 1 allows for rounding on the way.
        const auto grey = static_cast<std::uint32_t>(std::lround(255 * (1 - a)));
        EXPECT_TRUE(near(drawn(renderer, *root)->getPixel32(5, 5), 0xFF000000u | grey * 0x010101u, 1))
            << c.parent << " " << c.child << " " << c.fill;
    }
}

TEST_F(RendererTest, ColorAdjustConcatenatesOuterAfterInner) {
    // The parent darkens (multipliers 0.7); the child brings its own red offset, applied first.
    ColorAdjust darken;
    darken.redMul = darken.greenMul = darken.blueMul = 0.7;
    ColorAdjust redder;
    redder.redOff = 100;
    const std::uint32_t expected = darken.concat(redder).apply(0xFF204060);
    // The literal pins concat itself, since the renderer is compared with its result below. Red
    // settles the order: (32+100)*0.7 gives 92, or 0x5C, while 32*0.7+100 would give 122.
    ASSERT_EQ(expected, 0xFF5C2D43u); // (32+100)*0.7, 64*0.7, 96*0.7

    // The same colour is drawn once as a vector fill and once as picture pixels, and both have to
    // arrive at the same adjusted value.
    auto source = Picture::create(4, 4, false, 0xFF204060);
    auto parent = std::make_shared<Container>();
    parent->setColorAdjust(darken);
    auto shape = parent->addChild(filledRect({0, 0, 20, 20}, 0x204060));
    auto pictureNode = parent->addChild(std::make_shared<PictureNode>(source));
    pictureNode->setPosition(30, 0);
    shape->setColorAdjust(redder);
    pictureNode->setColorAdjust(redder);
    root->addChild(parent);

    const auto pic = drawn(renderer, *root);
    EXPECT_EQ(pic->getPixel32(5, 5), expected);
    EXPECT_EQ(pic->getPixel32(31, 1), expected);
}

// Fifty nodes show one picture through equal adjustments, each node given the adjustment
// separately. The copy therefore has to be found by the adjustment's value and the picture, not by
// the node, and it has to last into the second frame.
TEST_F(RendererTest, AdjustedPictureCopiesAreSharedAndFollowThePicture) {
    auto source = Picture::create(8, 8, false, 0xFF808080);
    ColorAdjust tint;
    tint.redOff = 50;
    for (int i = 0; i < 50; ++i) {
        auto clip = std::make_shared<PictureNode>(source);
        clip->setColorAdjust(tint);
        root->addChild(clip);
    }
    drawn(renderer, *root);
    drawn(renderer, *root);
    EXPECT_EQ(renderer.cacheStats().adjustedBuilds, 1u);

    // The picture object stays the same and only its content changes, so a copy looked up by
    // object alone would go on showing the old grey. With the tint, the black pixel must come out
    // with red 50.
    source->setPixel32(0, 0, 0xFF000000); // a changed picture gets a fresh copy
    const auto pic = drawn(renderer, *root);
    EXPECT_EQ(renderer.cacheStats().adjustedBuilds, 2u);
    EXPECT_EQ(pic->getPixel32(0, 0), tint.apply(0xFF000000));

    root->removeChildren();
    // The nodes go first and this handle second, since either would keep the picture alive. The
    // entry is expected to be gone after one more draw, even though that draw has nothing to show.
    source.reset();
    drawn(renderer, *root);
    EXPECT_EQ(renderer.cacheStats().adjustedPictures, 0u); // the dead picture's copy is gone
}

TEST_F(RendererTest, MasksClipTheirSubtree) {
    // The red lies in a child of the container, so a mask set on the container has to reach its
    // descendants. Each call makes a new container, which lets a case change its field freely.
    auto redField = [] {
        auto c = std::make_shared<Container>();
        c->addChild(filledRect({0, 0, 40, 40}, 0xFF0000));
        return c;
    };
    // The probes are chosen to tell a mask's shape from its bounding box. In the circle case
    // (11,11) lies inside the box 10..30 but about 12 from the centre, beyond the radius of 10,
    // and so must stay white.
    const std::vector<TreeCase> cases = {
        {"rectangle",
         [&](Container& r) { r.addChild(redField())->setMask(filledRect({10, 10, 10, 10}, 0)); },
         {{15, 15, kRed}, {5, 5, kWhite}, {25, 15, kWhite}}},
        {"rotated rectangle (path clip)",
         [&](Container& r) {
             auto m = filledRect({0, 0, 10, 20}, 0);
             m->setX(30);
             m->setRotation(90); // covers x 10..30, y 0..10
             r.addChild(redField())->setMask(m);
         },
         {{15, 5, kRed}, {25, 5, kRed}, {5, 5, kWhite}, {15, 15, kWhite}}},
        {"circle",
         [&](Container& r) { r.addChild(redField())->setMask(filledCircle(20, 20, 10, 0)); },
         {{20, 20, kRed}, {20, 12, kRed}, {11, 11, kWhite}, {20, 5, kWhite}}},
        {"mask on the tree keeps its own place and is not drawn",
         [&](Container& r) {
             auto field = r.addChild(redField());
             field->setX(5); // moving the masked node does not move the mask
             auto holder = std::make_shared<Container>();
             holder->setPosition(20, 20);
             // The mask is placed by its own parent and covers 20..30 both ways, whatever the
             // field's position. Its green would show if being used as a mask did not take it out
             // of normal drawing.
             auto m = holder->addChild(filledRect({0, 0, 10, 10}, 0x00FF00));
             r.addChild(holder); // above the field: drawn, it would hide the red
             field->setMask(m);
         },
         {{25, 25, kRed}, {15, 15, kWhite}, {35, 35, kWhite}}},
        {"nested masks intersect",
         [&](Container& r) {
             // A pixel needs both clips. (25,25) is inside the rectangle and about 7 from the
             // circle's centre, so it is red; (35,35) is inside the circle but outside the
             // rectangle, and (21,21) the other way round.
             auto outer = std::make_shared<Container>();
             outer->setMask(filledRect({0, 0, 30, 30}, 0));
             auto inner = outer->addChild(redField());
             inner->setMask(filledCircle(30, 30, 10, 0));
             r.addChild(outer);
         },
         {{25, 25, kRed}, {28, 28, kRed}, {35, 35, kWhite}, {21, 21, kWhite}, {5, 5, kWhite}}},
        {"a mask with no fill hides everything",
         [&](Container& r) {
             // An outline adds nothing to the clip, and an empty clip hides the field instead of
             // counting as no mask. The second probe, (0,0), lies under the two-pixel line and
             // must be white too.
             auto m = std::make_shared<Shape>();
             m->graphics().lineStyle(2, 0);
             m->graphics().drawRect(0, 0, 40, 40);
             r.addChild(redField())->setMask(m);
         },
         {{20, 20, kWhite}, {0, 0, kWhite}}},
    };
    for (const auto& c : cases) {
        root = std::make_shared<Container>();
        c.build(*root);
        const auto pic = drawn(renderer, *root);
        expectProbes(*pic, c.probes, c.name);
        // The masks' own colours (black, green) never show.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t p = pic->getPixel32(x, y);
                // Only the two pure mask colours are refused, so blended edge pixels pass. ASSERT
                // ends the test at the first hit instead of reporting up to 1600 pixels.
                ASSERT_TRUE(p != kGreen && p != 0xFF000000u) << c.name << " drew its mask at " << x << "," << y;
            }
        }
    }
}

TEST_F(RendererTest, GraphicsFollowTheFillAndLineModel) {
    const std::vector<std::pair<std::function<void(Graphics&)>, std::vector<Probe>>> cases = {
        // Two circles in one fill make a ring (even-odd), as on the game's platform.
        {[](Graphics& g) {
             // The centre lies inside both circles, an even count, and stays empty. (20,6) is
             // about 14 from the centre, inside the radius of 18 but outside 8, so it is filled.
             g.beginFill(0xFF0000);
             g.drawCircle(20, 20, 18);
             g.drawCircle(20, 20, 8);
             g.endFill();
         },
         {{20, 20, kWhite}, {20, 6, kRed}}},
        // Separate fills do not cut each other.
        {[](Graphics& g) {
             // The second beginFill ends the first fill, which makes two separate areas painted in
             // order. No endFill follows, so this also checks that a fill left open is still
             // drawn.
             g.beginFill(0xFF0000);
             g.drawCircle(20, 20, 18);
             g.beginFill(0x00FF00);
             g.drawCircle(20, 20, 8);
         },
         {{20, 20, kGreen}, {20, 6, kRed}}},
        // An outline without a fill.
        {[](Graphics& g) {
             // The line is centred on the rectangle's edge: 4 wide at x = 10, it covers x 8..12.
             g.lineStyle(4, 0x00FF00);
             g.drawRect(10, 10, 20, 20);
         },
         {{10, 20, kGreen}, {20, 20, kWhite}}},
        // A closed path of lines and a quadratic curve that bulges up to y = 5.
        {[](Graphics& g) {
             // Halfway along, the curve's y is 30/4 - 20/2 + 30/4 = 5, well short of the control
             // point at -20. That is why (20,8) is red and (20,3) white.
             g.beginFill(0xFF0000);
             g.moveTo(0, 30);
             g.curveTo(20, -20, 40, 30);
             g.lineTo(0, 30);
             g.endFill();
         },
         {{20, 8, kRed}, {20, 3, kWhite}, {2, 10, kWhite}}},
        // Round corners are cut by ellipses whose diameter is given.
        {[](Graphics& g) {
             // A diameter of 20 means a corner radius of 10 around (10,10): (1,1) is about 12 away
             // and cut off, (5,5) about 6 away and filled. Were 20 the radius, (5,5) would fall
             // outside the corner.
             g.beginFill(0xFF0000);
             g.drawRoundRect(0, 0, 40, 40, 20);
         },
         {{1, 1, kWhite}, {5, 5, kRed}, {20, 0, kRed}}},
        // Fill then outline on top of it.
        {[](Graphics& g) {
             // The line covers 3 pixels on either side of the edge, so at (10,20) line and fill
             // overlap. Green there shows that the line is painted last, although its style was
             // set before the fill began.
             g.lineStyle(6, 0x00FF00);
             g.beginFill(0xFF0000);
             g.drawRect(10, 10, 20, 20);
             g.endFill();
         },
         {{10, 20, kGreen}, {20, 20, kRed}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto shape = std::make_shared<Shape>();
        cases[i].first(shape->graphics());
        expectProbes(*drawn(renderer, *shape), cases[i].second, "drawing " + std::to_string(i));
    }
}

// The two pixels are stretched to ten columns each, meeting at x = 10. Unsmoothed, column 9 is
// pure black and column 10 pure white; smoothed, the columns near the seam have to mix the two.
TEST_F(RendererTest, PictureSmoothingChoosesTheFilter) {
    auto checker = Picture::create(2, 1, false);
    checker->setPixel(0, 0, 0x000000);
    checker->setPixel(1, 0, 0xFFFFFF);
    for (bool smoothing : {false, true}) {
        auto node = std::make_shared<PictureNode>(checker, smoothing);
        node->setScale(10);
        root = std::make_shared<Container>();
        root->addChild(node);
        const auto pic = drawn(renderer, *root, 20, 10);
        // The centre of column 8 is at 8.5, which is 0.85 in the picture, between the pixel
        // centres 0.5 and 1.5, so smoothing must give a grey. The picture has no colour, so one
        // channel is enough to read.
        const std::uint32_t edge = pic->getPixel(8, 5) & 0xFF;
        if (smoothing) {
            EXPECT_GT(edge, 0u);
            EXPECT_LT(edge, 255u);
        } else {
            EXPECT_EQ(pic->getPixel(9, 5), 0x000000u);
            EXPECT_EQ(pic->getPixel(10, 5), 0xFFFFFFu);
            EXPECT_EQ(edge, 0u);
        }
    }
}

TEST_F(RendererTest, TextRunsUseTheirColourAdjustmentAndAlignment) {
    // Goes column by column from the left, so the first pixel that is not white gives the smallest
    // x with ink. A blank picture gives -1.
    auto leftmostInk = [](const Picture& pic) {
        for (int x = 0; x < pic.width(); ++x)
            for (int y = 0; y < pic.height(); ++y)
                if (pic.getPixel(x, y) != 0xFFFFFF) return x;
        return -1;
    };
    // The glyph is about as wide as its size of 40, so in a box of 200 it should start near 0,
    // near (200-40)/2 = 80 and near 160 for alignments 0, 1 and 2.
    auto labelled = [](int align) {
        auto s = std::make_shared<Shape>();
        TextRun run;
        run.text = "■";
        run.size = 40;
        run.color = 0x0000FF;
        run.align = align;
        run.box = {0, 0, 200, 50};
        s->graphics().drawText(run);
        return s;
    };
    auto left = labelled(0), centre = labelled(1), right = labelled(2);
    ColorAdjust redOn;
    redOn.redOff = 255;
    left->setColorAdjust(redOn);
    root->addChild(left);
    const auto leftPic = drawn(renderer, *root, 200, 50);
    const int l = leftmostInk(*leftPic), c = leftmostInk(*drawn(renderer, *centre, 200, 50)),
              r = leftmostInk(*drawn(renderer, *right, 200, 50));
    // Must come before the upper bound, because the -1 of a blank picture would pass as less than
    // 10.
    ASSERT_GE(l, 0);
    EXPECT_LT(l, 10);
    EXPECT_NEAR(c, 80, 10);
    EXPECT_GT(r, 150);
    bool inkOfAdjustedColour = false;
    // Looks for one fully covered pixel of the exact colour, blue with red raised to 255. Pixels
    // on the glyph's edge are mixed with white and would not match.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) inkOfAdjustedColour |= leftPic->getPixel32(x, y) == 0xFFFF00FFu;
    EXPECT_TRUE(inkOfAdjustedColour);
    // Three different runs, each drawn once, make three layouts.
    EXPECT_EQ(renderer.cacheStats().textLayouts, 3u);
}

// Reports the text kind and has nothing of its own to draw, so whatever appears for it comes from
// the registered painter.
struct FakeText : Node {
    NodeKind kind() const override { return NodeKind::Text; }
};

TEST_F(RendererTest, TextNodesAreDrawnByTheRegisteredPainter) {
    auto field = std::make_shared<FakeText>();
    field->setPosition(20, 0);
    field->setAlpha(0.5);
    ColorAdjust adjust;
    adjust.greenMul = 0.25;
    field->setColorAdjust(adjust);
    root->addChild(field);
    root->setAlpha(0.5); // the root's own opacity gives way to renderNode's arguments

    EXPECT_EQ(drawn(renderer, *root)->getPixel32(25, 5), kWhite); // no painter: nothing drawn

    std::vector<std::pair<ColorAdjust, double>> calls;
    auto painter = std::make_shared<TextPainter>();
    painter->paint = [&](cairo_t* cr, const Node& node, const ColorAdjust& color, double alpha) {
        EXPECT_EQ(&node, field.get());
        calls.emplace_back(color, alpha);
        // The painter ignores the alpha it is given and paints solid red. Pure red in the result
        // therefore shows that opacity is handed over as an argument and not applied to the
        // context as well.
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 10, 10);
        cairo_fill(cr);
    };
    // The same renderer has already drawn a frame without a painter, so it has to look the service
    // up while drawing; one remembered from the first frame would miss it.
    rt().setService(painter);
    const auto pic = drawn(renderer, *root);
    EXPECT_EQ(pic->getPixel32(25, 5), kRed); // the painter draws in the node's space
    EXPECT_EQ(pic->getPixel32(15, 5), kWhite);
    // ASSERT guards the indexing below. An opacity of 0.5 is the field's alone; with the root's it
    // would be 0.25.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, adjust);
    EXPECT_DOUBLE_EQ(calls[0].second, 0.5);
}

TEST_F(RendererTest, StageRendersWithBackgroundAndLetterbox) {
    stage().setBackgroundColor(0x0000FF);
    // Red covers the left half of the stage and leaves the background blue on the right, so a
    // probe on either side tells content from background.
    stage().addChild(filledRect({0, 0, 320, 1120}, 0xFF0000));

    const auto shot = screenshot(stage());
    ASSERT_EQ(shot->width(), 640);
    ASSERT_EQ(shot->height(), 1120);
    EXPECT_EQ(shot->getPixel32(100, 500), kRed);
    EXPECT_EQ(shot->getPixel32(500, 500), 0xFF0000FFu);

    // A 200x200 window: the stage scaled to the height and centred, black bars either side.
    std::vector<std::uint32_t> window(200 * 200, 0x12345678u);
    const double s = 200.0 / 1120;
    // The stage is about 114.3 wide at this scale, which leaves bars of about 42.9 on both sides
    // and puts the picture between x 42.9 and 157.1. The window starts out filled with another
    // value, so black at x 5 and 195 means the bars were really written.
    const double offset = (200 - 640 * s) / 2;
    renderer.renderStageTo(stage(), window.data(), 200, 200, 200 * 4, Matrix{s, 0, 0, s, offset, 0});
    auto at = [&](int x, int y) { return window[std::size_t(y) * 200 + x]; };
    EXPECT_EQ(at(5, 100), 0xFF000000u);
    EXPECT_EQ(at(195, 100), 0xFF000000u);
    EXPECT_EQ(at(int(offset) + 10, 100), kRed);
    EXPECT_EQ(at(int(offset + 640 * s) - 10, 100), 0xFF0000FFu);

    // A row of 200 pixels needs 800 bytes, so a stride of 100 would make rows overlap. The call is
    // refused and logged.
    renderer.renderStageTo(stage(), window.data(), 200, 200, 100, Matrix{}); // stride too small
    EXPECT_TRUE(logged("bad target buffer"));
}

TEST_F(RendererTest, DrawingIntoPictures) {
    auto strip = Picture::create(4, 1, false);
    strip->setPixel(0, 0, 0xFF0000);
    strip->setPixel(1, 0, 0x00FF00);
    strip->setPixel(2, 0, 0x0000FF);
    strip->setPixel(3, 0, 0xFFFFFF);

    // A picture drawn into itself reads the pixels as they were.
    strip->draw(*strip, Matrix::translation(1, 0));
    // Red, green and blue each move one place to the right. Reading pixels already overwritten
    // would spread the red along the strip instead.
    EXPECT_EQ(strip->getPixel(1, 0), 0xFF0000u);
    EXPECT_EQ(strip->getPixel(2, 0), 0x00FF00u);
    EXPECT_EQ(strip->getPixel(3, 0), 0x0000FFu);

    // Through an adjustment and a clip.
    auto target = Picture::create(4, 1, false, 0xFF000000);
    ColorAdjust blueOn;
    blueOn.blueOff = 255;
    const Rect clip{0, 0, 2, 1};
    const std::uint64_t before = target->version();
    // The strip is now red, red, green, blue. Adding blue turns the first two into 0xFF00FF; the
    // clip is 2 wide, so the third stays black where it would otherwise become 0x00FFFF.
    target->draw(*strip, {}, &blueOn, &clip);
    // The version has to grow with every kind of change to the pixels, drawing included, for a
    // holder of the old number to notice.
    EXPECT_GT(target->version(), before);
    EXPECT_EQ(target->getPixel(0, 0), 0xFF00FFu);
    EXPECT_EQ(target->getPixel(1, 0), 0xFF00FFu);
    EXPECT_EQ(target->getPixel(2, 0), 0x000000u);

    // A subtree showing the target picture itself, drawn into it, shifted by its matrix.
    strip->setPixel(1, 0, 0xFFFF00);
    // The strip is now red, yellow, green, blue and is both the source, through this node, and the
    // target. After the shift it must read red, red, yellow, green, again from the pixels as they
    // were before.
    auto shown = std::make_shared<PictureNode>(strip);
    auto holder = std::make_shared<Container>();
    holder->addChild(shown);
    holder->setX(100); // ignored: draw places the subtree by its matrix
    strip->draw(*holder, Matrix::translation(1, 0));
    EXPECT_EQ(strip->getPixel(1, 0), 0xFF0000u);
    EXPECT_EQ(strip->getPixel(2, 0), 0xFFFF00u);
    EXPECT_EQ(strip->getPixel(3, 0), 0x00FF00u);
}

// Pictures placed between whole pixels, unsmoothed and smoothed, against Cairo painting them
// straight onto the target: the renderer's own compositing and its device pictures must not move
// or round a single byte, the half-pixel places included.
TEST_F(RendererTest, PicturesBetweenWholePixelsMatchCairoByteForByte) {
    constexpr int kW = 13, kH = 9, kTargetW = 32, kTargetH = 24;
    std::mt19937 rng(5);
    // Besides halves and quarters there is a place just beside the half in both directions, where
    // choosing the nearest pixel is most delicate, and a whole one. Some places hang over an edge:
    // at (24.5,18.5) the 13x9 picture passes the right and bottom of the 32x24 target.
    const Vec2 places[] = {{0.5, 0.5},  {-0.5, 2.5},    {3.25, 1.75}, {7.4999, 0.5001}, {2, 3},
                           {-3.5, -1.5}, {10.5, 0.25}, {24.5, 18.5}, {5.75, -0.75}};
    for (const bool transparent : {true, false}) {
        auto picture = Picture::create(kW, kH, transparent);
        // About a third of the pixels are forced opaque and the others keep a random alpha, so
        // both plain copying and blending occur. The fixed seed lets a failure be repeated.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) picture->setPixel32(x, y, rng() | (rng() % 3 == 0 ? 0xFF000000u : 0u));
        for (const bool smoothing : {false, true}) {
            for (const double alpha : {1.0, 0.6}) {
                for (const Vec2& at : places) {
                    auto node = std::make_shared<PictureNode>(picture, smoothing);
                    node->setPosition(at.x, at.y);
                    node->setAlpha(alpha);
                    root = std::make_shared<Container>();
                    root->addChild(node);
                    const auto ours = drawn(renderer, *root, kTargetW, kTargetH);

                    // Must start from the same opaque white as the helper that drew the other
                    // picture, or the comparison would measure the backdrop.
                    auto theirs = Picture::create(kTargetW, kTargetH, false, 0xFFFFFFFF);
                    // The surface works directly on the picture's memory without owning it, so the
                    // picture has to outlive the surface.
                    cairo_surface_t* target = cairo_image_surface_create_for_data(
                        reinterpret_cast<unsigned char*>(theirs->data()), CAIRO_FORMAT_ARGB32, kTargetW, kTargetH,
                        theirs->stride());
                    cairo_surface_t* source = cairo_image_surface_create_for_data(
                        reinterpret_cast<unsigned char*>(picture->data()),
                        transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, kW, kH, picture->stride());
                    cairo_t* cr = cairo_create(target);
                    cairo_translate(cr, at.x, at.y);
                    cairo_set_source_surface(cr, source, 0, 0);
                    // Setting the source surface installs a new pattern, and the filter belongs to
                    // that pattern, so it has to be chosen afterwards.
                    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
                    if (alpha >= 1) cairo_paint(cr);
                    else cairo_paint_with_alpha(cr, alpha);
                    cairo_destroy(cr);
                    cairo_surface_destroy(source);
                    // Cairo may hold drawing back until it is flushed, and the pixels are read
                    // straight from memory below.
                    cairo_surface_flush(target);
                    cairo_surface_destroy(target);

                    // Counting first gives one message for each combination instead of one for
                    // each of the 768 pixels.
                    int differing = 0;
                    for (int y = 0; y < kTargetH; ++y)
                        for (int x = 0; x < kTargetW; ++x) differing += ours->getPixel32(x, y) != theirs->getPixel32(x, y);
                    EXPECT_EQ(differing, 0) << (transparent ? "transparent" : "opaque") << (smoothing ? " smoothed" : "")
                                            << " alpha " << alpha << " at " << at.x << "," << at.y;
                }
            }
        }
    }
}

// Fills and outlines straight onto a Cairo context under its transform: the drawing without the
// renderer's pictures of shapes.
class StraightCairo : public GraphicsSink {
public:
    explicit StraightCairo(cairo_t* cr) : cr_(cr) {}
    void fill(const VectorPath& path, std::uint32_t rgb, double alpha) override {
        cairo_new_path(cr_);
        path.emit(cr_);
        // The colour takes a neutral adjustment and an opacity of 1, since the shapes under test
        // carry neither.
        source(adjustedColor(rgb, alpha, {}, 1));
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr_);
    }
    void stroke(const VectorPath& path, const LineStyle& style) override {
        cairo_new_path(cr_);
        path.emit(cr_);
        source(adjustedColor(style.rgb, style.alpha, {}, 1));
        // The width is in the shape's units and Cairo applies the transform when stroking, so a
        // pen of 1.5 under a scale of 2.5 by 1.75 is 3.75 wide across x and 2.625 across y.
        cairo_set_line_width(cr_, style.width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }
    // The cases replayed through this sink hold fills and lines only, so text and pictures need no
    // drawing here.
    void text(const std::shared_ptr<const TextRun>&) override {}
    void picture(const std::shared_ptr<Picture>&, const Rect&) override {}

private:
    void source(const Rgba& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
    // Borrowed: the creator destroys the context, and the sink must not be used after that.
    cairo_t* cr_;
};

// Shapes are rasterised once into pictures of their own and composited from there: over a
// grainy backdrop, at places between pixels, turned and scaled, opaque and translucent, a shape
// drawn from its kept picture (again, after a move by whole pixels, and not after one between them) has the bytes of one drawn
// afresh, and both are Cairo's drawing of it straight onto the target.
TEST_F(RendererTest, ShapesMatchCairoDrawingThemStraight) {
    constexpr int kW = 48, kH = 40;
    struct ShapeCase {
        const char* name;
        std::function<void(Graphics&)> draw;
        Matrix matrix;
    };
    const std::vector<ShapeCase> cases = {
        {"circle", [](Graphics& g) { g.beginFill(0x3366CC); g.drawCircle(10, 10, 9.3); }, Matrix::translation(5.3, 7.6)},
        {"translucent round rect", [](Graphics& g) { g.beginFill(0x20A040, 0.6); g.drawRoundRect(0, 0, 30, 17, 8); },
         Matrix::translation(2.5, 3.5)},
        {"rectangle between pixels", [](Graphics& g) { g.beginFill(0xC02020); g.drawRect(0.25, 0, 20, 12.5); },
         Matrix::translation(4, 6)},
        {"turned rectangle", [](Graphics& g) { g.beginFill(0x802080, 0.9); g.drawRect(0, 0, 20, 10); },
         Matrix::translation(10, 2) * Matrix::rotationDegrees(23)},
        {"curve", [](Graphics& g) { g.beginFill(0x101010, 0.7); g.moveTo(0, 0); g.curveTo(20, -15, 40, 0); g.lineTo(20, 25); },
         Matrix::translation(3.7, 18.2)},
        {"outlined", [](Graphics& g) { g.lineStyle(2, 0x222222); g.beginFill(0xF0D030); g.drawRect(0, 0, 25, 15); },
         Matrix::translation(6.5, 9.25)},
        {"translucent pen, scaled", [](Graphics& g) { g.lineStyle(1.5, 0x0000FF, 0.5); g.drawEllipse(0, 0, 12, 8); },
         Matrix::translation(1.2, 2.9) * Matrix::scaling(2.5, 1.75)},
    };
    auto backdrop = Picture::create(kW, kH, false);
    // The factors keep each channel within its byte: 47*5 is 235 and 39*6 is 234. Neighbouring
    // pixels differ, so a shape blended one pixel off would show.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) backdrop->setPixel(x, y, std::uint32_t(x * 5) << 16 | std::uint32_t(y * 6) << 8 | 0x40);
    for (const ShapeCase& c : cases) {
        auto shape = std::make_shared<Shape>();
        c.draw(shape->graphics());
        shape->graphics().endFill();
        root = std::make_shared<Container>();
        root->addChild(std::make_shared<PictureNode>(backdrop));
        root->addChild(shape);
        // The first place fills the cache and the second repeats it. The third is a shift by whole
        // pixels, for which the kept picture still fits, and the last changes the position within
        // the pixel, so the edges have to be rasterised anew.
        for (const Vec2 move : {Vec2{0, 0}, Vec2{0, 0}, Vec2{3, -2}, Vec2{0.5, 0.25}}) {
            // The move stands on the left and so applies after the case's own matrix, which keeps
            // it in target pixels even for a turned or scaled shape.
            shape->setMatrix(Matrix::translation(move.x, move.y) * c.matrix);
            const Matrix m = shape->matrix();
            auto ours = Picture::create(kW, kH, false), fresh = Picture::create(kW, kH, false);
            renderer.renderNode(*root, *ours, {}, nullptr, nullptr, false);
            // A temporary renderer starts with empty caches, so this picture shows what drawing
            // afresh gives.
            Renderer{}.renderNode(*root, *fresh, {}, nullptr, nullptr, false);

            auto theirs = backdrop->clone();
            cairo_surface_t* target = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(theirs->data()), CAIRO_FORMAT_ARGB32, kW, kH, theirs->stride());
            cairo_t* cr = cairo_create(target);
            // Cairo's matrix lists its fields as xx, yx, xy, yy, x0, y0, which is the order a, b,
            // c, d, tx, ty used here.
            const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr, &cm);
            StraightCairo straight(cr);
            replayGraphics(shape->graphics(), straight);
            cairo_destroy(cr);
            cairo_surface_flush(target);
            cairo_surface_destroy(target);

            // Cairo rounds a shape's edge a shade apart when it blends the colour straight in.
            int differing = 0, apart = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    // Kept against fresh allows no difference at all, while the comparison with
                    // Cairo below allows one step in each channel.
                    differing += ours->getPixel32(x, y) != fresh->getPixel32(x, y);
                    apart += !near(ours->getPixel32(x, y), theirs->getPixel32(x, y), 1);
                }
            }
            EXPECT_EQ(differing, 0) << c.name << " kept, moved by " << move.x << "," << move.y;
            EXPECT_EQ(apart, 0) << c.name << " moved by " << move.x << "," << move.y;
        }
    }
}

} // namespace
} // namespace rt::test
