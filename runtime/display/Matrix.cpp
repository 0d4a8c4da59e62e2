/*
 * Builds, combines and inverts the affine transforms that place display objects. Products read
 * right to left, so parent * child takes child space to parent space, and inverted leads back.
 */
#include "runtime/display/Matrix.h"

#include <cmath>
#include <numbers>

namespace rt {

Matrix Matrix::rotationDegrees(double degrees) {
    // Exact values on the quarter turns so that 90° rotations stay pixel-exact.
    const double m = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so each quarter turn is matched in both forms: 450 gives
    // 90 and -450 gives -90.
    double s, c;
    if (m == 0) { s = 0; c = 1; }
    else if (m == 90 || m == -270) { s = 1; c = 0; }
    else if (m == 180 || m == -180) { s = 0; c = -1; }
    else if (m == 270 || m == -90) { s = -1; c = 0; }
    else {
        const double r = degrees * std::numbers::pi / 180.0;
        s = std::sin(r);
        c = std::cos(r);
    }
    return {c, s, -s, c, 0, 0};
}

Matrix Matrix::fromProperties(double x, double y, double scaleX, double scaleY, double rotation) {
    // Neither factor has a translation, so setting tx and ty afterwards equals multiplying by a
    // translation on the left.
    Matrix m = rotationDegrees(rotation) * scaling(scaleX, scaleY);
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Takes the extremes of all four corners, as rotation can make any of them outermost. A 10 by 20
// rectangle at the origin turned by 90 degrees yields x -20, y 0, width 20, height 10.
Rect Matrix::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.x, r.y}), apply(Vec2{r.right(), r.y}), apply(Vec2{r.x, r.bottom()}),
                       apply(Vec2{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::inverted() const {
    const double det = determinant();
    // The identity result looks like any other, so callers that must notice a collapsed transform
    // check determinant themselves.
    if (det == 0 || !std::isfinite(det)) return identity();
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace rt
