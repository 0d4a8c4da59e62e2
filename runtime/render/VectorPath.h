#pragma once
// A path in a node's local space, kept apart from Cairo so that one outline can serve both
// a fill and a stroke, and a mask can collect the fills of a whole subtree.
#include <cairo.h>

#include <cstddef>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class VectorPath {
public:
    void moveTo(Vec2 p);
    void lineTo(Vec2 p);
    // Quadratic segment from the current point (the curves the game draws); stored as a cubic.
    void quadTo(Vec2 control, Vec2 end);
    void close();
    // Closed sub-paths; the corner sizes of a round rectangle are diameters.
    void addRect(const Rect& r);
    void addEllipse(const Rect& r);
    void addRoundRect(const Rect& r, double ellipseW, double ellipseH);

    bool empty() const { return ops_.empty(); }
    bool hasCurrentPoint() const { return hasCurrent_; }
    Vec2 currentPoint() const { return current_; }
    void clear();
    // Bounds of every point and control point: the path's drawing lies inside.
    Rect bounds() const;
    // Appends to the context's current path, under its current transform.
    void emit(cairo_t* cr) const;
    // Whether the path is one axis-aligned rectangle (as addRect makes it), and which.
    bool isRect(Rect& out) const;
    // The same segments, point for point.
    bool sameAs(const VectorPath& other) const;
    // Equal for paths that are the same as each other.
    std::size_t hash() const;

private:
    enum class Kind { Move, Line, Cubic, Close };
    struct Op {
        Kind kind;
        Vec2 p[3];
        friend bool operator==(const Op&, const Op&) = default;
    };
    void cubicTo(Vec2 c1, Vec2 c2, Vec2 end);
    // Quarter ellipse arc from the current point around `centre`, ending at `end`.
    void quarterArc(Vec2 centre, Vec2 end);
    std::vector<Op> ops_;
    Vec2 current_;
    Vec2 start_;
    bool hasCurrent_ = false;
};

} // namespace rt
