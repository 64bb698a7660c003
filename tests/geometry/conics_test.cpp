// CIRCLE, the circular arcs, ELLIPSE and ELLIPTICAL ARC through the whole conversion, under the
// one-to-one extent so that frame points equal VDC points.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"
#include "convert/circle_elements.h"
#include "convert/circular_arc_elements.h"
#include "geometry/conics.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;

enum : int {
    kCircle = 12, kArc3Point = 13, kArc3PointClose = 14, kArcCentre = 15, kArcCentreClose = 16, kEllipse = 17,
    kEllipticalArc = 18, kEllipticalArcClose = 19, kArcCentreReversed = 20,
};

std::vector<ShapeView> shapes(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p))
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

// The one shape that a single element of the picture gives.
ShapeView only_shape(int id, const Params& params, int interior = 0) {
    Picture p;
    p.begin().el(5, kInteriorStyle, index16(interior)).el(4, id, params);
    auto v = shapes(p);
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? ShapeView{} : v[0];
}

size_t shape_count(int id, const Params& params) {
    Picture p;
    p.begin().el(4, id, params);
    return shapes(p).size();
}

TEST(GeometryConics, CircleIsFourQuartersClosedOnce) {
    ShapeView v = only_shape(kCircle, Params().point(1000, 1000).i16(100));
    ASSERT_EQ(v.absolute.size(), 66u);
    EXPECT_EQ(v.absolute[0], Point(1100, 1000));
    EXPECT_EQ(v.absolute[16], Point(1000, 1100));
    EXPECT_EQ(v.absolute[32], Point(900, 1000));
    EXPECT_EQ(v.absolute[48], Point(1000, 900));
    EXPECT_EQ(v.absolute[64], Point(1100, 1000));
    EXPECT_EQ(v.absolute[65], Point(1100, 1000));
    EXPECT_EQ(v.fill, 0xFFFF);

    ShapeView filled = only_shape(kCircle, Params().point(1000, 1000).i16(100), 1);
    EXPECT_EQ(filled.absolute.size(), 67u);
    EXPECT_NE(filled.fill, 0xFFFF);
}

TEST(GeometryConics, CircleOfRadiusZeroIsItsCentreTwice) {
    EXPECT_EQ(only_shape(kCircle, Params().point(500, 600).i16(0)).absolute,
              (std::vector<Point>{{500, 600}, {500, 600}}));
    EXPECT_EQ(only_shape(kCircle, Params().point(500, 600).i16(0), 1).absolute.size(), 3u);
}

TEST(GeometryConics, EllipseRadiiComeFromTheConjugateDiameters) {
    ShapeView v = only_shape(kEllipse, Params().point(1000, 1000).point(1300, 1000).point(1000, 1200));
    ASSERT_EQ(v.absolute.size(), 66u);
    EXPECT_EQ(v.absolute[0], Point(1300, 1000));
    EXPECT_EQ(v.absolute[16], Point(1000, 1200));
    EXPECT_EQ(v.absolute[32], Point(700, 1000));
    EXPECT_EQ(v.absolute[48], Point(1000, 800));
    // Tilted diameters of a circle of radius 50: the circle of radius 50, begun at the first diameter's end.
    ShapeView t = only_shape(kEllipse, Params().point(1000, 1000).point(1030, 1040).point(960, 1030));
    ASSERT_EQ(t.absolute.size(), 66u);
    EXPECT_EQ(t.absolute[0], Point(1030, 1040));
    EXPECT_EQ(t.absolute[16], Point(960, 1030));
    EXPECT_EQ(t.absolute[32], Point(970, 960));
    EXPECT_EQ(t.absolute[48], Point(1040, 970));
    EXPECT_EQ(t.absolute[65], Point(1030, 1040));
}

TEST(GeometryConics, ThreePointArcRunsCounterClockwiseThroughTheMiddlePoint) {
    ShapeView v = only_shape(kArc3Point, Params().point(0, 0).point(100, 100).point(200, 0));
    ASSERT_EQ(v.absolute.size(), 33u);
    EXPECT_EQ(v.absolute.front(), Point(200, 0));  // reversed: from the end point
    EXPECT_EQ(v.absolute[16], Point(100, 100));
    EXPECT_EQ(v.absolute.back(), Point(0, 0));

    // Centre (50, -120), radius 130: the top of the circle is (50, 10).
    ShapeView w = only_shape(kArc3Point, Params().point(0, 0).point(50, 10).point(100, 0));
    ASSERT_EQ(w.absolute.size(), 33u);
    EXPECT_EQ(w.absolute.front(), Point(100, 0));
    EXPECT_EQ(w.absolute[16], Point(50, 10));
    EXPECT_EQ(w.absolute.back(), Point(0, 0));

    // Given the other way round the arc is not reversed.
    ShapeView u = only_shape(kArc3Point, Params().point(200, 0).point(100, 100).point(0, 0));
    ASSERT_EQ(u.absolute.size(), 33u);
    EXPECT_EQ(u.absolute.front(), Point(200, 0));
    EXPECT_EQ(u.absolute.back(), Point(0, 0));
}

// Points that no 16-bit circle passes through are joined by their two chords, the limit of an arc
// that flat; a horizontal first chord is an ordinary arc.
TEST(GeometryConics, ThreePointArcsWithoutA16BitCircleAreTheirChords) {
    const std::vector<Point> collinear{{0, 0}, {10, 10}, {20, 20}};
    EXPECT_EQ(only_shape(kArc3Point, points({{0, 0}, {10, 10}, {20, 20}})).absolute, collinear);
    // Centre (0, -30000) and radius 40000: the radius does not fit 16 bits.
    EXPECT_EQ(only_shape(kArc3Point, points({{24000, 2000}, {0, 10000}, {-24000, 2000}})).absolute.size(), 3u);
    // Nearly collinear: the centre lies beyond 16 bits.
    EXPECT_EQ(only_shape(kArc3Point, points({{0, 0}, {1000, 1001}, {2000, 2000}})).absolute,
              (std::vector<Point>{{0, 0}, {1000, 1001}, {2000, 2000}}));
    // Closed, whatever the close type: the triangle, closed by its third side.
    for (int close_type : {0, 1})
        EXPECT_EQ(only_shape(kArc3PointClose, Params(points({{0, 0}, {10, 10}, {20, 20}})).i16(close_type)).absolute,
                  (std::vector<Point>{{0, 0}, {10, 10}, {20, 20}, {0, 0}}))
            << close_type;

    // First chord horizontal: three quarters of the circle about (50, 0), counter-clockwise from
    // (0, 0) through (0, -50) and (100, 0) to (50, 50).
    ShapeView flat = only_shape(kArc3Point, points({{0, 0}, {100, 0}, {50, 50}}));
    ASSERT_EQ(flat.absolute.size(), 49u);
    EXPECT_EQ(flat.absolute[0], Point(0, 0));
    EXPECT_EQ(flat.absolute[16], Point(50, -50));
    EXPECT_EQ(flat.absolute[32], Point(100, 0));
    EXPECT_EQ(flat.absolute[48], Point(50, 50));
}

// Every point of an arc lies on the circle through its three points, within `slack` units, and the
// arc ends on its first and last point.
void expect_on_circle(const ShapeView& v, Point p1, Point p3, int64_t cx, int64_t cy, int64_t r, int64_t slack) {
    ASSERT_FALSE(v.absolute.empty());
    const bool reversed = v.absolute.front() == p3;
    EXPECT_EQ(v.absolute.front(), reversed ? p3 : p1);
    EXPECT_EQ(v.absolute.back(), reversed ? p1 : p3);
    for (auto [x, y] : v.absolute) {
        const int64_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        EXPECT_LE(d2, (r + slack) * (r + slack)) << x << "," << y;
        EXPECT_GE(d2, (r - slack) * (r - slack)) << x << "," << y;
    }
}

// Small arcs, where the crossing of the bisectors strays from the centre by more than the radius:
// drawn on their own circle, the short way from end to end.
TEST(GeometryConics, SmallThreePointArcsKeepToTheirCircle) {
    struct Case {
        Point p1, p2, p3;
        int64_t cx, cy, r;  // the circle through the three points
    } const cases[] = {
        {{3086, 350}, {3078, 398}, {3105, 438}, 3142, 384, 65},
        {{1758, 809}, {1773, 822}, {1793, 825}, 1788, 789, 36},
        {{1483, 906}, {1453, 856}, {1426, 803}, 2197, 444, 851},
    };
    for (const Case& c : cases) {
        ShapeView v = only_shape(kArc3Point, points({{c.p1.first, c.p1.second}, {c.p2.first, c.p2.second},
                                                     {c.p3.first, c.p3.second}}));
        expect_on_circle(v, c.p1, c.p3, c.cx, c.cy, c.r, 2);
        EXPECT_LE(v.absolute.size(), 33u) << c.p1.first;  // less than half a turn: at most two quarters
    }
}

// VDC of 32 bits, as a DXF converter's WebCGM declares them in its defaults replacement: a flat arc
// whose bisectors cross more than 32767 units from its points, and whose radius is beyond 16 bits.
// Drawn beside a POLYLINE through the same points, which shows where they land in the frame, it
// keeps close to its chords.
TEST(GeometryConics, FlatArcAt32BitVdcStaysBetweenItsPoints) {
    CgmBuilder defaults;
    defaults.element(3, 1, Params().i16(32));  // VDC INTEGER PRECISION
    CgmBuilder b;
    b.begin_metafile("T");
    b.element(1, 12, defaults.bytes());
    b.begin_picture("P");
    b.element(2, 6, Params().i32(0).i32(0).i32(22531).i32(15385));
    b.begin_picture_body();
    const Params pts = Params().i32(15954).i32(12763).i32(16083).i32(10437).i32(16063).i32(8108);
    b.element(4, kPolyline, pts);
    b.element(4, kArc3Point, pts);
    b.end_picture();
    b.end_metafile();

    std::vector<ShapeView> v;
    for (const FmtRecord& r : object_records(convert(b.bytes())))
        if (is_shape(r)) v.push_back(shape_of(r));
    ASSERT_EQ(v.size(), 2u);
    const ShapeView& chords = v[0];
    const ShapeView& arc = v[1];
    ASSERT_EQ(chords.absolute.size(), 3u);
    const bool reversed = arc.absolute.front() == chords.absolute.back();
    EXPECT_EQ(arc.absolute.front(), reversed ? chords.absolute.back() : chords.absolute.front());
    EXPECT_EQ(arc.absolute.back(), reversed ? chords.absolute.front() : chords.absolute.back());
    EXPECT_LE(arc.absolute.size(), 33u);
    int16_t min_x = 32767, max_x = -32768, min_y = 32767, max_y = -32768;
    for (auto [x, y] : chords.absolute) {
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    }
    // The arc bulges by 74 VDC units (13 frame units) beyond its chord; its chords by as much.
    for (auto [x, y] : arc.absolute) {
        EXPECT_GE(x, min_x - 16);
        EXPECT_LE(x, max_x + 16);
        EXPECT_GE(y, min_y);
        EXPECT_LE(y, max_y);
    }
}

TEST(GeometryConics, ThreePointCloseTypes) {
    const Params arc = Params().point(0, 0).point(100, 100).point(200, 0);
    ShapeView pie = only_shape(kArc3PointClose, Params(arc).i16(0));
    ASSERT_EQ(pie.absolute.size(), 35u);
    EXPECT_EQ(pie.absolute[33], Point(100, 0));
    EXPECT_EQ(pie.absolute[34], Point(200, 0));
    for (int chord_type : {1, 2}) {
        ShapeView chord = only_shape(kArc3PointClose, Params(arc).i16(chord_type));
        ASSERT_EQ(chord.absolute.size(), 34u) << chord_type;
        EXPECT_EQ(chord.absolute[33], Point(200, 0));
    }
}

TEST(GeometryConics, CentreArcsScaleTheirVectorsToTheRadius) {
    ShapeView quarter = only_shape(kArcCentre, Params().point(1000, 1000).point(1, 0).point(0, 1).i16(100));
    ASSERT_EQ(quarter.absolute.size(), 17u);
    EXPECT_EQ(quarter.absolute.front(), Point(1100, 1000));
    EXPECT_EQ(quarter.absolute.back(), Point(1000, 1100));

    ShapeView three = only_shape(kArcCentre, Params().point(1000, 1000).point(0, 1).point(1, 0).i16(100));
    ASSERT_EQ(three.absolute.size(), 50u);
    EXPECT_EQ(three.absolute.front(), Point(1000, 1100));
    EXPECT_EQ(three.absolute.back(), Point(1100, 1000));

    ShapeView full = only_shape(kArcCentre, Params().point(1000, 1000).point(1, 0).point(2, 0).i16(100));
    EXPECT_EQ(full.absolute.size(), 65u);

    // Vectors longer than 32767 keep their direction.
    ShapeView long_vectors =
        only_shape(kArcCentre, Params().point(1000, 1000).point(32767, 32767).point(-32768, 32767).i16(100));
    ASSERT_FALSE(long_vectors.absolute.empty());
    EXPECT_EQ(long_vectors.absolute.front(), Point(1071, 1071));
    EXPECT_EQ(long_vectors.absolute.back(), Point(929, 1071));
}

TEST(GeometryConics, DegenerateCentreArcsDrawNothing) {
    EXPECT_EQ(shape_count(kArcCentre, Params().point(0, 0).point(1, 0).point(1, 0).i16(100)), 0u);
    EXPECT_EQ(shape_count(kArcCentre, Params().point(0, 0).point(1, 0).point(0, 1).i16(0)), 0u);
    EXPECT_EQ(shape_count(kArcCentre, Params().point(0, 0).point(1, 0).point(0, 1).i16(-5)), 0u);
    EXPECT_EQ(shape_count(kArcCentre, Params().point(0, 0).point(0, 0).point(0, 1).i16(100)), 0u);
}

TEST(GeometryConics, CentreArcIsAPieForEveryCloseTypeButOne) {
    const Params arc = Params().point(1000, 1000).point(1, 0).point(0, 1).i16(100);
    for (int pie_type : {0, 2}) {
        ShapeView pie = only_shape(kArcCentreClose, Params(arc).i16(pie_type));
        ASSERT_EQ(pie.absolute.size(), 19u) << pie_type;
        EXPECT_EQ(pie.absolute[17], Point(1000, 1000));
        EXPECT_EQ(pie.absolute[18], Point(1100, 1000));
    }
    ShapeView chord = only_shape(kArcCentreClose, Params(arc).i16(1));
    ASSERT_EQ(chord.absolute.size(), 18u);
    EXPECT_EQ(chord.absolute[17], Point(1100, 1000));
}

TEST(GeometryConics, EllipticalArcProjectsItsVectors) {
    const Params arc = Params().point(1000, 1000).point(1300, 1000).point(1000, 1200).point(1000, 0).point(0, 1000);
    ShapeView open = only_shape(kEllipticalArc, arc);
    ASSERT_EQ(open.absolute.size(), 17u);
    EXPECT_EQ(open.absolute.front(), Point(1300, 1000));
    EXPECT_EQ(open.absolute.back(), Point(1000, 1200));

    ShapeView pie = only_shape(kEllipticalArcClose, Params(arc).i16(0));
    ASSERT_EQ(pie.absolute.size(), 19u);
    EXPECT_EQ(pie.absolute[17], Point(1000, 1000));
    for (int chord_type : {1, 2}) {
        ShapeView chord = only_shape(kEllipticalArcClose, Params(arc).i16(chord_type));
        ASSERT_EQ(chord.absolute.size(), 18u) << chord_type;
        EXPECT_EQ(chord.absolute[17], Point(1300, 1000));
    }
}

TEST(GeometryConics, DegenerateEllipticalArcsDrawNothing) {
    auto count = [](int px, int py, int qx, int qy, int sx, int sy, int ex, int ey) {
        return shape_count(kEllipticalArc, Params().point(0, 0).point(px, py).point(qx, qy).point(sx, sy).point(ex, ey));
    };
    EXPECT_EQ(count(300, 0, 300, 0, 1, 0, 0, 1), 0u);  // ry = 0
    EXPECT_EQ(count(0, 200, 0, 100, 1, 0, 0, 1), 0u);  // rx = 0
    EXPECT_EQ(count(300, 0, 0, 200, 1, 0, 1, 0), 0u);  // identical vectors
    EXPECT_EQ(count(300, 0, 0, 200, 0, 0, 0, 1), 0u);  // a zero vector cannot be projected
}

// Open arcs take the line pen, closed figures the edge pen, as POLYLINE and POLYGON do.
TEST(GeometryConics, OpenArcsUseTheLinePenClosedOnesTheEdgePen) {
    Picture p;
    p.begin()
        .el(5, kLineColour, colour_index(2))
        .el(5, kLineType, index16(2))
        .el(5, kEdgeColour, colour_index(4))
        .el(5, kEdgeType, index16(3))
        .el(5, kEdgeWidth, Params().fixed16(5, 0))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}))
        .el(4, kPolygon, points({{0, 0}, {10, 10}, {0, 10}}))
        .el(4, kArc3Point, Params().point(0, 0).point(100, 100).point(200, 0))
        .el(4, kArcCentre, Params().point(0, 0).point(1, 0).point(0, 1).i16(100))
        .el(4, kEllipticalArc, Params().point(0, 0).point(30, 0).point(0, 20).point(1, 0).point(0, 1))
        .el(4, kCircle, Params().point(0, 0).i16(100))
        .el(4, kArc3PointClose, Params().point(0, 0).point(100, 100).point(200, 0).i16(1))
        .el(4, kArcCentreClose, Params().point(0, 0).point(1, 0).point(0, 1).i16(100).i16(1))
        .el(4, kEllipse, Params().point(0, 0).point(30, 0).point(0, 20))
        .el(4, kEllipticalArcClose, Params().point(0, 0).point(30, 0).point(0, 20).point(1, 0).point(0, 1).i16(1));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 10u);
    const ShapeView& line = v[0];
    const ShapeView& edge = v[1];
    ASSERT_NE(line.outline, edge.outline);
    ASSERT_NE(line.line_style, edge.line_style);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(v[i].outline, line.outline) << i;
        EXPECT_EQ(v[i].line_style, line.line_style) << i;
        EXPECT_EQ(v[i].line_width, line.line_width) << i;
    }
    for (size_t i = 5; i < 10; ++i) {
        EXPECT_EQ(v[i].outline, edge.outline) << i;
        EXPECT_EQ(v[i].line_style, edge.line_style) << i;
        EXPECT_EQ(v[i].line_width, edge.line_width) << i;
    }
}

// The points are taken from the block where they lie whole in the partition, one by one otherwise:
// partitions that cut them apart anywhere draw the same shapes.
TEST(GeometryConics, PartitionsCuttingPointsDrawTheSameShapes) {
    const struct {
        int id;
        Params params;
    } elements[] = {
        {kCircle, Params().point(1000, 1200).i16(700)},
        {kArc3Point, Params().point(0, 0).point(100, 100).point(200, 0)},
        {kArc3PointClose, Params().point(0, 0).point(100, 100).point(200, 0).i16(1)},
        {kArcCentre, Params().point(1000, 1000).point(-3, 1).point(2, -5).i16(900)},
        {kArcCentreClose, Params().point(1000, 1000).point(-3, 1).point(2, -5).i16(900).i16(0)},
        {kArcCentreReversed, Params().point(1000, 1000).point(-3, 1).point(2, -5).i16(900)},
        {kEllipse, Params().point(1000, 1000).point(1300, 1000).point(1000, 1200)},
        {kEllipse, Params().point(1000, 1000).point(1030, 1040).point(960, 1030)},
        {kEllipticalArc, Params().point(1000, 1000).point(1300, 1000).point(1000, 1200).point(1, 1).point(-1, -2)},
        {kEllipticalArcClose, Params().point(1000, 1000).point(1030, 1040).point(960, 1030).point(1, 1).point(-1, -2).i16(1)},
    };
    for (const auto& e : elements) {
        Picture whole;
        whole.begin().el(4, e.id, e.params);
        const std::vector<FmtRecord> expected = objects(whole);
        ASSERT_EQ(shapes(whole).size(), 1u) << e.id;
        const int n = static_cast<int>(e.params.bytes.size());
        auto check = [&](std::vector<FmtRecord> got, int cut) {
            ASSERT_EQ(got.size(), expected.size()) << e.id << " cut at " << cut;
            for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].data, expected[i].data) << e.id << " cut at " << cut;
        };
        for (int cut = 1; cut < n; ++cut) {
            Picture p;
            p.begin();
            p.b.partitioned(4, e.id, e.params.bytes, {cut, n - cut});
            check(objects(p), cut);
        }
        Picture p;
        p.begin();
        p.b.partitioned(4, e.id, e.params.bytes, {1, 2, 0, 3, n - 6});
        check(objects(p), 0);
    }
}

TEST(GeometryConics, ProjectionOntoTheEllipse) {
    struct Case {
        int x, y, rx, ry, ex, ey;
    };
    const Case cases[] = {{3, 4, 10, 10, 6, 8},        {30000, 0, 10, 10, 10, 0}, {0, 7, 300, 200, 0, 200},
                          {-1000, 0, 300, 200, -300, 0}, {0, -32767, 10, 10, 0, -10},
                          {-1, 0, 300, 200, -298, 0}};  // a short vector keeps the rounding of its scaling
    for (const Case& c : cases) {
        int16_t x = int16_t(c.x), y = int16_t(c.y);
        ASSERT_TRUE(project_onto_ellipse(x, y, int16_t(c.rx), int16_t(c.ry))) << c.x << ", " << c.y;
        EXPECT_EQ(Point(x, y), Point(int16_t(c.ex), int16_t(c.ey))) << c.x << ", " << c.y;
    }
    int16_t x = 0, y = 0;
    EXPECT_FALSE(project_onto_ellipse(x, y, 10, 10));
    x = 5;
    y = 5;
    EXPECT_FALSE(project_onto_ellipse(x, y, -32768, 10));  // a 16-bit radius sum that wrapped
    EXPECT_EQ(Point(x, y), Point(5, 5));
}

}  // namespace

namespace {

// Every curved element with coordinates drawn from the extremes of 16 bits and a few small values:
// the conversion finishes, and each shape stays within the point buffer.
TEST(GeometryConics, ExtremeParametersStayDefined) {
    const int values[] = {-32768, -32767, -16384, -101, -1, 0, 1, 2, 100, 16383, 24576, 32767};
    uint32_t seed = 12345;
    auto next = [&seed, &values] {
        seed = seed * 1103515245u + 12345u;
        return values[(seed >> 16) % (sizeof values / sizeof values[0])];
    };
    const int counts[][2] = {{kCircle, 3},     {kArc3Point, 6},     {kArc3PointClose, 7},     {kArcCentre, 7},
                             {kArcCentreClose, 8}, {kEllipse, 6},   {kEllipticalArc, 10},   {kEllipticalArcClose, 11}};
    Picture p;
    p.begin().el(5, kInteriorStyle, index16(1));
    for (int round = 0; round < 300; ++round) {
        for (const auto& element : counts) {
            Params params;
            for (int i = 0; i < element[1]; ++i) params.i16(next());
            p.el(4, element[0], params);
        }
    }
    auto drawn = shapes(p);
    EXPECT_GT(drawn.size(), 500u);
    for (const ShapeView& v : drawn) EXPECT_LE(v.count, 1024u);
}

}  // namespace
