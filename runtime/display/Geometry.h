/*
 * Small value types for points and axis-aligned rectangles, with y growing from top to bottom.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace rt {

struct Vec2 {
    double x = 0;
    double y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    double length() const { return std::hypot(x, y); }
};

// An axis-aligned rectangle; empty when width or height is not positive.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Written as negated comparisons so that a NaN size also counts as empty.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    // Left and top edges are inside, right and bottom are not: with x 0 and width 10, 0 is in and
    // 10 is out, so rectangles sharing an edge never both claim a point.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Union that ignores empty operands.
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}, gap included. If both are empty, `o`
// comes back unchanged.
inline Rect Rect::united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    const double l = std::min(left(), o.left()), t = std::min(top(), o.top());
    const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

inline Rect Rect::intersected(const Rect& o) const {
    const double l = std::max(left(), o.left()), t = std::max(top(), o.top());
    const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch share no area and give the all-zero rectangle, as do disjoint
    // ones.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

} // namespace rt
