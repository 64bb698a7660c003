// POLYLINE and DISJOINT POLYLINE: points, pens, and lines longer than one record.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

// The extent of 0..32767 is scaled to 0..4095 and y is turned over, so the first point (0, 0)
// lands at (0, 4095) and the second at (4095, 0). This test uses the builder directly to set that
// extent; the others use one that leaves coordinates unchanged.
TEST(FmtPrimPolyline, WholeExtentWithDefaultPen) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P").vdc_extent(0, 0, 32767, 32767).begin_picture_body();
    b.element(4, kPolyline, points({{0, 0}, {32767, 32767}}));
    b.end_picture().end_metafile();
    auto r = object_records(convert(b.bytes()));
    ASSERT_EQ(r.size(), 1u);
    // 44 bytes come before the points and each point takes 4, so two points give 44 + 8 = 52.
    EXPECT_EQ(r[0].data.size(), size_t{52}) << "length field of a two-point shape";
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.centre_x, 2048);
    EXPECT_EQ(v.centre_y, 2048);
    // Points are stored relative to the centre. The middle of 0..4095 is rounded up to 2048, which
    // makes the range uneven: 0 - 2048 = -2048 and 4095 - 2048 = 2047.
    EXPECT_EQ(v.relative, pts16({{-2048, 2047}, {2047, -2048}}));
    EXPECT_EQ(v.outline, 0);
    EXPECT_EQ(v.fill, 0xFFFF);
    EXPECT_EQ(v.line_style, 0);
    EXPECT_EQ(v.line_width, 0);
}

// A line needs two points. The second element has no parameters at all, which must be accepted
// just as quietly as the lone point.
TEST(FmtPrimPolyline, SinglePointOrNoPointWritesNothing) {
    Picture p;
    p.begin().el(4, kPolyline, points({{10, 10}})).el(4, kPolyline);
    EXPECT_TRUE(objects(p).empty());
}

// The record holds translated pen values, not those of the metafile: colour index 5 becomes
// outline 6, line type 4 becomes style 5, and width 5.0 becomes 2. The attributes have to come
// before the polyline, which is drawn with the pen in force at that moment.
TEST(FmtPrimPolyline, CarriesTheResolvedLinePen) {
    Picture p;
    p.begin()
        .el(5, kLineColour, colour_index(5))
        .el(5, kLineType, index16(4))
        .el(5, kLineWidth, Params().fixed16(5, 0))
        .el(4, kPolyline, points({{100, 200}, {300, 400}, {500, 200}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.outline, 6);
    EXPECT_EQ(v.line_style, 5);
    EXPECT_EQ(v.line_width, 2);
    EXPECT_EQ(v.fill, 0xFFFF);
    EXPECT_EQ(v.absolute, pts16({{100, 200}, {300, 400}, {500, 200}}));
}

TEST(FmtPrimPolyline, LongLineContinuesInRecordsJoinedAtTheirEnds) {
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < 1500; ++i) pts.emplace_back(i * 2, (i * 7) % 4096);
    Picture p;
    p.begin().el(5, kLineColour, colour_index(4)).el(4, kPolyline, points(pts));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    ShapeView first = shape_of(r[0]), second = shape_of(r[1]);
    EXPECT_EQ(r[0].data.size(), size_t{44 + 4 * 1024});
    ASSERT_EQ(first.count, 1024);
    ASSERT_EQ(second.count, 477);
    // The tail starts at index 1023, the last point of the head, so the joint is in both records:
    // 1024 + 477 = 1501 for 1500 points. Without the repeated point the line would have a gap
    // there.
    std::vector<std::pair<int, int>> head(pts.begin(), pts.begin() + 1024), tail(pts.begin() + 1023, pts.end());
    EXPECT_EQ(first.absolute, pts16(head));
    EXPECT_EQ(second.absolute, pts16(tail));
    EXPECT_EQ(second.outline, 4);
    EXPECT_EQ(second.fill, 0xFFFF);
}

// The first record takes 1024 points and each later one adds at most 1023 new ones, as its first
// repeats the joint. So 2047 points fill two records exactly, and the 2048th needs a third that
// holds the joint and itself.
TEST(FmtPrimPolyline, RecordBoundaries) {
    // 1024 points fit one record; 1025 give a second of two points; 2048 give three.
    struct Case { int points; std::vector<int> counts; } cases[] = {
        {1024, {1024}}, {1025, {1024, 2}}, {2047, {1024, 1024}}, {2048, {1024, 1024, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> pts;
        // No two points in a case are equal, so the joint check below cannot pass by coincidence.
        for (int i = 0; i < c.points; ++i) pts.emplace_back(i % 4000, i / 4);
        Picture p;
        p.begin().el(4, kPolyline, points(pts));
        auto r = objects(p);
        std::vector<int> counts;
        for (auto& rec : r) counts.push_back(shape_of(rec).count);
        EXPECT_EQ(counts, c.counts) << c.points << " points";
        if (r.size() > 1) {
            EXPECT_EQ(shape_of(r[1]).absolute.front(), shape_of(r[0]).absolute.back());
        }
    }
}

TEST(FmtPrimPolyline, LongLineAcrossPartitions) {
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < 3000; ++i) pts.emplace_back(i % 4096, (i * 3) % 4096);
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P").identity_extent().begin_picture_body();
    // A point takes 4 bytes, so 1002 bytes hold 250 points and the x of the next one, whose y
    // arrives in the following partition. The decoder has to carry that half point over.
    b.element(4, kPolyline, points(pts), 1002);  // 1002-byte partitions split points across them
    b.end_picture().end_metafile();
    auto r = object_records(convert(b.bytes()));
    ASSERT_EQ(r.size(), 3u);
    size_t total = 0;
    // The records hold 1024, 1024 and 954 points. The sum shows that no point is lost or doubled
    // at a partition edge.
    for (auto& rec : r) total += shape_of(rec).count;
    EXPECT_EQ(total, 3000u + 2u) << "each continuation repeats the joint point";
    EXPECT_EQ(shape_of(r[2]).absolute.back(), pts16({pts.back()}).front());
}

// Each pair of points is a line of its own, so nothing joins (100, 100) to (200, 0). Both records
// take the same pen, in which line type 2 becomes style 1.
TEST(FmtPrimDisjointPolyline, PairsBecomeSeparateRecordsWithOnePen) {
    Picture p;
    p.begin()
        .el(5, kLineColour, colour_index(4))
        .el(5, kLineType, index16(2))
        .el(4, kDisjointPolyline, points({{0, 0}, {100, 100}, {200, 0}, {300, 300}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(shape_of(r[0]).absolute, pts16({{0, 0}, {100, 100}}));
    EXPECT_EQ(shape_of(r[1]).absolute, pts16({{200, 0}, {300, 300}}));
    for (auto& rec : r) {
        EXPECT_EQ(shape_of(rec).outline, 4);
        EXPECT_EQ(shape_of(rec).line_style, 1);
    }
}

TEST(FmtPrimDamaged, LinesOutsideOrBeforeAPictureEnd) {
    // A POLYLINE before any BEGIN PICTURE, and one of real VDC under a VDC REAL PRECISION that
    // the decoder does not support: the conversion ends with the end record either way.
    CgmBuilder early;
    early.begin_metafile("T").element(4, kPolyline, points({{0, 0}, {10, 10}, {20, 0}})).end_metafile();
    CgmBuilder real;
    real.begin_metafile("T").element(1, 3, index16(1));  // VDC TYPE real
    real.begin_picture("P").element(3, 2, Params().i16(2).i16(99).i16(-5));
    real.begin_picture_body().element(4, kPolyline, Params().i32(0x10000).i32(0x20000).i32(0x30000).i32(0));
    real.end_picture().end_metafile();
    // The loop takes addresses of the builders' own bytes, so both builders must outlive it.
    for (const Bytes* cgm : {&early.bytes(), &real.bytes()}) {
        Bytes doc = convert(*cgm);
        // Guards the next line: with fewer than four bytes, end() - 4 would point before the start
        // of the document.
        ASSERT_GE(doc.size(), 4u);
        // Only the closing four bytes are checked, so the test leaves open whether either line is
        // drawn.
        EXPECT_EQ(Bytes(doc.end() - 4, doc.end()), (Bytes{1, 0, 0, 0}));
    }
}

}  // namespace
