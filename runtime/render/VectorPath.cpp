/*
 * Records move, line, cubic and close operations in one list, which can then be measured,
 * compared, hashed or replayed into a Cairo context. Quadratics and arcs become cubics on entry,
 * so the readers deal with four kinds of operation. The compound shapes are built from the same
 * primitives, which hand the current point and the start of the sub-path on from call to call, so
 * the order of the calls decides the outline.
 */
#include "runtime/render/VectorPath.h"

#include <functional>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
// A negative size means the rectangle extends the other way, so the origin moves and the area
// stays the same: x 10 with width -4 becomes x 6 with width 4.
Rect normalized(Rect r) {
    if (r.width < 0) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0) { r.y += r.height; r.height = -r.height; }
    return r;
}
// Control distance of a cubic that follows a quarter circle.
constexpr double kKappa = 0.5522847498307936;
} // namespace

Rect VectorPath::bounds() const {
    if (ops_.empty()) return {};
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Op& op : ops_) {
        // Slots that a kind does not use must stay out of the box, or their default values would
        // stretch it.
        const int points = op.kind == Kind::Cubic ? 3 : op.kind == Kind::Close ? 0 : 1;
        for (int i = 0; i < points; ++i) {
            l = std::min(l, op.p[i].x);
            t = std::min(t, op.p[i].y);
            r = std::max(r, op.p[i].x);
            b = std::max(b, op.p[i].y);
        }
    }
    // A path of a single point passes this test and gives a rectangle of zero size at that point.
    if (!(r >= l) || !(b >= t)) return {};
    return {l, t, r - l, b - t};
}

void VectorPath::clear() {
    ops_.clear();
    hasCurrent_ = false;
}

void VectorPath::moveTo(Vec2 p) {
    if (!finite(p)) return;
    ops_.push_back({Kind::Move, {p}});
    current_ = start_ = p;
    hasCurrent_ = true;
}

void VectorPath::lineTo(Vec2 p) {
    if (!finite(p)) return;
    // With no current point, a move to the stored position comes first, so the list never begins
    // with a segment.
    if (!hasCurrent_) moveTo(current_);
    ops_.push_back({Kind::Line, {p}});
    current_ = p;
}

// Checks nothing itself: quadTo has tested its points and made sure of a current point, and the
// closed shapes have done both before they call quarterArc.
void VectorPath::cubicTo(Vec2 c1, Vec2 c2, Vec2 end) {
    ops_.push_back({Kind::Cubic, {c1, c2, end}});
    current_ = end;
}

void VectorPath::quadTo(Vec2 q, Vec2 end) {
    if (!finite(q) || !finite(end)) return;
    if (!hasCurrent_) moveTo(current_);
    const Vec2 p0 = current_;
    // Raises the quadratic to a cubic of the same shape: each control point lies two thirds of the
    // way from an end point to q. From (0,0) through q (3,3) to (6,0) they are (2,2) and (4,2).
    cubicTo(p0 + (q - p0) * (2.0 / 3.0), end + (q - end) * (2.0 / 3.0), end);
}

void VectorPath::close() {
    if (!hasCurrent_) return;
    ops_.push_back({Kind::Close, {}});
    // The current point stays valid after a close, as in Cairo, so a following lineTo continues
    // from the start of the closed sub-path without a new move.
    current_ = start_;
}

void VectorPath::addRect(const Rect& raw) {
    if (!finite(raw)) return;
    const Rect r = normalized(raw);
    // These five operations, with a horizontal first edge, are the pattern that isRect looks for.
    moveTo({r.x, r.y});
    lineTo({r.right(), r.y});
    lineTo({r.right(), r.bottom()});
    lineTo({r.x, r.bottom()});
    close();
}

void VectorPath::quarterArc(Vec2 centre, Vec2 end) {
    // The start and end are on the two axes through the centre.
    const Vec2 s = current_ - centre, e = end - centre;
    // The curve leaves parallel to e and arrives parallel to s. Around (0,0) from (10,0) to (0,10)
    // the control points are about (10,5.52) and (5.52,10).
    cubicTo(current_ + e * kKappa, end + s * kKappa, end);
}

void VectorPath::addEllipse(const Rect& raw) {
    if (!finite(raw)) return;
    const Rect r = normalized(raw);
    const double rx = r.width / 2, ry = r.height / 2;
    const Vec2 c{r.x + rx, r.y + ry};
    // Starts at the rightmost point and passes the bottom, left and top; each quarter begins where
    // the one before it ended.
    moveTo({c.x + rx, c.y});
    quarterArc(c, {c.x, c.y + ry});
    quarterArc(c, {c.x - rx, c.y});
    quarterArc(c, {c.x, c.y - ry});
    quarterArc(c, {c.x + rx, c.y});
    close();
}

void VectorPath::addRoundRect(const Rect& raw, double ew, double eh) {
    if (!finite(raw) || !std::isfinite(ew) || !std::isfinite(eh)) return;
    const Rect r = normalized(raw);
    // Halves the diameters and caps them at half a side, so opposite corners cannot overlap: a 100
    // by 20 rectangle with corner sizes of 30 gets rx 15 and ry 10.
    const double rx = std::min(std::fabs(ew) / 2, r.width / 2), ry = std::min(std::fabs(eh) / 2, r.height / 2);
    if (rx <= 0 || ry <= 0) {
        addRect(r);
        return;
    }
    const double l = r.x, t = r.y, rt = r.right(), b = r.bottom();
    moveTo({l + rx, t});
    lineTo({rt - rx, t});
    quarterArc({rt - rx, t + ry}, {rt, t + ry});
    lineTo({rt, b - ry});
    quarterArc({rt - rx, b - ry}, {rt - rx, b});
    lineTo({l + rx, b});
    quarterArc({l + rx, b - ry}, {l, b - ry});
    lineTo({l, t + ry});
    quarterArc({l + rx, t + ry}, {l + rx, t});
    close();
}

bool VectorPath::sameAs(const VectorPath& other) const { return ops_ == other.ops_; }

std::size_t VectorPath::hash() const {
    std::size_t h = ops_.size();
    const auto mix = [&](double v) { h ^= std::hash<double>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (const Op& op : ops_) {
        mix(double(op.kind));
        // All three slots are mixed in, used or not, just as the equality of Op compares all
        // three. Every Op is built with braces, so its unused slots hold the same default values.
        for (const Vec2& p : op.p) {
            mix(p.x);
            mix(p.y);
        }
    }
    return h;
}

bool VectorPath::isRect(Rect& out) const {
    if (ops_.size() != 5 || ops_[0].kind != Kind::Move || ops_[4].kind != Kind::Close) return false;
    for (int i = 1; i < 4; ++i)
        if (ops_[std::size_t(i)].kind != Kind::Line) return false;
    const Vec2 p0 = ops_[0].p[0], p1 = ops_[1].p[0], p2 = ops_[2].p[0], p3 = ops_[3].p[0];
    // The first edge must be horizontal; the same rectangle drawn down its left side first is not
    // recognised. The comparisons are exact, and out is left untouched when the answer is false.
    if (!(p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x)) return false;
    out = {std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
    return true;
}

void VectorPath::emit(cairo_t* cr) const {
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Kind::Move: cairo_move_to(cr, op.p[0].x, op.p[0].y); break;
        case Kind::Line: cairo_line_to(cr, op.p[0].x, op.p[0].y); break;
        case Kind::Cubic:
            cairo_curve_to(cr, op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
            break;
        case Kind::Close: cairo_close_path(cr); break;
        }
    }
}

} // namespace rt
