#include "geometry/bezier_flattening.h"

#include "geometry/fixed_arith.h"

namespace {

struct FixedPoint {
    Fixed x, y;
};

// Points whose integer parts all lie in -16384..16383 keep their midpoints there, so a curve whose
// four points do is split with the first form of fixed_midpoint throughout, without testing again.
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

bool same_unit_square(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    int32_t ax = a.x >> 16, ay = a.y >> 16;
    return (b.x >> 16) == ax && (c.x >> 16) == ax && (d.x >> 16) == ax && (b.y >> 16) == ay &&
           (c.y >> 16) == ay && (d.y >> 16) == ay;
}

// At most five levels: 16 pieces, each giving its end point. The first half of each split
// recurses; the second half goes on in the loop.
template <bool kNear>
int subdivide(FixedPoint p0, FixedPoint p1, FixedPoint p2, FixedPoint p3, int levels, CurvePoint* out) {
    int count = 0;
    for (;;) {
        if (levels == 1 || same_unit_square(p0, p1, p2, p3)) {
            out[count++] = CurvePoint{fixed_to_int(p3.x), fixed_to_int(p3.y)};
            return count;
        }
        FixedPoint h = midpoint<kNear>(p1, p2);
        FixedPoint l1 = midpoint<kNear>(p0, p1);
        FixedPoint r2 = midpoint<kNear>(p2, p3);
        FixedPoint l2 = midpoint<kNear>(l1, h);
        FixedPoint r1 = midpoint<kNear>(h, r2);
        FixedPoint m = midpoint<kNear>(l2, r1);
        --levels;
        count += subdivide<kNear>(p0, l1, l2, m, levels, out + count);
        p0 = m;
        p1 = r1;
        p2 = r2;
    }
}

bool near_origin(CurvePoint p) { return p.x >= -16384 && p.x <= 16383 && p.y >= -16384 && p.y <= 16383; }

FixedPoint to_fixed(CurvePoint p) { return {shl32(p.x, 16), shl32(p.y, 16)}; }

}  // namespace

int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    const FixedPoint f0 = to_fixed(p0), f1 = to_fixed(c1), f2 = to_fixed(c2), f3 = to_fixed(p3);
    if (near_origin(p0) && near_origin(c1) && near_origin(c2) && near_origin(p3))
        return subdivide<true>(f0, f1, f2, f3, 5, out);
    return subdivide<false>(f0, f1, f2, f3, 5, out);
}
