#pragma once
// Pictures under a turn or a scale, drawn into pictures of device pixels that cover what they
// touch of the target, and composited from there at whole pixels. Drawn whole, their pixels never
// depend on the clips (bands, redrawn areas) they are composited under. Kept between frames, such
// a picture is drawn once and reused while its transform moves by whole device pixels only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/KeptPictures.h"

namespace rt {

class DevicePictures {
public:
    // `keep`: pictures outlive their frame; otherwise every frame draws its own.
    explicit DevicePictures(bool keep, std::size_t maxBytes = std::size_t(48) << 20);

    struct Shown {
        std::shared_ptr<DevicePixels> pixels; // of area's size
        bool drawn;                                          // false: to be drawn this frame
        // Target pixels it sets to opaque pixels of its own, known for a picture drawn in an earlier
        // frame and from opaque pixels only; empty otherwise.
        PixelRect opaque;
    };
    // The device picture of the pixels `key` (at `version`, held alive by `owner`, so that no
    // other pixels take the address while the picture is kept) under `toDevice` (source pixels to
    // device pixels), covering `area` of the target. `drawn` is true only for a picture kept from
    // an earlier frame or already asked for in this one.
    // `opaqueSource`: every pixel of `key` is opaque.
    Shown get(const void* key, std::uint64_t version, const std::shared_ptr<const void>& owner, const Matrix& toDevice,
              bool smooth, const PixelRect& area, bool opaqueSource);
    // Ends a frame (KeptPictures::sweep).
    void sweep() { kept_.sweep(); }

    std::size_t size() const { return kept_.size(); }
    std::size_t bytes() const { return kept_.bytes(); }
    std::uint64_t builds() const { return builds_; }

private:
    struct Entry {
        std::uint64_t version;
        double a, b, c, d, fx, fy; // the transform, its translation relative to the area
        int width, height;
        bool smooth;
        const void* key;
        std::shared_ptr<const void> owner;
        std::shared_ptr<DevicePixels> pixels;
        std::uint64_t madeFrame;
        bool opaqueKnown;
        PixelRect opaque; // relative to the area
        std::uint64_t usedFrame;
    };

    KeptPictures<std::size_t, Entry> kept_; // by a digest of the entry
    std::uint64_t builds_ = 0;
};

// Draws `source` under `toDevice` into `out`, a zeroed device picture of `area` (the footprint of
// a DrawOp's picture; `op` gives its place, destination and filtering). Any thread; it makes its
// own Cairo objects. Returns Cairo's status.
cairo_status_t drawDevicePicture(const PixelView& source, const DrawOp& op, const PixelRect& area,
                                 std::uint32_t* out);

} // namespace rt
