#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/ColorAdjust.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Matrix.h"

namespace rt {

class Node;

// Pixels: 32-bit ARGB, shared between the nodes that show it (shared_ptr). Stored
// premultiplied in the renderer's native layout (stride = width * 4); the pixel accessors
// speak unpremultiplied 0xAARRGGBB as the game does.
class Picture {
public:
    static constexpr int kMaxSide = 8191;
    // A side at a scale, rounded up, from a hair under the exact product: a scale worked out as
    // target / side gives the target. 0 when no picture can have it (NaN, below 1, too large).
    static int scaledSide(double side, double scale);

    // Throws std::invalid_argument for a side outside 1..kMaxSide.
    Picture(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);
    static std::shared_ptr<Picture> create(int width, int height, bool transparent = true,
                                           std::uint32_t fillArgb = 0xFFFFFFFF);
    // Decodes a PNG; none (with a logged error) when the file is missing or broken.
    static std::shared_ptr<Picture> loadPng(const std::string& path);
    static std::shared_ptr<Picture> decodePng(const std::vector<std::uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }

    std::uint32_t getPixel32(int x, int y) const; // 0 outside
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, std::uint32_t argb); // ignored outside
    void setPixel(int x, int y, std::uint32_t rgb) { setPixel32(x, y, 0xFF000000u | rgb); }
    void fillRect(const Rect& r, std::uint32_t argb);
    std::shared_ptr<Picture> clone() const;
    void copyPixels(const Picture& source, const Rect& sourceRect, Vec2 destPoint);
    // Applies a colour adjustment to the pixels inside r (grey and silhouette variants).
    void applyColorAdjust(const Rect& r, const ColorAdjust& adjust);

    // Draws a picture or a display subtree into this picture, through a matrix, an optional
    // colour adjustment and clip rectangle (in this picture's pixels), with or without smoothing.
    void draw(const Picture& source, const Matrix& matrix = {}, const ColorAdjust* adjust = nullptr,
              const Rect* clip = nullptr, bool smoothing = false);
    void draw(const Node& source, const Matrix& matrix = {}, const ColorAdjust* adjust = nullptr,
              const Rect* clip = nullptr, bool smoothing = false);

    std::vector<std::uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;

    // Native premultiplied pixels, row-major, stride() bytes per row.
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }
    // Call after writing through data(): render caches key on the version.
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
};

// Premultiplied <-> straight ARGB.
std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t premultiplied);

} // namespace rt
