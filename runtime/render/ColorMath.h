#pragma once
// Paint colours of the renderer: a drawing's 0xRRGGBB colour and opacity through the
// concatenated adjustment of its node, times the node's opacity.
#include <algorithm>
#include <cstdint>

#include "runtime/display/ColorAdjust.h"

namespace rt {

struct Rgba {
    double r, g, b, a; // 0..1, straight
};

inline Rgba adjustedColor(std::uint32_t rgb, double colorAlpha, const ColorAdjust& adjust, double nodeAlpha) {
    // The channels go through ColorAdjust::apply exactly; opacity stays unquantised.
    const std::uint32_t c = adjust.apply(0xFF000000u | (rgb & 0xFFFFFF));
    double a = (colorAlpha * 255 * adjust.alphaMul + adjust.alphaOff) / 255;
    a = !(a > 0) ? 0 : std::min(a, 1.0);
    const double na = !(nodeAlpha > 0) ? 0 : std::min(nodeAlpha, 1.0);
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a * na};
}

} // namespace rt
