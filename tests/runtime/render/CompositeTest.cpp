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

struct CairoFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoFree>;

SurfacePtr wrapPixels(std::uint32_t* pixels, int w, int h) {
    return SurfacePtr(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, w * 4));
}

// Premultiplied pixels: every alpha, each channel at most its alpha, and now and then a channel
// above it (pixels Cairo takes as they are).
std::vector<std::uint32_t> randomPixels(std::mt19937& rng, int count) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (auto& p : out) {
        const std::uint32_t a = rng() % 4 == 0 ? (rng() % 2 ? 255 : 0) : rng() % 256;
        auto channel = [&] { return rng() % 50 == 0 ? rng() % 256 : (a == 0 ? 0 : rng() % (a + 1)); };
        p = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
    return out;
}

std::string firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return "at " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " + std::to_string(b[i]);
    }
    return {};
}

constexpr int kW = 37, kH = 23; // odd sizes: rows end off the four-pixel steps

struct Case {
    const char* name;
    double alpha;
    bool opaque;
    int x, y;
    PixelRect clip;
};

TEST(CompositeTest, PicturesAtWholePixelsMatchCairoByteForByte) {
    std::mt19937 rng(7);
    std::vector<Case> cases = {
        {"plain", 1, false, 3, 2, {0, 0, 64, 48}},
        {"opaque", 1, true, -5, 4, {0, 0, 64, 48}},
        {"clipped", 1, false, 10, 10, {12, 11, 40, 25}},
        {"off the target", 1, false, 50, 30, {0, 0, 64, 48}},
        {"half", 0.5, false, 0, 0, {0, 0, 64, 48}},
        {"opaque faded", 0.3, true, 7, 1, {0, 0, 64, 48}},
    };
    for (int i = 0; i < 40; ++i) cases.push_back({"alpha", (rng() % 1000) / 999.0, rng() % 3 == 0, 1, 3, {0, 0, 64, 48}});
    for (const Case& c : cases) {
        std::vector<std::uint32_t> src = randomPixels(rng, kW * kH);
        const std::vector<std::uint32_t> dst = randomPixels(rng, 64 * 48);
        std::vector<std::uint32_t> ours = dst, cairos = dst;

        compositeOver({src.data(), kW, kH, kW * 4, c.opaque}, c.opaque, c.x, c.y, alphaByte(c.alpha),
                      {ours.data(), 64, 48, 64 * 4}, c.clip);

        const SurfacePtr target = wrapPixels(cairos.data(), 64, 48);
        const SurfacePtr source(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(src.data()),
                                                                    c.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                                    kW, kH, kW * 4));
        const CairoPtr cr(cairo_create(target.get()));
        cairo_rectangle(cr.get(), c.clip.x0, c.clip.y0, c.clip.width(), c.clip.height());
        cairo_clip(cr.get());
        cairo_set_source_surface(cr.get(), source.get(), c.x, c.y);
        if (c.alpha >= 1) cairo_paint(cr.get());
        else cairo_paint_with_alpha(cr.get(), c.alpha);
        cairo_surface_flush(target.get());
        EXPECT_EQ(firstDifference(ours, cairos), "") << c.name << " alpha " << c.alpha;
    }
}

TEST(CompositeTest, SolidFillsMatchCairoByteForByte) {
    std::mt19937 rng(11);
    for (int i = 0; i < 60; ++i) {
        const Rgba colour{(rng() % 256) / 255.0, (rng() % 1000) / 999.0, (rng() % 7) / 6.0,
                          i < 3 ? double(i) / 2 : (rng() % 1000) / 999.0};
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

} // namespace
} // namespace rt
