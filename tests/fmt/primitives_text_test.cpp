// TEXT, RESTRICTED TEXT, APPEND TEXT and POLYMARKER: strings, the text buffer, matrices, markers.
#include <gtest/gtest.h>

#include "cgm/metafile_reader.h"
#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

constexpr int32_t kOne = 65536;

// A character height of 163 VDC units in a 4095-unit extent is type size 769: font 0, both scales 256.
Picture& twelve_point(Picture& p) { return p.el(5, kCharacterHeight, index16(163)); }

TEST(FmtPrimText, FinalTextWritesOneRecord) {
    Picture p;
    twelve_point(p.begin_upright()).el(5, kTextColour, colour_index(4)).el(4, kText, text_params(100, 200, true, "Hi"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].data.size(), size_t{53 + 2});
    TextView t = text_of(r[0]);
    EXPECT_EQ(t.text, "Hi");
    EXPECT_EQ(t.anchor_x, 100);
    EXPECT_EQ(t.anchor_y, 4095 - 200);
    EXPECT_EQ(t.colour, 4);
    EXPECT_EQ(t.font, 0);
    EXPECT_EQ(t.alignment, 0) << "no TEXT ALIGNMENT yet in this run";
    EXPECT_EQ(t.m[0], kOne);
    EXPECT_EQ(t.m[1], 0);
    EXPECT_EQ(t.m[2], 0);
    EXPECT_EQ(t.m[3], kOne) << "default orientation at 12 points is the identity";
}

TEST(FmtPrimText, AppendTextCompletesTheText) {
    Picture p;
    p.begin().el(4, kText, text_params(10, 10, false, "AB")).el(4, kAppendText, append_params(true, "C"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(text_of(r[0]).text, "ABC");
}

TEST(FmtPrimText, NonFinalTextWithoutAppendIsNeverWritten) {
    Picture p;
    p.begin().el(4, kText, text_params(10, 10, false, "AB")).el(4, kAppendText, append_params(false, "C"));
    EXPECT_TRUE(objects(p).empty());
}

TEST(FmtPrimText, AppendAfterFinalTextRewritesTheWholeText) {
    Picture p;
    p.begin().el(4, kText, text_params(10, 10, true, "AB")).el(4, kAppendText, append_params(true, "C"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(text_of(r[0]).text, "AB");
    EXPECT_EQ(text_of(r[1]).text, "ABC");
    EXPECT_EQ(text_of(r[1]).anchor_x, 10);
}

TEST(FmtPrimText, BytesAreTranslatedOnceWhenTheyArrive) {
    Picture p;
    p.begin()
        .el(4, kText, text_params(10, 10, true, std::string("a\x82z")))
        .el(4, kText, text_params(10, 10, false, std::string("\x82")))
        .el(4, kAppendText, append_params(true, std::string("\x81")));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(text_of(r[0]).text, std::string("a\xE9z"));
    EXPECT_EQ(text_of(r[1]).text, std::string("\xE9\xFC")) << "233 stays 233, 129 becomes 252";
}

TEST(FmtPrimText, LongFormStringTakesItsFirst256Bytes) {
    std::string s;
    for (int i = 0; i < 300; ++i) s.push_back(static_cast<char>('A' + i % 26));
    Picture p;
    p.begin().el(4, kText, text_params(10, 10, true, s)).el(4, kText, text_params(20, 20, true, "next"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].data.size(), size_t{53 + 256});
    EXPECT_EQ(text_of(r[0]).text, s.substr(0, 256));
    EXPECT_EQ(text_of(r[1]).text, "next") << "the 44 bytes left were skipped with the element";
}

TEST(FmtPrimText, PiecesNeverRunPastTheBuffer) {
    const std::string a(200, 'a'), b(200, 'b');
    Picture p;
    p.begin()
        .el(4, kText, text_params(10, 10, false, a))
        .el(4, kAppendText, append_params(true, b))
        .el(4, kAppendText, append_params(false, std::string(300, 'c')))
        .el(4, kAppendText, append_params(true, "d"))
        .el(4, kText, text_params(10, 10, true, "e"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(text_of(r[0]).text, a + std::string(56, 'b'));
    EXPECT_EQ(text_of(r[1]).text, a + std::string(56, 'b')) << "a full buffer takes nothing more";
    EXPECT_EQ(text_of(r[2]).text, "e");
}

TEST(FmtPrimText, StringLengthEdgeCases) {
    // Long form with the continuation bit: the low 15 bits are this piece's length.
    Params continued = Params().point(10, 10).i16(1).i8(255).i16(0x8003).raw({'X', 'Y', 'Z', 'W'});
    // A length beyond the element: the text ends after the bytes there are.
    Params short_string = Params().point(10, 10).i16(1).i8(10).raw({'P', 'Q'});
    // No length byte at all: an empty text.
    Params no_length = Params().point(10, 10).i16(1);
    Picture p;
    p.begin()
        .el(4, kText, text_params(10, 10, true, "ABCDEFGHIJKL"))
        .el(4, kText, continued)
        .el(4, kText, short_string)
        .el(4, kText, no_length);
    auto r = objects(p);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(text_of(r[1]).text, "XYZ");
    EXPECT_EQ(text_of(r[2]).text, "PQ") << "nothing of the earlier text shows through";
    EXPECT_EQ(r[3].data.size(), size_t{53});
    EXPECT_EQ(r[3].data.back(), 0);
}

// TEXT's parameters are taken from the reader's block where they lie whole in it and in their
// partition; split by partitions (inside the point, the flag or the length byte) or by the block's
// end, they read the same. A non-final piece split so keeps its place for APPEND TEXT.
TEST(FmtPrimText, StringsAcrossPartitionsAndTheBlocksEnd) {
    const std::string text = "ABCDEFGHIJKLM";
    Picture whole;
    whole.begin().el(4, kText, text_params(1234, 567, true, text));
    const auto expected = objects(whole);
    ASSERT_EQ(expected.size(), 1u);
    for (size_t partition : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{6}, size_t{7}, size_t{8}, size_t{9},
                             size_t{13}, size_t{32767}}) {
        SCOPED_TRACE("partitions of " + std::to_string(partition));
        Picture p, q;
        p.begin();
        p.b.element(4, kText, text_params(1234, 567, true, text), partition);
        q.begin();
        q.b.element(4, kText, text_params(1234, 567, false, text.substr(0, 5)), partition);
        q.el(4, kAppendText, append_params(true, text.substr(5)));
        auto r = objects(p), rq = objects(q);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].data, expected[0].data);
        ASSERT_EQ(rq.size(), 1u);
        EXPECT_EQ(rq[0].data, expected[0].data);
    }
    for (size_t before = 2; before <= 30; before += 2) {
        SCOPED_TRACE(std::to_string(before) + " bytes before the block's end");
        Picture p;
        p.begin();
        pad_to(p.b, kReaderBufferSize - before);
        p.el(4, kText, text_params(10, 10, true, text)).el(4, kText, text_params(10, 10, true, "next"));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(text_of(r[0]).text, text);
        EXPECT_EQ(text_of(r[1]).text, "next");
    }
}

TEST(FmtPrimText, RestrictedTextIgnoresItsBox) {
    Picture a, b;
    a.begin().el(4, kText, text_params(300, 400, true, "Box"));
    b.begin().el(4, kRestrictedText, Params().point(5000, -7).point(300, 400).i16(1).string("Box"));
    auto ra = objects(a), rb = objects(b);
    ASSERT_EQ(ra.size(), 1u);
    ASSERT_EQ(rb.size(), 1u);
    EXPECT_EQ(ra[0].data, rb[0].data);
}

TEST(FmtPrimText, RotatedOrientationMatrix) {
    Picture p;
    twelve_point(p.begin_upright())
        .el(5, kCharacterOrientation, Params().point(-1, 0).point(0, 1))
        .el(4, kText, text_params(10, 10, true, "R"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    TextView t = text_of(r[0]);
    EXPECT_EQ(t.m[0], 0);
    EXPECT_EQ(t.m[1], kOne);
    EXPECT_EQ(t.m[2], -kOne);
    EXPECT_EQ(t.m[3], 0);
}

TEST(FmtPrimText, ZeroAndLongOrientationVectors) {
    struct Case { int ux, uy, bx, by; int32_t m0, m1, m2, m3; } cases[] = {
        {0, 0, 327, 0, kOne, 0, 0, 0},
        {0, 327, 0, 0, 0, 0, 0, kOne},
        // Lengths of 42426 and 46340 do not fit a 16-bit divisor: the vectors are halved first.
        {30000, 30000, 32767, -32768, 181 << 8, -(181 << 8), 181 << 8, 181 << 8},
        {0, -32768, -32768, 0, -kOne, 0, 0, -kOne},
    };
    for (const Case& c : cases) {
        Picture p;
        twelve_point(p.begin_upright())
            .el(5, kCharacterOrientation, Params().point(c.ux, c.uy).point(c.bx, c.by))
            .el(4, kText, text_params(10, 10, true, "V"));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        TextView t = text_of(r[0]);
        EXPECT_EQ(t.m[0], c.m0) << c.ux << "," << c.uy << " " << c.bx << "," << c.by;
        EXPECT_EQ(t.m[1], c.m1);
        EXPECT_EQ(t.m[2], c.m2);
        EXPECT_EQ(t.m[3], c.m3);
    }
}

TEST(FmtPrimText, SizeAndExpansionScaleTheMatrix) {
    // Type size 1537: font 2 (24 points) at its nominal size; expansion 0.5 halves the width.
    Picture p;
    p.begin_upright()
        .el(5, kCharacterHeight, index16(326))
        .el(5, 12, Params().fixed16(0, 0x8000))  // CHARACTER EXPANSION FACTOR
        .el(4, kText, text_params(10, 10, true, "W"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 1u);
    TextView t = text_of(r[0]);
    EXPECT_EQ(t.font, 2);
    EXPECT_EQ(t.m[3], kOne);
    EXPECT_EQ(t.m[0], kOne / 2);
    EXPECT_EQ(t.m[1], 0);
    EXPECT_EQ(t.m[2], 0);
}

// Each text of a row takes the font and matrix of its own attributes, whichever one of them
// changed since the text before (a marker between them chooses a font too): the same record as
// the text drawn alone with those attributes.
TEST(FmtPrimText, EveryTextOfARowHasTheMatrixOfItsOwnAttributes) {
    struct Step { int height, expansion_fraction, ux, uy, bx, by; bool marker_before; } steps[] = {
        {163, 0, 0, 1, 1, 0, false},   {163, 0, 0, 1, 1, 0, false},       {163, 0, -1, 1, 1, 0, false},
        {163, 0, -1, 2, 1, 0, false},  {163, 0, -1, 2, -1, 0, false},     {163, 0, -1, 2, -1, 4, false},
        {326, 0, -1, 2, -1, 4, true},  {326, 0x8000, -1, 2, -1, 4, false}, {326, 0x8000, 30000, 30000, 0, 1, false},
        {163, 0, 0, 1, 1, 0, true},
    };
    auto attributes = [](Picture& p, const Step& c) -> Picture& {
        return p.el(5, kCharacterHeight, index16(c.height))
            .el(5, 12, c.expansion_fraction ? Params().fixed16(0, static_cast<unsigned>(c.expansion_fraction)) : Params().fixed16(1, 0))
            .el(5, kCharacterOrientation, Params().point(c.ux, c.uy).point(c.bx, c.by));
    };
    Picture row;
    row.begin();
    for (const Step& c : steps) {
        if (c.marker_before) row.el(5, kMarkerSize, Params().fixed16(3, 0)).el(4, kPolymarker, points({{5, 5}}));
        attributes(row, c).el(4, kText, text_params(10, 10, true, "T"));
    }
    std::vector<std::vector<uint8_t>> texts;
    for (const auto& o : objects(row))
        if (text_of(o).text == "T") texts.push_back(o.data);
    ASSERT_EQ(texts.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        Picture alone;
        attributes(alone.begin(), steps[i]).el(4, kText, text_params(10, 10, true, "T"));
        auto r = objects(alone);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(texts[i], r[0].data) << "text " << i;
    }
}

// The same CHARACTER HEIGHT is a type size twice as large in a picture of half the extent; a new
// TEXT COLOUR alone keeps the size.
TEST(FmtPrimText, TheTypeSizeFollowsEachPicturesExtent) {
    CgmBuilder b;
    b.begin_metafile("T");
    for (int extent : {4095, 2047}) {
        b.begin_picture("P").vdc_extent(0, extent, extent, 0).begin_picture_body();
        b.element(5, kCharacterHeight, index16(163)).element(4, kText, text_params(10, 10, true, "A"));
        b.element(5, kTextColour, colour_index(3)).element(4, kText, text_params(10, 10, true, "B"));
        b.end_picture();
    }
    b.end_metafile();
    std::vector<int> fonts;
    for (const FmtRecord& r : object_records(convert(b.bytes())))
        if (is_text(r)) fonts.push_back(text_of(r).font);
    EXPECT_EQ(fonts, (std::vector<int>{0, 0, 2, 2})) << "12 points, then 24 points";
}

TEST(FmtPrimPolymarker, OneCentredCharacterPerPoint) {
    Picture p;
    p.begin()
        .el(5, kMarkerType, index16(7))
        .el(5, kMarkerColour, colour_index(4))
        .el(4, kPolymarker, points({{10, 20}, {30, 40}, {50, 60}}))
        .el(5, kMarkerType, index16(4))
        .el(4, kPolymarker, points({{70, 80}}))
        .el(4, kPolymarker);
    auto r = objects(p);
    ASSERT_EQ(r.size(), 4u);
    const std::pair<int16_t, int16_t> anchors[] = {{10, 20}, {30, 40}, {50, 60}, {70, 80}};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].data.size(), size_t{54});
        TextView t = text_of(r[i]);
        EXPECT_EQ(t.text, i < 3 ? "*" : "O");
        EXPECT_EQ(t.anchor_x, anchors[i].first);
        EXPECT_EQ(t.anchor_y, anchors[i].second);
        EXPECT_EQ(t.colour, 4);
        EXPECT_EQ(t.alignment, 1);
        EXPECT_EQ(t.m[0], kOne);
        EXPECT_EQ(t.m[1], 0);
        EXPECT_EQ(t.m[3], kOne);
    }
}

TEST(FmtPrimPolymarker, MarkerTypesAndSizeSelectCharacterAndFont) {
    struct Case { int type; const char* text; } cases[] = {{1, "."}, {2, "+"}, {3, "*"}, {5, "X"}, {0, "*"}, {-4, "*"}};
    for (const Case& c : cases) {
        Picture p;
        p.begin().el(5, kMarkerType, index16(c.type)).el(4, kPolymarker, points({{10, 10}}));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(text_of(r[0]).text, c.text) << "type " << c.type;
        EXPECT_EQ(text_of(r[0]).font, 3) << "scale 1.0 is type size 189: 6 points";
    }
    Picture big;
    big.begin().el(5, kMarkerSize, Params().fixed16(3, 0)).el(4, kPolymarker, points({{10, 10}}));
    auto r = objects(big);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(text_of(r[0]).font, 4) << "scale 3.0 is type size 575: 8 points";
    EXPECT_EQ(text_of(r[0]).m[0], kOne) << "the size only selects the font";
}

}  // namespace

namespace {

using namespace picture;

Params alignment(int horizontal, int vertical) { return Params().i16(horizontal).i16(vertical).fixed16(0, 0).fixed16(0, 0); }

// The matrix is built for x running right and y up. An extent whose second corner lies left of or
// below its first turns that axis, and the orientation's components on it with it: upright text
// in a y-down extent (Java's and most screen producers' up vector (0, -1)) stays upright.
TEST(FmtPrimText, TurnedAxesTurnTheOrientation) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2, ux, uy, bx, by;
        int32_t m0, m1, m2, m3;
    } cases[] = {
        {"upright", 0, 0, 4095, 4095, 0, 1, 1, 0, kOne, 0, 0, kOne},
        {"y down, up (0, -1)", 0, 4095, 4095, 0, 0, -1, 1, 0, kOne, 0, 0, kOne},
        {"y down, up (0, 1): upside down as the file says", 0, 4095, 4095, 0, 0, 1, 1, 0, kOne, 0, 0, -kOne},
        {"x left, base (-1, 0)", 4095, 0, 0, 4095, 0, 1, -1, 0, kOne, 0, 0, kOne},
        {"both turned", 4095, 4095, 0, 0, 0, -1, -1, 0, kOne, 0, 0, kOne},
        {"y down, a quarter turn clockwise", 0, 4095, 4095, 0, 1, 0, 0, 1, 0, -kOne, kOne, 0},
        {"y down, up (0, -32768) turns into (0, 32767)", 0, 4095, 4095, 0, 0, -32768, 32767, 0, kOne, 0, 0, kOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        p.b.begin_picture("P");
        p.b.vdc_extent(c.x1, c.y1, c.x2, c.y2);
        p.b.begin_picture_body();
        twelve_point(p)
            .el(5, kCharacterOrientation, Params().point(c.ux, c.uy).point(c.bx, c.by))
            .el(4, kText, text_params(1000, 1000, true, "T"));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        TextView t = text_of(r[0]);
        EXPECT_EQ((std::vector<int32_t>{t.m[0], t.m[1], t.m[2], t.m[3]}), (std::vector<int32_t>{c.m0, c.m1, c.m2, c.m3}));
    }
}

// The vertical alignment puts the text position on the top, cap, half or bottom line: the anchor is
// that position moved back along the up vector by that fraction of the character height.
TEST(FmtPrimText, VerticalAlignmentMovesTheAnchorOntoTheBaseline) {
    struct Case {
        int vertical, ux, uy;
        int x, y;  // the anchor in VDC
    } cases[] = {
        {0, 0, 1, 1000, 2000},   {1, 0, 1, 1000, 1600},    {2, 0, 1, 1000, 1600},   {3, 0, 1, 1000, 1800},
        {4, 0, 1, 1000, 2000},   {5, 0, 1, 1000, 2100},    {6, 0, 1, 1000, 2000},   {7, 0, 1, 1000, 2000},
        {-1, 0, 1, 1000, 2000},  {1, -3, 4, 1240, 1680},   {5, -3, 4, 940, 2080},
        {1, 30000, 30000, 717, 1717},  // halved to (15000, 15000) first, as the matrix takes it
        {1, 0, 0, 1000, 2000},         // no direction: the text position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vertical " << c.vertical << ", up (" << c.ux << ", " << c.uy << ")");
        Picture p;
        p.begin_upright()
            .el(5, kCharacterHeight, index16(400))
            .el(5, kCharacterOrientation, Params().point(c.ux, c.uy).point(1, 0))
            .el(5, kTextAlignment, alignment(0, c.vertical))
            .el(4, kText, text_params(1000, 2000, true, "A"));
        auto r = objects(p);
        ASSERT_EQ(r.size(), 1u);
        TextView t = text_of(r[0]);
        EXPECT_EQ(t.anchor_x, c.x);
        EXPECT_EQ(t.anchor_y, 4095 - c.y);
    }
}

// The alignment in force at the final piece counts; the stored text position does not move, so a
// later APPEND TEXT starts from it again.
TEST(FmtPrimText, VerticalAlignmentOfTheFinalPieceAndTheStoredPosition) {
    Picture p;
    p.begin_upright()
        .el(5, kCharacterHeight, index16(400))
        .el(4, kText, text_params(1000, 2000, false, "A"))
        .el(5, kTextAlignment, alignment(0, 3))
        .el(4, kAppendText, append_params(true, "B"))
        .el(5, kTextAlignment, alignment(0, 1))
        .el(4, kAppendText, append_params(true, "C"));
    auto r = objects(p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(text_of(r[0]).anchor_y, 4095 - 1800);
    EXPECT_EQ(text_of(r[1]).anchor_y, 4095 - 1600);
}

}  // namespace
