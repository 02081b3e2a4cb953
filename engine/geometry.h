// Plain value types of the design grid: points, sizes, boxes, 2D affine transforms and colours.
// The grid's origin is the bottom-left corner with y pointing up.
#pragma once

#include <algorithm>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0;
    float height = 0;
    friend bool operator==(Size a, Size b) = default;
};

// Axis-aligned box. contains and intersects are inclusive: touching edges count, so a box of
// zero height (a line) still contains the points on it.
struct Rect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    bool intersects(const Rect& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    Vec2 center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};  // a zero-scale node maps everything to a point
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The axis-aligned box around rectangle r after this transform.
    Rect applyBox(const Rect& r) const {
        const Vec2 p[4] = {apply({r.minX, r.minY}), apply({r.maxX, r.minY}), apply({r.minX, r.maxY}),
                           apply({r.maxX, r.maxY})};
        Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const Vec2& q : p) {
            out.minX = std::min(out.minX, q.x);
            out.minY = std::min(out.minY, q.y);
            out.maxX = std::max(out.maxX, q.x);
            out.maxY = std::max(out.maxY, q.y);
        }
        return out;
    }
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color, Color) = default;
};

}  // namespace eng
