/*
 * Builds one-fill shapes, renders a node over white and compares colours with a tolerance, so that
 * a test can state a scene and its expected pixels in a few lines. The shapes come back
 * unattached, ready to be added to a container or set as a mask.
 */
#pragma once
// Small helpers for the renderer's pixel tests.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"

namespace rt::test {

inline std::shared_ptr<Shape> filledRect(const Rect& r, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(r.x, r.y, r.width, r.height);
    s->graphics().endFill();
    return s;
}

inline std::shared_ptr<Shape> filledCircle(double x, double y, double radius, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(x, y, radius);
    s->graphics().endFill();
    return s;
}

// Draws `root` (in its own space) over an opaque white picture.
inline std::shared_ptr<Picture> drawn(Renderer& renderer, const Node& root, int w = 40, int h = 40) {
    auto pic = Picture::create(w, h, false, 0xFFFFFFFF);
    renderer.renderNode(root, *pic, {}, nullptr, nullptr, false);
    return pic;
}

// Compares alpha, red, green and blue one by one, so errors do not add up across channels. The
// limit is inclusive: with tolerance 1, 0x7F passes against 0x80 and 0x7E does not.
inline bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

} // namespace rt::test
