// Arcs split at the coordinate axes, and cubic Beziers flattened by midpoint subdivision.
#include "geometry/curves.h"

#include "geometry/frame_transform.h"
#include "session.h"

int quadrant_of(int16_t x, int16_t y) {
    if (x >= 0) return y >= 0 ? 0 : 3;
    return y > 0 ? 1 : 2;
}

// Within one quadrant the order is read from x alone, which holds for vectors of equal length.
int compare_angles(int16_t ux, int16_t uy, int16_t vx, int16_t vy) {
    int qu = quadrant_of(ux, uy), qv = quadrant_of(vx, vy);
    if (qu > qv) return 1;
    if (qu < qv) return -1;
    if (ux == vx) {
        if (uy == vy) return 0;
        if (qu == 0 || qu == 3) return uy < vy ? -1 : 1;
        return uy < vy ? 1 : -1;
    }
    if (qu == 0 || qu == 1) return ux < vx ? 1 : -1;
    return ux < vx ? -1 : 1;
}

void quadrant_end(int16_t rx, int16_t ry, int k, int16_t& x, int16_t& y) {
    switch (k & 3) {
        case 0: x = 0; y = ry; break;
        case 1: x = low16(-int32_t{rx}); y = 0; break;
        case 2: x = 0; y = low16(-int32_t{ry}); break;
        default: x = rx; y = 0; break;
    }
}

void add_arc(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
             int16_t ey) {
    int q = quadrant_of(sx, sy);
    int n = (quadrant_of(ex, ey) + 4 - q) % 4;
    if (n == 0) {
        if (compare_angles(sx, sy, ex, ey) < 0) {
            add_arc_segment(s, cx, cy, rx, ry, sx, sy, ex, ey);
            return;
        }
        n = 4;  // the end lies at or before the start: (almost) a full turn
    }
    --n;
    int16_t px, py;
    quadrant_end(rx, ry, q, px, py);
    add_arc_segment(s, cx, cy, rx, ry, sx, sy, px, py);
    for (int i = 1; i <= n; ++i) {
        int16_t nx, ny;
        quadrant_end(rx, ry, q + i, nx, ny);
        add_arc_segment(s, cx, cy, rx, ry, px, py, nx, ny);
        px = nx;
        py = ny;
    }
    add_arc_segment(s, cx, cy, rx, ry, px, py, ex, ey);
}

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

// At most five levels: 16 pieces, each appending its end point. The first half of each split
// recurses; the second half goes on in the loop.
template <bool kNear>
void flatten_bezier(Session& s, FixedPoint p0, FixedPoint p1, FixedPoint p2, FixedPoint p3, int levels) {
    for (;;) {
        if (levels == 1 || same_unit_square(p0, p1, p2, p3)) {
            line_to(s, fixed_to_int(p3.x), fixed_to_int(p3.y));
            return;
        }
        FixedPoint h = midpoint<kNear>(p1, p2);
        FixedPoint l1 = midpoint<kNear>(p0, p1);
        FixedPoint r2 = midpoint<kNear>(p2, p3);
        FixedPoint l2 = midpoint<kNear>(l1, h);
        FixedPoint r1 = midpoint<kNear>(h, r2);
        FixedPoint m = midpoint<kNear>(l2, r1);
        --levels;
        flatten_bezier<kNear>(s, p0, l1, l2, m, levels);
        p0 = m;
        p1 = r1;
        p2 = r2;
    }
}

bool near_origin(int16_t v) { return v >= -16384 && v <= 16383; }

FixedPoint to_fixed(int16_t x, int16_t y) { return {shl32(x, 16), shl32(y, 16)}; }

}  // namespace

void add_bezier(Session& s, int16_t c1x, int16_t c1y, int16_t c2x, int16_t c2y, int16_t x3, int16_t y3) {
    FixedPoint p0 = to_fixed(s.path.current_x, s.path.current_y), p1 = to_fixed(c1x, c1y),
               p2 = to_fixed(c2x, c2y), p3 = to_fixed(x3, y3);
    bool near = near_origin(s.path.current_x) && near_origin(s.path.current_y) && near_origin(c1x) &&
                near_origin(c1y) && near_origin(c2x) && near_origin(c2y) && near_origin(x3) && near_origin(y3);
    if (near) {
        flatten_bezier<true>(s, p0, p1, p2, p3, 5);
    } else {
        flatten_bezier<false>(s, p0, p1, p2, p3, 5);
    }
}
