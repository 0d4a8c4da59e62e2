#include "runtime/render/DevicePictures.h"

#include <algorithm>

#include "runtime/render/CairoHandles.h"

namespace rt {

DevicePictures::DevicePictures(bool keep, std::size_t maxBytes) : keep_(keep), maxBytes_(maxBytes) {}

DevicePictures::Shown DevicePictures::get(const void* key, std::uint64_t version,
                                          const std::shared_ptr<const void>& owner, const Matrix& m, bool smooth,
                                          const PixelRect& area) {
    const double fx = m.tx - area.x0, fy = m.ty - area.y0;
    auto& places = entries_[key];
    const auto found = std::find_if(places.begin(), places.end(), [&](const Entry& e) {
        return e.version == version && e.a == m.a && e.b == m.b && e.c == m.c && e.d == m.d && e.fx == fx &&
               e.fy == fy && e.width == area.width() && e.height == area.height() && e.smooth == smooth;
    });
    if (found != places.end()) {
        found->usedFrame = frame_;
        return {found->pixels, true};
    }
    ++builds_;
    auto pixels = std::make_shared<std::vector<std::uint32_t>>(std::size_t(area.width()) * std::size_t(area.height()));
    const std::size_t bytes = pixels->size() * 4;
    places.push_back({version, m.a, m.b, m.c, m.d, fx, fy, area.width(), area.height(), smooth, owner, pixels, frame_});
    bytes_ += bytes;
    ++size_;
    return {std::move(pixels), false};
}

void DevicePictures::sweep() {
    const auto dropIf = [&](auto&& drop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            std::erase_if(it->second, [&](const Entry& e) {
                if (!drop(e)) return false;
                bytes_ -= e.pixels->size() * 4;
                --size_;
                return true;
            });
            if (it->second.empty()) it = entries_.erase(it);
            else ++it;
        }
    };
    dropIf([&](const Entry& e) { return !keep_ || frame_ - e.usedFrame >= kKeepFrames; });
    if (bytes_ > maxBytes_) {
        // Over the budget: the pictures unused for longest go first, this frame's stay.
        std::vector<std::uint64_t> frames;
        for (const auto& [key, places] : entries_)
            for (const Entry& e : places)
                if (e.usedFrame < frame_) frames.push_back(e.usedFrame);
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        for (const std::uint64_t f : frames) {
            if (bytes_ <= maxBytes_) break;
            dropIf([&](const Entry& e) { return e.usedFrame <= f; });
        }
    }
    ++frame_;
}

cairo_status_t drawDevicePicture(const PixelView& v, const DrawOp& op, const PixelRect& area, std::uint32_t* out) {
    // Opaque pixels are copied when Cairo takes them as such, but it has no fast smoothing filter
    // for them: a smoothed one stays transparent.
    const SurfacePtr source(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(v.pixels)),
        v.opaque && !op.smooth ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, v.width, v.height, v.strideBytes));
    const SurfacePtr target(wrapPixels(out, area.width(), area.height(), area.width() * 4));
    const CairoPtr context(cairo_create(target.get()));
    cairo_t* cr = context.get();
    const cairo_matrix_t cm = toCairo(Matrix::translation(-area.x0, -area.y0) * op.matrix);
    cairo_set_matrix(cr, &cm);
    cairo_translate(cr, op.dest.x, op.dest.y);
    cairo_scale(cr, op.dest.width / v.width, op.dest.height / v.height);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), op.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
    cairo_paint(cr);
    cairo_surface_flush(target.get());
    return cairo_status(cr);
}

} // namespace rt
