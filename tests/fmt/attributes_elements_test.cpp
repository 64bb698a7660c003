// COLOUR TABLE, ASPECT SOURCE FLAGS, TEXT ALIGNMENT and BACKGROUND COLOUR read from metafiles.
#include <gtest/gtest.h>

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

TEST(FmtAttrColourTable, StartsAtItsIndexAndStopsAtSixteen) {
    Picture p;
    p.begin().el(5, kColourTable, Params().i8(14).raw({10, 20, 30, 40, 50, 60, 70, 80, 90, 99, 99, 99}));
    auto s = run(p);
    EXPECT_EQ(s->colours.entries[14][0], 10);
    EXPECT_EQ(s->colours.entries[14][2], 30);
    EXPECT_EQ(s->colours.entries[15][1], 50);
    EXPECT_EQ(s->colours.entries[13][0], 10) << "entry 13 keeps its default";
    EXPECT_EQ(s->colours.entries[13][1], 63);
    EXPECT_EQ(s->colours.largest_component, 60) << "colours for 16 and 17 are not read";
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
