// The shortcuts for particular arc segments against the general construction, kept step by step in
// arc_segment_reference.h: every value must be the same.
#include <gtest/gtest.h>

#include "geometry/arc_segment.h"
#include "geometry/arc_segment_reference.h"
#include "geometry/curves.h"

namespace {

struct Controls {
    bool drawn;
    int16_t c1x, c1y, c2x, c2y;
    bool operator==(const Controls&) const = default;
};

Controls reference_controls(int rx, int ry, int x0, int y0, int x1, int y1) {
    Controls c{};
    c.drawn = arc_reference::arc_segment_controls(int16_t(rx), int16_t(ry), int16_t(x0), int16_t(y0), int16_t(x1),
                                                  int16_t(y1), c.c1x, c.c1y, c.c2x, c.c2y);
    return c;
}

// The ends of quarter k of the circle of radius r, counter-clockwise from (r, 0).
void quarter_ends(int r, int k, int& x0, int& y0, int& x1, int& y1) {
    const int ends[5][2] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}, {r, 0}};
    x0 = ends[k][0], y0 = ends[k][1], x1 = ends[k + 1][0], y1 = ends[k + 1][1];
}

TEST(ArcShortcuts, CircleQuartersMatchTheGeneralConstructionForEveryRadius) {
    for (int r = 1; r <= 32767; ++r) {
        const EllipseQuarters quarters = circle_quarters(int16_t(r));
        for (int k = 0; k < 4; ++k) {
            int x0, y0, x1, y1;
            quarter_ends(r, k, x0, y0, x1, y1);
            const QuarterControls& q = quarters.quarter[k];
            const Controls expected = reference_controls(r, r, x0, y0, x1, y1);
            ASSERT_EQ((Controls{true, q.c1x, q.c1y, q.c2x, q.c2y}), expected) << "radius " << r << ", quarter " << k;
        }
    }
}

// An axis-aligned ellipse's quarters are those of the circle of radius rx, scaled back in y.
TEST(ArcShortcuts, EllipseQuartersMatchTheGeneralConstruction) {
    const int edges[] = {1, 2, 3, 127, 128, 129, 4000, 16384, 32766, 32767};
    uint32_t state = 2463534242u;
    auto next = [&] { return state ^= state << 13, state ^= state >> 17, state ^= state << 5; };
    for (int i = 0; i < 200000; ++i) {
        const int rx = i % 4 == 0 ? edges[next() % 10] : int(next() % 32767) + 1;
        int ry = i % 4 == 1 ? edges[next() % 10] : int(next() % 32767) + 1;
        if (i % 3 == 0) ry = -ry;  // clockwise radii
        const int ends[5][2] = {{rx, 0}, {0, ry}, {-rx, 0}, {0, -ry}, {rx, 0}};
        const EllipseQuarters quarters = ellipse_quarters(int16_t(rx), int16_t(ry));
        for (int k = 0; k < 4; ++k) {
            const QuarterControls& q = quarters.quarter[k];
            const Controls expected = reference_controls(rx, ry, ends[k][0], ends[k][1], ends[k + 1][0], ends[k + 1][1]);
            ASSERT_EQ((Controls{true, q.c1x, q.c1y, q.c2x, q.c2y}), expected) << rx << " x " << ry << ", quarter " << k;
        }
    }
}

// The segment's points as the general construction and add_bezier make them.
void reference_segment(PointRun& run, int cx, int cy, int rx, int ry, int x0, int y0, int x1, int y1) {
    const Controls c = reference_controls(rx, ry, x0, y0, x1, y1);
    if (!c.drawn) return;
    add_bezier(run, CurvePoint{low16(cx + c.c1x), low16(cy + c.c1y)}, CurvePoint{low16(cx + c.c2x), low16(cy + c.c2y)},
               CurvePoint{low16(cx + x1), low16(cy + y1)});
}

void expect_same_runs(const PointRun& got, const PointRun& expected, const char* what) {
    ASSERT_EQ(got.count, expected.count) << what;
    for (uint16_t i = 0; i < got.count; ++i) {
        ASSERT_EQ(got.points[i].x, expected.points[i].x) << what << ", point " << i;
        ASSERT_EQ(got.points[i].y, expected.points[i].y) << what << ", point " << i;
    }
}

// Whole circles and ellipses, and arcs through whole quadrants, give the points of the general
// construction: radii without the shortcut (0, negative rx, ry of -32768) included, and centres at
// the ends of the coordinates (their sums wrap alike).
TEST(ArcShortcuts, EllipsesAndArcsThroughWholeQuadrantsDrawTheSamePoints) {
    const int radii[][2] = {{1, 1},       {2, 2},         {3, 3},        {50, 50},         {127, 127},
                            {128, 128},   {129, 129},     {1001, 1001},  {4000, 4000},     {32766, 32766},
                            {32767, 32767}, {1000, 500},  {3, 7000},     {4000, -1500},    {32767, -32767},
                            {600, -32768}, {700, 0},      {0, 300},      {-400, 400},      {-32768, -32768}};
    const int centres[][2] = {{0, 0}, {16000, -3000}, {32767, -32768}};
    // Starts and ends relative to the centre, in thousandths of the radii: in every quadrant and on the axes.
    const int directions[][2] = {{1000, 0}, {600, 800}, {0, 1000}, {-800, 600}, {-1000, 0}, {-600, -800}, {0, -1000}, {800, -600}};
    for (const auto& radius : radii)
        for (const auto& c : centres) {
            const int rx = radius[0], ry = radius[1];
            PointRun got, expected;
            // Into an empty run, one with room for all four quarters just left (16 points in it),
            // and fuller ones, where the quarters that find no room are dropped.
            for (int held : {0, 16, 17, 40, 64}) {
                start_run(got, low16(c[0] + rx), int16_t(c[1]));
                for (int i = 0; i < held; ++i) got.points[i] = CurvePoint{int16_t(i), int16_t(-i)};
                got.count = uint16_t(held);
                expected = got;
                add_ellipse(got, int16_t(c[0]), int16_t(c[1]), int16_t(rx), int16_t(ry));
                const int16_t nrx = low16(-rx), nry = low16(-ry);
                const int ends[5][2] = {{rx, 0}, {0, ry}, {nrx, 0}, {0, nry}, {rx, 0}};
                for (int k = 0; k < 4; ++k)
                    reference_segment(expected, c[0], c[1], rx, ry, ends[k][0], ends[k][1], ends[k + 1][0],
                                      ends[k + 1][1]);
                expect_same_runs(got, expected, "ellipse");
                ASSERT_EQ(got.current.x, expected.current.x);
                ASSERT_EQ(got.current.y, expected.current.y);
            }

            for (const auto& s : directions)
                for (const auto& e : directions) {
                    const int sx = s[0] * rx / 1000, sy = s[1] * ry / 1000, ex = e[0] * rx / 1000, ey = e[1] * ry / 1000;
                    start_run(got, low16(c[0] + sx), low16(c[1] + sy));
                    start_run(expected, low16(c[0] + sx), low16(c[1] + sy));
                    add_arc(got, int16_t(c[0]), int16_t(c[1]), int16_t(rx), int16_t(ry), int16_t(sx), int16_t(sy),
                            int16_t(ex), int16_t(ey));
                    // The general construction: the start's quadrant, the whole ones, the end's.
                    int q = quadrant_of(int16_t(sx), int16_t(sy));
                    int n = (quadrant_of(int16_t(ex), int16_t(ey)) + 4 - q) % 4;
                    if (n == 0 && compare_angles(int16_t(sx), int16_t(sy), int16_t(ex), int16_t(ey)) < 0) {
                        reference_segment(expected, c[0], c[1], rx, ry, sx, sy, ex, ey);
                    } else {
                        if (n == 0) n = 4;
                        int16_t px, py, nx, ny;
                        quadrant_end(int16_t(rx), int16_t(ry), q, px, py);
                        reference_segment(expected, c[0], c[1], rx, ry, sx, sy, px, py);
                        for (int i = 1; i < n; ++i) {
                            quadrant_end(int16_t(rx), int16_t(ry), q + i, nx, ny);
                            reference_segment(expected, c[0], c[1], rx, ry, px, py, nx, ny);
                            px = nx, py = ny;
                        }
                        reference_segment(expected, c[0], c[1], rx, ry, px, py, ex, ey);
                    }
                    expect_same_runs(got, expected, "arc");
                }
        }
}

// A small generator of the segments the converter meets and of damaged ones: radii and ends of
// every size, ends on the axes and on the ellipse, and the 16-bit extremes.
class SegmentSource {
public:
    explicit SegmentSource(uint64_t seed) : state_(seed) {}
    int radius() {
        switch (below(6)) {
            case 0: return edge();
            case 1: return int(below(256));
            case 2: return int(below(32768));
            default: return int(below(4000)) + 1;
        }
    }
    // An end of the segment on the ellipse of radii rx, ry.
    void end(int rx, int ry, int& x, int& y) {
        switch (below(8)) {
            case 0: x = 0, y = ry; return;
            case 1: x = 0, y = -ry; return;
            case 2: x = rx, y = 0; return;
            case 3: x = -rx, y = 0; return;
            case 4: x = any(), y = any(); return;
            case 5: x = edge(), y = int(below(3)) - 1; return;
            default: {
                // A point near the ellipse: the direction (u, v) scaled by the radii.
                const int u = int(below(2001)) - 1000;
                int v = 0;  // the whole root of 1000^2 - u^2
                for (int bit = 512; bit > 0; bit >>= 1)
                    if ((v + bit) * (v + bit) <= 1000000 - u * u) v += bit;
                if (below(2)) v = -v;
                x = clamp(rx * u / 1000 + int(below(3)) - 1), y = clamp(ry * v / 1000 + int(below(3)) - 1);
                return;
            }
        }
    }

private:
    uint64_t next() {
        state_ ^= state_ << 13, state_ ^= state_ >> 7, state_ ^= state_ << 17;
        return state_;
    }
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
    int any() { return int(below(65536)) - 32768; }
    int edge() {
        const int values[] = {-32768, -32767, -32766, -16385, -16384, -1, 0, 1, 2, 127, 128, 16383, 16384, 32766, 32767};
        return values[below(sizeof values / sizeof values[0])];
    }
    static int clamp(int v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }
    uint64_t state_;
};

// Every segment's control points, drawn or not, are the general construction's.
TEST(ArcShortcuts, SegmentControlsMatchTheGeneralConstruction) {
    SegmentSource source(0x9E3779B97F4A7C15u);
    for (int i = 0; i < 400000; ++i) {
        const int rx = source.radius() * (i % 7 == 0 ? -1 : 1);
        const int ry = i % 3 == 0 ? rx : source.radius();
        int x0, y0, x1, y1;
        source.end(rx, ry, x0, y0);
        source.end(rx, ry, x1, y1);
        Controls got{};
        got.drawn = arc_segment_controls(int16_t(rx), int16_t(ry), int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1),
                                         got.c1x, got.c1y, got.c2x, got.c2y);
        const Controls expected = reference_controls(rx, ry, x0, y0, x1, y1);
        ASSERT_EQ(got.drawn, expected.drawn) << rx << " " << ry << " (" << x0 << ", " << y0 << ") (" << x1 << ", " << y1 << ")";
        if (expected.drawn) {
            ASSERT_EQ(got, expected) << rx << " " << ry << " (" << x0 << ", " << y0 << ") (" << x1 << ", " << y1 << ")";
        }
    }
}

}  // namespace
