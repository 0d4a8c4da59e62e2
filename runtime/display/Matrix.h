#pragma once
#include "runtime/display/Geometry.h"

namespace rt {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(double degrees);
    // translate * rotate * scale: the transform of a display object from its properties.
    static Matrix fromProperties(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    // (*this) applied after `inner`: result(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    Matrix inverted() const; // identity when singular
    double determinant() const { return a * d - b * c; }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool isAxisAligned() const { return b == 0 && c == 0; }
    void translate(double x, double y) { tx += x; ty += y; }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

} // namespace rt
