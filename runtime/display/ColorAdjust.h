#pragma once
#include <cstdint>

namespace rt {

// Per-channel multipliers and offsets (offsets in 0..255 units), applied to unpremultiplied
// colour: c' = c * mul + off. Adjustments concatenate down the display tree.
struct ColorAdjust {
    double redMul = 1, greenMul = 1, blueMul = 1, alphaMul = 1;
    double redOff = 0, greenOff = 0, blueOff = 0, alphaOff = 0;

    bool isIdentity() const {
        return redMul == 1 && greenMul == 1 && blueMul == 1 && alphaMul == 1 && redOff == 0 && greenOff == 0 &&
               blueOff == 0 && alphaOff == 0;
    }
    // (*this) applied after `inner`.
    ColorAdjust concat(const ColorAdjust& inner) const;
    // Applies to a 0xAARRGGBB colour (unpremultiplied), clamping each channel.
    std::uint32_t apply(std::uint32_t argb) const;
    friend bool operator==(const ColorAdjust&, const ColorAdjust&) = default;
};

inline ColorAdjust ColorAdjust::concat(const ColorAdjust& in) const {
    return {redMul * in.redMul,   greenMul * in.greenMul, blueMul * in.blueMul,   alphaMul * in.alphaMul,
            redOff + redMul * in.redOff, greenOff + greenMul * in.greenOff, blueOff + blueMul * in.blueOff,
            alphaOff + alphaMul * in.alphaOff};
}

inline std::uint32_t ColorAdjust::apply(std::uint32_t argb) const {
    auto ch = [](double v) -> std::uint32_t {
        if (!(v > 0)) return 0;
        if (v >= 255) return 255;
        return static_cast<std::uint32_t>(v + 0.5);
    };
    const std::uint32_t a = ch(((argb >> 24) & 0xFF) * alphaMul + alphaOff);
    const std::uint32_t r = ch(((argb >> 16) & 0xFF) * redMul + redOff);
    const std::uint32_t g = ch(((argb >> 8) & 0xFF) * greenMul + greenOff);
    const std::uint32_t b = ch((argb & 0xFF) * blueMul + blueOff);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace rt
