// cgmdump on metafiles built byte by byte: each element with the values the converter decodes
// under the precisions in force, unknown elements skipped, cut and foreign files.
#include <gtest/gtest.h>

#include "support/cgm_builder.h"
#include "tool_runner.h"

namespace {

// Real VDC in fixed point 16 + 16; colours of 16 bits chosen directly.
Bytes precisions_metafile() {
    CgmBuilder b;
    b.begin_metafile("T");
    b.element(1, 3, Params().i16(1));                            // VDC TYPE real
    b.element(1, 7, Params().i16(16));                           // COLOUR PRECISION 16
    b.element(1, 4, Params().i16(32));                           // INTEGER PRECISION 32
    b.element(1, 5, Params().i16(1).i32(16).i32(16));            // REAL PRECISION, widths as 32-bit integers
    b.begin_picture("P");
    b.element(2, 2, Params().i16(1));                            // COLOUR SELECTION MODE direct
    b.element(2, 6, Params().fixed16(0, 0).fixed16(0, 0).fixed16(2, 0).fixed16(1, 0));  // VDC EXTENT
    b.element(5, 4, Params().i16(0xFFFF).i16(0).i16(256));       // LINE COLOUR
    b.element(5, 3, Params().fixed16(2, 0x8000));                // LINE WIDTH 2.5, scaled
    b.element(4, 1, Params().fixed16(0, 0x8000).fixed16(0, 0x4000).fixed16(1, 0).fixed16(-1, 0));  // POLYLINE
    b.element(9, 3, Params().raw({1, 2, 3}));                    // unknown
    b.partitioned(4, 7, Params().fixed16(0, 0).fixed16(1, 0).fixed16(2, 0).bytes, {5, 0, 7});  // POLYGON
    b.end_picture();
    b.end_metafile();
    return b.bytes();
}

const char* const kPrecisionsDump =
    "@0 0/1 BEGIN METAFILE, 2 bytes\n"
    "    \"T\"\n"
    "@4 1/3 VDC TYPE, 2 bytes\n"
    "    1\n"
    "@8 1/7 COLOUR PRECISION, 2 bytes\n"
    "    16\n"
    "@12 1/4 INTEGER PRECISION, 2 bytes\n"
    "    32\n"
    "@16 1/5 REAL PRECISION, 10 bytes\n"
    "    1 16 16\n"
    "@28 0/3 BEGIN PICTURE, 2 bytes\n"
    "    \"P\"\n"
    "@32 2/2 COLOUR SELECTION MODE, 2 bytes\n"
    "    1\n"
    "@36 2/6 VDC EXTENT, 16 bytes\n"
    // Read while the default extent of real VDC holds: vdc_exponent 2, so 2.0 wraps.
    "    (0 (0), 0 (0)) (2 (-32768), 1 (16384))\n"
    "    -> vdc_extent (0, 0) (16384, 8192), vdc_shift 0, vdc_exponent 3\n"
    "@54 5/4 LINE COLOUR, 6 bytes\n"
    "    rgb(65535, 0, 256)\n"
    "@62 5/3 LINE WIDTH, 4 bytes\n"
    "    2.5 (320)\n"
    "@68 4/1 POLYLINE, 16 bytes\n"
    "    (0.5 (4096), 0.25 (2048)) (1 (8192), -1 (-8192))\n"
    "@86 9/3 unknown element, 3 bytes, skipped\n"
    "    3 bytes: 01 02 03\n"
    "@92 4/7 POLYGON, 12 bytes, long form in 3 partitions\n"
    "    (0 (0), 1 (8192)) past the end: (2 (16384), -1.52588e-05 (0))\n"
    "@112 0/5 END PICTURE, 0 bytes\n"
    "@114 0/2 END METAFILE, 0 bytes, no effect\n"
    "15 elements, 1 unknown and skipped\n";

ToolResult dump(const ScratchDir& dir, const Bytes& bytes) {
    write_bytes_file(dir.file("PIC.CGM"), bytes);
    return run_tool(dir, CGMDUMP_EXE, {"PIC.CGM"});
}

}  // namespace

TEST(ToolsCgmDump, ValuesFollowThePrecisionsInForce) {
    ScratchDir dir;
    ToolResult r = dump(dir, precisions_metafile());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, kPrecisionsDump);
}

// A clear-text file is shown as its binary encoding: a first line, then the dump of that encoding.
TEST(ToolsCgmDump, ClearTextAsItsBinaryEncoding) {
    ClearTextBuilder text;
    text.begin_metafile("T").element("vdctype real; COLRPREC 65535; INTEGERPREC -2147483648 2147483647")
        .element("REALPREC -32767.0 32767.0 4").begin_picture("P").element("COLRMODE direct")
        .element("VDCEXT 0 0 2.0 1").element("LINECOLR 65535 0 256").element("LINEWIDTH 2.5")
        .element("LINE (0.5, 0.25) (1, -1)").element("FROB 'unknown'").end_picture().end_metafile();
    CgmBuilder b;
    b.begin_metafile("T").element(1, 3, Params().i16(1)).element(1, 7, Params().i16(16)).element(1, 4, Params().i16(32));
    b.element(1, 5, Params().i16(1).i32(16).i32(16)).begin_picture("P").element(2, 2, Params().i16(1));
    b.element(2, 6, Params().fixed16(0, 0).fixed16(0, 0).fixed16(2, 0).fixed16(1, 0));
    b.element(5, 4, Params().i16(0xFFFF).i16(0).i16(256)).element(5, 3, Params().fixed16(2, 0x8000));
    b.element(4, 1, Params().fixed16(0, 0x8000).fixed16(0, 0x4000).fixed16(1, 0).fixed16(-1, 0));
    b.end_picture().end_metafile();
    ScratchDir dir;
    const ToolResult binary = dump(dir, b.bytes());
    const ToolResult clear = dump(dir, text.bytes());
    EXPECT_EQ(clear.exit_code, 0) << clear.err;
    EXPECT_EQ(clear.out, "clear text, shown as its binary encoding of " + std::to_string(b.bytes().size()) + " bytes\n" +
                             binary.out);
}

TEST(ToolsCgmDump, ForeignAndCutFiles) {
    struct Case {
        const char* what;
        Bytes bytes;
        int exit_code;
        const char* out_has;
        const char* err;
    } cases[] = {
        // Before the first BEGIN PICTURE of a run the VDC integer precision is 0: one byte a value.
        {"first element is not BEGIN METAFILE", CgmBuilder().element(4, 1, Params().point(1, 2)).begin_metafile().bytes(),
         1, "@0 4/1 POLYLINE, 4 bytes\n    (0, 1) (0, 2)\n1 elements", "cgmdump: Invalid metafile: PIC.CGM\n"},
        {"empty file", {}, 1, "0 elements", "cgmdump: Invalid metafile: PIC.CGM\n"},
        {"cut inside a POLYLINE",
         [] {
             Bytes b = CgmBuilder().begin_metafile().element(4, 1, Params().point(1, 2).point(3, 4)).bytes();
             b.resize(b.size() - 3);
             return b;
         }(),
         1, "@4 4/1 POLYLINE, 5 bytes\n    (0, 1) (0, 2) past the end: (0, -1)\n2 elements, 0 unknown and skipped; the "
            "file ends inside the last element\n",
         "cgmdump: PIC.CGM: the file ends inside an element\n"},
        {"cut inside the next command word", [] {
             Bytes b = CgmBuilder().begin_metafile().end_metafile().bytes();
             b.push_back(0x00);
             return b;
         }(),
         1, "2 elements, 0 unknown and skipped; the last 1 bytes hold no whole element header\n",
         "cgmdump: PIC.CGM: the file ends inside an element\n"},
        {"no END METAFILE", CgmBuilder().begin_metafile().begin_picture().bytes(), 1,
         "2 elements, 0 unknown and skipped; the file ends before its END METAFILE\n",
         "cgmdump: PIC.CGM: the file ends before its END METAFILE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        ToolResult r = dump(dir, c.bytes);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
    ScratchDir dir;
    EXPECT_EQ(run_tool(dir, CGMDUMP_EXE, {}).exit_code, 2);
    EXPECT_EQ(run_tool(dir, CGMDUMP_EXE, {"NONE.CGM"}).err, "cgmdump: Cannot open NONE.CGM\n");
}

// A METAFILE DEFAULTS REPLACEMENT lists its contents as elements, one level deeper: each decoded
// under the precisions that those before it set, the elements that do not act inside it read over,
// a nested replacement as its bytes, and an element cut by the end of the contents as far as it goes.
TEST(ToolsCgmDump, DefaultsReplacementListsItsContents) {
    CgmBuilder contents;
    contents.element(3, 1, Params().i16(32));                                   // VDC INTEGER PRECISION
    contents.element(2, 6, Params().i32(0).i32(0).i32(100000).i32(50000));      // VDC EXTENT
    contents.element(5, 4, Params().i8(200));                                   // LINE COLOUR
    contents.element(4, 1, Params().i32(1).i32(2).i32(3).i32(4));               // POLYLINE: read over
    contents.element(1, 12, Params().raw({0x30, 0x22, 0x00, 0x10}));           // nested: read over
    Bytes inside = contents.bytes();
    for (int byte : {0x50, 0x42, 0x00}) inside.push_back(static_cast<uint8_t>(byte));  // LINE TYPE, cut
    CgmBuilder b;
    b.begin_metafile("T");
    b.element(1, 12, inside);
    b.element(1, 12, Bytes{});
    b.begin_picture("P");
    b.element(4, 1, Params().i32(7).i32(8));
    b.end_picture().end_metafile();
    ScratchDir dir;
    ToolResult r = dump(dir, b.bytes());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const char* const expected =
        "@4 1/12 METAFILE DEFAULTS REPLACEMENT, 53 bytes, long form in 1 partition\n"
        "    @+0 3/1 VDC INTEGER PRECISION, 2 bytes\n"
        "        32\n"
        "    @+4 2/6 VDC EXTENT, 16 bytes\n"
        "        (0, 0) (-31072, -15536)\n"  // the low 16 bits, reduced by what follows
        "        -> vdc_extent (0, 0) (25000, 12500), vdc_shift 2, vdc_exponent 1\n"
        "    @+22 5/4 LINE COLOUR, 1 bytes\n"
        "        index 200\n"  // unsigned, as the converter reads it
        "    @+26 4/1 POLYLINE, 16 bytes, read over\n"
        "        (0, 0) (0, 1)\n"  // reduced by the extent above
        "    @+44 1/12 METAFILE DEFAULTS REPLACEMENT, 4 bytes, read over\n"
        "        4 bytes: 30 22 00 10\n"
        "    @+50 5/2 LINE TYPE, 1 bytes\n"
        "        255\n"
        "    (the contents end inside this element)\n"
        "@62 1/12 METAFILE DEFAULTS REPLACEMENT, 0 bytes\n"
        "    (no elements)\n"
        "@64 0/3 BEGIN PICTURE, 2 bytes\n"
        "    \"P\"\n"
        "@68 4/1 POLYLINE, 8 bytes\n"
        "    (1, 2)\n";  // the picture starts from the replaced defaults
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// Real files: every element is framed in step with the conversion, long partitioned ones too.
TEST(ToolsCgmDump, CorpusFilesDumpWhole) {
    struct {
        const char* file;
        const char* element;
        size_t count;
    } cases[] = {
        {"gnuplot-20000pts.cgm", " 4/1 POLYLINE,", 31},
        {"gnuplot-20000pts.cgm", " 4/4 TEXT,", 13},
        {"plotutils-graph-20000pts-partitioned-v1.cgm", " partitions", 1},
        {"plotutils-pic2plot-shapes-v3.cgm", " 4/20 CIRCULAR ARC CENTRE REVERSED, 14 bytes\n", 1},
        {"plotutils-pic2plot-shapes-v3.cgm", ", skipped\n", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        ToolResult r = run_tool(dir, CGMDUMP_EXE, {std::string(DRAWPORT_CORPUS_DIR) + "/" + c.file});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out.find("lost step"), std::string::npos);
        size_t found = 0;
        for (size_t at = r.out.find(c.element); at != std::string::npos; at = r.out.find(c.element, at + 1)) ++found;
        EXPECT_EQ(found, c.count);  // elements of later versions are named, none unknown
    }
}

// Elements of later versions are named; those the converter draws show their parameters.
TEST(ToolsCgmDump, LaterVersionElements) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P");
    b.element(0, 8);                                                                   // BEGIN FIGURE
    b.element(4, 26, Params().i16(2).point(0, 0).point(1, 2).point(3, 4).point(5, 6));  // POLYBEZIER
    b.element(3, 10);                                                                  // NEW REGION
    b.element(4, 20, Params().point(10, 10).point(1, 0).point(0, 1).i16(5));           // REVERSED
    b.element(0, 9);                                                                   // END FIGURE
    b.element(4, 9, Params().point(0, 0).point(2, 1).point(2, 0).i16(2).i16(1).i16(8).i16(1).raw({3, 4}));
    b.element(5, 37, Params().i16(2).i16(3));                                          // LINE CAP
    b.element(8, 1, Params().raw({0, 1}));                                             // COPY SEGMENT
    b.end_picture().end_metafile();
    ScratchDir dir;
    ToolResult r = dump(dir, b.bytes());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const char* const expected =
        "@8 0/8 BEGIN FIGURE, 0 bytes\n"
        "@10 4/26 POLYBEZIER, 18 bytes\n"
        "    2 (0, 0) (1, 2) (3, 4) (5, 6)\n"
        "@30 3/10 NEW REGION, 0 bytes\n"
        "@32 4/20 CIRCULAR ARC CENTRE REVERSED, 14 bytes\n"
        "    (10, 10) (1, 0) (0, 1) 5\n"
        "@48 0/9 END FIGURE, 0 bytes\n"
        "@50 4/9 CELL ARRAY, 22 bytes\n"
        "    (0, 0) (2, 1) (2, 0) 2 1 8 1 2 bytes: 03 04\n"
        "@74 5/37 LINE CAP, 4 bytes, no effect\n"
        "    2 3\n"
        "@80 8/1 COPY SEGMENT, 2 bytes, no effect\n"
        "    2 bytes: 00 01\n";
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 unknown and skipped"), std::string::npos);
}
