// COLOUR TABLE, ASPECT SOURCE FLAGS, TEXT ALIGNMENT and BACKGROUND COLOUR read from metafiles.
#include <gtest/gtest.h>

#include <vector>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

constexpr int kColourValueExtent = 10;  // class 1
constexpr int kColourPrecision = 7;     // class 1
constexpr int kBackgroundColour = 7;    // class 2

Bytes extent_bytes(int max) { return Params().i8(0).i8(0).i8(0).i8(max).i8(max).i8(max).bytes; }

// Converts and gives the session so that the colour table can be looked at.
std::unique_ptr<Session> run(Picture& p) {
    auto s = fresh_session();
    convert_with(*s, p.bytes());
    return s;
}

TEST(FmtAttrColourTable, StartsAtItsIndexAndReadsOnBeyondSixteen) {
    Picture p;
    p.begin().el(5, kColourTable, Params().i8(14).raw({10, 20, 30, 40, 50, 60, 70, 80, 90, 99, 99, 99}));
    auto s = run(p);
    EXPECT_EQ(s->colours.entries[14][0], 10);
    EXPECT_EQ(s->colours.entries[14][2], 30);
    EXPECT_EQ(s->colours.entries[15][1], 50);
    EXPECT_EQ(s->colours.entries[17][0], 99);
    EXPECT_EQ(s->colours.entries[13][0], 10) << "entry 13 keeps its default";
    EXPECT_EQ(s->colours.entries[13][1], 63);
    EXPECT_FALSE(s->colours.set_by_table[18]);
    EXPECT_EQ(s->colours.largest_component, 99) << "colours for 16 and 17 count";
}

// Colour tables of 17, 100 and 256 entries from index 0, each entry a pure colour whose code
// differs from that of entry (k mod 16) for most k; then lines in the colours 16 to 300 and a few
// negative ones. An entry the table set has its own code, any other index the code of its entry
// modulo 16.
constexpr int kColourIndexPrecision = 8;  // class 1

int pattern_code(int k) { return (k * 3 + 1) % 8; }

Params palette(int entries) {
    Params p;
    p.i16(0);
    for (int k = 0; k < entries; ++k) {
        const int c = pattern_code(k);
        p.i8(c & 4 ? 100 : 0).i8(c & 2 ? 100 : 0).i8(c & 1 ? 100 : 0);
    }
    return p;
}

TEST(FmtAttrColourTable, EntriesBeyondSixteenHaveTheirOwnCodes) {
    for (int entries : {17, 100, 256}) {
        Picture p;
        p.descriptor(1, kColourIndexPrecision, index16(16));
        p.begin().el(5, kColourTable, palette(entries));
        std::vector<int> indexes;
        for (int i = 16; i <= 300; ++i) indexes.push_back(i);
        for (int i : {-1, -16, -17, -256, -32768}) indexes.push_back(i);
        for (int i : indexes) p.el(5, kLineColour, index16(i)).el(4, kPolyline, points({{0, 0}, {10, 10}}));
        auto r = objects(p);
        ASSERT_EQ(r.size(), indexes.size()) << entries;
        for (size_t n = 0; n < indexes.size(); ++n) {
            const int i = indexes[n];
            const int own = i >= 0 && i < entries ? i : ((i % 16) + 16) % 16;
            EXPECT_EQ(shape_of(r[n]).outline, pattern_code(own)) << entries << " entries, index " << i;
        }
    }
}

// At the default colour index precision of 8 bits the indices are unsigned: 128..255 of a
// 256-entry table (yorick's palette) are its entries, not -128..-1.
TEST(FmtAttrColourTable, EightBitIndicesReachTheWholeTable) {
    // A code that differs from that of the entry (k mod 16) for most k.
    auto code_of = [](int k) { return (k / 16 + k) % 8; };
    Params table;
    table.i8(0);
    for (int k = 0; k < 256; ++k) {
        const int c = code_of(k);
        table.i8(c & 4 ? 100 : 0).i8(c & 2 ? 100 : 0).i8(c & 1 ? 100 : 0);
    }
    Picture p;
    p.begin().el(5, kColourTable, table);
    for (int i = 0; i < 256; ++i) p.el(5, kLineColour, colour_index(i)).el(4, kPolyline, points({{0, 0}, {10, 10}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(shape_of(r[static_cast<size_t>(i)]).outline, code_of(i)) << "index " << i;
}

// gnuplot draws a picture's frame before it loads its palette: the sixteen first codes are fixed by
// then, a palette entry gets its code when it is first used and keeps it.
TEST(FmtAttrColourTable, PaletteEntriesAreMappedAtTheirFirstUse) {
    auto line = [](Picture& p, int index) {
        p.el(5, kLineColour, colour_index(index)).el(4, kPolyline, points({{0, 0}, {10, 10}}));
    };
    Picture p;
    p.begin();
    line(p, 3);
    p.el(5, kColourTable, Params().i8(4).raw({0, 0, 100}));                   // too late for entry 4
    p.el(5, kColourTable, Params().i8(20).raw({20, 20, 20, 20, 20, 20, 100, 0, 0}));
    line(p, 20);  // a grey of 20 per cent under 0..100: white
    line(p, 4);
    line(p, 36);  // not set: entry 4's code
    p.el(5, kColourTable, Params().i8(40).raw({255, 255, 255}));  // white is 255 from here
    line(p, 21);  // the same grey, now below 16 per cent: black
    line(p, 20);  // kept
    line(p, 22);
    p.el(5, kColourTable, Params().i8(22).raw({0, 100, 0}));  // entry 22 was mapped already
    line(p, 22);
    Picture next;  // the next file has none of these entries
    next.begin();
    line(next, 20);
    line(next, 21);

    auto s = fresh_session();
    std::vector<int> outlines;
    for (const FmtRecord& r : object_records(convert_with(*s, p.bytes()))) outlines.push_back(shape_of(r).outline);
    EXPECT_EQ(outlines, (std::vector<int>{2, 7, 4, 4, 0, 7, 4, 4}));
    outlines.clear();
    for (const FmtRecord& r : object_records(convert_with(*s, next.bytes()))) outlines.push_back(shape_of(r).outline);
    EXPECT_EQ(outlines, (std::vector<int>{4, 6}));
}

TEST(FmtAttrColourTable, ExtentLoweredToTheLargestComponentInUse) {
    struct Case { int largest, expected_maximum; } cases[] = {{100, 100}, {200, 255}, {168, 255}, {167, 167}};
    for (const Case& c : cases) {
        Picture p;
        p.descriptor(1, kColourValueExtent, extent_bytes(255));
        p.begin().el(5, kColourTable, Params().i8(0).raw({0, c.largest, 3}));
        auto s = run(p);
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(s->colours.extent_maximum[ch], c.expected_maximum) << c.largest;
        EXPECT_EQ(s->colours.extent_minimum[0], 0);
    }
}

TEST(FmtAttrColourTable, ZeroComponentsKeepTheCopiedExtentAndLargeOnesRaiseIt) {
    Picture zero;
    zero.descriptor(1, kColourValueExtent, extent_bytes(255));
    zero.begin().el(5, kColourTable, Params().i8(2).raw({0, 0, 0}));
    EXPECT_EQ(run(zero)->colours.extent_maximum[1], 255);

    Picture raise;  // default extent 0..100
    raise.begin().el(5, kColourTable, Params().i8(2).raw({255, 0, 0}));
    auto s = run(raise);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(s->colours.extent_maximum[ch], 255);
}

TEST(FmtAttrColourTable, LargeRatioIsNotWrapped) {
    // 16-bit components: white 65535 against colours no larger than 1 is a ratio of 4325310,
    // which must lower the extent.
    Picture p;
    p.descriptor(1, kColourPrecision, index16(16));
    p.descriptor(1, kColourValueExtent, Params().i16(0).i16(0).i16(0).i16(65535).i16(65535).i16(65535).bytes);
    p.begin().el(5, kColourTable, Params().i8(3).i16(1).i16(0).i16(1));
    auto s = run(p);
    EXPECT_EQ(s->colours.extent_maximum[0], 1);
    EXPECT_EQ(s->colours.entries[3][0], 1);
}

TEST(FmtAttrColourTable, ChangesEntriesBeforeTheFirstIndexedColourOnly) {
    // Entry 3 made red before any line is drawn, entry 4 made blue afterwards.
    Picture p;
    p.begin()
        .el(5, kColourTable, Params().i8(3).raw({100, 0, 0}))
        .el(5, kLineColour, colour_index(3))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}))
        .el(5, kColourTable, Params().i8(4).raw({0, 0, 100}))
        .el(5, kLineColour, colour_index(4))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(shape_of(r[0]).outline, 4);
    EXPECT_EQ(shape_of(r[1]).outline, 4) << "entry 4 was mapped with the others at the first line";
}

TEST(FmtAttrColourTable, EachFileStartsFromTheDefaultTable) {
    Picture first;
    first.begin().el(5, kColourTable, Params().i8(4).raw({0, 0, 100}));
    Picture second;
    second.begin().el(5, kLineColour, colour_index(4)).el(4, kPolyline, points({{0, 0}, {10, 10}}));
    auto s = fresh_session();
    convert_with(*s, first.bytes());
    auto r = object_records(convert_with(*s, second.bytes()));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(shape_of(r[0]).outline, 4);
    EXPECT_EQ(s->colours.entries[4][0], 87);
}

TEST(FmtAttrBackground, BlackWritesTheFrameRectangleWhiteNothing) {
    Picture black;
    black.begin().el(2, kBackgroundColour, rgb(0, 0, 0));
    auto s = run(black);
    auto r = object_records(convert(black.bytes()));
    ASSERT_EQ(r.size(), 1u);
    ShapeView v = shape_of(r[0]);
    EXPECT_EQ(v.fill, 0);
    EXPECT_EQ(v.count, 5);
    EXPECT_EQ(v.centre_x, 2048);
    EXPECT_EQ(v.centre_y, 2048);
    EXPECT_EQ(s->colours.entries[1][0], 100) << "entry 1 becomes the extent maximum";
    EXPECT_EQ(s->colours.entries[0][0], 0);

    Picture white;
    white.begin().el(2, kBackgroundColour, rgb(100, 100, 100));
    EXPECT_TRUE(object_records(convert(white.bytes())).empty());
}

TEST(FmtAttrBackground, BlackSwapsTheFirstTwoEntriesToBlackAndWhite) {
    Picture p;
    p.begin()
        .el(2, kBackgroundColour, rgb(0, 0, 0))
        .el(5, kLineColour, colour_index(1))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(shape_of(r[1]).outline, 7) << "index 1 draws white on the black background";
}

TEST(FmtAttrAspectSourceFlags, StoresLowByteAndIgnoresUnknownFlags) {
    Picture p;
    p.begin().el(5, kAspectSourceFlags, Params().i16(0).i16(1).i16(18).i16(1).i16(-1).i16(1).i16(2).i16(256)
                                            .i16(17).i16(0x1203));
    auto s = run(p);
    EXPECT_EQ(s->decoder.picture.aspect_source_flags[0], 1);
    EXPECT_EQ(s->decoder.picture.aspect_source_flags[2], 0) << "256 stores 0";
    EXPECT_EQ(s->decoder.picture.aspect_source_flags[17], 3);
    for (int f = 1; f < 17; ++f) {
        if (f == 2) continue;
        EXPECT_EQ(s->decoder.picture.aspect_source_flags[f], 0) << f;
    }
}

TEST(FmtAttrAspectSourceFlags, TakeEffectAtTheNextResolutionOfTheirGroup) {
    Picture p;
    p.begin()
        .el(5, kLineColour, colour_index(4))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}))
        .el(5, kAspectSourceFlags, Params().i16(2).i16(1))  // line colour from bundle 1: code 2
        .el(4, kPolyline, points({{0, 0}, {10, 10}}))
        .el(5, kLineType, index16(1))
        .el(4, kPolyline, points({{0, 0}, {10, 10}}));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(shape_of(r[0]).outline, 4);
    EXPECT_EQ(shape_of(r[1]).outline, 4) << "no group was marked changed";
    EXPECT_EQ(shape_of(r[2]).outline, 2);
}

TEST(FmtAttrTextAlignment, HorizontalCodes) {
    struct Case { int path, horizontal, code; } cases[] = {
        {0, 0, 4}, {1, 0, 5}, {2, 0, 1}, {3, 0, 1}, {9, 0, 4}, {-1, 0, 4},
        {1, 1, 4}, {0, 2, 1}, {0, 3, 5}, {0, 4, 1}, {0, 5, 4}, {0, -2, 4},
    };
    for (const Case& c : cases) {
        Picture p;
        p.begin()
            .el(5, kTextPath, index16(c.path))
            .el(5, kTextAlignment, Params().i16(c.horizontal).i16(3))
            .el(5, kTextPath, index16(0));
        auto s = run(p);
        EXPECT_EQ(s->resolved_pens.horizontal_alignment, c.code) << "path " << c.path << " horizontal " << c.horizontal;
        EXPECT_EQ(s->decoder.picture.text_alignment[0], c.horizontal);
        EXPECT_EQ(s->decoder.picture.text_alignment[1], 3);
    }
}

TEST(FmtAttrTextAlignment, CodeReachesTheTextRecordAndOutlivesThePicture) {
    Picture p;
    p.begin().el(5, kTextAlignment, Params().i16(3).i16(0)).el(5, kTextPath, index16(1));
    Picture later;
    later.begin().el(4, kText, text_params(10, 10, true, "A"));
    auto s = fresh_session();
    convert_with(*s, p.bytes());
    auto r = object_records(convert_with(*s, later.bytes()));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(text_of(r[0]).alignment, 5);
}

}  // namespace
