// Metafiles of producers from outside the plotting world, through the real program: what each
// document must show (tests/corpus/real-world/README.md says what each file holds).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "support/convert.h"
#include "support/fmt_records.h"

namespace {

const std::filesystem::path kRealWorld = std::filesystem::path(DRAWPORT_CORPUS_DIR) / "real-world";

// Converts one file of the folder in a scratch directory: exit code 0, nothing on the error
// stream; gives the records of every document written, in name order.
std::vector<std::vector<FmtRecord>> convert_real_world(const std::string& name) {
    ScratchDir dir;
    dir.write(name, read_whole((kRealWorld / name).string()));
    ProgramRun run = dir.run({"-f", name});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::vector<FmtRecord>> documents;
    for (const std::string& file : dir.names())
        if (file.size() > 4 && file.substr(file.size() - 4) == ".FMT") documents.push_back(split_records(dir.read(file)));
    return documents;
}

std::vector<ShapeView> shapes_of(const std::vector<FmtRecord>& records) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : records)
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

// Its CELL ARRAYs come in partitions of 32767 bytes, one partition word right behind the other:
// the file is one picture to its END METAFILE, and each of the three 256 by 256 arrays gives its
// rows of boxes.
TEST(CliRealWorld, GraphicsDriverCellArraysInOddPartitions) {
    auto documents = convert_real_world("freehep-TestImage2D.cgm");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_GT(shapes_of(documents[0]).size(), 3u * 256);
}

// The smallest box around every point of every shape, as width and height in frame units.
std::pair<int, int> drawn_size(const std::vector<ShapeView>& shapes) {
    int x0 = 4096, y0 = 4096, x1 = -1, y1 = -1;
    for (const ShapeView& v : shapes)
        for (auto [x, y] : v.absolute) {
            x0 = std::min(x0, int{x}), y0 = std::min(y0, int{y});
            x1 = std::max(x1, int{x}), y1 = std::max(y1, int{y});
        }
    return {x1 - x0, y1 - y0};
}

// Its METAFILE DEFAULTS REPLACEMENTs set VDC INTEGER PRECISION 32, then the VDC EXTENT in 32 bits:
// the drawing fills the frame instead of collapsing onto a point.
TEST(CliRealWorld, LocationDrawingAtThirtyTwoBitVdcFromItsDefaults) {
    auto documents = convert_real_world("tis-0809e9b0c022.cgm");
    ASSERT_EQ(documents.size(), 1u);
    auto [width, height] = drawn_size(shapes_of(documents[0]));
    EXPECT_GT(width, 3000);
    EXPECT_GT(height, 3000);
}

// Its defaults hold INTERIOR STYLE solid and the COLOUR TABLE: the contour bands are filled.
TEST(CliRealWorld, AirfoilFillsFromItsDefaults) {
    auto documents = convert_real_world("yorick-demo4-airfoil.cgm");
    ASSERT_EQ(documents.size(), 1u);
    size_t filled = 0;
    for (const ShapeView& v : shapes_of(documents[0]))
        if (v.fill != 0xFFFF) ++filled;
    EXPECT_GT(filled, 2000u);
}

// VDC EXTENT (0, 600) to (600, 0), a y axis running down, and CHARACTER ORIENTATION up (0, -1),
// base (1, 0): every text upright, not mirrored top to bottom.
TEST(CliRealWorld, GraphicsDriverTextUprightOnItsDownwardAxis) {
    auto documents = convert_real_world("freehep-TestText2D.cgm");
    ASSERT_EQ(documents.size(), 1u);
    size_t texts = 0;
    for (const FmtRecord& r : documents[0]) {
        if (!is_text(r)) continue;
        ++texts;
        const TextView t = text_of(r);
        EXPECT_GT(t.m[0], 0) << t.text;
        EXPECT_GT(t.m[3], 0) << t.text;
    }
    EXPECT_GT(texts, 20u);
}

// A replacement whose contents straddle the reader's first block of a file on disk: the reader
// lends itself to the contents and takes the file up again where it stood.
TEST(CliRealWorld, DefaultsReplacementAcrossTheReadersBlock) {
    CgmBuilder contents;
    contents.element(5, 2, Params().i16(3)).element(5, 4, Params().i8(2)).element(9, 1, Bytes(3000, 7));
    for (size_t at : {size_t{262000}, size_t{300000}}) {
        SCOPED_TRACE(at);
        CgmBuilder b;
        b.begin_metafile("T");
        pad_to(b, at);
        b.element(1, 12, contents.bytes());
        b.begin_picture("P").identity_extent().begin_picture_body();
        b.element(4, 1, Params().point(0, 0).point(3000, 1000).point(10, 4000));
        b.end_picture().end_metafile();
        ScratchDir dir;
        dir.write("IN.CGM", b.bytes());
        ProgramRun run = dir.run({"-f", "IN.CGM"});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const auto on_disk = object_records(dir.read("IN.FMT"));
        const auto in_memory = object_records(convert(b.bytes(), "IN.FMT"));
        ASSERT_EQ(on_disk.size(), 1u);
        ASSERT_EQ(in_memory.size(), 1u);
        EXPECT_EQ(on_disk[0].data, in_memory[0].data);
        EXPECT_NE(shape_of(on_disk[0]).line_style, 0);
    }
}

}  // namespace
