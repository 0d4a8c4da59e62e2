// The renderer's own compositing at whole pixels against Cairo's, byte for byte: every source
// alpha over every kind of destination, with and without a paint alpha, opaque sources, clips
// that cut the picture, and solid fills.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/render/Composite.h"

namespace rt {
namespace {

// One deleter serves both smart pointers below; the pointer's type selects the overload.
struct CairoFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoFree>;

// The surface draws straight into the caller's memory and copies nothing, so the pixels must
// outlive it. Rows are packed, four bytes a pixel with no padding.
SurfacePtr wrapPixels(std::uint32_t* pixels, int w, int h) {
    return SurfacePtr(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, w * 4));
}

// Premultiplied pixels: every alpha, each channel at most its alpha, and now and then a channel
// above it (pixels Cairo takes as they are).
std::vector<std::uint32_t> randomPixels(std::mt19937& rng, int count) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (auto& p : out) {
        // A quarter of the draws pick an extreme alpha, 255 or 0 with equal chance, so fully
        // opaque and fully transparent pixels turn up often among the mixed ones.
        const std::uint32_t a = rng() % 4 == 0 ? (rng() % 2 ? 255 : 0) : rng() % 256;
        auto channel = [&] { return rng() % 50 == 0 ? rng() % 256 : (a == 0 ? 0 : rng() % (a + 1)); };
        p = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
    return out;
}

// Gives the index of the first unequal pixel and both words in decimal, or an empty string when
// all match. Rows lie end to end: on a target 64 wide, index 130 is column 2 of row 2. Both
// vectors must have the same length.
std::string firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return "at " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " + std::to_string(b[i]);
    }
    return {};
}

constexpr int kW = 37, kH = 23; // odd sizes: rows end off the four-pixel steps

// The position is where the picture's top left corner lands on the 64 by 48 target, and it may be
// negative. The clip is given by its edges in target pixels, the right and bottom ones exclusive.
struct Case {
    const char* name;
    double alpha;
    bool opaque;
    int x, y;
    PixelRect clip;
};

TEST(CompositeTest, PicturesAtWholePixelsMatchCairoByteForByte) {
    std::mt19937 rng(7);
    // At x = -5 the first five of 37 columns are lost. At 50,30 only 14 columns and 18 rows of the
    // picture reach the target.
    std::vector<Case> cases = {
        {"plain", 1, false, 3, 2, {0, 0, 64, 48}},
        {"opaque", 1, true, -5, 4, {0, 0, 64, 48}},
        {"clipped", 1, false, 10, 10, {12, 11, 40, 25}},
        {"off the target", 1, false, 50, 30, {0, 0, 64, 48}},
        {"half", 0.5, false, 0, 0, {0, 0, 64, 48}},
        {"opaque faded", 0.3, true, 7, 1, {0, 0, 64, 48}},
    };
    // The alphas run from 0 to 1 with both ends possible, and about a third of the pictures are
    // opaque.
    for (int i = 0; i < 40; ++i) cases.push_back({"alpha", (rng() % 1000) / 999.0, rng() % 3 == 0, 1, 3, {0, 0, 64, 48}});
    for (const Case& c : cases) {
        std::vector<std::uint32_t> src = randomPixels(rng, kW * kH);
        const std::vector<std::uint32_t> dst = randomPixels(rng, 64 * 48);
        // Both results start as copies of the same destination, so a difference can come only from
        // the compositing.
        std::vector<std::uint32_t> ours = dst, cairos = dst;

        // Our side gets the alpha as a byte and Cairo gets the double, so alphaByte has to round
        // as Cairo does for the bytes to agree.
        compositeOver({src.data(), kW, kH, kW * 4, c.opaque}, c.opaque, c.x, c.y, alphaByte(c.alpha),
                      {ours.data(), 64, 48, 64 * 4}, c.clip);

        const SurfacePtr target = wrapPixels(cairos.data(), 64, 48);
        // RGB24 ignores the top byte. The random pixels still carry an alpha there, so an opaque
        // picture matches only if our side ignores it too.
        const SurfacePtr source(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(src.data()),
                                                                    c.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                                    kW, kH, kW * 4));
        const CairoPtr cr(cairo_create(target.get()));
        cairo_rectangle(cr.get(), c.clip.x0, c.clip.y0, c.clip.width(), c.clip.height());
        cairo_clip(cr.get());
        cairo_set_source_surface(cr.get(), source.get(), c.x, c.y);
        if (c.alpha >= 1) cairo_paint(cr.get());
        else cairo_paint_with_alpha(cr.get(), c.alpha);
        // Cairo may hold drawing back; the flush completes it before the memory is read directly.
        cairo_surface_flush(target.get());
        EXPECT_EQ(firstDifference(ours, cairos), "") << c.name << " alpha " << c.alpha;
    }
}

TEST(CompositeTest, SolidFillsMatchCairoByteForByte) {
    std::mt19937 rng(11);
    for (int i = 0; i < 60; ++i) {
        // Red falls on exact 255ths, while green and blue mostly fall between byte values and so
        // test the rounding. The first three rounds fix alpha at 0, 0.5 and 1.
        const Rgba colour{(rng() % 256) / 255.0, (rng() % 1000) / 999.0, (rng() % 7) / 6.0,
                          i < 3 ? double(i) / 2 : (rng() % 1000) / 999.0};
        // The left and top edges are at most 19 and the right and bottom at least 20, so the
        // rectangle is never empty. It also stays inside the target, at most 63 by 47.
        const PixelRect rect{int(rng() % 20), int(rng() % 20), 20 + int(rng() % 44), 20 + int(rng() % 28)};
        const std::vector<std::uint32_t> dst = randomPixels(rng, 64 * 48);
        std::vector<std::uint32_t> ours = dst, cairos = dst;

        fillOver(premultipliedWord(colour), {ours.data(), 64, 48, 64 * 4}, rect);

        const SurfacePtr target = wrapPixels(cairos.data(), 64, 48);
        const CairoPtr cr(cairo_create(target.get()));
        cairo_rectangle(cr.get(), rect.x0, rect.y0, rect.width(), rect.height());
        cairo_set_source_rgba(cr.get(), colour.r, colour.g, colour.b, colour.a);
        cairo_fill(cr.get());
        cairo_surface_flush(target.get());
        EXPECT_EQ(firstDifference(ours, cairos), "") << "colour " << colour.r << " " << colour.g << " " << colour.b
                                                     << " " << colour.a;
    }
}

// A device picture measured once drawn composites the bytes compositeOver does: transparent
// margins and rows skipped, its uniform middle filled, under every alpha and clip.
TEST(CompositeTest, MeasuredDevicePicturesCompositeAsTheirPixelsDo) {
    std::mt19937 rng(13);
    constexpr int W = 96, H = 80, TW = 128, TH = 112;
    struct Kind {
        const char* name;
        std::uint32_t middle; // the uniform middle's pixel; 0: random pixels there too
        bool margins;          // transparent rows and columns around the drawing
    };
    // The middles are premultiplied words: the veil is black at alpha 128, and the translucent
    // colour keeps each channel below its alpha of 127.
    const Kind kinds[] = {{"veil", 0x80000000u, true},
                          {"opaque middle", 0xFF336699u, false},
                          {"translucent colour", 0x7F402010u, true},
                          {"no uniform part", 0, true},
                          {"nothing at all", 0, false}};
    for (const Kind& k : kinds) {
        DevicePixels dp(W, H);
        const std::vector<std::uint32_t> noise = randomPixels(rng, W * H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // The side margins are ragged, 3 to 6 columns on the left and 2 to 4 on the right,
                // so the transparent part changes from row to row.
                const bool margin = k.margins && (y < 5 || y >= H - 7 || x < 3 + y % 4 || x >= W - 2 - y % 3);
                // Columns 10 to 83 and rows 12 to 70, clear of the widest margins, with random
                // pixels between the two.
                const bool middle = k.middle != 0 && x >= 10 && x < W - 12 && y >= 12 && y < H - 9;
                std::uint32_t p = margin ? 0 : middle ? k.middle : noise[std::size_t(y * W + x)];
                // Needed because a middle of 0 would otherwise leave this kind filled with random
                // pixels.
                if (std::string(k.name) == "nothing at all") p = 0;
                dp.pixels[std::size_t(y * W + x)] = p;
            }
        }
        // Measured only once the pixels are final, since compositeDevice draws from what is
        // recorded here.
        dp.measure();
        // A uniform part is to be found exactly for the kinds that painted one; an all-transparent
        // picture reports none.
        EXPECT_EQ(dp.uniform.empty(), k.middle == 0) << k.name;
        const PixelView view{dp.pixels.data(), W, H, W * 4};
        struct Place {
            int x, y;
            PixelRect clip;
            double alpha;
        };
        // The places cut the picture at the target's left, top and right edges and by the clip. In
        // the fourth, the clip's ten rows show picture rows 45 to 54, all of which cross the
        // uniform middle.
        const Place places[] = {{10, 12, {0, 0, TW, TH}, 1},
                                {-20, 40, {0, 0, TW, TH}, 1},
                                {16, 8, {30, 20, 70, 100}, 1},
                                {5, 5, {0, 50, TW, 60}, 0.5},
                                {40, -30, {0, 0, TW, TH}, 0.25},
                                {3, 7, {0, 0, TW, TH}, (rng() % 1000) / 999.0}};
        for (const Place& at : places) {
            const std::vector<std::uint32_t> dst = randomPixels(rng, TW * TH);
            std::vector<std::uint32_t> measured = dst, plain = dst;
            compositeDevice(view, dp, at.x, at.y, alphaByte(at.alpha), {measured.data(), TW, TH, TW * 4}, at.clip);
            // The plain path is the reference here, being itself compared with Cairo above.
            // Passing false makes each pixel's own alpha count, even where the middle is opaque.
            compositeOver(view, false, at.x, at.y, alphaByte(at.alpha), {plain.data(), TW, TH, TW * 4}, at.clip);
            EXPECT_EQ(firstDifference(measured, plain), "") << k.name << " at " << at.x << "," << at.y << " alpha "
                                                            << at.alpha;
        }
    }
}

} // namespace
} // namespace rt
