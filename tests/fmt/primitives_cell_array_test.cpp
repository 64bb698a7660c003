// CELL ARRAY through the whole conversion: packed and run-length lists at local precisions 1, 8
// and 16, direct colours, parallelograms, the sampling of large arrays, and damaged lists.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;
using Points = std::vector<Point>;

enum : int { kCellArray = 9 };
// The damaged cases pass 2 as a mode that is neither of these and expect no shape from it.
constexpr int kRunLength = 0, kPacked = 1;

// P, Q, R, nx, ny, local colour precision and mode at the default 16-bit integers, then the list.
Params cell_array(Point p, Point q, Point r, int nx, int ny, int precision, int mode, const Bytes& list) {
    // P and Q are opposite corners and R is the end of the first row: cells run from P towards R,
    // and rows follow each other from R towards Q.
    Params a = Params().point(p.first, p.second).point(q.first, q.second).point(r.first, r.second);
    a.i16(nx).i16(ny).i16(precision).i16(mode);
    // The list goes in as raw bytes, so each case supplies its own padding. A row that ends on an
    // odd byte is followed by a filler byte before the next row starts: at 8 bits the row 1, 1, 0
    // takes a fourth byte.
    a.bytes.insert(a.bytes.end(), list.begin(), list.end());
    return a;
}

// Indexes 0..3 as white, red, green and blue.
Picture& four_colours(Picture& p) {
    return p.el(5, kColourTable, Params().i8(0).raw({100, 100, 100, 100, 0, 0, 0, 100, 0, 0, 0, 100}));
}

// Keeps only shape records, in the order written, so a count taken from the result says nothing
// about records of other kinds.
std::vector<ShapeView> shapes(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p))
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

// The corners stand in the order P, R, Q, fourth corner, then P again to close the outline. The
// comparisons are of point lists, so another order would fail even if it covered the same area.
Points box(int x1, int y1, int x2, int y2) { return pts16({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}); }

// Rows [1, 1, 0] and [0, 0, 0] of three cells of 100 by 100 from (100, 100), in every encoding.
TEST(FmtPrimCellArray, BothModesAtLocalPrecisions1And8And16) {
    // The 1-bit run-length list packs counts and colours without gaps: 0, 2 is the first count,
    // the top bit of 0x80 is colour 1, the next 16 bits are the count 1, and one more bit is
    // colour 0. Filler completes that row at six bytes; 0, 3, 0x00 is then a run of three zeros.
    struct Case {
        const char* name;
        int precision, mode;
        Bytes list;
    } cases[] = {
        {"packed 1", 1, kPacked, {0xC0, 0x00, 0x00}},
        {"packed 8", 8, kPacked, {1, 1, 0, 0x00, 0, 0, 0}},
        {"packed 16", 16, kPacked, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"packed, the list's precision by default", 0, kPacked, {1, 1, 0, 0x00, 0, 0, 0}},
        {"run-length 1", 1, kRunLength, {0, 2, 0x80, 0x00, 0x80, 0x00, 0, 3, 0x00}},
        {"run-length 8", 8, kRunLength, {0, 2, 1, 0, 1, 0, 0, 3, 0}},
        {"run-length 16", 16, kRunLength, {0, 2, 0, 1, 0, 1, 0, 0, 0, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        four_colours(p.begin()).el(4, kCellArray, cell_array({100, 100}, {400, 300}, {400, 100}, 3, 2, c.precision,
                                                            c.mode, c.list));
        auto v = shapes(p);
        // Equal neighbours merge within a row but not across rows: the last cell of the first row
        // and the whole second row both have fill 7, yet stay separate shapes.
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].absolute, box(100, 100, 300, 200));  // the two red cells, merged
        EXPECT_EQ(v[0].fill, 4);
        EXPECT_EQ(v[1].absolute, box(300, 100, 400, 200));
        EXPECT_EQ(v[1].fill, 7);
        EXPECT_EQ(v[2].absolute, box(100, 200, 400, 300));
        EXPECT_EQ(v[2].fill, 7);
        for (const ShapeView& s : v) {
            EXPECT_EQ(s.outline, 0xFF);
            EXPECT_EQ(s.line_style, 0);
            EXPECT_EQ(s.line_width, 0);
        }
    }
}

TEST(FmtPrimCellArray, DirectColoursOfAnotherPrecisionKeepTheirRange) {
    Picture p;
    p.descriptor(1, 10, Params().raw({0, 0, 0, 255, 255, 255}).bytes);  // COLOUR VALUE EXTENT 0..255
    // Without this element the list would be read as colour indexes.
    p.begin().el(2, 2, index16(1));                              // direct colours
    // Each cell is three 16-bit components, six bytes in all. A component of 0xFFFF has to come
    // out at full intensity although the declared extent ends at 255.
    p.el(4, kCellArray, cell_array({0, 0}, {200, 100}, {200, 0}, 2, 1, 16, kPacked,
                                   {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0}));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].fill, 4);  // full red
    EXPECT_EQ(v[1].fill, 2);  // full green
}

TEST(FmtPrimCellArray, TiltedCornersGiveParallelograms) {
    Picture p;
    p.begin().el(4, kCellArray, cell_array({100, 100}, {300, 400}, {400, 200}, 1, 1, 8, kPacked, {15, 0}));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    // The fourth corner is P + Q - R: 100 + 300 - 400 = 0 and 100 + 400 - 200 = 300.
    EXPECT_EQ(v[0].absolute, pts16({{100, 100}, {400, 200}, {300, 400}, {0, 300}, {100, 100}}));
    EXPECT_EQ(v[0].fill, 7);
}

TEST(FmtPrimCellArray, LargeArraysAreSampledTo256CellsASide) {
    // Run-length rows of one colour each, alternating: one span per taken row.
    Bytes rows;
    // 0x03E8 is a run of 1000, the full row; the colour index and a filler byte follow.
    for (int y = 0; y < 1000; ++y) rows.insert(rows.end(), {0x03, 0xE8, static_cast<uint8_t>(y % 2 ? 1 : 2), 0});
    Picture p;
    p.begin().el(4, kCellArray, cell_array({0, 0}, {1000, 1000}, {1000, 0}, 1000, 1000, 8, kRunLength, rows));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 256u);
    // Band edges are cut to whole units: 1000 / 256 gives 3, not 4, while the last edge, 256 *
    // 1000 / 256, lands exactly on 1000.
    EXPECT_EQ(v.front().absolute, box(0, 0, 1000, 3));  // the first band: rows 0..2
    EXPECT_EQ(v.back().absolute.at(2), Point(1000, 1000));

    // A packed checkerboard: at most 256 by 256 records, each a box of five points.
    Bytes cells;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) cells.push_back(static_cast<uint8_t>((x + y) % 2 ? 1 : 15));
    Picture q;
    q.begin().el(4, kCellArray, cell_array({0, 0}, {4000, 4000}, {4000, 0}, 1000, 1000, 8, kPacked, cells));
    auto w = shapes(q);
    // Sampled neighbours may share a colour and merge, so the test sets bounds instead of an exact
    // count.
    EXPECT_GT(w.size(), 256u);
    EXPECT_LE(w.size(), 65536u);
    for (const ShapeView& s : w) ASSERT_EQ(s.count, 5);
}

// A row is drawn only once all its cells have been read. In the zero-run case 600 bytes make 200
// runs that cover no cell, so reading must stop at the end of the data. The far corners lie 65535
// apart, which a 16-bit difference cannot hold, and still give one shape.
TEST(FmtPrimCellArray, DamagedArraysDrawOnlyWholeRows) {
    struct Case {
        const char* name;
        Params params;
        // Shapes expected from the cell array alone; the polyline that follows it adds one more.
        size_t shapes;
    } cases[] = {
        {"ends in the second row", cell_array({0, 0}, {300, 300}, {300, 0}, 3, 3, 8, kPacked, {1, 1, 1, 0, 2, 2}), 1},
        {"run-length ends in a run", cell_array({0, 0}, {300, 300}, {300, 0}, 3, 3, 8, kRunLength, {0, 3, 1, 0, 0}), 1},
        {"no cells", cell_array({0, 0}, {300, 300}, {300, 0}, 0, 3, 8, kPacked, {1, 1}), 0},
        {"negative rows", cell_array({0, 0}, {300, 300}, {300, 0}, 3, -1, 8, kPacked, {1, 1}), 0},
        {"unknown mode", cell_array({0, 0}, {300, 300}, {300, 0}, 1, 1, 8, 2, {1, 0}), 0},
        {"unknown precision", cell_array({0, 0}, {300, 300}, {300, 0}, 1, 1, 3, kPacked, {1, 0}), 0},
        {"huge counts, little data", cell_array({0, 0}, {300, 300}, {300, 0}, 32767, 32767, 8, kPacked, {1, 2, 3}), 0},
        {"zero run counts", cell_array({0, 0}, {300, 300}, {300, 0}, 32767, 1, 8, kRunLength, Bytes(600, 0)), 0},
        {"corners only", Params().point(0, 0).point(300, 300), 0},
        {"corners far out", cell_array({-32768, -32768}, {32767, 32767}, {32767, -32768}, 1, 1, 8, kPacked, {1, 0}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        p.begin().el(4, kCellArray, c.params).el(4, kPolyline, points({{1, 2}, {3, 4}}));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), c.shapes + 1);
        EXPECT_EQ(v.back().absolute, pts16({{1, 2}, {3, 4}}));  // the next element is read in step
    }
}

}  // namespace
