// Metafiles of producers from outside the plotting world, through the real program: what each
// document must show (tests/corpus/real-world/README.md says what each file holds).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/program_runner.h"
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

}  // namespace
