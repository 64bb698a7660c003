#include "geometry/conics.h"

#include "geometry/fixed_arith.h"

namespace {

int16_t half_sum(int16_t a, int16_t b) { return low16((int32_t{a} + int32_t{b}) >> 1); }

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
    x = mul_div(x, k16, h);
    y = mul_div(y, k16, h);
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
