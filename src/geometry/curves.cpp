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

FixedPoint midpoint(FixedPoint a, FixedPoint b) { return {fixed_midpoint(a.x, b.x), fixed_midpoint(a.y, b.y)}; }

bool same_unit_square(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    int32_t ax = a.x >> 16, ay = a.y >> 16;
    return (b.x >> 16) == ax && (c.x >> 16) == ax && (d.x >> 16) == ax && (b.y >> 16) == ay &&
           (c.y >> 16) == ay && (d.y >> 16) == ay;
}

// At most five levels: 16 pieces, each appending its end point.
void flatten_bezier(Session& s, FixedPoint p0, FixedPoint p1, FixedPoint p2, FixedPoint p3, int levels) {
    if (levels == 1 || same_unit_square(p0, p1, p2, p3)) {
        line_to(s, fixed_to_int(p3.x), fixed_to_int(p3.y));
        return;
    }
    FixedPoint h = midpoint(p1, p2);
    FixedPoint l1 = midpoint(p0, p1);
    FixedPoint r2 = midpoint(p2, p3);
    FixedPoint l2 = midpoint(l1, h);
    FixedPoint r1 = midpoint(h, r2);
    FixedPoint m = midpoint(l2, r1);
    flatten_bezier(s, p0, l1, l2, m, levels - 1);
    flatten_bezier(s, m, r1, r2, p3, levels - 1);
}

FixedPoint to_fixed(int16_t x, int16_t y) { return {shl32(x, 16), shl32(y, 16)}; }

}  // namespace

void add_bezier(Session& s, int16_t c1x, int16_t c1y, int16_t c2x, int16_t c2y, int16_t x3, int16_t y3) {
    flatten_bezier(s, to_fixed(s.path.current_x, s.path.current_y), to_fixed(c1x, c1y), to_fixed(c2x, c2y),
                   to_fixed(x3, y3), 5);
}
