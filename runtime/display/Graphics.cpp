/*
 * Records drawing calls as a flat command list and answers geometric questions by replaying it.
 * Paint and shape calls go through push, which also advances version_, so a cached rendering can
 * tell that the drawing changed. bounds, hitTest and isSingleRect then walk commands_ in order,
 * carrying whatever earlier commands set, such as line width, fill state or pen position. Order
 * therefore matters: a beginFill affects only the shapes after it. Shapes keep the sizes they were
 * given, negative ones included, and are normalized when read.
 */
#include "runtime/display/Graphics.h"

#include <cmath>

#include "runtime/display/Picture.h"

namespace rt {

void Graphics::push(Command c) {
    commands_.push_back(std::move(c));
    ++version_;
}

void Graphics::clear() {
    commands_.clear();
    ++version_;
}

// Color is masked to 24 bits, so an alpha byte packed into rgb is dropped and only the separate
// alpha counts. NaN or infinite alpha becomes 1; the finite test comes first because clamp would
// let NaN through.
void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    Command c{Op::BeginFill};
    c.color = rgb & 0xFFFFFF;
    c.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    push(std::move(c));
}

void Graphics::endFill() { push(Command{Op::EndFill}); }

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha) {
    Command c{Op::LineStyle};
    // Zero is the stored form of "no outline", and it makes the padding in bounds vanish as well.
    // An infinite width also ends up here as 0.
    c.v[0] = std::isfinite(width) && width > 0 ? width : 0;
    c.color = rgb & 0xFFFFFF;
    c.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    push(std::move(c));
}

void Graphics::moveTo(double x, double y) {
    Command c{Op::MoveTo};
    c.v[0] = x;
    c.v[1] = y;
    push(std::move(c));
}

void Graphics::lineTo(double x, double y) {
    Command c{Op::LineTo};
    c.v[0] = x;
    c.v[1] = y;
    push(std::move(c));
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    Command c{Op::CurveTo};
    c.v[0] = cx;
    c.v[1] = cy;
    c.v[2] = x;
    c.v[3] = y;
    push(std::move(c));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Command c{Op::Rect};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = w;
    c.v[3] = h;
    push(std::move(c));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    Command c{Op::RoundRect};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = w;
    c.v[3] = h;
    c.v[4] = ew;
    // A negative corner height, which is the default argument, means the same as the width: ew 20
    // with eh -1 stores 20 and 20.
    c.v[5] = eh < 0 ? ew : eh;
    push(std::move(c));
}

// Stored as an ellipse in its bounding box: center (10, 10) with radius 5 becomes x 5, y 5, width
// 10, height 10.
void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    Command c{Op::Ellipse};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = w;
    c.v[3] = h;
    push(std::move(c));
}

void Graphics::drawText(TextRun run) {
    Command c{Op::Text};
    // The run is shared as const, so copying a command, as append does, shares the text instead of
    // duplicating it.
    c.text = std::make_shared<const TextRun>(std::move(run));
    push(std::move(c));
}

void Graphics::drawPicture(std::shared_ptr<Picture> picture, const Rect& dest) {
    Command c{Op::Picture};
    c.v[0] = dest.x;
    c.v[1] = dest.y;
    c.v[2] = dest.width;
    c.v[3] = dest.height;
    c.picture = std::move(picture);
    push(std::move(c));
}

void Graphics::append(const Graphics& other) {
    for (const auto& c : other.commands_) commands_.push_back(c);
    // One bump covers the whole batch, and it happens even when the other drawing is empty.
    ++version_;
}

namespace {

// Turns a rectangle with negative sizes into the same area with positive ones: x 10 with width -4
// becomes x 6 with width 4.
Rect normalized(double x, double y, double w, double h) {
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    return {x, y, w, h};
}

// Bounds that also count zero-width lines (a rectangle of width 0 still has extent).
struct Extent {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    void add(double x, double y, double pad) {
        // A single NaN or infinite coordinate would spoil the whole box, so such points are left
        // out.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        // The first point replaces the zero defaults; merging with them would pull the origin into
        // every box.
        if (!any) { l = x - pad; r = x + pad; t = y - pad; b = y + pad; any = true; return; }
        l = std::min(l, x - pad); r = std::max(r, x + pad);
        t = std::min(t, y - pad); b = std::max(b, y + pad);
    }
};

} // namespace

Rect Graphics::bounds() const {
    Extent e;
    // Half the current line width, since an outline straddles its path: width 4 reaches 2 beyond
    // the points. It holds until the next LineStyle, so each shape is padded by the style in force
    // when it was drawn.
    double pad = 0;
    for (const auto& c : commands_) {
        switch (c.op) {
        case Op::LineStyle: pad = c.v[0] / 2; break;
        case Op::MoveTo:
        case Op::LineTo: e.add(c.v[0], c.v[1], pad); break;
        case Op::CurveTo: // the curve lies inside the hull of its points
            e.add(c.v[0], c.v[1], pad);
            e.add(c.v[2], c.v[3], pad);
            break;
        case Op::Rect:
        case Op::RoundRect:
        case Op::Ellipse: {
            const Rect r = normalized(c.v[0], c.v[1], c.v[2], c.v[3]);
            e.add(r.x, r.y, pad);
            e.add(r.right(), r.bottom(), pad);
            break;
        }
        case Op::Text:
            // Text and pictures carry no outline, so the current line width does not pad them.
            e.add(c.text->box.x, c.text->box.y, 0);
            e.add(c.text->box.right(), c.text->box.bottom(), 0);
            break;
        case Op::Picture:
            e.add(c.v[0], c.v[1], 0);
            e.add(c.v[0] + c.v[2], c.v[1] + c.v[3], 0);
            break;
        default: break;
        }
    }
    if (!e.any) return {};
    return {e.l, e.t, e.r - e.l, e.b - e.t};
}

namespace {

bool inEllipse(const Rect& r, Vec2 p) {
    // Also keeps the divisions by the radii below away from zero.
    if (r.isEmpty()) return false;
    const double rx = r.width / 2, ry = r.height / 2;
    const double dx = (p.x - (r.x + rx)) / rx, dy = (p.y - (r.y + ry)) / ry;
    return dx * dx + dy * dy <= 1;
}

// Pulls the point to the nearest spot of the inner rectangle that holds the corner centers, then
// measures the remaining distance in radii. For a 100 by 50 rectangle at the origin with 20 by 20
// corners, point (2, 2) clamps to (10, 10), giving 0.64 + 0.64 = 1.28, a miss. Along the straight
// edges one of the two distances is zero, so those points hit.
bool inRoundRect(const Rect& r, double ew, double eh, Vec2 p) {
    // Written as a negated conjunction so that a NaN coordinate fails it.
    if (!(p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom())) return false;
    // Corner sizes are full ellipse diameters; capping the radii at half the sides keeps the clamp
    // ranges below from inverting.
    const double rx = std::min(std::fabs(ew) / 2, r.width / 2), ry = std::min(std::fabs(eh) / 2, r.height / 2);
    if (rx <= 0 || ry <= 0) return true;
    const double cx = std::clamp(p.x, r.x + rx, r.right() - rx);
    const double cy = std::clamp(p.y, r.y + ry, r.bottom() - ry);
    const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Even-odd crossing test over closed polygons.
bool inPolygons(const std::vector<std::vector<Vec2>>& polys, Vec2 p) {
    bool inside = false;
    for (const auto& poly : polys) {
        const std::size_t n = poly.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the closing edge is tested even though the
        // path never repeats its first point.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = poly[i], b = poly[j];
            // The first condition holds only when the edge straddles the point's height, so b.y -
            // a.y is nonzero by the time it divides.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

} // namespace

bool Graphics::hitTest(Vec2 p) const {
    // Within one fill block every shape and path is filled together even-odd, as the renderer
    // fills them: a point inside two overlapping circles lies in the hole of a ring.
    bool filling = false;
    // Parity of the shapes covering the point in the current block. Rectangles and ellipses flip
    // it at once, while path points gather in polys and are counted when the block closes.
    bool inside = false;
    std::vector<std::vector<Vec2>> polys;
    Vec2 pen;
    // Ends the current block: adds the paths' parity, reports a hit and resets for the next one.
    // Geometry recorded while no fill is active is discarded here without hitting. The pen is left
    // alone, so a later lineTo continues from where it was.
    auto closeBlock = [&]() {
        if (filling && inPolygons(polys, p)) inside = !inside;
        polys.clear();
        const bool hit = filling && inside;
        inside = false;
        return hit;
    };
    for (const auto& c : commands_) {
        switch (c.op) {
        case Op::BeginFill:
            if (closeBlock()) return true;
            filling = true; // a fill of alpha 0 still takes taps, as on the platform
            break;
        case Op::EndFill:
            if (closeBlock()) return true;
            filling = false;
            break;
        case Op::MoveTo:
            pen = {c.v[0], c.v[1]};
            polys.push_back({pen});
            break;
        case Op::LineTo:
            // A line without a preceding moveTo in this block starts its polygon at the current
            // pen, which is the origin at first.
            if (polys.empty()) polys.push_back({pen});
            pen = {c.v[0], c.v[1]};
            polys.back().push_back(pen);
            break;
        case Op::CurveTo: {
            if (polys.empty()) polys.push_back({pen});
            const Vec2 p0 = pen, p1{c.v[0], c.v[1]}, p2{c.v[2], c.v[3]};
            // Flattens the quadratic curve into 12 segments. i starts at 1 because the start point
            // is already in the polygon, and at 12 the point is exactly p2.
            for (int i = 1; i <= 12; ++i) {
                const double t = i / 12.0, u = 1 - t;
                polys.back().push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                        u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
            pen = p2;
            break;
        }
        case Op::Rect:
            if (filling && normalized(c.v[0], c.v[1], c.v[2], c.v[3]).contains(p)) inside = !inside;
            break;
        case Op::RoundRect:
            if (filling && inRoundRect(normalized(c.v[0], c.v[1], c.v[2], c.v[3]), c.v[4], c.v[5], p)) inside = !inside;
            break;
        case Op::Ellipse:
            if (filling && inEllipse(normalized(c.v[0], c.v[1], c.v[2], c.v[3]), p)) inside = !inside;
            break;
        case Op::Text:
            // Text and pictures hit on their own, outside the even-odd count, and need no active
            // fill.
            if (c.text->box.contains(p)) return true;
            break;
        case Op::Picture:
            if (normalized(c.v[0], c.v[1], c.v[2], c.v[3]).contains(p)) return true;
            break;
        case Op::LineStyle: break;
        }
    }
    // A fill that was never ended is closed here, so its shapes still count.
    return closeBlock();
}

// Paint commands are ignored, and any path, ellipse, rounded rectangle, text or picture gives
// false. out may be null and is written only on success, with the normalized rectangle.
bool Graphics::isSingleRect(Rect* out) const {
    int rects = 0;
    Rect r;
    for (const auto& c : commands_) {
        switch (c.op) {
        case Op::BeginFill:
        case Op::EndFill:
        case Op::LineStyle: break;
        case Op::Rect:
            ++rects;
            r = normalized(c.v[0], c.v[1], c.v[2], c.v[3]);
            break;
        default: return false;
        }
    }
    if (rects != 1) return false;
    if (out) *out = r;
    return true;
}

} // namespace rt
