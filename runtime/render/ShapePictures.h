#pragma once
// Fills and outlines drawn into pictures of device pixels that cover what they touch of the
// target, and composited from there at whole pixels. Kept between frames by what they draw (the
// path, its colour and pen, its transform and where that falls between pixels), so a shape is
// rasterised once while it stands still or moves by whole device pixels.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {

class ShapePictures {
public:
    // `keep`: pictures outlive their frame; otherwise every frame draws its own.
    explicit ShapePictures(bool keep, std::size_t maxBytes = std::size_t(16) << 20);

    struct Shown {
        std::shared_ptr<std::vector<std::uint32_t>> pixels; // premultiplied ARGB32, area.width() a row
        bool drawn;                                          // false: to be drawn this frame
    };
    // The device picture of `op` (a Fill or a Stroke of `path`) covering `area` of the target.
    Shown get(const DrawOp& op, const VectorPath& path, const PixelRect& area);
    // Ends a frame: drops pictures unused for kKeepFrames frames, then the least recently used
    // beyond the byte budget.
    void sweep();

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return bytes_; }

    static constexpr std::uint64_t kKeepFrames = 24;

private:
    struct Entry {
        DrawOp::Kind kind;
        VectorPath path;
        Rgba color;
        double lineWidth;
        double a, b, c, d, fx, fy; // the transform, its translation relative to the area
        int width, height;
        std::shared_ptr<std::vector<std::uint32_t>> pixels;
        std::uint64_t usedFrame;
    };

    bool keep_;
    std::size_t maxBytes_;
    std::unordered_map<std::size_t, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

// Fills or outlines `path` as `op` says into `out`, a zeroed device picture of `area`. Any
// thread; it makes its own Cairo objects. Returns Cairo's status.
cairo_status_t drawDeviceShape(const VectorPath& path, const DrawOp& op, const PixelRect& area, std::uint32_t* out);

} // namespace rt
