// The recursive flattening as the converter has always done it, with every midpoint in 16.16 by
// the rounding forms of fixed_midpoint, kept as the reference the direct flattening must match.
#pragma once
#include "geometry/bezier_flattening.h"
#include "geometry/fixed_arith.h"

namespace bezier_reference {

struct FixedPoint {
    Fixed x, y;
};

// The form is chosen by the integer parts alone; within -16384..16383 the sum cannot overflow, beyond
// it the halves are rounded one by one.
constexpr Fixed fixed_midpoint(Fixed a, Fixed b) {
    const bool near = static_cast<uint32_t>((a >> 16) + 16384) < 32768u && static_cast<uint32_t>((b >> 16) + 16384) < 32768u;
    const int32_t exact = add32(add32(a, b), 1) >> 1;
    const int32_t halves = add32(add32(a, 1) >> 1, add32(b, 1) >> 1);
    return near ? exact : halves;
}

template <bool kNear>
inline Fixed mid(Fixed a, Fixed b) {
    if constexpr (kNear) {
        return add32(add32(a, b), 1) >> 1;
    } else {
        return fixed_midpoint(a, b);
    }
}

template <bool kNear>
inline FixedPoint midpoint(FixedPoint a, FixedPoint b) {
    return {mid<kNear>(a.x, b.x), mid<kNear>(a.y, b.y)};
}

inline bool same_unit_square(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    int32_t ax = a.x >> 16, ay = a.y >> 16;
    return (b.x >> 16) == ax && (c.x >> 16) == ax && (d.x >> 16) == ax && (b.y >> 16) == ay &&
           (c.y >> 16) == ay && (d.y >> 16) == ay;
}

template <bool kNear>
void flatten(FixedPoint p0, FixedPoint p1, FixedPoint p2, FixedPoint p3, int levels, CurvePoint* out, int& count) {
    for (;;) {
        if (levels == 1 || same_unit_square(p0, p1, p2, p3)) {
            out[count++] = {fixed_to_int(p3.x), fixed_to_int(p3.y)};
            return;
        }
        FixedPoint h = midpoint<kNear>(p1, p2);
        FixedPoint l1 = midpoint<kNear>(p0, p1);
        FixedPoint r2 = midpoint<kNear>(p2, p3);
        FixedPoint l2 = midpoint<kNear>(l1, h);
        FixedPoint r1 = midpoint<kNear>(h, r2);
        FixedPoint m = midpoint<kNear>(l2, r1);
        --levels;
        flatten<kNear>(p0, l1, l2, m, levels, out, count);
        p0 = m;
        p1 = r1;
        p2 = r2;
    }
}

inline bool near_origin(int16_t v) { return v >= -16384 && v <= 16383; }

inline FixedPoint to_fixed(CurvePoint p) { return {shl32(p.x, 16), shl32(p.y, 16)}; }

// The points the recursion hands to line_to, and their count.
inline int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    int count = 0;
    const bool near = near_origin(p0.x) && near_origin(p0.y) && near_origin(c1.x) && near_origin(c1.y) &&
                      near_origin(c2.x) && near_origin(c2.y) && near_origin(p3.x) && near_origin(p3.y);
    if (near) {
        flatten<true>(to_fixed(p0), to_fixed(c1), to_fixed(c2), to_fixed(p3), 5, out, count);
    } else {
        flatten<false>(to_fixed(p0), to_fixed(c1), to_fixed(c2), to_fixed(p3), 5, out, count);
    }
    return count;
}

}  // namespace bezier_reference
