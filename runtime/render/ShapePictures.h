#pragma once
// Fills and outlines drawn into pictures of device pixels that cover what they touch of the
// target, and composited from there at whole pixels. Kept between frames by what they draw (the
// path, its colour and pen, its transform and where that falls between pixels), so a shape is
// rasterised once while it stands still or moves by whole device pixels.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/render/DrawList.h"
#include "runtime/render/KeptPictures.h"

namespace rt {

class ShapePictures {
public:
    // `keep`: pictures outlive their frame; otherwise every frame draws its own.
    explicit ShapePictures(bool keep, std::size_t maxBytes = std::size_t(16) << 20);

    struct Shown {
        std::shared_ptr<DevicePixels> pixels; // of area's size
        bool drawn;                                          // false: to be drawn this frame
    };
    // The device picture of `op` (a Fill or a Stroke of `path`) covering `area` of the target.
    Shown get(const DrawOp& op, const VectorPath& path, const PixelRect& area);
    // Ends a frame (KeptPictures::sweep).
    void sweep() { kept_.sweep(); }

    std::size_t size() const { return kept_.size(); }
    std::size_t bytes() const { return kept_.bytes(); }

private:
    struct Entry {
        DrawOp::Kind kind;
        VectorPath path;
        Rgba color;
        double lineWidth;
        double a, b, c, d, fx, fy; // the transform, its translation relative to the area
        int width, height;
        std::shared_ptr<DevicePixels> pixels;
        std::uint64_t usedFrame;
    };

    KeptPictures<std::size_t, Entry> kept_; // by a digest of the entry
};

// Fills or outlines `path` as `op` says into `out`, a zeroed device picture of `area`. Any
// thread; it makes its own Cairo objects. Returns Cairo's status.
cairo_status_t drawDeviceShape(const VectorPath& path, const DrawOp& op, const PixelRect& area, std::uint32_t* out);

} // namespace rt
