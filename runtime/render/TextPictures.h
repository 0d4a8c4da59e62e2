#pragma once
// Text drawn into pictures, one per field or label, at the place and scale it is shown, so that
// Pango lays out and rasterises a text once, not every frame, and no band thread calls Pango.
// A picture is reused while its text looks the same and moves by whole device pixels; it is
// drawn afresh otherwise. Pictures unused for a while, or of texts that died, are dropped.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/DrawList.h"

namespace rt {

class TextPictures {
public:
    struct Shown {
        cairo_surface_t* surface; // premultiplied ARGB32, owned by the cache until the next sweep
        PixelRect at;             // where it lands in the target
    };

    // The picture of `owner`'s text under `toDevice`, covering `area` of the target. `look` holds
    // everything the paint depends on besides the transform; `paint` draws the text under the
    // context's transform (the owner's space). None for an empty area.
    std::optional<Shown> get(const std::shared_ptr<const void>& owner, const std::string& look, const Matrix& toDevice,
                             const PixelRect& area, const std::function<void(cairo_t*)>& paint);
    // Ends a frame: drops the pictures of dead owners and those unused for kKeepFrames frames.
    void sweep();

    std::size_t size() const;
    std::uint64_t builds() const { return builds_; }

    static constexpr std::uint64_t kKeepFrames = 48;
    // Places held for one text (a label shared by many clips shows in many places).
    static constexpr std::size_t kPlacesPerText = 64;

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        std::string look;
        double a, b, c, d, fx, fy; // the transform, its translation relative to the picture
        int width, height;
        SurfacePtr surface;
        std::uint64_t usedFrame;
    };
    std::unordered_map<const void*, std::vector<Entry>> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t builds_ = 0;
};

} // namespace rt
