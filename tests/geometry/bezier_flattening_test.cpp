/*
 * Holds two direct flattenings of a cubic Bezier, flatten_bezier and flatten_bezier_scalar, to the
 * recursion in bezier_reference.h: same number of points, same coordinates, no tolerance. The
 * tests build curves from fixed cases, a seeded generator, an enumeration of small coordinate sets
 * and quarter circles, and hand each one to matches_reference, which runs both flattenings and
 * prints the point lists where they differ. The counts written out in KnownCurves are the one
 * check here that does not lean on the recursion, so they also catch a change made alike on both
 * sides.
 */
#include "geometry/bezier_flattening.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/bezier_reference.h"
#include "geometry/arc_segment.h"

namespace {

// The members stand in drawing order, start, two controls, end; the tests fill them by position in
// braces, so reordering them would silently change the curves.
struct Curve {
    CurvePoint p0, c1, c2, p3;
};

// Prints the coordinates themselves, so a failing random curve can be copied into KnownCurves
// without its seed.
std::string describe(const Curve& c) {
    auto point = [](CurvePoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
    return point(c.p0) + " " + point(c.c1) + " " + point(c.c2) + " " + point(c.p3);
}

using Flattening = int (*)(CurvePoint, CurvePoint, CurvePoint, CurvePoint, CurvePoint*);

// Compares one direct flattening with the recursion; returns false (after one failure message).
bool matches_reference(const Curve& c, Flattening flatten, const char* name) {
    // Neither array is initialised: only the first n entries of expected and the first m of actual
    // may be read.
    CurvePoint expected[kMaxBezierPoints], actual[kMaxBezierPoints];
    const int n = bezier_reference::flatten_bezier(c.p0, c.c1, c.c2, c.p3, expected);
    const int m = flatten(c.p0, c.c1, c.c2, c.p3, actual);
    bool same = n == m;
    // With different counts the loop does not start, so it cannot read past the shorter list.
    for (int i = 0; same && i < n; ++i) same = expected[i].x == actual[i].x && expected[i].y == actual[i].y;
    if (!same) {
        std::string e, a;
        for (int i = 0; i < n; ++i) e += " " + std::to_string(expected[i].x) + "," + std::to_string(expected[i].y);
        for (int i = 0; i < m; ++i) a += " " + std::to_string(actual[i].x) + "," + std::to_string(actual[i].y);
        ADD_FAILURE() << describe(c) << "\n  recursion:" << e << "\n  " << name << ":" << a;
    }
    return same;
}

// The converter's flattening (vector instructions where the host has them) and the plain one.
bool matches_reference(const Curve& c) {
    const bool converter = matches_reference(c, flatten_bezier, "flatten_bezier");
    // The scalar comparison stands left of && so that it runs, and reports, even when the first
    // one has failed.
    return matches_reference(c, flatten_bezier_scalar, "scalar") && converter;
}

// Keeps the low 16 bits, so a sum outside the range wraps to the other end; clamp16 is the one
// that saturates.
CurvePoint pt(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

TEST(GeometryBezierFlattening, KnownCurves) {
    struct Case {
        const char* name;
        Curve curve;
        int count;
    };
    int16_t c1x, c1y, c2x, c2y;
    // Must succeed before the control points are used in unit_quarter, hence ASSERT and not
    // EXPECT.
    ASSERT_TRUE(arc_segment_controls(1, 1, 1, 0, 0, 1, c1x, c1y, c2x, c2y));
    const Curve unit_quarter{pt(1, 0), pt(c1x, c1y), pt(c2x, c2y), pt(0, 1)};
    // Five levels allow four halvings, so at most 16 pieces, each giving its end point; a piece
    // inside one unit square stops early. For the line of one unit, x is 0, 0, 1, 1: the left half
    // (0 to 0.5) lies in square 0 and gives one point, while the right half still touches 1 and is
    // split again. That yields one point at each of four splits and one for the last piece: 5.
    const Case cases[] = {
        {"quarter circle of radius 10000", {pt(10000, 0), pt(10000, 5522), pt(5522, 10000), pt(0, 10000)}, 16},
        {"quarter circle of radius 1", unit_quarter, 10},
        {"one point", {pt(7, -7), pt(7, -7), pt(7, -7), pt(7, -7)}, 1},
        {"within one unit square", {pt(3, 3), pt(3, 3), pt(3, 3), pt(3, 3)}, 1},
        {"corner to corner of the plane", {pt(-32768, -32768), pt(32767, -32768), pt(-32768, 32767), pt(32767, 32767)}, 16},
        {"the largest loop", {pt(-32768, -32768), pt(32767, 32767), pt(32767, 32767), pt(-32768, -32768)}, 16},
        {"a line of one unit", {pt(0, 0), pt(0, 0), pt(1, 0), pt(1, 0)}, 5},
        {"across 16384", {pt(16383, 0), pt(16384, 3), pt(16380, 9), pt(16390, 12)}, 16},
        {"ends equal, controls far", {pt(100, 100), pt(-20000, 30000), pt(20000, 30000), pt(100, 100)}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvePoint out[kMaxBezierPoints];
        EXPECT_EQ(flatten_bezier(c.curve.p0, c.curve.c1, c.curve.c2, c.curve.p3, out), c.count);
        EXPECT_TRUE(matches_reference(c.curve));
    }
}

// A 64-bit mixing sequence (splitmix64).
struct Random {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included, and lo must not exceed hi. The widest call, -32768 to 32767, gives a
    // divisor of 65536.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
};

// Keeps tiny and small curves small at the ends of the range: 32767 + 3 stays 32767, where a wrap
// would give -32766 and a curve across the whole plane.
int16_t clamp16(int v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// Curves of one kind: whole range, near the ends of the range, around +-16384 where the midpoint
// changes its form, a few units or a few dozen units across, and with coinciding points.
enum class Kind { whole, extremes, near_16384, tiny, small, degenerate, count };

Curve random_curve(Random& r, Kind kind) {
    CurvePoint p[4];
    switch (kind) {
        case Kind::whole:
            for (auto& q : p) q = pt(r.range(-32768, 32767), r.range(-32768, 32767));
            break;
        case Kind::extremes:
            for (auto& q : p) {
                auto edge = [&] { return r.next() & 1 ? r.range(32700, 32767) : r.range(-32768, -32700); };
                // y is at an end of the range for every point, x for about half of them.
                q = pt(r.next() & 2 ? edge() : r.range(-32768, 32767), edge());
            }
            break;
        case Kind::near_16384:
            for (auto& q : p) {
                // Gives 16344 to 16424 or its mirror image, so points fall on both sides of the
                // step from 16383 to 16384.
                auto around = [&] { return (r.next() & 1 ? 16384 : -16384) + r.range(-40, 40); };
                q = pt(around(), r.next() & 1 ? around() : r.range(-32768, 32767));
            }
            break;
        case Kind::tiny:
        case Kind::small: {
            // Offsets go both ways from a common centre, so two points differ by at most 6 or 80
            // units in each coordinate.
            const int span = kind == Kind::tiny ? 3 : 40;
            const int x = r.range(-32768, 32767), y = r.range(-32768, 32767);
            for (auto& q : p) q = {clamp16(x + r.range(-span, span)), clamp16(y + r.range(-span, span))};
            break;
        }
        // Takes degenerate, and would take any new kind that has no case of its own. Points are
        // overwritten in place, so a later copy may pick up an earlier one, and a point may be
        // copied onto itself.
        default:
            for (auto& q : p) q = pt(r.range(-32768, 32767), r.range(-32768, 32767));
            // Some points equal to others: lines, cusps, closed loops, single points.
            for (int i = 0; i < 4; ++i)
                if (r.next() % 3 == 0) p[i] = p[r.next() % 4];
            break;
    }
    return {p[0], p[1], p[2], p[3]};
}

// The count per kind: DRAWPORT_BEZIER_CURVES raises it for a long run, e.g. 100000000.
uint64_t curves_per_kind() {
    const char* text = std::getenv("DRAWPORT_BEZIER_CURVES");
    // Unset or empty text means the default; text that does not begin with a number converts to 0,
    // and the random test then draws no curves.
    if (text != nullptr && *text != 0) return std::strtoull(text, nullptr, 10);
    return 200000;
}

TEST(GeometryBezierFlattening, MatchesTheRecursionOnRandomCurves) {
    const uint64_t n = curves_per_kind();
    for (int k = 0; k < static_cast<int>(Kind::count); ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        // Each kind has its own seed, so its sequence does not depend on the other kinds, and a
        // longer run begins with the same curves as a short one.
        Random r{0xB321E700u + static_cast<uint64_t>(k)};
        int failures = 0;
        // Stops a kind after five failing curves, which keeps a broken flattening from flooding
        // the log.
        for (uint64_t i = 0; i < n && failures < 5; ++i) failures += matches_reference(random_curve(r, static_cast<Kind>(k))) ? 0 : 1;
    }
}

// Every curve whose eight coordinates are taken from a small set: the ends of the 16-bit range,
// and a few units around 0, where pieces lie in one unit square at every level.
TEST(GeometryBezierFlattening, MatchesTheRecursionOnEveryCurveOfFewValues) {
    const std::vector<int16_t> sets[] = {{-32768, -1, 0, 1, 32767}, {-1, 0, 1, 2}};
    for (const std::vector<int16_t>& values : sets) {
        const uint64_t base = values.size();
        uint64_t total = 1;
        for (int i = 0; i < 8; ++i) total *= base;
        int failures = 0;
        // Reads n as eight digits in the given base, lowest first, so each combination comes up
        // once: 5^8 = 390625 curves, then 4^8 = 65536. In the second set n = 5 has digits 1, 1, 0,
        // 0 and so on, giving p0 = (0, 0) and the other points (-1, -1).
        for (uint64_t n = 0; n < total && failures < 5; ++n) {
            int16_t v[8];
            uint64_t rest = n;
            for (int16_t& c : v) {
                c = values[rest % base];
                rest /= base;
            }
            failures += matches_reference({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}}) ? 0 : 1;
        }
    }
}

// Every arc segment the circle handlers can make for radii up to 3000, on its own centre.
TEST(GeometryBezierFlattening, MatchesTheRecursionOnQuarterCircles) {
    for (int radius = 1; radius <= 3000; ++radius) {
        const int16_t r = static_cast<int16_t>(radius);
        // The first end is repeated as the fifth, so that quarter 3 can read ends[q + 1].
        const int16_t ends[5][2] = {{r, 0}, {0, r}, {static_cast<int16_t>(-r), 0}, {0, static_cast<int16_t>(-r)}, {r, 0}};
        for (int q = 0; q < 4; ++q) {
            int16_t c1x, c1y, c2x, c2y;
            if (!arc_segment_controls(r, r, ends[q][0], ends[q][1], ends[q + 1][0], ends[q + 1][1], c1x, c1y, c2x, c2y))
                continue;
            // The leftmost point stays at x = 16000 and the rightmost is 16000 + 2 * radius. From
            // radius 192 on that reaches 16384, so the circles cover both midpoint forms; the
            // largest ends at 22000, within 16 bits.
            const int cx = 16000 + radius, cy = -300;
            const Curve c{pt(cx + ends[q][0], cy + ends[q][1]), pt(cx + c1x, cy + c1y), pt(cx + c2x, cy + c2y),
                          pt(cx + ends[q + 1][0], cy + ends[q + 1][1])};
            ASSERT_TRUE(matches_reference(c)) << "radius " << radius << ", quarter " << q;
        }
    }
}

}  // namespace
