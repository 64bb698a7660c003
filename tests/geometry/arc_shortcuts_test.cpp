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
        const CircleQuarters quarters = circle_quarters(int16_t(r));
        for (int k = 0; k < 4; ++k) {
            int x0, y0, x1, y1;
            quarter_ends(r, k, x0, y0, x1, y1);
            const QuarterControls& q = quarters.quarter[k];
            const Controls expected = reference_controls(r, r, x0, y0, x1, y1);
            ASSERT_EQ((Controls{true, q.c1x, q.c1y, q.c2x, q.c2y}), expected) << "radius " << r << ", quarter " << k;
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

// Whole circles, and arcs through whole quadrants, give the points of the general construction,
// centres at the ends of the coordinates included (their sums wrap alike).
TEST(ArcShortcuts, CirclesAndArcsThroughWholeQuadrantsDrawTheSamePoints) {
    const int radii[] = {1, 2, 3, 50, 127, 128, 129, 1001, 4000, 32766, 32767};
    const int centres[][2] = {{0, 0}, {16000, -3000}, {32767, -32768}};
    // Starts and ends relative to the centre, as fractions of the radius: in every quadrant and on the axes.
    const int directions[][2] = {{1000, 0}, {600, 800}, {0, 1000}, {-800, 600}, {-1000, 0}, {-600, -800}, {0, -1000}, {800, -600}};
    for (int r : radii)
        for (const auto& c : centres) {
            PointRun got, expected;
            start_run(got, low16(c[0] + r), int16_t(c[1]));
            start_run(expected, low16(c[0] + r), int16_t(c[1]));
            add_ellipse(got, int16_t(c[0]), int16_t(c[1]), int16_t(r), int16_t(r));
            for (int k = 0; k < 4; ++k) {
                int x0, y0, x1, y1;
                quarter_ends(r, k, x0, y0, x1, y1);
                reference_segment(expected, c[0], c[1], r, r, x0, y0, x1, y1);
            }
            expect_same_runs(got, expected, "circle");

            for (const auto& s : directions)
                for (const auto& e : directions) {
                    const int sx = s[0] * r / 1000, sy = s[1] * r / 1000, ex = e[0] * r / 1000, ey = e[1] * r / 1000;
                    start_run(got, low16(c[0] + sx), low16(c[1] + sy));
                    start_run(expected, low16(c[0] + sx), low16(c[1] + sy));
                    add_arc(got, int16_t(c[0]), int16_t(c[1]), int16_t(r), int16_t(r), int16_t(sx), int16_t(sy),
                            int16_t(ex), int16_t(ey));
                    // The general construction: the start's quadrant, the whole ones, the end's.
                    int q = quadrant_of(int16_t(sx), int16_t(sy));
                    int n = (quadrant_of(int16_t(ex), int16_t(ey)) + 4 - q) % 4;
                    if (n == 0 && compare_angles(int16_t(sx), int16_t(sy), int16_t(ex), int16_t(ey)) < 0) {
                        reference_segment(expected, c[0], c[1], r, r, sx, sy, ex, ey);
                    } else {
                        if (n == 0) n = 4;
                        int16_t px, py, nx, ny;
                        quadrant_end(int16_t(r), int16_t(r), q, px, py);
                        reference_segment(expected, c[0], c[1], r, r, sx, sy, px, py);
                        for (int i = 1; i < n; ++i) {
                            quadrant_end(int16_t(r), int16_t(r), q + i, nx, ny);
                            reference_segment(expected, c[0], c[1], r, r, px, py, nx, ny);
                            px = nx, py = ny;
                        }
                        reference_segment(expected, c[0], c[1], r, r, px, py, ex, ey);
                    }
                    expect_same_runs(got, expected, "arc");
                }
        }
}

}  // namespace
