// Midpoint subdivision of integer control points in 16.16 is exact: four levels of splits halve a
// value at most twelve times, so every value is a multiple of 2^-12 and neither midpoint form
// rounds. The pieces' ends are then the curve itself at j/16, and a sum of integer weights over
// 4096 gives them directly. Work here is in units of 2^-12: a 16.16 value v is v / 16, its integer
// part v >> 16 is u >> 12, and its rounding to the nearest integer (v + 32768) >> 16 is
// (u + 2048) >> 12. Every such value stays below 2^27 in magnitude.
#include "geometry/bezier_flattening.h"

namespace {

constexpr int kPieces = 16;

// 4096 B(j/16) = (16-j)^3 P0 + 3j(16-j)^2 P1 + 3j^2(16-j) P2 + j^3 P3 is the cubic
// a j^3 + b j^2 + c j + d in j with the integer coefficients
//   a = P3 - 3 P2 + 3 P1 - P0,  b = 48 (P0 - 2 P1 + P2),  c = 768 (P1 - P0),  d = 4096 P0,
// so its values at j = 1..16 follow from P0's by three running sums (forward differences): exact,
// every intermediate within 32 bits, and three additions a value instead of four products.
struct Differences {
    uint32_t value, first, second, third;
};

constexpr Differences differences(int32_t p0, int32_t p1, int32_t p2, int32_t p3) {
    const int32_t a = p3 - 3 * p2 + 3 * p1 - p0, b = 48 * (p0 - 2 * p1 + p2), c = 768 * (p1 - p0);
    return Differences{static_cast<uint32_t>(4096 * p0), static_cast<uint32_t>(a + b + c),
                       static_cast<uint32_t>(6 * a + 2 * b), static_cast<uint32_t>(6 * a)};
}

// The sixteen values 4096 B(j/16), j = 1..16, of one coordinate.
void curve_values(Differences f, int32_t out[kPieces]) {
    for (int i = 0; i < kPieces; ++i) {
        f.value += f.first;
        f.first += f.second;
        f.second += f.third;
        out[i] = static_cast<int32_t>(f.value);
    }
}

constexpr int16_t nearest(int32_t u) { return static_cast<int16_t>((u + 2048) >> 12); }

struct UnitPoint {
    int32_t x, y;
};

constexpr UnitPoint mid(UnitPoint a, UnitPoint b) { return {(a.x + b.x) >> 1, (a.y + b.y) >> 1}; }

bool same_unit_square(UnitPoint a, UnitPoint b, UnitPoint c, UnitPoint d) {
    const int32_t ax = a.x >> 12, ay = a.y >> 12;
    return (b.x >> 12) == ax && (c.x >> 12) == ax && (d.x >> 12) == ax && (b.y >> 12) == ay &&
           (c.y >> 12) == ay && (d.y >> 12) == ay;
}

// The subdivision itself, for curves where some piece may stop early. The first half of each split
// recurses; the second half goes on in the loop.
int subdivide(UnitPoint p0, UnitPoint p1, UnitPoint p2, UnitPoint p3, int levels, CurvePoint* out) {
    int count = 0;
    for (;;) {
        if (levels == 1 || same_unit_square(p0, p1, p2, p3)) {
            out[count++] = {nearest(p3.x), nearest(p3.y)};
            return count;
        }
        const UnitPoint h = mid(p1, p2), l1 = mid(p0, p1), r2 = mid(p2, p3);
        const UnitPoint l2 = mid(l1, h), r1 = mid(h, r2), m = mid(l2, r1);
        --levels;
        count += subdivide(p0, l1, l2, m, levels, out + count);
        p0 = m;
        p1 = r1;
        p2 = r2;
    }
}

UnitPoint to_units(CurvePoint p) { return {int32_t{p.x} * 4096, int32_t{p.y} * 4096}; }

}  // namespace

int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    int32_t x[kPieces], y[kPieces];
    curve_values(differences(p0.x, c1.x, c2.x, p3.x), x);
    curve_values(differences(p0.y, c1.y, c2.y, p3.y), y);
    // A piece of two or more sixteenths that stops early lies within one unit square, and so do the
    // ends of every eighth inside it. Where no eighth has its ends in one square, nothing stops.
    bool may_stop = ((int32_t{p0.x} * 4096) >> 12 == x[1] >> 12) & ((int32_t{p0.y} * 4096) >> 12 == y[1] >> 12);
    for (int e = 1; e < kPieces / 2; ++e)
        may_stop |= ((x[2 * e - 1] >> 12) == (x[2 * e + 1] >> 12)) & ((y[2 * e - 1] >> 12) == (y[2 * e + 1] >> 12));
    if (may_stop) return subdivide(to_units(p0), to_units(c1), to_units(c2), to_units(p3), 5, out);
    for (int i = 0; i < kPieces; ++i) out[i] = {nearest(x[i]), nearest(y[i])};
    return kPieces;
}
