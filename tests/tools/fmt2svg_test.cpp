// fmt2svg: the SVG is well-formed XML whatever the document holds, carries each record's fields,
// and rasterised by rsvg-convert shows ink exactly where the shapes are.
#include <gtest/gtest.h>

#include "file_bytes.h"
#include "fmt_document_builder.h"
#include "fmt_document_reader.h"
#include "png_pixels.h"
#include "svg_picture.h"
#include "tool_runner.h"
#include "xml_check.h"

namespace {

std::string svg_of(const FmtBuilder& doc) {
    FmtDocument read = read_fmt_document(doc.bytes().data(), doc.size());
    return svg_picture(read);
}

// Every text byte 1..255, markup characters in the graph name and the text, every colour, line
// style, width, font and alignment code, and codes outside their ranges.
FmtBuilder awkward_document() {
    FmtBuilder doc;
    doc.header("A&<\">'");
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    doc.text(100, 100, all, 3, 0, 4);
    doc.text(100, 300, "]]> & <tag attr=\"v\"> '", 9, 12, 7);
    for (int code = 0; code < 10; ++code)
        doc.frame_shape({{code * 100, 500}, {code * 100 + 50, 900}}, code, code % 2 ? 0xFFFF : code, code % 7, code);
    doc.frame_shape({{0, 0}, {4095, 4095}}, 0xFF, 0xFFFF);
    return doc;
}

}  // namespace

TEST(ToolsSvg, WellFormedWhateverTheTextHolds) {
    ScratchDir dir;
    write_bytes_file(dir.file("ODD.FMT"), awkward_document().end().bytes());
    ToolResult r = run_tool(dir, FMT2SVG_EXE, {"ODD.FMT", "odd.svg"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string svg = read_text_file(dir.file("odd.svg"));
    EXPECT_EQ(xml_fault(svg), "");
    EXPECT_NE(svg.find("&#233;"), std::string::npos);   // Latin-1 e acute
    EXPECT_NE(svg.find("&#65533;"), std::string::npos); // a control byte
    EXPECT_NE(svg.find("]]&gt; &amp; &lt;tag attr=&quot;v&quot;&gt; &apos;"), std::string::npos);
    EXPECT_NE(svg.find("<title>&lt;A&amp;&lt;&quot;&gt;&apos;&gt; A1..H20</title>"), std::string::npos);
    if (on_path("xmllint")) {
        ToolResult lint = run_tool(dir, "/usr/bin/env", {"xmllint", "--noout", "odd.svg"});
        EXPECT_EQ(lint.exit_code, 0) << lint.err;
    }
}

// The text of a converted metafile reads as it did in the metafile: the bytes the character table
// writes for code page 437's signs are those signs, not the Latin-1 characters at those places.
TEST(ToolsSvg, GraphCharactersAreTheConvertersSigns) {
    const std::pair<unsigned char, unsigned> cases[] = {
        {'A', 'A'},       {233, 0xE9},      {223, 0xDF},  // Latin-1 where the set agrees
        {173, 0x03C0},    {174, 0x2265},    {190, 0x2264}, {175, 0x00F7}, {6, 0x2500},
        {153, 0xFFFD},    {1, 0xFFFD},      {128, 0xFFFD}, {159, 0xFFFD},
    };
    for (const auto& [byte, character] : cases) EXPECT_EQ(graph_character(byte), character) << int{byte};
    EXPECT_EQ(xml_text(std::string("x\xAE" "1")), "x&#8805;1");
}

TEST(ToolsSvg, TheCheckerRejectsBrokenXml) {
    for (const char* broken : {"<svg><text>a & b</text></svg>", "<svg><g></svg>", "<svg a=\"1\" a=\"2\"/>",
                               "<svg>\x01</svg>", "<svg>&#1;</svg>", "<svg/><svg/>", "<svg x=1/>"})
        EXPECT_NE(xml_fault(broken), "") << broken;
    EXPECT_EQ(xml_fault("<?xml version=\"1.0\"?>\n<svg a='&lt;'><!-- c --><t>&#233;</t></svg>\n"), "");
}

TEST(ToolsSvg, ShapesAndTextCarryTheirRecordFields) {
    FmtBuilder doc;
    doc.header();
    doc.frame_shape({{10, 20}, {30, 20}, {30, 40}, {10, 20}}, 0xFF, 4);   // filled red, no outline
    doc.frame_shape({{0, 100}, {200, 100}}, 1, 0xFFFF, 1, 3);              // blue dashed line, width 3
    doc.frame_shape({{0, 200}, {200, 200}}, 6, 0xFFFF, 5, 0);              // yellow dash-dot
    // Text running up the frame: base line (0, -1), downward direction (1, 0).
    doc.text(1000, 2000, "Up", 2, 2, 5, {0, 0x10000, -0x10000, 0});
    doc.text(10, 20, "c", 7, 3, 1);
    std::string svg = svg_of(doc.end());
    EXPECT_NE(svg.find("<polygon points=\"10,20 30,20 30,40 10,20\" fill=\"#ff0000\" fill-rule=\"evenodd\" stroke=\"none\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<polyline points=\"0,100 200,100\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"35\" "
                       "stroke-linejoin=\"round\" stroke-dasharray=\"60 30\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#ffff00\" stroke-width=\"4\" stroke-linejoin=\"round\" stroke-dasharray=\"60 24 12 24\""),
              std::string::npos);
    EXPECT_NE(svg.find("<text transform=\"matrix(0.0 -1.0 1.0 0.0 1000 2000)\" font-family=\"sans-serif\" "
                       "font-size=\"326\" fill=\"#00ff00\" text-anchor=\"end\" xml:space=\"preserve\">Up</text>"),
              std::string::npos);
    EXPECT_NE(svg.find("font-size=\"81\" fill=\"#ffffff\" text-anchor=\"middle\""), std::string::npos);  // 6 points
    EXPECT_NE(svg.find("viewBox=\"0 0 4096 4096\""), std::string::npos);
}

TEST(ToolsSvg, DamagedDocumentKeepsTheRecordsBeforeTheBadOne) {
    FmtBuilder doc;
    doc.header().frame_shape({{0, 0}, {100, 100}}, 0, 0xFFFF).raw({0xBF, 0, 60, 0, 2, 0});
    ScratchDir dir;
    write_bytes_file(dir.file("CUT.FMT"), doc.bytes());
    ToolResult r = run_tool(dir, FMT2SVG_EXE, {"CUT.FMT"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("damaged record at offset 200"), std::string::npos) << r.err;
    std::string svg = read_text_file(dir.file("CUT.svg"));
    EXPECT_EQ(xml_fault(svg), "");
    EXPECT_NE(svg.find("<polyline points=\"0,0 100,100\""), std::string::npos);
}

// Not one record can be read: no picture is written, not even an empty one.
TEST(ToolsSvg, NoPictureForWhatIsNoDocument) {
    ScratchDir dir;
    const std::vector<std::vector<uint8_t>> not_documents = {
        {},                                    // empty
        {0x00, 0x22, 0x00, 0x04, 'L', 'O'},    // a metafile's first bytes
        {'t', 'e', 'x', 't', '\n'},             // a record that runs past the end
        {0x00, 0x00},                          // a frame cut short
    };
    for (const auto& bytes : not_documents) {
        write_bytes_file(dir.file("X.FMT"), bytes);
        ToolResult r = run_tool(dir, FMT2SVG_EXE, {"X.FMT"});
        EXPECT_EQ(r.exit_code, 1) << bytes.size();
        EXPECT_EQ(r.err.rfind("fmt2svg: X.FMT is not an FMT document: ", 0), 0u) << r.err;
        EXPECT_FALSE(std::ifstream(dir.file("X.svg")).good()) << bytes.size();
    }
}

TEST(ToolsSvg, UsageAndMissingInput) {
    ScratchDir dir;
    EXPECT_EQ(run_tool(dir, FMT2SVG_EXE, {}).exit_code, 2);
    EXPECT_EQ(run_tool(dir, FMT2SVG_EXE, {"A.FMT", "B.SVG", "C"}).exit_code, 2);
    ToolResult missing = run_tool(dir, FMT2SVG_EXE, {"NONE.FMT"});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.err, "fmt2svg: Cannot open NONE.FMT\n");

    FmtBuilder doc;
    doc.header().frame_shape({{0, 0}, {100, 100}}, 0, 0xFFFF).end();
    write_bytes_file(dir.file("OWN.svg"), doc.bytes());
    ToolResult own = run_tool(dir, FMT2SVG_EXE, {"OWN.svg"});
    EXPECT_EQ(own.exit_code, 2);
    EXPECT_EQ(own.err, "fmt2svg: the picture would replace its own input OWN.svg\n");
    EXPECT_EQ(read_text_file(dir.file("OWN.svg")).size(), doc.bytes().size());

    // A name that begins with "-" reaches rsvg-convert as a name, not as an option.
    if (on_path("rsvg-convert")) {
        write_bytes_file(dir.file("-dash.FMT"), doc.bytes());
        ToolResult dash = run_tool(dir, FMT2SVG_EXE, {"-dash.FMT", "--png"});
        EXPECT_EQ(dash.exit_code, 0) << dash.err;
        ByteVector png;
        EXPECT_TRUE(read_whole_file(dir.file("-dash.png").c_str(), png));
    }
}

namespace {

// A rectangle of the 1024-pixel image, in pixels (the frame unit is a quarter pixel).
struct Box {
    int x1, y1, x2, y2;
    bool holds(int x, int y, int margin) const {
        return x >= x1 - margin && x <= x2 + margin && y >= y1 - margin && y <= y2 + margin;
    }
};

bool is_ink(const uint8_t* p) { return p[0] < 200 || p[1] < 200 || p[2] < 200; }

}  // namespace

TEST(ToolsSvg, RasterisedPicturesShowInkOnlyWhereTheShapesAre) {
    if (!on_path("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    struct Picture {
        const char* what;
        FmtBuilder doc;
        Box ink;           // where the shape lies
        int r, g, b;       // its colour
        bool solid;        // every pixel inside the box (less 2 pixels) has the colour
        int row;           // a row through the shape
        int min_runs;      // at least this many ink runs along that row, within the box
    };
    auto picture = [](auto add) {
        FmtBuilder doc;
        doc.header();
        add(doc);
        doc.end();
        return doc;
    };
    Picture pictures[] = {
        {"filled red rectangle without outline",
         picture([](FmtBuilder& d) {
             d.frame_shape({{1024, 1024}, {2048, 1024}, {2048, 3072}, {1024, 3072}, {1024, 1024}}, 0xFF, 4);
         }),
         {256, 256, 512, 768}, 255, 0, 0, true, 512, 1},
        {"a ring inside a filled ring is a hole, whichever way round it goes",
         picture([](FmtBuilder& d) {
             d.frame_shape({{1024, 1024}, {3072, 1024}, {3072, 3072}, {1024, 3072}, {1024, 1024}, {1536, 1536},
                            {2560, 1536}, {2560, 2560}, {1536, 2560}, {1536, 1536}, {1024, 1024}, {1024, 1024}},
                           0xFF, 4);
         }),
         {256, 256, 768, 768}, 255, 0, 0, false, 512, 2},
        {"thick blue line (width code 4)",
         picture([](FmtBuilder& d) { d.frame_shape({{400, 2048}, {3600, 2048}}, 1, 0xFFFF, 0, 4); }),
         {100, 507, 900, 517}, 0, 0, 255, true, 512, 1},
        {"dashed black line (line style 1, width code 2)",
         picture([](FmtBuilder& d) { d.frame_shape({{400, 1024}, {3600, 1024}}, 0, 0xFFFF, 1, 2); }),
         {100, 253, 900, 259}, 0, 0, 0, false, 256, 20},
        {"right-aligned green text ends at its anchor",
         picture([](FmtBuilder& d) { d.text(3000, 2000, "MMMM", 2, 2, 5); }),
         {450, 410, 751, 525}, 0, 255, 0, false, 480, 4},
    };
    for (Picture& p : pictures) {
        SCOPED_TRACE(p.what);
        ScratchDir dir;
        write_bytes_file(dir.file("PIC.FMT"), p.doc.bytes());
        ToolResult r = run_tool(dir, FMT2SVG_EXE, {"PIC.FMT", "--png"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ByteVector file;
        ASSERT_TRUE(read_whole_file(dir.file("PIC.png").c_str(), file));
        PngImage image;
        ASSERT_TRUE(read_png(file, image));
        ASSERT_EQ(image.width, kSvgPixels);
        ASSERT_EQ(image.height, kSvgPixels);
        int stray = 0, wrong = 0, inside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* px = image.at(x, y);
                if (!p.ink.holds(x, y, 2)) {
                    stray += is_ink(px);
                } else if (p.ink.holds(x, y, -2)) {
                    inside += is_ink(px);
                    bool near = std::abs(px[0] - p.r) < 40 && std::abs(px[1] - p.g) < 40 && std::abs(px[2] - p.b) < 40;
                    if (p.solid && !near) ++wrong;
                }
            }
        }
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inside, 0);
        int runs = 0;
        for (int x = p.ink.x1, was = 0; x <= p.ink.x2; ++x) {
            int now = is_ink(image.at(x, p.row));
            runs += now && !was;
            was = now;
        }
        EXPECT_GE(runs, p.min_runs);
    }
}
