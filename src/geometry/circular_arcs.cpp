// CIRCULAR ARC 3 POINT and CIRCULAR ARC CENTRE, open and closed.
#include "cgm/parameters.h"
#include "geometry/conic_pens.h"
#include "geometry/conics.h"
#include "geometry/curves.h"
#include "session.h"

namespace {

bool fits_16(int32_t v) { return v >= -32767 && v <= 32767; }

int16_t half_sum(int16_t a, int16_t b) { return low16((int32_t{a} + int32_t{b}) >> 1); }

// The centre of the circle through three points: the crossing of the perpendicular bisectors of
// p1p2 and p2p3. False when the first chord is horizontal, the points are collinear, or the centre
// does not fit.
bool circle_centre(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t& cx, int16_t& cy) {
    int16_t m1x = half_sum(x1, x2), m1y = half_sum(y1, y2);
    int16_t m2x = half_sum(x2, x3), m2y = half_sum(y2, y3);
    int16_t d1x = low16(x2 - x1), d1y = low16(y2 - y1);
    int16_t d2x = low16(x3 - x2), d2y = low16(y3 - y2);
    if (d1y == 0) return false;
    int32_t numx = add32(mul32(d2y, sub32(int32_t{m2y} - int32_t{m1y}, mul_div_long(m1x, d1x, d1y))),
                         mul_long(d2x, m2x));
    int32_t denx = sub32(d2x, mul_div_long(d1x, d2y, d1y));
    if (denx == 0) return false;
    int64_t x = int64_t{numx} / int64_t{denx};
    if (x < -32767 || x > 32767) return false;
    cx = static_cast<int16_t>(x);
    int32_t y = add32(mul_div_long(low16(m1x - cx), d1x, d1y), m1y);
    if (!fits_16(y)) return false;
    cy = static_cast<int16_t>(y);
    return true;
}

void finish_arc(Session& s, bool closed, bool pie, int16_t cx, int16_t cy) {
    if (!closed) {
        emit_object(s);
        return;
    }
    if (pie) line_to(s, cx, cy);
    end_polygon(s, true);
}

// Only the direction of a vector counts; one of 32768 units or more is halved until its length is a
// 16-bit value.
uint16_t shortened_length(int16_t& x, int16_t& y) {
    uint16_t length = vector_length(x, y);
    while (length > 32767) {
        x = static_cast<int16_t>(x >> 1);
        y = static_cast<int16_t>(y >> 1);
        length = vector_length(x, y);
    }
    return length;
}

}  // namespace

void convert_circular_arc_3_point(Session& s, bool closed) {
    int16_t x1, y1, x2, y2, x3, y3;
    read_point(s, x1, y1);
    read_point(s, x2, y2);
    read_point(s, x3, y3);
    int16_t close_type = closed ? low16(read_signed(s, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    int16_t cx, cy;
    if (!circle_centre(x1, y1, x2, y2, x3, y3, cx, cy)) return;
    int16_t v1x = low16(x1 - cx), v1y = low16(y1 - cy);
    int16_t v2x = low16(x2 - cx), v2y = low16(y2 - cy);
    int16_t v3x = low16(x3 - cx), v3y = low16(y3 - cy);
    uint16_t r = vector_length(v1x, v1y);
    if (r > 32767) return;

    // The arc runs counter-clockwise; when that way from p1 to p3 misses p2 it starts at p3.
    int a = compare_angles(v1x, v1y, v2x, v2y);
    int b = compare_angles(v1x, v1y, v3x, v3y);
    int d = compare_angles(v2x, v2y, v3x, v3y);
    bool reversed = (a < 0 && b < 0 && d >= 0) || (a >= 0 && (b < 0 || d >= 0));
    int16_t sx = reversed ? x3 : x1, sy = reversed ? y3 : y1;
    int16_t svx = reversed ? v3x : v1x, svy = reversed ? v3y : v1y;
    int16_t evx = reversed ? v1x : v3x, evy = reversed ? v1y : v3y;

    begin_object(s);
    move_to(s, sx, sy);
    int16_t radius = static_cast<int16_t>(r);
    add_arc(s, cx, cy, radius, radius, svx, svy, evx, evy);
    finish_arc(s, closed, close_type == 0, cx, cy);
}

void convert_circular_arc_centre(Session& s, bool closed) {
    int16_t cx, cy, sx, sy, ex, ey;
    read_point(s, cx, cy);
    read_point(s, sx, sy);
    read_point(s, ex, ey);
    int16_t r = read_vdc(s);
    int16_t close_type = closed ? low16(read_signed(s, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    if (sx == ex && sy == ey) return;
    if (r <= 0) return;
    int16_t length = static_cast<int16_t>(shortened_length(sx, sy));
    if (length == 0) return;
    sx = mul_div(sx, r, length);
    sy = mul_div(sy, r, length);
    length = static_cast<int16_t>(shortened_length(ex, ey));
    ex = mul_div(ex, r, length);  // a zero end vector stays (0, 0)
    ey = mul_div(ey, r, length);

    begin_object(s);
    move_to(s, low16(cx + sx), low16(cy + sy));
    add_arc(s, cx, cy, r, r, sx, sy, ex, ey);
    finish_arc(s, closed, close_type != 1, cx, cy);
}

void convert_circular_arc_3_point_open(Session& s) { convert_circular_arc_3_point(s, false); }
void convert_circular_arc_3_point_closed(Session& s) { convert_circular_arc_3_point(s, true); }
void convert_circular_arc_centre_open(Session& s) { convert_circular_arc_centre(s, false); }
void convert_circular_arc_centre_closed(Session& s) { convert_circular_arc_centre(s, true); }
