// POLYGON and RECTANGLE: filled and hollow interiors, edges, closing.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

// Converts one-picture metafiles and compares the object records that come out. fill_attributes
// gives each test the same colours and edge pen, so the fill, outline, style and width in a record
// show which attributes reached it. closed builds the expected point lists, whose number of
// closing points depends on the kind of interior.
const std::vector<std::pair<int, int>> kSquare = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};

// Takes a copy of a non-empty ring and repeats its first point. The point is saved first, because
// push_back may move the storage it lies in. kSquare with two closes gives 6 points.
std::vector<std::pair<int, int>> closed(std::vector<std::pair<int, int>> pts, int extra_closes) {
    auto first = pts.front();
    for (int i = 0; i < extra_closes; ++i) pts.push_back(first);
    return pts;
}

// The edge pen is set to style 1 and width 2, yet a filled polygon must carry 0 for both.
// Visibility changes only the outline, from colour code 1 to 0xFF for none.
TEST(FmtPrimPolygon, SolidInteriorClosesTwiceWithAThinOutline) {
    for (int visible : {1, 0}) {
        Picture p;
        fill_attributes(p.begin(), 1, visible).el(4, kPolygon, points(kSquare));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        ShapeView v = shape_of(r[0]);
        EXPECT_EQ(v.absolute, pts16(closed(kSquare, 2)));
        EXPECT_EQ(v.fill, 4);
        EXPECT_EQ(v.outline, visible ? 1 : 0xFF);
        EXPECT_EQ(v.line_style, 0);
        EXPECT_EQ(v.line_width, 0);
    }
}

// With no fill (0xFFFF) the outline closes once, not twice, and keeps the full edge pen even when
// the edge is invisible.
TEST(FmtPrimPolygon, HollowAndEmptyInteriorsAreOutlinedWithTheEdgePen) {
    for (int interior : {0, 4}) {
        for (int visible : {0, 1}) {
            Picture p;
            fill_attributes(p.begin(), interior, visible).el(4, kPolygon, points(kSquare));
            auto r = objects(p);
            ASSERT_EQ(r.size(), 1u);
            ShapeView v = shape_of(r[0]);
            EXPECT_EQ(v.absolute, pts16(closed(kSquare, 1)));
            EXPECT_EQ(v.fill, 0xFFFF);
            EXPECT_EQ(v.outline, 1) << "outlined whatever the edge visibility";
            EXPECT_EQ(v.line_style, 1);
            EXPECT_EQ(v.line_width, 2);
        }
    }
}

TEST(FmtPrimPolygon, PatternHatchAndUnknownStylesFill) {
    for (int interior : {2, 3, 7, -1}) {
        Picture p;
        fill_attributes(p.begin(), interior, 1).el(4, kPolygon, points(kSquare));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(shape_of(r[0]).fill, 4) << "interior style " << interior;
    }
}

TEST(FmtPrimPolygon, LargePolygonIsCutAtTheBufferLimit) {
    std::vector<std::pair<int, int>> pts;
    // Both coordinates stay within 0 to 4095. The y value wraps, for instance at i = 820, where
    // 4100 becomes 4.
    for (int i = 0; i < 1500; ++i) pts.emplace_back(i % 4096, (i * 5) % 4096);
    Picture p;
    fill_attributes(p.begin(), 1, 1).el(4, kPolygon, points(pts));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u) << "a closed figure is never split";
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.count, 1024);
    // The first 1024 input points use up the limit, so the record has no closing point.
    EXPECT_EQ(v.absolute, pts16(std::vector<std::pair<int, int>>(pts.begin(), pts.begin() + 1024)));
}

TEST(FmtPrimRectangle, InvisibleEdgeSolidInterior) {
    Picture p;
    fill_attributes(p.begin(), 1, 0).el(4, kRectangle, points({{10, 20}, {30, 40}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.outline, 0xFF);
    EXPECT_EQ(v.line_style, 0);
    EXPECT_EQ(v.line_width, 0);
    EXPECT_EQ(v.fill, 4);
    // The two corners given become four, and the first is repeated once, where a filled polygon
    // repeats it twice.
    EXPECT_EQ(v.absolute, pts16({{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}));
}

TEST(FmtPrimRectangle, VisibleEdgeEmptyInterior) {
    Picture p;
    fill_attributes(p.begin(), 4, 1).el(4, kRectangle, points({{10, 20}, {30, 40}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.fill, 0xFFFF);
    EXPECT_EQ(v.outline, 1);
    EXPECT_EQ(v.line_style, 1);
    EXPECT_EQ(v.line_width, 2);
    EXPECT_EQ(v.count, 5);
}

TEST(FmtPrimRectangle, InvisibleEdgeLeavesNoOutlineForTheBackgroundThatFollows) {
    Picture p;
    fill_attributes(p.begin(), 1, 0)
        .el(4, kRectangle, points({{10, 20}, {30, 40}}))
        .el(2, 7, rgb(0, 0, 0));  // BACKGROUND COLOUR black
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    // Record 0 is the rectangle and record 1 the background, which takes the new black fill but
    // must not gain an outline.
    EXPECT_EQ(shape_of(r[1]).outline, 0xFF);
    EXPECT_EQ(shape_of(r[1]).fill, 0);
}

}  // namespace
