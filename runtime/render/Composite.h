#pragma once
// Premultiplied pixels composited over premultiplied pixels at a whole-pixel offset, computing
// what Cairo's OVER (and its paint with alpha) computes, byte for byte, without Cairo's set-up
// for every call: most of a frame is such small pictures.
#include <cstdint>

#include "runtime/render/ColorMath.h"
#include "runtime/render/DrawList.h"

namespace rt {

// Writable premultiplied ARGB32 pixels.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
};

// The 8-bit coverage Cairo paints with for an alpha in [0, 1].
std::uint8_t alphaByte(double alpha);

// A colour of straight alpha as the premultiplied word Cairo fills with.
std::uint32_t premultipliedWord(const Rgba& colour);

// `source` with its top left at (x, y) of `target`, OVER what is there, scaled by `alpha`
// (a byte of alphaByte: 255 is a plain OVER), only inside `clip`. `opaque` takes every alpha
// byte of the source as 0xFF, as Cairo's RGB24 format does.
void compositeOver(const PixelView& source, bool opaque, int x, int y, std::uint8_t alpha, const PixelTarget& target,
                   const PixelRect& clip);

// compositeOver of a device picture (`source` is its pixels, not opaque) by what is known of it:
// the same bytes, reading only the pixels that show and filling its uniform rectangle with its
// colour. Unmeasured, it is compositeOver.
void compositeDevice(const PixelView& source, const DevicePixels& measured, int x, int y, std::uint8_t alpha,
                     const PixelTarget& target, const PixelRect& clip);

// `color` (premultiplied 0xAARRGGBB) OVER every pixel of `rect`.
void fillOver(std::uint32_t color, const PixelTarget& target, const PixelRect& rect);

} // namespace rt
