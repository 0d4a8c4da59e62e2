#pragma once
// Pictures under a turn or a scale, drawn into pictures of device pixels that cover what they
// touch of the target, and composited from there at whole pixels. Drawn whole, their pixels never
// depend on the clips (bands, redrawn areas) they are composited under. Kept between frames, such
// a picture is drawn once and reused while its transform moves by whole device pixels only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/render/DrawList.h"

namespace rt {

class DevicePictures {
public:
    // `keep`: pictures outlive their frame; otherwise every frame draws its own.
    explicit DevicePictures(bool keep, std::size_t maxBytes = std::size_t(48) << 20);

    struct Shown {
        std::shared_ptr<std::vector<std::uint32_t>> pixels; // premultiplied ARGB32, area.width() a row
        bool drawn;                                          // false: to be drawn this frame
    };
    // The device picture of the pixels `key` (at `version`, held alive by `owner`, so that no
    // other pixels take the address while the picture is kept) under `toDevice` (source pixels to
    // device pixels), covering `area` of the target. `drawn` is true only for a picture kept from
    // an earlier frame or already asked for in this one.
    Shown get(const void* key, std::uint64_t version, const std::shared_ptr<const void>& owner, const Matrix& toDevice,
              bool smooth, const PixelRect& area);
    // Ends a frame: drops pictures unused for kKeepFrames frames, then the least recently used
    // beyond the byte budget.
    void sweep();

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return bytes_; }
    std::uint64_t builds() const { return builds_; }

    static constexpr std::uint64_t kKeepFrames = 24;

private:
    struct Entry {
        std::uint64_t version;
        double a, b, c, d, fx, fy; // the transform, its translation relative to the area
        int width, height;
        bool smooth;
        std::shared_ptr<const void> owner;
        std::shared_ptr<std::vector<std::uint32_t>> pixels;
        std::uint64_t usedFrame;
    };

    bool keep_;
    std::size_t maxBytes_;
    std::unordered_map<const void*, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t builds_ = 0;
};

// Draws `source` under `toDevice` into `out`, a zeroed device picture of `area` (the footprint of
// a DrawOp's picture; `op` gives its place, destination and filtering). Any thread; it makes its
// own Cairo objects. Returns Cairo's status.
cairo_status_t drawDevicePicture(const PixelView& source, const DrawOp& op, const PixelRect& area,
                                 std::uint32_t* out);

} // namespace rt
