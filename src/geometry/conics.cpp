// CIRCLE, ELLIPSE and ELLIPTICAL ARC: axis-aligned ellipses handed to the arc flattening.
#include "geometry/conics.h"

#include "cgm/parameters.h"
#include "geometry/conic_pens.h"
#include "geometry/curves.h"
#include "session.h"

namespace {

int16_t abs16(int16_t v) { return low16(v < 0 ? -int32_t{v} : int32_t{v}); }

// Radii of the ellipse given by two conjugate diameter ends, in 16-bit arithmetic throughout;
// exact for diameters along the axes, an axis-aligned approximation for tilted ones.
void ellipse_radii(int16_t cx, int16_t cy, int16_t px, int16_t py, int16_t qx, int16_t qy, int16_t& rx, int16_t& ry) {
    rx = low16(abs16(low16(px - cx)) + abs16(low16(qx - cx)));
    ry = low16(abs16(low16(py - cy)) + abs16(low16(qy - cy)));
}

uint32_t magnitude(int16_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

}  // namespace

void add_full_ellipse(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    use_closed_shape_pen(s);
    begin_object(s);
    move_to(s, low16(cx + rx), cy);
    int16_t nrx = low16(-int32_t{rx}), nry = low16(-int32_t{ry});
    add_arc_segment(s, cx, cy, rx, ry, rx, 0, 0, ry);
    add_arc_segment(s, cx, cy, rx, ry, 0, ry, nrx, 0);
    add_arc_segment(s, cx, cy, rx, ry, nrx, 0, 0, nry);
    add_arc_segment(s, cx, cy, rx, ry, 0, nry, rx, 0);
    end_polygon(s, true);
}

void convert_circle(Session& s) {
    int16_t cx, cy;
    read_point(s, cx, cy);
    int16_t r = read_vdc(s);
    add_full_ellipse(s, cx, cy, r, r);
}

void convert_ellipse(Session& s) {
    int16_t cx, cy, px, py, qx, qy;
    read_point(s, cx, cy);
    read_point(s, px, py);
    read_point(s, qx, qy);
    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    add_full_ellipse(s, cx, cy, rx, ry);
}

bool project_onto_ellipse(int16_t& x, int16_t& y, int16_t rx, int16_t ry) {
    int32_t tx = mul_long(rx, 16384), ty = mul_long(ry, 16384);
    // The largest power of two k <= 16384 with k|x|/rx and k|y|/ry below 16384.
    int32_t k = 16384;
    uint32_t mx = magnitude(x), my = magnitude(y);
    while (k >= 1 && (static_cast<int32_t>(static_cast<uint32_t>(k) * mx) >= tx ||
                      static_cast<int32_t>(static_cast<uint32_t>(k) * my) >= ty))
        k >>= 1;
    int16_t k16 = static_cast<int16_t>(k);
    int16_t u = mul_div(x, k16, rx), v = mul_div(y, k16, ry);
    int16_t h = static_cast<int16_t>(vector_length(u, v));
    if (h == 0) return false;
    x = mul_div(x, k16, h);
    y = mul_div(y, k16, h);
    return true;
}

void convert_elliptical_arc(Session& s, bool closed) {
    int16_t cx, cy, px, py, qx, qy, sx, sy, ex, ey;
    read_point(s, cx, cy);
    read_point(s, px, py);
    read_point(s, qx, qy);
    read_point(s, sx, sy);
    read_point(s, ex, ey);
    int16_t close_type = closed ? low16(read_signed(s, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    if (rx == 0 || ry == 0) return;
    if (sx == ex && sy == ey) return;
    if (!project_onto_ellipse(sx, sy, rx, ry) || !project_onto_ellipse(ex, ey, rx, ry)) return;

    begin_object(s);
    move_to(s, low16(cx + sx), low16(cy + sy));
    add_arc(s, cx, cy, rx, ry, sx, sy, ex, ey);
    if (!closed) {
        emit_object(s);
        return;
    }
    if (close_type == 0) line_to(s, cx, cy);  // pie; every other value closes as a chord
    end_polygon(s, true);
}

void convert_elliptical_arc_open(Session& s) { convert_elliptical_arc(s, false); }
void convert_elliptical_arc_closed(Session& s) { convert_elliptical_arc(s, true); }
