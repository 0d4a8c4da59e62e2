#include "runtime/render/DevicePictures.h"

#include <functional>

#include "runtime/render/CairoHandles.h"

namespace rt {

namespace {

bool opaqueRun(const std::uint32_t* row, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        if (row[x] >> 24 != 0xFF) return false;
    return true;
}

// The rectangle of opaque pixels through the middle of a picture `width` pixels a row: the run
// of its middle row around the middle pixel, stretched up and down over the rows opaque along
// all of it. Empty when the middle pixel is not opaque.
PixelRect opaqueCore(const std::uint32_t* pixels, int width, int height) {
    if (width < 1 || height < 1) return {};
    const int cx = width / 2, cy = height / 2;
    const std::uint32_t* middle = pixels + std::size_t(cy) * std::size_t(width);
    if (middle[cx] >> 24 != 0xFF) return {};
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && middle[x0 - 1] >> 24 == 0xFF) --x0;
    while (x1 < width && middle[x1] >> 24 == 0xFF) ++x1;
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && opaqueRun(pixels + std::size_t(y0 - 1) * std::size_t(width), x0, x1)) --y0;
    while (y1 < height && opaqueRun(pixels + std::size_t(y1) * std::size_t(width), x0, x1)) ++y1;
    return {x0, y0, x1, y1};
}

} // namespace

DevicePictures::DevicePictures(bool keep, std::size_t maxBytes) : kept_(keep, maxBytes) {}

DevicePictures::Shown DevicePictures::get(const void* key, std::uint64_t version,
                                          const std::shared_ptr<const void>& owner, const Matrix& m, bool smooth,
                                          const PixelRect& area, bool opaqueSource) {
    const double fx = m.tx - area.x0, fy = m.ty - area.y0;
    // One picture may stand in many places at once (the same sprite on every guest): each its own bucket.
    std::size_t digest = std::hash<const void*>{}(key);
    for (const double v : {double(version), m.a, m.b, m.c, m.d, fx, fy, double(area.width()), double(area.height()),
                           double(smooth)}) {
        mixDigest(digest, v);
    }
    Entry* found = kept_.find(digest, [&](const Entry& e) {
        return e.key == key && e.version == version && e.a == m.a && e.b == m.b && e.c == m.c && e.d == m.d &&
               e.fx == fx && e.fy == fy && e.width == area.width() && e.height == area.height() && e.smooth == smooth;
    });
    if (found) {
        if (!found->opaqueKnown && found->madeFrame < kept_.frame()) {
            found->opaqueKnown = true;
            if (opaqueSource) found->opaque = opaqueCore(found->pixels->pixels.data(), area.width(), area.height());
        }
        PixelRect opaque = found->opaque;
        if (!opaque.empty()) opaque = {opaque.x0 + area.x0, opaque.y0 + area.y0, opaque.x1 + area.x0, opaque.y1 + area.y0};
        return {found->pixels, true, opaque};
    }
    ++builds_;
    auto pixels = std::make_shared<DevicePixels>(area.width(), area.height());
    kept_.add(digest, {version, m.a, m.b, m.c, m.d, fx, fy, area.width(), area.height(), smooth, key, owner, pixels,
                       kept_.frame(), false, {}, 0});
    return {std::move(pixels), false, {}};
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
