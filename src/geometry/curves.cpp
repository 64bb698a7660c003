#include "geometry/curves.h"

#include "geometry/arc_segment.h"
#include "geometry/fixed_arith.h"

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

namespace {

// Whole quarters take the shortcut; the general construction gives the same points.
bool has_quarters(int16_t rx, int16_t ry) { return rx > 0 && ry != 0 && ry != INT16_MIN; }

// The quarter's Bezier about (cx, cy), from the run's current point to the quarter's end (ex, ey).
void add_quarter(PointRun& run, int16_t cx, int16_t cy, const QuarterControls& q, int16_t ex, int16_t ey) {
    add_bezier(run, CurvePoint{low16(cx + q.c1x), low16(cy + q.c1y)}, CurvePoint{low16(cx + q.c2x), low16(cy + q.c2y)},
               CurvePoint{low16(cx + ex), low16(cy + ey)});
}

}  // namespace

void add_arc(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
             int16_t ey) {
    int q = quadrant_of(sx, sy);
    int n = (quadrant_of(ex, ey) + 4 - q) % 4;
    if (n == 0) {
        if (compare_angles(sx, sy, ex, ey) < 0) {
            add_arc_segment(run, cx, cy, rx, ry, sx, sy, ex, ey);
            return;
        }
        n = 4;  // the end lies at or before the start: (almost) a full turn
    }
    --n;
    int16_t px, py;
    quadrant_end(rx, ry, q, px, py);
    add_arc_segment(run, cx, cy, rx, ry, sx, sy, px, py);
    const bool whole = n > 0 && has_quarters(rx, ry);
    const EllipseQuarters quarters = whole ? ellipse_quarters(rx, ry) : EllipseQuarters{};
    for (int i = 1; i <= n; ++i) {
        int16_t nx, ny;
        quadrant_end(rx, ry, q + i, nx, ny);
        if (whole) {
            add_quarter(run, cx, cy, quarters.quarter[(q + i) & 3], nx, ny);
        } else {
            add_arc_segment(run, cx, cy, rx, ry, px, py, nx, ny);
        }
        px = nx;
        py = ny;
    }
    add_arc_segment(run, cx, cy, rx, ry, px, py, ex, ey);
}

void add_ellipse(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    const int16_t nrx = low16(-int32_t{rx}), nry = low16(-int32_t{ry});
    if (has_quarters(rx, ry) && run.count <= kMaxRunPoints - 4 * kMaxBezierPoints) {
        // Room for all four quarters: each flattened straight into the run, ending on its end
        // point, where the next one begins.
        const EllipseQuarters quarters = ellipse_quarters(rx, ry);
        CurvePoint* out = run.points + run.count;
        CurvePoint from = run.current;
        auto quarter = [&](const QuarterControls& q, int16_t ex, int16_t ey) {
            const CurvePoint end{low16(cx + ex), low16(cy + ey)};
            out += flatten_bezier(from, CurvePoint{low16(cx + q.c1x), low16(cy + q.c1y)},
                                  CurvePoint{low16(cx + q.c2x), low16(cy + q.c2y)}, end, out);
            from = end;
        };
        quarter(quarters.quarter[0], 0, ry);
        quarter(quarters.quarter[1], nrx, 0);
        quarter(quarters.quarter[2], 0, nry);
        quarter(quarters.quarter[3], rx, 0);
        run.count = static_cast<uint16_t>(out - run.points);
        run.current = from;
        return;
    }
    if (has_quarters(rx, ry)) {
        const EllipseQuarters quarters = ellipse_quarters(rx, ry);
        add_quarter(run, cx, cy, quarters.quarter[0], 0, ry);
        add_quarter(run, cx, cy, quarters.quarter[1], nrx, 0);
        add_quarter(run, cx, cy, quarters.quarter[2], 0, nry);
        add_quarter(run, cx, cy, quarters.quarter[3], rx, 0);
        return;
    }
    add_arc_segment(run, cx, cy, rx, ry, rx, 0, 0, ry);
    add_arc_segment(run, cx, cy, rx, ry, 0, ry, nrx, 0);
    add_arc_segment(run, cx, cy, rx, ry, nrx, 0, 0, nry);
    add_arc_segment(run, cx, cy, rx, ry, 0, nry, rx, 0);
}
