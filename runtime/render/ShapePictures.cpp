/*
 * Keeps rasterised fills and strokes between frames and draws the ones that are new. A lookup
 * reduces an operation to what decides its pixels, then returns a kept buffer or a fresh one
 * marked as not drawn. The caller passes a fresh buffer to the drawing function, which touches no
 * cache state, so the lookup and the rasterising can run at different times.
 */
#include "runtime/render/ShapePictures.h"

#include <functional>

#include "runtime/render/CairoHandles.h"

namespace rt {

ShapePictures::ShapePictures(bool keep, std::size_t maxBytes) : kept_(keep, maxBytes) {}

ShapePictures::Shown ShapePictures::get(const DrawOp& op, const VectorPath& path, const PixelRect& area) {
    const Matrix& m = op.matrix;
    // The offset inside the area: tx 10.25 in an area starting at 10 gives 0.25, and so does 13.25
    // in one starting at 13, so both share a picture.
    const double fx = m.tx - area.x0, fy = m.ty - area.y0;
    const double lineWidth = op.kind == DrawOp::Kind::Stroke ? op.line.width : 0;
    std::size_t key = path.hash();
    for (const double v : {double(op.kind), op.color.r, op.color.g, op.color.b, op.color.a, lineWidth, m.a, m.b, m.c,
                           m.d, fx, fy}) {
        mixDigest(key, v);
    }
    // Equal digests are not proof of equal shapes, so every field is compared, the path last as
    // the costliest.
    const Entry* found = kept_.find(key, [&](const Entry& e) {
        return e.kind == op.kind && e.color.r == op.color.r && e.color.g == op.color.g && e.color.b == op.color.b &&
               e.color.a == op.color.a && e.lineWidth == lineWidth && e.a == m.a && e.b == m.b && e.c == m.c &&
               e.d == m.d && e.fx == fx && e.fy == fy && e.width == area.width() && e.height == area.height() &&
               e.path.sameAs(path);
    });
    if (found) return {found->pixels, true};
    auto pixels = std::make_shared<DevicePixels>(area.width(), area.height());
    // Stored before its pixels are drawn: whoever is told false must fill them, because a later
    // request that finds this entry is told true.
    kept_.add(key, {op.kind, path, op.color, lineWidth, m.a, m.b, m.c, m.d, fx, fy, area.width(), area.height(), pixels, 0});
    return {std::move(pixels), false};
}

cairo_status_t drawDeviceShape(const VectorPath& path, const DrawOp& op, const PixelRect& area, std::uint32_t* out) {
    const SurfacePtr target(wrapPixels(out, area.width(), area.height(), area.width() * 4));
    const CairoPtr context(cairo_create(target.get()));
    cairo_t* cr = context.get();
    const cairo_matrix_t cm = toCairo(Matrix::translation(-area.x0, -area.y0) * op.matrix);
    cairo_set_matrix(cr, &cm);
    path.emit(cr);
    cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
    if (op.kind == DrawOp::Kind::Stroke) {
        // The width is in the path's own units; Cairo applies the matrix when stroking, so width 3
        // under a scale of 2 covers 6 pixels.
        cairo_set_line_width(cr, op.line.width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
    cairo_surface_flush(target.get());
    return cairo_status(cr);
}

} // namespace rt
