/*
 * Checks the arc geometry from its integer helpers up to finished points. The first tests call the
 * quadrant, angle and control point functions directly and expect exact values. The fixture tests
 * then draw through a session: move_to sets the current point, a PointRun started there collects
 * the curve's points, and line_through hands them to the path, whose points are read back from the
 * pending object. Expected sizes count the point from move_to plus up to sixteen for each quadrant
 * piece.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/arc_segment.h"
#include "geometry/curves.h"
#include "convert/session.h"
#include "support/convert.h"

namespace {

using Point = std::pair<int, int>;

TEST(GeometryCurves, QuadrantsIncludeTheirStartingAxis) {
    struct Case {
        int x, y, quadrant;
    };
    // The axes are not shared out evenly: quadrant 0 holds both of its axes and the origin,
    // quadrant 1 neither, quadrant 2 the negative x axis and quadrant 3 the negative y axis. Arc
    // splitting shows the effect, since a start at (0, r) still counts as quadrant 0.
    const Case cases[] = {{0, 0, 0},  {5, 0, 0},  {0, 5, 0},   {-5, 5, 1},          {-5, 0, 2},
                          {-5, -5, 2}, {0, -5, 3}, {5, -5, 3}, {-32768, -32768, 2}, {32767, -32768, 3}};
    for (const Case& c : cases) EXPECT_EQ(quadrant_of(int16_t(c.x), int16_t(c.y)), c.quadrant) << c.x << ", " << c.y;
}

TEST(GeometryCurves, AnglesCompareByQuadrantThenCoordinate) {
    struct Case {
        int ux, uy, vx, vy, expected;
    };
    // In the last row x is equal, so y has to decide, and its sense changes with the quadrant: (5,
    // 3) comes before (5, 4), about 31 against 39 degrees, but (-5, 3) comes after (-5, 4), about
    // 149 against 141.
    const Case cases[] = {
        {10, 0, 0, 10, -1}, {0, 10, 10, 0, 1},   {7, 7, 7, 7, 0},    {-10, 1, 10, -1, -1},
        {8, 6, 6, 8, -1},   {-6, 8, -8, 6, -1},  {-8, -6, -6, -8, -1}, {6, -8, 8, -6, -1},
        {5, 3, 5, 4, -1},   {-5, 3, -5, 4, 1},   {-5, -3, -5, -4, -1}, {5, -3, 5, -4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_angles(int16_t(c.ux), int16_t(c.uy), int16_t(c.vx), int16_t(c.vy)), c.expected)
            << "(" << c.ux << ", " << c.uy << ") against (" << c.vx << ", " << c.vy << ")";
}

TEST(GeometryCurves, QuadrantEndsUseTheLowTwoBits) {
    int16_t x, y;
    quadrant_end(30, 20, 0, x, y);
    EXPECT_EQ(Point(x, y), Point(0, 20));
    quadrant_end(30, 20, 1, x, y);
    EXPECT_EQ(Point(x, y), Point(-30, 0));
    // 6 reads as 2 and 7 as 3, so a quadrant number that has run past 3 still finds its end.
    quadrant_end(30, 20, 6, x, y);
    EXPECT_EQ(Point(x, y), Point(0, -20));
    quadrant_end(30, 20, 7, x, y);
    EXPECT_EQ(Point(x, y), Point(30, 0));
}

struct ControlCase {
    const char* name;
    int rx, ry, x0, y0, x1, y1;
    Point c1, c2;
};

TEST(GeometryCurves, SegmentControlPoints) {
    // Each control point lies on the tangent at its own end, part of the way to where the two
    // tangents cross. From 30 to 90 degrees they cross near (5773, 10000) and the fraction is
    // about 0.619: c1.x = 8660 - 0.619 * 2887 = 6873, c1.y = 5000 + 0.619 * 5000 = 8095, c2.x =
    // 0.619 * 5773 = 3574.
    const ControlCase cases[] = {
        {"quarter circle 10000", 10000, 10000, 10000, 0, 0, 10000, {10000, 5522}, {5522, 10000}},
        {"quarter ellipse 1000 x 500", 1000, 500, 1000, 0, 0, 500, {1000, 276}, {552, 500}},
        {"radius 100, shoulder point for C2", 100, 100, 100, 0, 0, 100, {100, 56}, {78, 78}},
        {"30 to 90 degrees", 10000, 10000, 8660, 5000, 0, 10000, {6873, 8095}, {3574, 10000}},
        {"one unit above the axis", 10000, 10000, 10000, 1, 0, 10000, {9999, 5522}, {5522, 10000}},
        {"second quadrant", 10000, 10000, 0, 10000, -10000, 0, {-5522, 10000}, {-10000, 5522}},
        // The tangent crossing rounds (R + Y0 / 2) / Y0 toward zero, which is not symmetric in y.
        {"fourth quadrant", 10000, 10000, 0, -10000, 10000, 0, {5523, -10000}, {10000, -5522}},
    };
    for (const ControlCase& c : cases) {
        int16_t c1x, c1y, c2x, c2y;
        ASSERT_TRUE(arc_segment_controls(int16_t(c.rx), int16_t(c.ry), int16_t(c.x0), int16_t(c.y0), int16_t(c.x1),
                                         int16_t(c.y1), c1x, c1y, c2x, c2y))
            << c.name;
        EXPECT_EQ(Point(c1x, c1y), c.c1) << c.name;
        EXPECT_EQ(Point(c2x, c2y), c.c2) << c.name;
    }
}

TEST(GeometryCurves, DegenerateSegmentsGiveNoControlPoints) {
    int16_t a, b, c, d;
    EXPECT_FALSE(arc_segment_controls(100, 0, 100, 0, 0, 0, a, b, c, d));       // ry = 0
    EXPECT_FALSE(arc_segment_controls(100, 100, 100, 0, -100, 0, a, b, c, d));  // along the x axis
    EXPECT_FALSE(arc_segment_controls(30000, 1, 0, 2, 30000, 0, a, b, c, d));   // 2 * 30000 leaves 16 bits
    // The same flat ellipse with y0 = 1 stays within 16 bits, so flatness alone is no reason to
    // refuse.
    EXPECT_TRUE(arc_segment_controls(30000, 1, 0, 1, 30000, 0, a, b, c, d));
}

class GeometryFlattening : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_session();
        // Expected points are written in the coordinates given to arc, so the transform must leave
        // them unchanged.
        reset_transform(s->transform, s->transform_stack);
        begin_object(s->pending, s->shape_pen);
    }
    std::vector<Point> points() const {
        std::vector<Point> out;
        for (uint16_t i = 0; i < s->pending.count; ++i) out.emplace_back(s->pending.points[i].x, s->pending.points[i].y);
        return out;
    }
    // The arc from centre + start, as the conic handlers draw it; gives every point of the path.
    std::vector<Point> arc(int cx, int cy, int rx, int ry, int sx, int sy, int ex, int ey) {
        // Starting a new object lets one test call arc repeatedly and count each path from zero.
        begin_object(s->pending, s->shape_pen);
        move_to(path_target(*s), int16_t(cx + sx), int16_t(cy + sy));
        add_arc_path(path_target(*s), int16_t(cx), int16_t(cy), int16_t(rx), int16_t(ry), int16_t(sx), int16_t(sy), int16_t(ex),
                int16_t(ey));
        return points();
    }
    std::unique_ptr<Session> s;
};

TEST_F(GeometryFlattening, QuarterCircleGivesSixteenPointsEndingExactly) {
    auto p = arc(0, 0, 10000, 10000, 10000, 0, 0, 10000);
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p.front(), Point(10000, 0));
    EXPECT_EQ(p.back(), Point(0, 10000));
    for (const Point& q : p) {
        int64_t r2 = int64_t(q.first) * q.first + int64_t(q.second) * q.second;
        EXPECT_GE(r2, int64_t{9995} * 9995) << q.first << ", " << q.second;
        EXPECT_LE(r2, int64_t{10005} * 10005) << q.first << ", " << q.second;
    }
    // The current point has to end on the arc's end, because whatever is drawn next starts from
    // there.
    EXPECT_EQ(s->path.current_x, 0);
    EXPECT_EQ(s->path.current_y, 10000);
    // Radius 100 takes the shoulder point for C2 and still gives sixteen pieces.
    p = arc(0, 0, 100, 100, 100, 0, 0, 100);
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p.back(), Point(0, 100));
}

TEST_F(GeometryFlattening, SmallCurvesStopWhenPointsShareAUnitSquare) {
    // The start and ten more: at radius 1 the subdivision stops before reaching sixteen pieces.
    EXPECT_EQ(arc(0, 0, 1, 1, 1, 0, 0, 1).size(), 11u);
    begin_object(s->pending, s->shape_pen);
    move_to(path_target(*s), 5, 5);
    PointRun run;
    start_run_here(s->path, run);
    // Even a curve with all its points equal appends one point, hence the repeated (5, 5) below.
    add_bezier(run, CurvePoint{5, 5}, CurvePoint{5, 5}, CurvePoint{5, 5});
    line_through(path_target(*s), run);
    EXPECT_EQ(points(), (std::vector<Point>{{5, 5}, {5, 5}}));
}

TEST_F(GeometryFlattening, ArcsSplitAtTheAxes) {
    const int r = 100;
    EXPECT_EQ(arc(0, 0, r, r, r, 0, 0, r).size(), 1u + 16u);
    // Half a turn: the zero-length last segment on the x axis appends nothing.
    auto half = arc(0, 0, r, r, r, 0, -r, 0);
    EXPECT_EQ(half.size(), 1u + 32u);
    EXPECT_EQ(half[16], Point(0, r));
    EXPECT_EQ(half.back(), Point(-r, 0));
    // Identical vectors: the full turn.
    auto full = arc(500, -300, r, r, r, 0, r, 0);
    EXPECT_EQ(full.size(), 1u + 64u);
    EXPECT_EQ(full[16], Point(500, -300 + r));
    EXPECT_EQ(full[32], Point(500 - r, -300));
    EXPECT_EQ(full[48], Point(500, -300 - r));
    EXPECT_EQ(full.back(), Point(500 + r, -300));
    // The start after the end in one quadrant: three quarters, the start on the y axis repeated.
    auto three = arc(0, 0, r, r, 0, r, r, 0);
    // (0, r) is already the end of quadrant 0, so the first segment has no length. Off the x axis
    // it still appends its end point, which is the extra 1; three whole quarters give the 48.
    ASSERT_EQ(three.size(), 1u + 1u + 48u);
    EXPECT_EQ(three[1], Point(0, r));
    EXPECT_EQ(three.back(), Point(r, 0));
}

TEST_F(GeometryFlattening, EllipseQuartersFollowBothRadii) {
    auto p = arc(0, 0, 1000, 500, 1000, 0, 0, 500);
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p.back(), Point(0, 500));
    for (const Point& q : p) {
        // (x/1000)^2 + (y/500)^2 within about a percent of 1
        int64_t v = int64_t(q.first) * q.first + 4 * int64_t(q.second) * q.second;
        EXPECT_GE(v, 980000) << q.first << ", " << q.second;
        EXPECT_LE(v, 1020000) << q.first << ", " << q.second;
    }
}

TEST_F(GeometryFlattening, SegmentThatCannotBeDrawnLeavesTheCurrentPoint) {
    move_to(path_target(*s), 10, 0);
    PointRun run;
    start_run_here(s->path, run);
    // With ry = 0 there are no control points, so the run gains nothing and only the point from
    // move_to remains.
    add_arc_segment(run, 0, 0, 10, 0, 10, 0, 0, 0);
    line_through(path_target(*s), run);
    EXPECT_EQ(points().size(), 1u);
    EXPECT_EQ(s->path.current_x, 10);
    EXPECT_EQ(s->path.current_y, 0);
}

// Radii and vectors far beyond the meaningful range give a bounded, defined result.
TEST_F(GeometryFlattening, ExtremeRadiiStayDefined) {
    const int values[] = {-32768, -32767, -24577, -16384, -1, 0, 1, 16384, 24576, 32767};
    for (int rx : values)
        for (int ry : values)
            for (int sx : {-32768, 0, 32767})
                for (int ey : {-32768, 0, 32767}) {
                    auto p = arc(0, 0, rx, ry, sx, 32767, 32767, ey);
                    // Five segments is the longest split: the rest of the starting quadrant, three
                    // whole quadrants, and a last part back in the starting one.
                    EXPECT_LE(p.size(), 1u + 5u * 16u);
                }
}

}  // namespace
