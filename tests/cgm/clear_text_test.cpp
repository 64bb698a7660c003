// Clear-text metafiles read as their binary encoding: the bytes the reader gives for a text, the
// numbers of the encoding, recognition, and the damaged forms that end a file as a cut one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cgm/clear_text_numbers.h"
#include "cgm/metafile_reader.h"
#include "support/convert.h"
#include "support/fmt_records.h"

namespace {

// Everything the reader gives for the text: the binary twin.
Bytes twin(const std::string& text) {
    // The text goes in as raw bytes through the same open and read calls a caller uses, so what
    // comes out is the reader's translation and not a separate test path. The string must outlive
    // the reading, which it does here as the caller's reference.
    auto reader = std::make_unique<MetafileReader>();
    open_metafile_memory(*reader, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    Bytes out;
    uint8_t block[4096];
    // Each call gives at most one block, and a count of zero ends the loop. The count is a
    // uint16_t, so the block size has to stay below 65536 for it to be held; 4096 does.
    for (uint16_t got; (got = read_bytes(*reader, block, sizeof block)) > 0;) out.insert(out.end(), block, block + got);
    close_metafile(*reader);
    return out;
}

// A fixed-point real of 32 + 32 bits: the whole part, then the fraction in units of 2^-32. For
// 0.25 that is 0 and 0x40000000. The parameter is a plain reference, so callers need a named
// Params; a temporary would not bind.
Params& fixed32(Params& p, int64_t whole, uint32_t fraction) { return p.i32(whole).i32(fraction); }
// An IEEE double from its bit pattern, high word first, as the encoding is big-endian. Passing the
// bits and not a double keeps the expected bytes independent of any conversion done by the code
// under test.
Params& f64(Params& p, uint64_t bits) { return p.i32(static_cast<int64_t>(bits >> 32)).i32(static_cast<int64_t>(bits & 0xFFFFFFFF)); }

// One element sequence in both encodings. The two halves are written by hand, so a change to
// either must be made to the other; the tests add the surrounding metafile and picture elements
// themselves.
struct TwinCase {
    const char* name;
    std::string text;                             // the elements after BEGMF 'x';
    std::function<void(CgmBuilder&)> binary;      // the same elements, as a binary writer writes them
};

TEST(ClearText, ElementsBecomeTheirBinaryEncoding) {
    // 300 characters are more than a single count byte can express, so this name forces the long
    // form of a string.
    const std::string long_name(300, 'n');
    std::string many_points = "LINE";
    Params points;
    // 20000 points of two 16-bit coordinates make 80000 bytes, which need three partitions of up
    // to 32766. The minus binds before the remainder, so the second coordinate runs from 0 down to
    // -6: for i = 8 the text is "8,-1". Text and binary must use the same expressions.
    for (int i = 0; i < 20000; ++i) {
        many_points += " " + std::to_string(i % 300) + "," + std::to_string(-i % 7);
        points.point(i % 300, -i % 7);
    }
    // Each entry starts from the default precisions, since each is read as a metafile of its own.
    // In the first one, letter case, $ and _ make no difference to a name, a slash ends an element
    // as a semicolon does, and a semicolon inside a comment ends nothing. A number may carry its
    // base: -16#2 is -2 and 2#101 is 5.
    const TwinCase cases[] = {
        {"names in any case, null characters, comments, both terminators",
         "mF_VeRsIoN 2/ %a note; with a terminator% $LINE$TYPE -16#2;LINE_TYPE 2#101 ; ",
         [](CgmBuilder& b) { b.element(1, 1, Params().i16(2)).element(5, 2, Params().i16(-2)).element(5, 2, Params().i16(5)); }},
        {"integers clamped to their precision",
         "LINETYPE 57340; LINETYPE -99999999999999999999999; LINETYPE 4.5; LINETYPE -4.5;",
         [](CgmBuilder& b) {
             // 57340 is above the 16-bit maximum and becomes 32767. The 23-digit number would
             // overflow even 64 bits, yet still has to end at -32768 and not wrap.
             b.element(5, 2, Params().i16(32767)).element(5, 2, Params().i16(-32768));
             // A real where an integer is expected is rounded, halves away from zero: 4.5 gives 5
             // and -4.5 gives -5.
             b.element(5, 2, Params().i16(5)).element(5, 2, Params().i16(-5));
         }},
        {"index precision from its range",
         "INDEXPREC -128 127; LINETYPE 300; INDEXPREC 0 8388607; LINETYPE 3; INDEXPREC -1 2147483648; LINETYPE 3;",
         [](CgmBuilder& b) {
             // The range -128 to 127 needs 8 bits, and that precision already applies to the next
             // index, so 300 is clamped to 127.
             b.element(1, 6, Params().i16(8)).element(5, 2, Params().i8(127));
             // 8388607 is 2^23 - 1, the largest signed 24-bit value, so 24 bits are enough and the
             // index 3 takes three bytes.
             b.element(1, 6, Params().i16(24)).element(5, 2, Params().raw({0, 0, 3}));
             // 2147483648 is one more than 32 signed bits hold; the precision stays at 32, the
             // widest there is.
             b.element(1, 6, Params().i16(32)).element(5, 2, Params().i32(3));
         }},
        {"fixed-point reals to the nearest, halves away from zero",
         "CHAREXPAN 1.5; CHAREXPAN -1.5; CHAREXPAN 0.00000762939453125; CHAREXPAN -7.62939453125E-6; "
         "CHAREXPAN 42e-1; CHAREXPAN .25; CHAREXPAN 40000;",
         [](CgmBuilder& b) {
             // Values in units of 1/65536. 0.00000762939453125 is 2^-17, exactly half a unit, and
             // goes to 1, its negative to -1 (0xFFFFFFFF). 4.2 is 275251.2 units and becomes
             // 0x43333. 40000 is beyond the signed 16-bit whole part and is clamped to the largest
             // value.
             for (uint32_t v : {0x00018000u, 0xFFFE8000u, 0x00000001u, 0xFFFFFFFFu, 0x00043333u, 0x00004000u, 0x7FFFFFFFu})
                 b.element(5, 12, Params().i32(v));
         }},
        {"real precisions from range and digits",
         "REALPREC -100000 100000 6; CHAREXPAN 0.25; REALPREC -1E300 1E300 15; CHAREXPAN 0.1; CHAREXPAN -0.001; "
         "REALPREC -32767.0 32767.0 4; CHAREXPAN 2;",
         [](CgmBuilder& b) {
             Params p1, p2, p3;
             // A range of 100000 does not fit a signed 16-bit whole part, so the reals become
             // fixed point of 32 + 32 bits. The leading 1 says fixed point, a 0 floating point.
             b.element(1, 5, Params().i16(1).i16(32).i16(32)).element(5, 12, fixed32(p1, 0, 0x40000000));
             // 1E300 is out of reach of fixed point, so this range selects the 64-bit IEEE form,
             // described by 12 and 52 bits.
             b.element(1, 5, Params().i16(0).i16(12).i16(52)).element(5, 12, f64(p2, 0x3FB999999999999Aull));
             b.element(5, 12, f64(p3, 0xBF50624DD2F1A9FCull));
             // 32767 fits again and four digits are few enough, which brings back 16 + 16 bits; 2
             // is then 0x20000.
             b.element(1, 5, Params().i16(1).i16(16).i16(16)).element(5, 12, Params().i32(0x20000));
         }},
        {"real VDC, fixed point by default and IEEE from VDC REAL PRECISION",
         "VDCTYPE real; BEGPIC 'p'; LINE (0.5,-2) 1 1; VDCREALPREC -1e10 1e10 12; LINE (0.5,-2) 1e-3 3; BEGPIC 'q'; LINE 0 0 1 1;",
         [](CgmBuilder& b) {
             b.element(1, 3, Params().i16(1)).begin_picture("p");
             // No real precision has been given yet, so coordinates are 16 + 16 fixed point: 0.5
             // is 0x8000 and -2 is -0x20000.
             b.element(4, 1, Params().i32(0x8000).i32(-0x20000).i32(0x10000).i32(0x10000));
             b.element(3, 2, Params().i16(0).i16(12).i16(52));
             Params p;
             // The same 0.5 and -2 as doubles, followed by 0.001 and 3.
             for (uint64_t v : {0x3FE0000000000000ull, 0xC000000000000000ull, 0x3F50624DD2F1A9FCull, 0x4008000000000000ull}) f64(p, v);
             b.element(4, 1, p).begin_picture("q");
             // The precision set inside picture p ends with it: the next BEGIN PICTURE brings the
             // default back, and the coordinates are fixed point once more.
             b.element(4, 1, Params().i32(0).i32(0).i32(0x10000).i32(0x10000));
         }},
        {"strings with doubled quotes in either quote, and a long one",
         "MFDESC 'it''s \"x\"'; MFDESC \"say \"\"hi\"\"\"; MFDESC '" + long_name + "'; MFDESC '';",
         [&](CgmBuilder& b) {
             // A doubled quote stands for one only when it is the quote that opened the string;
             // the other kind is taken as it is.
             b.element(1, 2, Params().string("it's \"x\"")).element(1, 2, Params().string("say \"hi\""));
             b.element(1, 2, Params().string(long_name)).element(1, 2, Params().string(""));
         }},
        {"points with and without parentheses, and offsets of the incremental forms",
         "LINE (1,2) 3 4 ( 5 , 6 ); INCRLINE 10 10 (1 -1) 2,2; INCRPOLYGONSET 0 0 vis 5 0 invis 0 5 closevis;",
         [](CgmBuilder& b) {
             b.element(4, 1, Params().point(1, 2).point(3, 4).point(5, 6));
             // The first point is absolute and each later one is an offset from the point before:
             // 10,10 then +1,-1 gives 11,9, then +2,+2 gives 13,11. The result is an ordinary
             // polyline, so no incremental form reaches the binary side.
             b.element(4, 1, Params().point(10, 10).point(11, 9).point(13, 11));
             // Offsets accumulate across the edge flags too: 5,0 and then 0,5 arrive at 5,5. The
             // flags are 0 for invis, 1 for vis and 3 for closevis.
             b.element(4, 8, Params().point(0, 0).i16(1).point(5, 0).i16(0).point(5, 5).i16(3));
         }},
        {"enumerated keywords, direct colours of 16 bits, colour index precision",
         "COLRPREC 65535; COLRINDEXPREC 255; BEGPIC 'p'; COLRMODE direct; LINECOLR 65535 0 70000; "
         "TEXT (1,1) final 'a'; APNDTEXT notfinal 'b'; INTSTYLE solid; TEXTALIGN ctr half 0 0; EDGEVIS on; "
         "BEGPIC 'q'; FILLCOLR 200;",
         [](CgmBuilder& b) {
             b.element(1, 7, Params().i16(16)).element(1, 8, Params().i16(8)).begin_picture("p");
             // 70000 is clamped to 65535, the maximum at 16 bits for each component.
             b.element(2, 2, Params().i16(1)).element(5, 4, Params().i16(65535).i16(0).i16(65535));
             b.element(4, 4, Params().point(1, 1).i16(1).string("a")).element(4, 6, Params().i16(0).string("b"));
             b.element(5, 22, Params().i16(1)).element(5, 18, Params().i16(2).i16(3).i32(0).i32(0));
             // The colour mode goes back to indexed at BEGIN PICTURE, so 200 is a single index
             // byte, while the index precision from the metafile descriptor still holds.
             b.element(5, 30, Params().i16(1)).begin_picture("q").element(5, 23, Params().i8(200));
         }},
        {"widths by their specification mode, restored by BEGIN PICTURE",
         "BEGPIC 'a'; LINEWIDTH 2; LINEWIDTHMODE abs; LINEWIDTH 2; BEGPIC 'b'; LINEWIDTH 2;",
         [](CgmBuilder& b) {
             // Without a mode the width is a scale factor, written as a real: 2 is 0x20000.
             b.begin_picture("a").element(5, 3, Params().i32(0x20000)).element(2, 3, Params().i16(0));
             // With the absolute mode the same 2 is a VDC length and takes the 16-bit VDC integer
             // form. Picture b starts with the scaled mode again, hence the real.
             b.element(5, 3, Params().i16(2)).begin_picture("b").element(5, 3, Params().i32(0x20000));
         }},
        {"defaults replacement: one element holding the others, whose values every picture starts from",
         "BEGMFDEFAULTS; LINEWIDTHMODE abs; VDCINTEGERPREC -128 127; ENDMFDEFAULTS; BEGPIC 'p'; LINEWIDTH 2; LINE 1 2 3 4;",
         [](CgmBuilder& b) {
             // The replaced defaults are built on their own, because they become the parameter
             // bytes of one enclosing element and not elements that follow it.
             CgmBuilder inner;
             inner.element(2, 3, Params().i16(0)).element(3, 1, Params().i16(8));
             b.element(1, 12, inner.bytes()).begin_picture("p");
             // Both replaced defaults outlive BEGIN PICTURE: the width is an absolute length, and
             // it and the coordinates take one byte each.
             b.element(5, 3, Params().i8(2)).element(4, 1, Params().raw({1, 2, 3, 4}));
         }},
        {"aspect source flags by name and by group",
         "ASF allline bundled textcolr indiv 11 1;",
         [](CgmBuilder& b) {
             // Pairs of flag number and value. The group allline spreads to flags 0, 1 and 2,
             // textcolr is flag 10, and the numeric pair 11 1 passes as written. Bundled is 1,
             // indiv is 0.
             b.element(5, 35, Params().i16(0).i16(1).i16(1).i16(1).i16(2).i16(1).i16(10).i16(0).i16(11).i16(1));
         }},
        {"colour table and cell array rows, a short row filled with its last cell",
         "COLRTABLE 1 255 0 0, 0 255 0; CELLARRAY (0,0) (3,3) (3,0) 3 2 255 (1 2) 3 4 5; CELLARRAY 0 0 1 1 1 0 2 1 0 0 3;",
         [](CgmBuilder& b) {
             b.element(5, 34, Params().i8(1).raw({255, 0, 0, 0, 255, 0}));
             // A row closed by its parenthesis after 1 2 lacks a third cell and repeats the last,
             // giving 1 2 2. Each row is then padded to an even number of bytes, which is the 0
             // after three one-byte cells.
             b.element(4, 9, Params().point(0, 0).point(3, 3).point(3, 0).i16(3).i16(2).i16(8).i16(1).raw({1, 2, 2, 0, 3, 4, 5, 0}));
             // A local precision of 0 is kept as 0, and the cells take the colour index precision
             // in force, here 8 bits. Two cells are even already and get no padding.
             b.element(4, 9, Params().point(0, 0).point(1, 1).point(1, 0).i16(2).i16(1).i16(0).i16(1).raw({0, 3}));
         }},
        {"unknown names and elements not carried over are read over",
         "FROB 1 'x;' (2) %;%; FONTPROP 1 1 ' 11 1 1'; CHARSETLIST std94 \"4/2\" std96 '4/1'; LINETYPE 2;",
         [](CgmBuilder& b) {
             // FROB leaves nothing behind, and the semicolons in its string and in the comment do
             // not end it early. FONTPROP keeps its place as an element without parameters.
             b.element(1, 21).element(1, 14, Params().i16(0).string("4/2").i16(1).string("4/1"));
             // A plain element at the end shows that reading is still in step after what was
             // passed over.
             b.element(5, 2, Params().i16(2));
         }},
        {"a long element in partitions of 32766 bytes", many_points + ";",
         [&](CgmBuilder& b) { b.element(4, 1, points, 32766); }},
    };
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.name);
        CgmBuilder expected;
        expected.begin_metafile("x");
        c.binary(expected);
        expected.end_metafile();
        // Whole byte sequences are compared, so element headers, padding and partition lengths
        // count as much as the values.
        EXPECT_EQ(twin("BEGMF 'x';\n" + c.text + "\nENDMF;\n"), expected.bytes());
    }
}

TEST(ClearText, NumbersOfTheEncoding) {
    // The value is digits times 10 to the exponent, with the sign apart, so that a negative zero
    // can be told from zero.
    const auto decimal = [](bool negative, uint64_t digits, int32_t exponent) {
        return DecimalNumber{negative, digits, exponent};
    };
    const struct {
        DecimalNumber d;
        uint64_t bits;
    } doubles[] = {
        {decimal(false, 1, -1), 0x3FB999999999999Aull},
        {decimal(false, 1, 308), 0x7FE1CCF385EBC8A0ull},
        {decimal(false, 17976931348623157ull, 292), 0x7FEFFFFFFFFFFFFFull},
        {decimal(false, 2, 308), 0x7FF0000000000000ull},  // beyond the largest: an infinity
        {decimal(false, 5, -324), 0x0000000000000001ull},
        {decimal(false, 1, -310), 0x000012688B70E62Bull},
        {decimal(false, 22250738585072014ull, -324), 0x0010000000000000ull},
        {decimal(false, 1234567890123456789ull, 5), 0x44BA249B1F10A06Dull},
        {decimal(true, 1, -400), 0x8000000000000000ull},
        {decimal(false, 0, 0), 0},
    };
    // Bits are compared and not doubles, as -0.0 == 0.0 would hide a lost sign: -1e-400 underflows
    // to 0x8000000000000000. The table also covers the largest finite value, the smallest normal
    // one and subnormals down to 5e-324, which is bit pattern 1.
    for (const auto& c : doubles) EXPECT_EQ(decimal_to_ieee64(c.d), c.bits) << c.d.digits << "e" << c.d.exponent;
    // The second argument counts fraction bits: -3 with one of them is -1.5.
    EXPECT_EQ(fixed_to_ieee64(-3, 1), 0xBFF8000000000000ull);
    EXPECT_EQ(decimal_to_fixed(decimal(false, 5, -1), 0), 1);  // halves away from zero
    EXPECT_EQ(decimal_to_fixed(decimal(true, 5, -1), 0), -1);
    EXPECT_EQ(decimal_to_fixed(decimal(false, 49, -2), 0), 0);
    // 1e30 scaled by 2^16 is far outside 64 bits and stops at the maximum.
    EXPECT_EQ(decimal_to_fixed(decimal(false, 1, 30), 16), INT64_MAX);
    // Integers stop at 2^62 in magnitude, not at the limits of int64_t.
    EXPECT_EQ(decimal_to_integer(decimal(true, 1, 30)), -(int64_t{1} << 62));
    EXPECT_EQ(signed_precision_for(-32767, 32767), 16);
    // -32769 is one below the 16-bit minimum, so the next step of 24 bits is needed.
    EXPECT_EQ(signed_precision_for(-32769, 0), 24);
    EXPECT_EQ(signed_precision_for(0, int64_t{1} << 40), 32);
    EXPECT_EQ(unsigned_precision_for(255), 8);
    EXPECT_EQ(unsigned_precision_for(256), 16);
    // The limit itself is allowed and the sign is ignored: 327670e-1 is exactly 32767, while
    // 32767.1 is already too much.
    EXPECT_TRUE(decimal_magnitude_at_most(decimal(true, 327670, -1), 32767));
    EXPECT_FALSE(decimal_magnitude_at_most(decimal(false, 327671, -1), 32767));
}

TEST(ClearText, RecognisedByItsFirstKeywordAfterBinary) {
    // The keyword has to be whole, so BEGMFDEFAULTS does not pass for BEGMF, and it has to come
    // first, after blanks, closed comments or a byte order mark. The mark's literal is split from
    // the keyword because b and e are hex digits and would be drawn into the last escape.
    const struct {
        const char* text;
        bool clear;
    } cases[] = {
        {"BEGMF 'x';", true},
        {"  %a comment% \r\n\tbeg_mf$'x'", true},
        {"\xEF\xBB\xBF" "begmf;", true},
        {"BEGMF", true},
        {"BEGMFDEFAULTS;", false},
        {"MFVERSION 1; BEGMF 'x';", false},
        {"%unterminated BEGMF", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::string t = c.text;
        EXPECT_EQ(is_clear_text_metafile(reinterpret_cast<const uint8_t*>(t.data()), t.size()), c.clear) << t;
    }
    // A binary BEGIN METAFILE is taken as binary, whatever its name holds.
    Bytes binary = CgmBuilder().begin_metafile("BEGMF").end_metafile().bytes();
    EXPECT_FALSE(is_clear_text_metafile(binary.data(), binary.size()));
}

// Whole metafiles through the conversion: each case, written in both encodings inside one picture,
// gives the same document, and draws something.
TEST(ClearText, ElementCasesConvertAlikeInBothEncodings) {
    // Only the picture body is listed here. It is read at default precisions, except where a case
    // changes a mode, so points and lengths take 16 bits and colour indexes one byte.
    const TwinCase cases[] = {
        {"lines, polygons and text",
         "LINECOLR 2; LINE (0,0) (100,100) (200,0); INTSTYLE solid; FILLCOLR 3; POLYGON 10 10 50 10 50 50; "
         "CHARHEIGHT 40; TEXT (10,300) final 'Hello'; DISJTLINE 0 0 5 5 10 10 20 0;",
         [](CgmBuilder& b) {
             b.element(5, 4, Params().i8(2)).element(4, 1, Params().point(0, 0).point(100, 100).point(200, 0));
             b.element(5, 22, Params().i16(1)).element(5, 23, Params().i8(3));
             b.element(4, 7, Params().point(10, 10).point(50, 10).point(50, 50)).element(5, 15, Params().i16(40));
             b.element(4, 4, Params().point(10, 300).i16(1).string("Hello"));
             b.element(4, 2, Params().point(0, 0).point(5, 5).point(10, 10).point(20, 0));
         }},
        {"circles, arcs and ellipses",
         "CIRCLE (400,400) 50; ARC3PT 0 0 50 50 100 0; ARC3PTCLOSE 0 0 50 50 100 0 chord; "
         "ARCCTR 500 500 1 0 0 1 80; ARCCTRCLOSE 500 500 1 0 0 1 80 pie; ARCCTRREV 500 500 1 0 0 1 80; "
         "ELLIPSE 300 300 400 300 300 350; ELLIPARCCLOSE 300 300 400 300 300 350 1 0 0 1 pie;",
         [](CgmBuilder& b) {
             b.element(4, 12, Params().point(400, 400).i16(50));
             b.element(4, 13, Params().point(0, 0).point(50, 50).point(100, 0));
             // The closing type follows the points: 1 for chord, and 0 for pie in the centre forms
             // below.
             b.element(4, 14, Params().point(0, 0).point(50, 50).point(100, 0).i16(1));
             b.element(4, 15, Params().point(500, 500).point(1, 0).point(0, 1).i16(80));
             b.element(4, 16, Params().point(500, 500).point(1, 0).point(0, 1).i16(80).i16(0));
             b.element(4, 20, Params().point(500, 500).point(1, 0).point(0, 1).i16(80));
             b.element(4, 17, Params().point(300, 300).point(400, 300).point(300, 350));
             b.element(4, 19, Params().point(300, 300).point(400, 300).point(300, 350).point(1, 0).point(0, 1).i16(0));
         }},
        {"polygon sets, Bezier curves, figures and markers",
         "POLYGONSET 0 0 vis 100 0 vis 100 100 closevis 20 20 vis 40 20 vis 40 40 closeinvis; "
         "POLYBEZIER 2 (0,0) (10,200) (300,200) (400,0) (500,-200) (600,0) (700,0); "
         "BEGFIGURE; LINE 0 0 100 0 100 100; NEWREGION; POLYGON 200 200 300 200 300 300; ENDFIGURE; "
         "MARKERTYPE 4; MARKERSIZE 3; MARKER (50,50) 60 60;",
         [](CgmBuilder& b) {
             // Two polygons in one set: a closing flag, 3 visible or 2 invisible, ends each, and
             // the next point starts a new one.
             b.element(4, 8, Params().point(0, 0).i16(1).point(100, 0).i16(1).point(100, 100).i16(3)
                                 .point(20, 20).i16(1).point(40, 20).i16(1).point(40, 40).i16(2));
             // Seven points make two curves: four for the first, and three more for the second,
             // which starts at the shared point 400,0.
             b.element(4, 26, Params().i16(2).point(0, 0).point(10, 200).point(300, 200).point(400, 0)
                                  .point(500, -200).point(600, 0).point(700, 0));
             b.element(0, 8).element(4, 1, Params().point(0, 0).point(100, 0).point(100, 100)).element(3, 10);
             b.element(4, 7, Params().point(200, 200).point(300, 200).point(300, 300)).element(0, 9);
             b.element(5, 6, Params().i16(4)).element(5, 7, Params().i32(0x30000));
             b.element(4, 3, Params().point(50, 50).point(60, 60));
         }},
        {"direct colours, absolute widths, alignment and restricted text",
         "COLRMODE direct; LINEWIDTHMODE abs; EDGEWIDTHMODE abs; LINECOLR 255 0 0; LINEWIDTH 12; LINE 0 0 400 400; "
         "INTSTYLE hollow; EDGEVIS on; EDGEWIDTH 9; EDGECOLR 0 0 255; RECT (10,10) (90,90); "
         "TEXTCOLR 0 128 0; TEXTALIGN ctr half 0 0; CHARORI 0 1 1 0; TEXTPATH right; "
         "RESTRTEXT 200 40 (500,500) final 'squeezed'; CELLARRAY 0 0 30 20 30 0 3 2 255 (255 0 0 0 255 0) 0 0 255 1 1 1;",
         [](CgmBuilder& b) {
             // The modes come first since they decide how later parameters are written: both
             // widths below are 16-bit lengths and colours are three bytes.
             b.element(2, 2, Params().i16(1)).element(2, 3, Params().i16(0)).element(2, 5, Params().i16(0));
             b.element(5, 4, Params().raw({255, 0, 0})).element(5, 3, Params().i16(12));
             b.element(4, 1, Params().point(0, 0).point(400, 400)).element(5, 22, Params().i16(0));
             b.element(5, 30, Params().i16(1)).element(5, 28, Params().i16(9)).element(5, 29, Params().raw({0, 0, 255}));
             b.element(4, 11, Params().point(10, 10).point(90, 90)).element(5, 14, Params().raw({0, 128, 0}));
             b.element(5, 18, Params().i16(2).i16(3).i32(0).i32(0)).element(5, 16, Params().point(0, 1).point(1, 0));
             b.element(5, 17, Params().i16(0)).element(4, 5, Params().i16(200).i16(40).point(500, 500).i16(1).string("squeezed"));
             // With three bytes per cell a row of three takes nine and one of padding. The first
             // row lacks a cell and repeats 0 255 0; the second is ended by the semicolon and
             // repeats 1 1 1.
             b.element(4, 9, Params().point(0, 0).point(30, 20).point(30, 0).i16(3).i16(2).i16(8).i16(1)
                                 .raw({255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 1, 1, 1, 1, 1, 1, 0}));
         }},
    };
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTextBuilder text;
        text.begin_metafile("t").begin_picture("p").identity_extent().begin_picture_body().raw(c.text + "\n");
        text.end_picture().end_metafile();
        CgmBuilder binary;
        binary.begin_metafile("t").begin_picture("p").identity_extent().begin_picture_body();
        c.binary(binary);
        binary.end_picture().end_metafile();
        const Bytes document = convert(text.bytes());
        // Equal documents alone would also be met by two conversions that both draw nothing, so
        // more than one object record is required.
        EXPECT_GT(object_records(document).size(), 1u);
        EXPECT_EQ(document, convert(binary.bytes()));
    }
}

// Every damaged form ends the file as a cut binary file does: the document as far as it goes, and
// the conversion reports the file cut short.
TEST(ClearText, DamagedFormsEndAsACutFile) {
    const std::string start = "BEGMF 'x'; BEGPIC 'p'; LINE 0 0 10 10;";
    // Length is what matters here, not value: a number of 23 digits is still read and clamped,
    // while one of 70 ends the file.
    const std::string too_long_number(70, '1');
    const struct {
        const char* name;
        std::string text;
        ConversionOutcome outcome;
    } cases[] = {
        {"whole", start + "ENDPIC; ENDMF;", ConversionOutcome::finished},
        {"no terminator after the last element", start + "ENDPIC; ENDMF", ConversionOutcome::cut_short},
        {"an unterminated string", start + "TEXT 0 0 final 'abc; ENDPIC; ENDMF;", ConversionOutcome::cut_short},
        {"an unterminated comment", start + "ENDPIC; %note ENDMF;", ConversionOutcome::cut_short},
        {"a number too long", start + "LINE 0 " + too_long_number + " 1 1; ENDPIC; ENDMF;", ConversionOutcome::cut_short},
        {"a keyword cut by the end of the file", start + "ENDPIC; END", ConversionOutcome::cut_short},
        {"a defaults replacement without its end", start + "BEGMFDEFAULTS; LINEWIDTHMODE abs;", ConversionOutcome::cut_short},
        {"no END METAFILE", start + "ENDPIC;", ConversionOutcome::cut_short},
        {"a cut keyword behind END METAFILE is no damage", start + "ENDPIC; ENDMF; END", ConversionOutcome::finished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps the outcome of one damaged file from reaching the
        // next.
        auto s = fresh_session();
        Bytes out;
        const ConversionOutcome outcome =
            convert_memory(*s, reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), "T.FMT", append_to_bytes, &out);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_GT(out.size(), 148u);  // the line before the damage is drawn
    }
}

// An element whose binary form would not fit the reader's block is cut there, as a binary element
// cut by the end of the file; the picture before it is kept.
TEST(ClearText, OverlongElementIsCut) {
    std::string text = "BEGMF 'x'; BEGPIC 'p'; LINE 0 0 10 10; LINE";
    // 70000 points of four bytes would come to 280000 bytes of parameters.
    for (int i = 0; i < 70000; ++i) text += " 1 2";
    text += "; ENDPIC; ENDMF;";
    const Bytes binary = twin(text);
    // A large result shows that the element was cut and not dropped; the bound after it shows that
    // the output stayed within the reader's block.
    ASSERT_GT(binary.size(), 200000u);
    EXPECT_LT(binary.size(), static_cast<size_t>(kReaderBufferSize));
    auto s = fresh_session();
    Bytes out;
    // The text itself is complete up to ENDMF, so the outcome comes from the cut element alone:
    // nothing behind it is read as if the file were whole.
    EXPECT_EQ(convert_memory(*s, reinterpret_cast<const uint8_t*>(text.data()), text.size(), "T.FMT", append_to_bytes, &out),
              ConversionOutcome::cut_short);
}

}  // namespace
