#include "runtime/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "runtime/render/CairoHandles.h"

namespace rt {

PixelRect PixelRect::intersected(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

PixelRect PixelRect::around(const Rect& d, int margin) {
    // A line has no area but its outline does: only a negative or non-finite size is nothing.
    if (!(d.width >= 0) || !(d.height >= 0) || !std::isfinite(d.x) || !std::isfinite(d.y) ||
        !std::isfinite(d.width) || !std::isfinite(d.height)) {
        return {};
    }
    // Far outside any target: clamped, so the integer conversion stays defined.
    static constexpr double kFar = 1 << 28;
    auto clamp = [](double v) { return std::clamp(v, -kFar, kFar); };
    return {int(std::floor(clamp(d.x))) - margin, int(std::floor(clamp(d.y))) - margin,
            int(std::ceil(clamp(d.right()))) + margin, int(std::ceil(clamp(d.bottom()))) + margin};
}

void DrawList::clear() {
    ops.clear();
    sources.clear();
    paths.clear();
    clips.clear();
    keep.clear();
    direct = false;
}

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

} // namespace

cairo_status_t drawBand(const DrawList& list, cairo_surface_t* surface, const PixelRect& band) {
    const CairoPtr context(cairo_create(surface));
    cairo_t* cr = context.get();
    // Device space -> this band's surface.
    const Matrix toBand = Matrix::translation(-band.x0, -band.y0);
    // This band's own surfaces over the frame's pixels: Cairo objects are never shared between bands.
    std::unordered_map<int, SurfacePtr> sources;
    auto sourceOf = [&](int index) {
        auto& slot = sources[index];
        if (!slot) {
            const PixelView& v = list.sources[std::size_t(index)];
            slot = wrapPixels(const_cast<std::uint32_t*>(v.pixels), v.width, v.height, v.strideBytes);
        }
        return slot.get();
    };
    // Clips nest: a clip that misses the band still pushes, so that its pop finds it.
    int skipped = 0;
    for (const DrawOp& op : list.ops) {
        if (op.kind == DrawOp::Kind::PopClip) {
            if (skipped > 0) --skipped;
            else cairo_restore(cr);
            continue;
        }
        if (skipped > 0) {
            if (op.kind == DrawOp::Kind::PushClip) ++skipped;
            continue;
        }
        if (!op.bounds.intersects(band)) {
            if (op.kind == DrawOp::Kind::PushClip) ++skipped;
            continue;
        }
        switch (op.kind) {
        case DrawOp::Kind::Clear:
        case DrawOp::Kind::Paint:
            cairo_save(cr);
            if (op.kind == DrawOp::Kind::Clear) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_paint(cr);
            cairo_restore(cr);
            break;
        case DrawOp::Kind::Picture: {
            const PixelView& v = list.sources[std::size_t(op.source)];
            setMatrix(cr, toBand * op.matrix);
            cairo_translate(cr, op.dest.x, op.dest.y);
            cairo_scale(cr, op.dest.width / v.width, op.dest.height / v.height);
            cairo_set_source_surface(cr, sourceOf(op.source), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), op.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            // A paint of a bounded source touches only the picture's footprint; a rectangle fill
            // under rotation costs a full-target mask in Cairo.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
            if (op.alpha >= 1) cairo_paint(cr);
            else cairo_paint_with_alpha(cr, op.alpha);
            break;
        }
        case DrawOp::Kind::Fill:
            cairo_new_path(cr);
            setMatrix(cr, toBand * op.matrix);
            list.paths[std::size_t(op.path)].emit(cr);
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            break;
        case DrawOp::Kind::Stroke:
            cairo_new_path(cr);
            setMatrix(cr, toBand * op.matrix);
            list.paths[std::size_t(op.path)].emit(cr);
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_set_line_width(cr, op.line.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        case DrawOp::Kind::PushClip:
            cairo_save(cr);
            cairo_new_path(cr);
            setMatrix(cr, toBand);
            cairo_append_path(cr, list.clips[std::size_t(op.clip)].get());
            cairo_identity_matrix(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_clip(cr);
            break;
        case DrawOp::Kind::Direct:
            cairo_save(cr);
            setMatrix(cr, toBand * op.matrix);
            cairo_new_path(cr);
            op.direct(cr);
            cairo_restore(cr);
            break;
        case DrawOp::Kind::PopClip: break;
        }
    }
    cairo_surface_flush(surface);
    return cairo_status(cr);
}

} // namespace rt
