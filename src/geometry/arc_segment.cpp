// The ellipse is stretched onto the circle of radius rx; the inner control points lie on the
// tangents at the ends and on the line parallel to the chord through the shoulder point Q, so that
// the curve passes through the circle point on the segment's middle direction.
#include "geometry/arc_segment.h"

#include "geometry/fixed_arith.h"

namespace {

struct Point16 {
    int16_t x, y;
};

// Geometry shared by both control points: chord sums, shoulder point, and K of the line
// P.x * sum_x + P.y * sum_y = K through the shoulder point.
struct Chord {
    int32_t sum_x, sum_y;
    Point16 shoulder;
    int32_t k;
};

int16_t chord_line_y(const Chord& c, int16_t x) { return div_round(sub32(c.k, mul32(x, c.sum_x)), c.sum_y); }

// Nearest quotient, halves away from zero, of a wide numerator and a positive denominator; low 16 bits.
int16_t round_wide(int64_t num, int32_t den) {
    uint64_t magnitude = num < 0 ? 0u - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    uint64_t d = static_cast<uint64_t>(den);
    uint64_t q = (magnitude + d / 2u) / d;
    if (num < 0) q = 0u - q;
    return static_cast<int16_t>(static_cast<uint16_t>(q));
}

// |mul_div(ya, 100, rx)| <= 2 for ya != 0: 200 |ya| + |rx| < 6 |rx|, where mul_div saturates an rx of
// -32768 (an ya of -32768 fails the comparison anyway).
bool near_x_axis(int16_t ya, int16_t rx) { return rx != INT16_MIN && 40u * magnitude16(ya) < magnitude16(rx); }

// The control point near end a = (xa, ya) of the segment from a to b (y on the circle).
// False when the segment lies along the x axis and nothing is to be drawn.
inline bool control_point(const Chord& c, int16_t rx, int16_t xa, int16_t ya, int16_t xb, int16_t yb, Point16& out) {
    if (ya == 0) {
        if (yb == 0) return false;
        out = {xa, chord_line_y(c, xa)};
        return true;
    }
    // The tangent at a is P.x xa + P.y ya = r; t is where it crosses the y axis. On the y axis the
    // rounded (ya^2 + ya / 2) / ya is ya, or ya + 1 below the x axis (the quotient rounds toward
    // zero), and the tangent's y at a is ya itself.
    const bool on_y_axis = xa == 0;
    int32_t r = add32(mul_long(xa, xa), mul_long(ya, ya));
    int32_t t = on_y_axis ? (ya > 0 ? int32_t{ya} : int32_t{ya} + 1)
                          : wrap32(static_cast<uint32_t>(int64_t{add32(r, ya >> 1)} / int64_t{ya}));
    int64_t num = int64_t{c.k} - int64_t{t} * int64_t{c.sum_y};
    int32_t den = sub32(xb, on_y_axis || yb == 0 ? 0 : mul_div_long(xa, yb, ya));
    if (den < 0) {
        den = sub32(0, den);
        num = -num;
    }
    if (den < 128) {
        out = c.shoulder;
        return true;
    }
    out.x = round_wide(num, den);
    // Near the x axis the tangent is too steep to give y; the chord-parallel line gives it instead.
    if (near_x_axis(ya, rx)) {
        out.y = chord_line_y(c, xa);
    } else {
        out.y = on_y_axis ? ya : div_round(sub32(r, mul_long(xa, out.x)), ya);
    }
    return true;
}

// mul_div(v, r, r) for r neither 0 nor -32768.
int16_t unscaled(int16_t v) { return v == INT16_MIN ? int16_t{-32767} : v; }

}  // namespace

bool arc_segment_controls(int16_t rx, int16_t ry, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t& c1x,
                          int16_t& c1y, int16_t& c2x, int16_t& c2y) {
    if (ry == 0) return false;
    // On a circle the stretch onto it and back changes no value (mul_div saturates -32768 alone),
    // and its divisions are spared.
    const bool circle = rx == ry && rx != INT16_MIN;
    int32_t stretched0 = circle || y0 == 0 ? int32_t{y0} : mul_div_long(y0, rx, ry);
    int32_t stretched1 = circle || y1 == 0 ? int32_t{y1} : mul_div_long(y1, rx, ry);
    if (!fits_16(stretched0) || !fits_16(stretched1)) return false;
    int16_t sy0 = static_cast<int16_t>(stretched0);
    int16_t sy1 = static_cast<int16_t>(stretched1);

    Chord chord;
    chord.sum_x = int32_t{x0} + int32_t{x1};
    chord.sum_y = int32_t{sy0} + int32_t{sy1};
    int16_t mx = low16(chord.sum_x >> 1);
    int16_t my = low16(chord.sum_y >> 1);
    // A length above 32767 is used as its low 16 bits; only shorter chords are meaningful.
    int16_t d = static_cast<int16_t>(vector_length(mx, my));
    int16_t px = mx, py = my;
    mul_div_both(px, py, rx, d);
    chord.shoulder.x = div_long_int(sub32(mul32(4, px), mx), 3);
    chord.shoulder.y = div_long_int(sub32(mul32(4, py), my), 3);
    chord.k = add32(mul32(chord.shoulder.x, chord.sum_x), mul32(chord.shoulder.y, chord.sum_y));

    Point16 c1, c2;
    if (!control_point(chord, rx, x0, sy0, x1, sy1, c1)) return false;
    if (!control_point(chord, rx, x1, sy1, x0, sy0, c2)) return false;
    c1x = c1.x;
    c1y = circle ? unscaled(c1.y) : mul_div(c1.y, ry, rx);
    c2x = c2.x;
    c2y = circle ? unscaled(c2.y) : mul_div(c2.y, ry, rx);
    return true;
}

void add_arc_segment(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0,
                     int16_t x1, int16_t y1) {
    int16_t c1x, c1y, c2x, c2y;
    if (!arc_segment_controls(rx, ry, x0, y0, x1, y1, c1x, c1y, c2x, c2y)) return;
    add_bezier(run, CurvePoint{low16(cx + c1x), low16(cy + c1y)}, CurvePoint{low16(cx + c2x), low16(cy + c2y)},
               CurvePoint{low16(cx + x1), low16(cy + y1)});
}

namespace {

// A shoulder coordinate of a quarter whose chord's half-sum has the component m > 0 and the length
// d > 0: (4 P - m) / 3 with P = m r / d rounded, as mul_div and the general construction round them
// for a radius r > 0 (P stays below r, so mul_div's saturation never enters).
int16_t quarter_shoulder(uint32_t m, uint32_t r, uint32_t d) {
    const uint32_t p = (2u * m * r + d) / (2u * d);
    return static_cast<int16_t>((4u * p - m) / 3u);
}

// The length of (a, b) as vector_length gives it, from an estimate within a few units: the
// estimate stepped onto floor(sqrt(s)), where vector_length ends except for some s one below a
// square, which it is asked for itself.
uint32_t length_from(uint32_t a, uint32_t b, uint32_t estimate) {
    const uint32_t s = a * a + b * b;
    uint32_t k = estimate;
    while (k * k > s) --k;
    while ((k + 1u) * (k + 1u) <= s) ++k;
    if ((k + 1u) * (k + 1u) == s + 1u) return vector_length(static_cast<int16_t>(a), static_cast<int16_t>(b));
    return k;
}

// sqrt(2) in 16.16, rounded up: n sqrt(2) for n below 2^15 within a unit above.
constexpr uint32_t kRoot2 = 92682;

}  // namespace

// With one end on each axis most of the general construction is exact: the tangent crossings are
// r (1 - r below the x axis, where the rounding toward zero of (r^2 - r/2) / -r shows), the chord
// lines divide by r exactly, and only the shoulder points round. The chords' half-sums are r >> 1
// and (-r) >> 1, which differ by one for odd r: the quarters share the roundings of three vectors,
// one alone for even r. Their lengths are about sqrt(2) times the half-sums.
EllipseQuarters circle_quarters(int16_t r) {
    const uint32_t ur = static_cast<uint32_t>(r);
    const uint32_t h = ur >> 1, g = ur - h;  // -g = (-r) >> 1
    // For r = 1 the half-sum h is 0, and so is its shoulder.
    const int16_t a = h == 0 ? int16_t{0} : quarter_shoulder(h, ur, length_from(h, h, (h * kRoot2) >> 16));
    int16_t bg = a, bh = a, c = a;
    if (g != h) {
        const uint32_t d = length_from(g, h, ((g + h) * kRoot2) >> 17);
        bg = quarter_shoulder(g, ur, d);
        bh = h == 0 ? int16_t{0} : quarter_shoulder(h, ur, d);
        c = quarter_shoulder(g, ur, length_from(g, g, (g * kRoot2) >> 16));
    }
    const int16_t neg = low16(-int32_t{r});
    const int16_t b = low16(int32_t{bg} + bh);
    // The control points at the ends on the y axis lie on their tangents, where the denominator r
    // is large enough (128); for smaller circles they are the shoulder points.
    const bool tangent = r >= 128;
    EllipseQuarters q;
    q.quarter[0] = {r, low16(2 * a - r), tangent ? low16(2 * a - r) : a, tangent ? r : a};
    q.quarter[1] = {tangent ? low16(r - b) : low16(-int32_t{bg}), tangent ? r : bh, neg, low16(b - r)};
    q.quarter[2] = {neg, low16(r - 2 * c), tangent ? low16(r - 1 - 2 * c) : low16(-int32_t{c}),
                    tangent ? neg : low16(-int32_t{c})};
    q.quarter[3] = {tangent ? low16(b + 1 - r) : bh, tangent ? neg : low16(-int32_t{bg}), r, low16(r - b)};
    return q;
}

// The quarters' ends stretch exactly onto the circle of radius rx (mul_div_long(+-ry, rx, ry) is
// +-rx; -ry must not wrap), so the construction runs on that circle; only its control points' y
// are scaled back.
EllipseQuarters ellipse_quarters(int16_t rx, int16_t ry) {
    EllipseQuarters q = circle_quarters(rx);
    if (ry != rx) {
        for (QuarterControls& c : q.quarter) {
            c.c1y = mul_div(c.c1y, ry, rx);
            c.c2y = mul_div(c.c2y, ry, rx);
        }
    }
    return q;
}
