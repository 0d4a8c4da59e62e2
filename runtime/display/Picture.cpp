/*
 * Stores a bitmap as premultiplied ARGB pixels while its pixel methods take and return straight
 * ARGB. Writers convert on the way in, and readers convert back. Opaque pictures force alpha to
 * 255 on every write, before premultiplying. The pixel writers advance version_, which marks the
 * content as changed.
 */
#include "runtime/display/Picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

// Scales each color channel by alpha; alpha 0 collapses to 0, so the color of a fully transparent
// pixel is not kept.
std::uint32_t premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (m((argb >> 16) & 0xFF) << 16) | (m((argb >> 8) & 0xFF) << 8) | m(argb & 0xFF);
}

// Rounding makes the round trip inexact: channel 200 at alpha 128 is stored as 100 and read back
// as 199. The cap at 255 handles channels larger than their alpha, which would otherwise spill
// into the neighboring byte.
std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto u = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (u((p >> 16) & 0xFF) << 16) | (u((p >> 8) & 0xFF) << 8) | u(p & 0xFF);
}

int Picture::scaledSide(double side, double scale) {
    // Rounds up so partial pixels are covered: 10 at scale 1.25 gives 13. The small subtraction
    // stops floating-point noise just above a whole number from adding a pixel.
    const double pixels = std::ceil(side * scale - 1e-9);
    // The negated comparison also catches NaN. Zero tells the caller that no valid size exists,
    // including when the side would be too large.
    if (!(pixels >= 1) || pixels > kMaxSide) return 0;
    return static_cast<int>(pixels);
}

Picture::Picture(int width, int height, bool transparent, std::uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument("Picture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " outside 1.." + std::to_string(kMaxSide));
    }
    // Must precede premultiplying: a fill of 0x00FF0000 becomes opaque red here, whereas
    // premultiplied first it would turn into black.
    if (!transparent_) fill |= 0xFF000000u;
    pixels_.assign(static_cast<std::size_t>(width) * height, premultiply(fill));
}

std::shared_ptr<Picture> Picture::create(int width, int height, bool transparent, std::uint32_t fill) {
    return std::make_shared<Picture>(width, height, transparent, fill);
}

std::uint32_t Picture::getPixel32(int x, int y) const {
    // Reading outside the picture gives transparent black even when the picture is opaque.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Picture::setPixel32(int x, int y, std::uint32_t argb) {
    // Writes outside are ignored and leave the version alone.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = premultiply(argb);
    ++version_;
}

namespace {
struct IntRect {
    int x0, y0, x1, y1;
};
// Converts to whole pixels within the picture, with x1 and y1 exclusive. Both edges are floored,
// so x 1.6 with width 2 covers columns 1 and 2. Non-finite input gives an empty rectangle, because
// converting NaN to int is undefined.
IntRect clampRect(const Rect& r, int w, int h) {
    auto cl = [](double v, int hi) { return static_cast<int>(std::clamp(std::floor(v), 0.0, double(hi))); };
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {0, 0, 0, 0};
    return {cl(r.x, w), cl(r.y, h), cl(r.x + r.width, w), cl(r.y + r.height, h)};
}
} // namespace

// Overwrites pixels without blending, so a translucent color replaces what was there.
void Picture::fillRect(const Rect& r, std::uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    const std::uint32_t p = premultiply(argb);
    const IntRect c = clampRect(r, width_, height_);
    for (int y = c.y0; y < c.y1; ++y) std::fill_n(&pixels_[std::size_t(y) * width_ + c.x0], c.x1 - c.x0, p);
    ++version_;
}

std::shared_ptr<Picture> Picture::clone() const { return std::make_shared<Picture>(*this); }

void Picture::copyPixels(const Picture& src, const Rect& srcRect, Vec2 dest) {
    const IntRect s = clampRect(srcRect, src.width_, src.height_);
    // The second term moves the target by whatever clamping cut off the source: a source x of -3
    // clamped to 0 with dest.x 10 starts writing at 13.
    const int dx0 = static_cast<int>(std::floor(dest.x)) + (s.x0 - static_cast<int>(std::floor(srcRect.x)));
    const int dy0 = static_cast<int>(std::floor(dest.y)) + (s.y0 - static_cast<int>(std::floor(srcRect.y)));
    // Copy through a temporary row so that copying a picture onto itself works.
    std::vector<std::uint32_t> row;
    for (int y = s.y0; y < s.y1; ++y) {
        const int ty = dy0 + (y - s.y0);
        if (ty < 0 || ty >= height_) continue;
        row.assign(&src.pixels_[std::size_t(y) * src.width_ + s.x0], &src.pixels_[std::size_t(y) * src.width_ + s.x1]);
        for (int x = s.x0; x < s.x1; ++x) {
            const int tx = dx0 + (x - s.x0);
            if (tx < 0 || tx >= width_) continue;
            std::uint32_t p = row[x - s.x0];
            // An opaque target takes the straight color at full strength, so a half-transparent
            // red arrives as solid red and a fully transparent pixel as black.
            if (!transparent_) p = premultiply(unpremultiply(p) | 0xFF000000u);
            pixels_[std::size_t(ty) * width_ + tx] = p;
        }
    }
    ++version_;
}

void Picture::applyColorAdjust(const Rect& r, const ColorAdjust& adjust) {
    const IntRect c = clampRect(r, width_, height_);
    for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
            auto& p = pixels_[std::size_t(y) * width_ + x];
            // The adjustment works on straight color, hence the conversion on both sides. Fully
            // transparent pixels reach it as 0.
            std::uint32_t v = adjust.apply(unpremultiply(p));
            if (!transparent_) v |= 0xFF000000u;
            p = premultiply(v);
        }
    }
    ++version_;
}

} // namespace rt
