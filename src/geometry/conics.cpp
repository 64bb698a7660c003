#include "geometry/conics.h"

#include "geometry/fixed_arith.h"

namespace {

int16_t half_sum(int16_t a, int16_t b) { return low16((int32_t{a} + int32_t{b}) >> 1); }

// n / d rounded to the nearest, halves away from zero; d is not 0. |n| stays below 2^62.
int64_t rounded_quotient(int64_t n, int64_t d) {
    const uint64_t mn = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const uint64_t md = d < 0 ? 0u - static_cast<uint64_t>(d) : static_cast<uint64_t>(d);
    const int64_t q = static_cast<int64_t>((mn + md / 2u) / md);
    return (n < 0) != (d < 0) ? -q : q;
}

// The radius of a circle about (cx, cy) through (x, y), or a value above 32767 when the vector
// between them does not fit 16 bits.
uint32_t radius_to(int16_t x, int16_t y, int16_t cx, int16_t cy) {
    const int32_t dx = int32_t{x} - int32_t{cx}, dy = int32_t{y} - int32_t{cy};
    if (!fits_16(dx) || !fits_16(dy)) return 65536u;
    return vector_length(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
}

// The radius through all three points when they lie within `spread` units of it and it is at most
// 32767; 0 otherwise.
int16_t common_radius(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t cx, int16_t cy,
                      uint16_t spread) {
    const uint32_t r1 = radius_to(x1, y1, cx, cy), r2 = radius_to(x2, y2, cx, cy), r3 = radius_to(x3, y3, cx, cy);
    if (r1 > 32767u || r2 > 32767u || r3 > 32767u) return 0;
    const uint32_t low = r1 < r2 ? (r1 < r3 ? r1 : r3) : (r2 < r3 ? r2 : r3);
    const uint32_t high = r1 > r2 ? (r1 > r3 ? r1 : r3) : (r2 > r3 ? r2 : r3);
    if (high - low > spread) return 0;
    return static_cast<int16_t>(r1);
}

}  // namespace

void ellipse_radii(int16_t cx, int16_t cy, int16_t px, int16_t py, int16_t qx, int16_t qy, int16_t& rx, int16_t& ry) {
    rx = low16(abs16(low16(px - cx)) + abs16(low16(qx - cx)));
    ry = low16(abs16(low16(py - cy)) + abs16(low16(qy - cy)));
}

bool project_onto_ellipse(int16_t& x, int16_t& y, int16_t rx, int16_t ry) {
    int32_t tx = mul_long(rx, 16384), ty = mul_long(ry, 16384);
    // The largest power of two k <= 16384 with k|x|/rx and k|y|/ry below 16384.
    int32_t k = 16384;
    uint32_t mx = magnitude16(x), my = magnitude16(y);
    while (k >= 1 && (static_cast<int32_t>(static_cast<uint32_t>(k) * mx) >= tx ||
                      static_cast<int32_t>(static_cast<uint32_t>(k) * my) >= ty))
        k >>= 1;
    int16_t k16 = static_cast<int16_t>(k);
    int16_t u = mul_div(x, k16, rx), v = mul_div(y, k16, ry);
    int16_t h = static_cast<int16_t>(vector_length(u, v));
    if (h == 0) return false;
    mul_div_both(x, y, k16, h);
    return true;
}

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

bool exact_circle_centre(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t& cx,
                         int16_t& cy) {
    // Relative to p1 the components take 17 bits, their squares 34, the numerators below 2^52.
    const int64_t bx = int64_t{x2} - x1, by = int64_t{y2} - y1;
    const int64_t qx = int64_t{x3} - x1, qy = int64_t{y3} - y1;
    const int64_t d = 2 * (bx * qy - by * qx);
    if (d == 0) return false;
    const int64_t b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
    const int64_t x = x1 + rounded_quotient(qy * b2 - by * q2, d);
    const int64_t y = y1 + rounded_quotient(bx * q2 - qx * b2, d);
    if (x < -32767 || x > 32767 || y < -32767 || y > 32767) return false;
    cx = static_cast<int16_t>(x);
    cy = static_cast<int16_t>(y);
    return true;
}

bool three_point_circle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, ArcCircle& circle) {
    int16_t cx, cy;
    if (circle_centre(x1, y1, x2, y2, x3, y3, cx, cy)) {
        const int16_t r = common_radius(x1, y1, x2, y2, x3, y3, cx, cy, kArcRadiusSpread);
        if (r > 0) {
            circle = {cx, cy, r};
            return true;
        }
    }
    if (!exact_circle_centre(x1, y1, x2, y2, x3, y3, cx, cy)) return false;
    // The exact centre's radii differ by its rounding alone; only their reach is tested.
    const int16_t r = common_radius(x1, y1, x2, y2, x3, y3, cx, cy, 65535u);
    if (r <= 0) return false;
    circle = {cx, cy, r};
    return true;
}

int turn_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    const int64_t cross = (int64_t{x2} - x1) * (int64_t{y3} - y1) - (int64_t{y2} - y1) * (int64_t{x3} - x1);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}
