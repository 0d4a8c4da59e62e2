/*
 * Checks the picture cache and the pixel operations beneath it. Requests go by name through
 * `cache`, which draws on the fixture's `library` and should hand back the same object for a
 * repeated request, so many checks compare pointers rather than pixels. The static functions of
 * `BitmapDataMaster` are fed small hand-made pictures whose results can be worked out by hand.
 * Variants must be new pictures: several tests read the source again afterwards, because every
 * user of a cached picture shares it.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "BitmapFixture.h"

namespace game::test {
namespace {

using BitmapCache = BitmapFixture;

// Equality here is identity of the shared pointer, so two equal copies would fail. Leaving the
// scale out and passing 1.0 must reach the same entry.
TEST_F(BitmapCache, SameNameAndScaleGiveTheSamePicture) {
    const auto one = cache.getGameBmp("coin_GOLD");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one, cache.getGameBmp("coin_GOLD"));
    EXPECT_EQ(one, cache.getGameBmp("coin_GOLD", 1.0));
    // Scale 1 is the library's own picture, unscaled.
    EXPECT_EQ(one, library->createPicture("coin_GOLD"));
    EXPECT_EQ(one->width(), 101);

    const auto half = cache.getGameBmp("coin_GOLD", 0.5);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(half, one);
    // Sizes round up: 101 * 0.5 = 50.5 gives 51.
    EXPECT_EQ(half->width(), 51);
    EXPECT_EQ(half->height(), 51);
    EXPECT_EQ(half, cache.getGameBmp("coin_GOLD", 0.5));
    // Scales whose hundredfold differ are separate entries.
    const auto almostHalf = cache.getGameBmp("coin_GOLD", 0.396);
    ASSERT_NE(almostHalf, nullptr);
    EXPECT_NE(almostHalf, half);
    EXPECT_EQ(almostHalf->width(), 40); // ceil(39.996)
}

// A miss must not be remembered. The loop asks for "coin_SILVER" through all four requests while
// it is absent; were that null cached, the lookups after the load would still return it.
TEST_F(BitmapCache, MissingNamesGiveNoneAndAreTriedAgain) {
    for (const std::string name : {"", "coin_SILVER", "Nest_Top" /* a clip, not a picture */}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache.getGameBmp(name), nullptr);
        EXPECT_EQ(cache.getGameBmp(name, 0.5), nullptr);
        EXPECT_EQ(cache.getGameBmpColorFilter(name), nullptr);
        EXPECT_EQ(cache.getGameBmpSilhouette(name, 0xFF0000), nullptr);
    }
    // The name arrives in the library later: the next request finds it.
    ASSERT_TRUE(library
                    ->loadText(R"({"symbols": {"coin_SILVER": {"kind": "picture", "size": [3, 2], "art": []}}})",
                               "late.json", {})
                    .ok());
    const auto late = cache.getGameBmp("coin_SILVER");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->width(), 3);
    // The grey request failed in the loop too, so this shows that the variants' lookup also
    // forgets a miss.
    EXPECT_NE(cache.getGameBmpColorFilter("coin_SILVER"), nullptr);
}

// A null picture is a valid way to blank a node. The node only lets go of its picture; the cache's
// entry stays usable.
TEST_F(BitmapCache, BlankingAPictureNode) {
    rt::PictureNode node(cache.getGameBmp("coin_GOLD"));
    node.setPicture(cache.getGameBmp(""));
    EXPECT_EQ(node.picture(), nullptr);
    EXPECT_NE(cache.getGameBmp("coin_GOLD"), nullptr); // the cached one is untouched
}

TEST_F(BitmapCache, ScalesNoPictureCanHaveGiveNone) {
    // NaN is listed on its own because every ordered comparison with it is false, so a bare `scale
    // <= 0` test would let it through. Scale 100 would need a picture 10100 pixels wide.
    for (const double scale : {0.0, -1.0, double(NAN), double(INFINITY), 100.0}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(cache.getGameBmp("coin_GOLD", scale), nullptr);
    }
    // One matching log line from the whole loop is enough here; it does not show that each scale
    // logged one.
    EXPECT_TRUE(logged("resizeBitmap() @"));
}

TEST_F(BitmapCache, GreyVariantTakesTheTruncatedMean) {
    struct Case {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0xFFFF0001, 0xFF555555}, // (255 + 0 + 1) / 3 = 85
        {0xFF0A141F, 0xFF141414}, // 61 / 3 = 20, truncated
        {0xFFFFFFFF, 0xFFFFFFFF},
        {0xFF000000, 0xFF000000},
        {0x00000000, 0x00000000}, // alpha 0 stays as it is
    };
    // The width and both loops are fixed at 5, the number of cases; a new row in the table needs
    // all three changed.
    const auto src = rt::Picture::create(5, 1);
    for (int x = 0; x < 5; ++x) src->setPixel32(x, 0, cases[x].in);
    const auto grey = BitmapDataMaster::glayFilter(src);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey, src);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(grey->getPixel32(x, 0), cases[x].out) << "pixel " << x;
    EXPECT_EQ(src->getPixel32(0, 0), 0xFFFF0001u); // a copy: the source keeps its colours

    // Half-transparent pixels keep their alpha and come out grey.
    const auto half = rt::Picture::create(1, 1);
    half->setPixel32(0, 0, 0x80C86400);
    // (200 + 100 + 0) / 3 = 100. The margin of 2 leaves room for rounding at partial alpha, while
    // red and blue must still match exactly.
    const std::uint32_t p = BitmapDataMaster::glayFilter(half)->getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0x80u);
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
    EXPECT_NEAR(double(p & 0xFF), 100, 2);
}

TEST_F(BitmapCache, GreyVariantOfALibraryPictureIsCachedApart) {
    const auto base = cache.getGameBmp("red_Tile");
    const auto grey = cache.getGameBmpColorFilter("red_Tile");
    ASSERT_NE(grey, nullptr);
    EXPECT_NE(grey, base);
    EXPECT_EQ(grey, cache.getGameBmpColorFilter("red_Tile"));
    EXPECT_EQ(grey->getPixel32(0, 0), 0xFF555555u);
    EXPECT_EQ(grey->getPixel32(3, 1), base->getPixel32(3, 1)); // transparent part
    EXPECT_EQ(base->getPixel32(0, 0), 0xFFFF0001u);            // the shared picture is not greyed
    // The scale is part of the grey variant's key; with the name alone, the full-size picture
    // would come back.
    EXPECT_NE(cache.getGameBmpColorFilter("red_Tile", 0.5), grey);
}

// The colour is given without alpha: opaque pixels come out as 0xFF plus that colour, and
// transparent ones stay at alpha 0. The colour belongs to the key, or the green request would
// return the blue picture.
TEST_F(BitmapCache, SilhouettePaintsVisiblePixelsOnly) {
    const auto base = cache.getGameBmp("red_Tile");
    const auto blue = cache.getGameBmpSilhouette("red_Tile", 0x0000FF);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue, base);
    EXPECT_EQ(blue, cache.getGameBmpSilhouette("red_Tile", 0x0000FF));
    EXPECT_EQ(blue->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(blue->getPixel32(2, 0) >> 24, 0u);
    const auto green = cache.getGameBmpSilhouette("red_Tile", 0x00FF00);
    EXPECT_NE(green, blue);
    EXPECT_EQ(green->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(base->getPixel32(0, 0), 0xFFFF0001u);
}

TEST_F(BitmapCache, ColorFilterFollowsTheLightnessRule) {
    struct Case {
        double lightness;
        std::uint32_t out;
    };
    const Case cases[] = {
        {0, 0xFF804020}, {-1, 0xFF000000}, {1, 0xFFFFFFFF}, {-0.5, 0xFF402010}, {0.5, 0xFFC0A090}, {double(NAN), 0xFF804020},
    };
    const auto src = rt::Picture::create(2, 1, true, 0);
    src->setPixel32(0, 0, 0xFF123456);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lightness);
        const auto out = BitmapDataMaster::colorFilter(src, 0x804020, c.lightness);
        EXPECT_EQ(out->getPixel32(0, 0), c.out);
        EXPECT_EQ(out->getPixel32(1, 0), 0u); // transparent stays transparent
    }
    const auto half = rt::Picture::create(1, 1);
    half->setPixel32(0, 0, 0x80FFFFFF);
    EXPECT_EQ(BitmapDataMaster::colorFilter(half, 0x336699, 0)->getPixel32(0, 0) >> 24, 0x80u);
    EXPECT_EQ(BitmapDataMaster::colorFilter(nullptr, 0, 0), nullptr);
}

// Each side is rounded up separately, so 3 * 1.5 = 4.5 gives 5 and a height of 1 * 0.01 still
// gives 1. A product only a rounding error above a whole number must not gain a pixel: a plain
// ceil could turn 100 into 101.
TEST_F(BitmapCache, ResizeSizesRoundUp) {
    struct Case {
        int w, h;
        double ws, hs;
        int outW, outH;
    };
    const Case cases[] = {
        {101, 101, 0.5, 0.5, 51, 51}, {100, 40, 0.1, 1, 10, 40}, {3, 3, 1.5, 2, 5, 6}, {7, 1, 1, 0.01, 7, 1},
        // A scale worked out as target / side lands a hair above the target: still the target.
        {151, 101, 100.0 / 151, 56.0 / 101, 100, 56}, {101, 151, 7.0 / 101, 25.0 / 151, 7, 25},
    };
    for (const auto& c : cases) {
        const auto out = BitmapDataMaster::resizeBitmap(rt::Picture::create(c.w, c.h), c.ws, c.hs);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->width(), c.outW) << c.w << " x " << c.ws;
        EXPECT_EQ(out->height(), c.outH) << c.h << " x " << c.hs;
    }
    const auto same = rt::Picture::create(4, 4);
    // With both scales at 1 the source itself comes back, not a copy, so writing to the result
    // would change the source. One bad scale on either axis is enough for null.
    EXPECT_EQ(BitmapDataMaster::resizeBitmap(same, 1, 1), same);
    EXPECT_EQ(BitmapDataMaster::resizeBitmap(nullptr, 2, 2), nullptr);
    EXPECT_EQ(BitmapDataMaster::resizeBitmap(same, 0, 1), nullptr);
    EXPECT_EQ(BitmapDataMaster::resizeBitmap(same, 1, double(NAN)), nullptr);
}

// A picture drawn at its shown size has the size a scaled copy of the full picture has.
TEST_F(BitmapCache, DrawnAtTheShownSizeMatchesTheScaledSize) {
    // Both routes must agree on size, so that one can replace the other without shifting what is
    // laid out around it. A third of 101 is 33.67, which gives 34 both ways.
    for (const double scale : {0.5, 56.0 / 101, 7.0 / 101, 1.0 / 3}) {
        SCOPED_TRACE(scale);
        const auto drawn = cache.getGameBmpDrawnAt("coin_GOLD", scale);
        const auto scaled = cache.getGameBmp("coin_GOLD", scale);
        ASSERT_TRUE(drawn && scaled);
        EXPECT_NE(drawn, scaled) << "cached apart";
        EXPECT_EQ(drawn, cache.getGameBmpDrawnAt("coin_GOLD", scale));
        EXPECT_EQ(drawn->width(), scaled->width());
        EXPECT_EQ(drawn->height(), scaled->height());
    }
    EXPECT_EQ(cache.getGameBmpDrawnAt("coin_GOLD", 56.0 / 101)->width(), 56);
    EXPECT_EQ(cache.getGameBmpDrawnAt("coin_GOLD", 1), cache.getGameBmp("coin_GOLD")) << "never enlarged";
}

TEST_F(BitmapCache, ResizeSmoothsAndStartsTransparent) {
    // Black | white, doubled: smoothing blends the pixels where they meet.
    const auto src = rt::Picture::create(2, 1, false);
    src->setPixel32(0, 0, 0xFF000000);
    src->setPixel32(1, 0, 0xFFFFFFFF);
    // The 2 x 1 source becomes 4 x 2, with the colours meeting between x = 1 and x = 2. Repeating
    // the nearest pixel would give exactly 0 and 255 there, which the strict bounds reject.
    const auto out = BitmapDataMaster::resizeBitmap(src, 2, 2);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->width(), 4);
    for (const int x : {1, 2}) {
        const std::uint32_t grey = out->getPixel32(x, 0) & 0xFF;
        EXPECT_GT(grey, 0u) << x;
        EXPECT_LT(grey, 255u) << x;
    }
    EXPECT_LT(out->getPixel32(1, 0) & 0xFF, out->getPixel32(2, 0) & 0xFF);
    // The source was created without transparency, yet the result has it.
    EXPECT_TRUE(out->transparent());

    // A shrunk picture leaves the rounded-up edge transparent.
    const auto shrunk = BitmapDataMaster::resizeBitmap(cache.getGameBmp("coin_GOLD"), 0.5, 0.5);
    EXPECT_EQ(shrunk->getPixel32(25, 25), 0xFFFFCC00u);
    // The scaled content is 50.5 pixels wide in a 51-pixel picture, so the last column is only
    // half covered and cannot be fully opaque.
    EXPECT_LT(shrunk->getPixel32(50, 50) >> 24, 0xFFu);
}

} // namespace
} // namespace game::test
