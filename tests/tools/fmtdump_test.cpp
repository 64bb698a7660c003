// fmtdump on documents built byte by byte: the text of every record, and damaged documents.
#include <gtest/gtest.h>

#include "fmt_document_builder.h"
#include "graph_codes.h"
#include "tool_runner.h"

namespace {

// Header with name and range B3..C5, one dashed red shape, one rotated yellow text, end record.
FmtBuilder small_document() {
    // No end record is added here, so a caller that wants a whole document chains end() on the
    // result. The dump text below and the byte offsets patched in the tests rest on the sizes
    // these values give.
    FmtBuilder doc;
    doc.header("LOGO", 1, 2, 2, 4);
    doc.frame_shape({{100, 200}, {103, 250}, {100, 200}}, 4, 0xFFFF, 1, 2);
    doc.text(2048, 1000, "x<\"\xE9", 6, 4, 5, {0xF500, -0x10000, 0x8000, 1});
    return doc;
}

// Each offset is the one before it plus a 4-byte frame and the record's length: 144 + 4 + 56 =
// 204, then 204 + 4 + 57 = 265. The shape's centre is (100 + 103 + 1) >> 1 = 102, so its first x
// is stored as -2.
const char* const kSmallDocumentDump =
    "@0 opening record, length 2: 06 80\n"
    "@6 graph placement, length 104\n"
    "  graph name \"<LOGO>\"\n"
    "  range B3..C5 (columns 1..2, rows 2..4)\n"
    "@114 graph values, length 26: 0 100 100 0 1 2 3 4 5 6 7 3 65535\n"
    "@144 shape, length 56\n"
    "  outline 4 red, fill none (0xFFFF)\n"
    "  line style 1 dash, width 2\n"
    "  centre (102, 225)\n"
    "  3 points, relative -> absolute\n"
    "    (-2, -25) -> (100, 200)\n"
    "    (1, 25) -> (103, 250)\n"
    "    (-2, -25) -> (100, 200)\n"
    "@204 text, length 57\n"
    "  matrix 0.95703125 -1.0 0.5 0.0000152587890625\n"
    "  anchor (2048, 1000)\n"
    "  colour 6 yellow, font 4 (8 points), alignment 5 right\n"
    "  text \"x<\\\"\\xE9\"\n"
    "@265 end record\n";

ToolResult dump(const ScratchDir& dir, const std::vector<uint8_t>& bytes) {
    write_bytes_file(dir.file("DOC.FMT"), bytes);
    return run_tool(dir, FMTDUMP_EXE, {"DOC.FMT"});
}

}  // namespace

TEST(ToolsFmtDump, EveryRecordOfASmallDocument) {
    ScratchDir dir;
    ToolResult r = dump(dir, small_document().end().bytes());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, kSmallDocumentDump);
    EXPECT_EQ(r.err, "");
}

TEST(ToolsFmtDump, DamagedDocumentsNameTheFirstBadRecord) {
    // Copied into a vector of its own, because bytes() refers into a builder that is gone after
    // this statement. Whole, the document is 269 bytes long, with the text record at 204 and the
    // end record at 265.
    std::vector<uint8_t> good = small_document().end().bytes();
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    std::vector<uint8_t> wrong_count = good;
    // Offset 42 in the record is the low byte of the point count. Four points would need 16 bytes
    // of coordinates, while the record's length leaves room for 12.
    wrong_count[144 + 42] = 4;  // the shape claims a fourth point
    std::vector<uint8_t> no_nul = good;
    no_nul[264] = '!';  // the text's terminating NUL
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    // Keeps everything before the end record and adds two bytes, half of a 4-byte record frame.
    std::vector<uint8_t> half_frame = cut(265);
    half_frame.push_back(1);
    half_frame.push_back(0);
    FmtBuilder headless;
    headless.frame_shape({{0, 0}, {1, 1}}, 0, 0).end();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t offset;
        const char* reason;
        // Counts the three header records too, so a bad shape has 3 before it and a bad text has
        // 4.
        size_t records_before;
    } cases[] = {
        {"cut inside the text record", cut(214), 204, "runs past the end", 4},
        {"shape point count beyond its length", wrong_count, 144, "should hold", 3},
        {"text without its NUL", no_nul, 204, "no terminating NUL", 4},
        {"no end record", cut(265), 265, "without an end record", 5},
        {"bytes behind the end record", trailing, 269, "behind the end record", 6},
        {"record frame cut short", half_frame, 265, "cut short", 5},
        {"no opening record", headless.bytes(), 0, "opening record", 0},
        {"empty file", {}, 0, "empty", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        ToolResult r = dump(dir, c.bytes);
        EXPECT_EQ(r.exit_code, 1);
        std::string at = "offset " + std::to_string(c.offset) + ":";
        EXPECT_NE(r.err.find(at), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // The records before the bad one are still shown, the damage last.
        std::string tail = "@" + std::to_string(c.offset) + " damaged: ";
        // The search starts before the final newline and so finds the end of the line before the
        // last. With a single line of output there is none, and the last line starts at 0.
        size_t last_line = r.out.rfind('\n', r.out.size() - 2);
        last_line = last_line == std::string::npos ? 0 : last_line + 1;
        EXPECT_EQ(r.out.compare(last_line, tail.size(), tail), 0) << r.out;
        // A block starts with '@' in the first column; detail lines are indented, and an '@'
        // inside a text is not counted. The damage line starts with one as well, hence the + 1
        // below.
        size_t blocks = 0;
        for (size_t i = 0; i < r.out.size(); ++i)
            if (r.out[i] == '@' && (i == 0 || r.out[i - 1] == '\n')) ++blocks;
        EXPECT_EQ(blocks, c.records_before + 1);
    }
}

// 0xFF and 0xFFFF mean "none" only in a shape's outline byte and fill word; anywhere else they are
// plain codes, and a fill word of 0x00FF is a colour.
TEST(ToolsFmtDump, NoneOnlyWhereTheFieldHasIt) {
    ScratchDir dir;
    FmtBuilder doc;
    doc.header().frame_shape({{0, 0}, {10, 10}}, 0xFF, 0x00FF, 0xFF, 1).text(5, 5, "T", 0xFF, 0, 0xFF).end();
    ToolResult r = dump(dir, doc.bytes());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("  outline none (0xFF), fill 255 colour 255\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  line style 255 style 255, width 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  colour 255 colour 255, font 0 (12 points), alignment 255 alignment 255\n"), std::string::npos) << r.out;
}

// A dump that cannot be written is a failure, not an empty success.
TEST(ToolsDumps, OutputThatCannotBeWrittenFails) {
    ScratchDir dir;
    write_bytes_file(dir.file("DOC.FMT"), small_document().end().bytes());
    // /dev/full opens normally and fails on writing, so the tool has to notice the error of the
    // write or the flush. Exit code 2 sets this apart from a damaged document, which gives 1.
    ToolResult fmt = run_tool(dir, FMTDUMP_EXE, {"DOC.FMT"}, "/dev/full");
    EXPECT_EQ(fmt.exit_code, 2);
    EXPECT_EQ(fmt.err, "fmtdump: Error writing the dump\n");
    ToolResult cgm = run_tool(dir, CGMDUMP_EXE, {std::string(DRAWPORT_SOURCE_DIR) + "/examples/shapes.cgm"}, "/dev/full");
    EXPECT_EQ(cgm.exit_code, 2);
    EXPECT_EQ(cgm.err, "cgmdump: Error writing the dump\n");
}

TEST(ToolsFmtDump, UsageAndMissingFile) {
    ScratchDir dir;
    ToolResult none = run_tool(dir, FMTDUMP_EXE, {});
    EXPECT_EQ(none.exit_code, 2);
    EXPECT_NE(none.err.find("Usage: fmtdump FILE.FMT"), std::string::npos);
    ToolResult missing = run_tool(dir, FMTDUMP_EXE, {"NONE.FMT"});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.err, "fmtdump: Cannot open NONE.FMT\n");
    EXPECT_EQ(missing.out, "");
}

// Asked for, the usage goes to the standard output with success, wherever the request stands.
TEST(ToolsUsage, HelpOnStandardOutput) {
    struct Case {
        const char* program;
        const char* usage;
    };
    const Case tools[] = {{FMTDUMP_EXE, "Usage: fmtdump FILE.FMT\n"},
                          {CGMDUMP_EXE, "Usage: cgmdump FILE.CGM\n"},
                          {FMT2SVG_EXE, "Usage: fmt2svg FILE.FMT [OUT.SVG] [--png]\n"}};
    ScratchDir dir;
    for (const Case& tool : tools) {
        // The last case names a file that does not exist: the request for help has to win over
        // opening the input.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--help"}, {"-h"}, {"NONE.FMT", "--help"}}) {
            ToolResult r = run_tool(dir, tool.program, args);
            EXPECT_EQ(r.exit_code, 0) << tool.usage;
            EXPECT_EQ(r.out, tool.usage);
            EXPECT_EQ(r.err, "");
        }
    }
    EXPECT_FALSE(std::ifstream(dir.file("NONE.svg")).good());
}

// raw / 65536 always ends within 16 decimals, so each value has an exact text: 0xF500 is 62720 /
// 65536 = 0.95703125. INT32_MIN is a case of its own because its positive counterpart does not fit
// in 32 bits.
TEST(ToolsGraphCodes, FixedValuesAreWrittenExactly) {
    struct {
        int32_t raw;
        const char* text;
    } cases[] = {
        {0x10000, "1.0"},        {0, "0.0"},           {0x8000, "0.5"},
        {-0x18000, "-1.5"},      {0xF500, "0.95703125"}, {1, "0.0000152587890625"},
        {-1, "-0.0000152587890625"}, {INT32_MIN, "-32768.0"}, {INT32_MAX, "32767.9999847412109375"},
    };
    for (auto& c : cases) EXPECT_EQ(fixed_decimal(c.raw), c.text) << c.raw;
}

TEST(ToolsGraphCodes, CellNames) {
    EXPECT_EQ(cell_name(0, 0), "A1");
    EXPECT_EQ(cell_name(7, 19), "H20");
    EXPECT_EQ(cell_name(25, 0), "Z1");
    EXPECT_EQ(cell_name(26, 9), "AA10");
    EXPECT_EQ(cell_name(51, 0), "AZ1");
    EXPECT_EQ(cell_name(52, 0), "BA1");
    EXPECT_EQ(cell_name(255, 8191), "IV8192");
}
