// BEGIN FIGURE, END FIGURE and NEW REGION through the whole conversion: open primitives extend one
// boundary, closed ones become regions of their own, and every region is written at END FIGURE as
// a closed shape under the fill and edge pen. Damaged nesting does no harm.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;
using Points = std::vector<Point>;

enum : int { kArcCentre = 15, kPolybezier = 26 };

Picture& begin_figure(Picture& p) { return p.el(0, 8); }
Picture& end_figure(Picture& p) { return p.el(0, 9); }
Picture& new_region(Picture& p) { return p.el(3, 10); }

std::vector<ShapeView> shapes(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p))
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

const std::vector<std::pair<int, int>> kLine = {{100, 100}, {500, 100}, {500, 300}};
// A quarter arc about (300, 300) from (500, 300) to (300, 500).
const Params kArc = Params().point(300, 300).point(1, 0).point(0, 1).i16(200);

// The points that the line and the arc give as records of their own.
Points line_and_arc_outside() {
    Picture p;
    p.begin().el(4, kPolyline, points(kLine)).el(4, kArcCentre, kArc);
    auto v = shapes(p);
    EXPECT_EQ(v.size(), 2u);
    Points both = v.at(0).absolute;
    EXPECT_EQ(v.at(1).absolute.front(), both.back());  // the arc starts where the line ends
    both.insert(both.end(), v.at(1).absolute.begin() + 1, v.at(1).absolute.end());
    return both;
}

TEST(FmtPrimFigure, LinesAndArcsMakeOneHollowRegion) {
    const Points boundary = line_and_arc_outside();
    Picture p;
    p.begin().el(5, kLineColour, colour_index(4)).el(5, kEdgeColour, colour_index(2)).el(5, kEdgeType, index16(2));
    begin_figure(p).el(4, kPolyline, points(kLine)).el(4, kArcCentre, kArc);
    end_figure(p);
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    Points closed = boundary;
    closed.push_back(boundary.front());  // closed once when hollow
    EXPECT_EQ(v[0].absolute, closed);
    EXPECT_EQ(v[0].outline, 1);  // the edge colour with the edge style, as a hollow POLYGON
    EXPECT_EQ(v[0].fill, 0xFFFF);
}

TEST(FmtPrimFigure, SolidInteriorFillsTheRegionsAsOneAreaAndHonoursTheEdge) {
    const Points first = pts16({{100, 100}, {500, 100}, {500, 500}});
    // The gap between the two segments is closed by a straight line.
    const Points second = pts16({{1000, 1000}, {1200, 1000}, {1200, 1200}, {1000, 1200}});
    for (int visible : {0, 1}) {
        Picture p;
        p.begin().el(5, kInteriorStyle, index16(1)).el(5, kFillColour, colour_index(4));
        p.el(5, kEdgeColour, colour_index(2)).el(5, kEdgeVisibility, index16(visible));
        begin_figure(p).el(4, kPolyline, points({{100, 100}, {500, 100}, {500, 500}}));
        new_region(p).el(4, kDisjointPolyline, points({{1000, 1000}, {1200, 1000}, {1200, 1200}, {1000, 1200}}));
        end_figure(p);
        auto v = shapes(p);
        ASSERT_EQ(v.size(), visible ? 3u : 1u) << visible;
        Points area = first;
        area.push_back(first[0]);
        area.insert(area.end(), second.begin(), second.end());
        area.insert(area.end(), {second[0], first[0], first[0]});
        EXPECT_EQ(v[0].absolute, area);
        EXPECT_EQ(v[0].fill, 4);
        EXPECT_EQ(v[0].outline, 0xFF);
        for (size_t k = 1; k < v.size(); ++k) {
            Points ring = k == 1 ? first : second;
            ring.push_back(ring[0]);
            EXPECT_EQ(v[k].absolute, ring);
            EXPECT_EQ(v[k].fill, 0xFFFF);
            EXPECT_EQ(v[k].outline, 1);
        }
        for (const ShapeView& s : v) EXPECT_EQ(s.line_style, 0);
    }
    {  // One region filled is written as a POLYGON of its points.
        Picture p;
        p.begin().el(5, kInteriorStyle, index16(1)).el(5, kFillColour, colour_index(4));
        p.el(5, kEdgeColour, colour_index(2)).el(5, kEdgeVisibility, index16(1));
        begin_figure(p).el(4, kPolyline, points({{100, 100}, {500, 100}, {500, 500}}));
        end_figure(p);
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].absolute, pts16({{100, 100}, {500, 100}, {500, 500}, {100, 100}, {100, 100}}));
        EXPECT_EQ(v[0].outline, 1);
        EXPECT_EQ(v[0].fill, 4);
    }
}

TEST(FmtPrimFigure, ClosedPrimitivesEndTheBoundaryAndAddARegion) {
    Picture p;
    begin_figure(p.begin()).el(4, kPolyline, points({{100, 100}, {200, 100}, {200, 200}}));
    p.el(4, kRectangle, points({{1000, 1000}, {1100, 1100}}));
    p.el(4, kPolygon, points({{2000, 2000}, {2100, 2000}, {2100, 2100}}));
    p.el(4, kPolyline, points({{300, 300}, {400, 300}, {400, 400}}));
    p.el(4, kText, text_params(50, 50, true, "A"));  // text is written as usual, at once
    end_figure(p);
    auto records = objects(p);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_TRUE(is_text(records[0]));
    std::vector<Points> regions;
    for (size_t i = 1; i < records.size(); ++i) regions.push_back(shape_of(records[i]).absolute);
    EXPECT_EQ(regions[0], pts16({{100, 100}, {200, 100}, {200, 200}, {100, 100}}));
    EXPECT_EQ(regions[1], pts16({{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}}));
    EXPECT_EQ(regions[2], pts16({{2000, 2000}, {2100, 2000}, {2100, 2100}, {2000, 2000}}));
    EXPECT_EQ(regions[3], pts16({{300, 300}, {400, 300}, {400, 400}, {300, 300}}));
}

TEST(FmtPrimFigure, PolybezierAndLongBoundariesAreCutAtARecord) {
    // 1500 points in one region: the closed shape keeps its first 1024, as a long POLYGON does.
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < 1500; ++i) pts.emplace_back(i * 2, (i * 7) % 4000);
    Picture p;
    begin_figure(p.begin()).el(4, kPolyline, points(pts));
    p.el(4, kPolybezier, Params().i16(1).point(3000, 0).point(3100, 300).point(3200, 300).point(3300, 0));
    end_figure(p);
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].count, 1024);
    EXPECT_EQ(v[0].absolute, pts16(std::vector<std::pair<int, int>>(pts.begin(), pts.begin() + 1024)));

    // A figure larger than its buffer keeps what fits and stays within records.
    Picture big;
    begin_figure(big.begin());
    for (int k = 0; k < 40; ++k) big.el(4, kPolyline, points(pts)).el(3, 10);
    for (int k = 0; k < 1100; ++k) big.el(4, kPolygon, points({{k, 0}, {k + 1, 0}, {k, 1}}));
    end_figure(big);
    auto many = shapes(big);
    EXPECT_FALSE(many.empty());
    EXPECT_LE(many.size(), 1024u);
    for (const ShapeView& s : many) EXPECT_LE(s.count, 1024);
}

TEST(FmtPrimFigure, DamagedNestingDoesNoHarm) {
    const Params line = points({{100, 100}, {200, 100}, {200, 200}});
    {  // END FIGURE without BEGIN: nothing, and lines stay lines.
        Picture p;
        end_figure(p.begin()).el(4, kPolyline, line);
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].absolute, pts16({{100, 100}, {200, 100}, {200, 200}}));
    }
    {  // A second BEGIN FIGURE is ignored: the first boundary goes on.
        Picture p;
        begin_figure(p.begin()).el(4, kPolyline, line);
        begin_figure(p).el(4, kPolyline, points({{300, 300}, {400, 300}}));
        end_figure(p);
        end_figure(p);
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].absolute, pts16({{100, 100}, {200, 100}, {200, 200}, {300, 300}, {400, 300}, {100, 100}}));
    }
    {  // END PICTURE inside a figure writes it first; the next picture draws plainly.
        Picture p;
        begin_figure(p.begin()).el(4, kPolyline, line);
        p.el(0, 5).begin().el(4, kPolyline, points({{7, 7}, {8, 8}}));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].absolute, pts16({{100, 100}, {200, 100}, {200, 200}, {100, 100}}));
        EXPECT_EQ(v[1].absolute, pts16({{7, 7}, {8, 8}}));
    }
    {  // A file that ends inside a figure leaves nothing to the next file of the run.
        auto s = fresh_session();
        Picture cut;
        begin_figure(cut.begin()).el(4, kPolyline, line);
        convert_with(*s, cut.b.bytes());
        Picture next;
        next.begin().el(4, kPolyline, points({{7, 7}, {8, 8}}));
        auto v = object_records(convert_with(*s, next.bytes()));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(shape_of(v[0]).absolute, pts16({{7, 7}, {8, 8}}));
    }
    {  // Empty regions and a lone point write nothing.
        Picture p;
        begin_figure(p.begin());
        new_region(p).el(4, kPolyline, points({{5, 5}}));
        new_region(p);
        end_figure(p);
        EXPECT_TRUE(shapes(p).empty());
    }
}

}  // namespace
