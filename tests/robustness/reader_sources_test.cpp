// The fuzzer and most tests read metafiles from memory, the program reads them from disk: both
// sources must frame a damaged file the same way, so that what holds for one holds for the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driver/batch_run.h"
#include "driver/output_document.h"
#include "support/convert.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where the POLYLINE of the metafile below begins: a little before the reader's first block ends.
constexpr size_t kPolylineAt = kReaderBufferSize - 3000;

// A metafile with partitions that cross the reader's block boundary, long skips and a lying
// length at its end: every cut of it meets a different framing step at the end of the file.
Bytes partitioned_metafile() {
    CgmBuilder b;
    b.begin_metafile("SOURCES").begin_picture().identity_extent().begin_picture_body();
    pad_to(b, kPolylineAt);
    Params points;
    for (int i = 0; i < 1500; ++i) points.point(i % 4096, (i * 7) % 4096);
    b.element(4, 1, points, 1001);                     // POLYLINE in odd partitions, across blocks
    b.element(4, 9, Bytes(5000, 0x55), 333);           // CELL ARRAY, skipped whole
    b.element(4, 7, Params().point(1, 1).point(50, 9).point(9, 50));
    b.raw({0x40, 0x3F, 0x7F, 0xFF, 0x00, 0x01});       // a partition longer than the rest of the file
    return b.bytes();
}

}  // namespace

TEST(RobustnessSources, FileAndMemoryAgreeOnEveryCut) {
    const ScratchDirectory scratch("robust-sources-");
    const fs::path& dir = scratch.path();
    const Bytes whole = partitioned_metafile();
    const std::string input = (dir / "in.cgm").string(), output = (dir / "OUT.FMT").string();
    auto on_disk = std::make_unique<BatchRun>();
    reset_batch_run(*on_disk);
    on_disk->settings.yes_to_all = true;
    std::snprintf(on_disk->settings.input_path, sizeof on_disk->settings.input_path, "%s", input.c_str());
    std::snprintf(on_disk->settings.output_path, sizeof on_disk->settings.output_path, "%s", output.c_str());
    auto in_memory = fresh_session();
    ::testing::internal::CaptureStdout();  // a progress line for each document on disk
    // Every cut near the start and the reader's block boundary, a sample of the rest (sparse in the
    // filler before the POLYLINE), the whole file.
    auto step = [](size_t cut) -> size_t {
        const size_t in_block = cut % kReaderBufferSize;
        if (cut < 64 || in_block < 8 || in_block > kReaderBufferSize - 8) return 1;
        return cut + 64 < kPolylineAt ? 4099 : 97;
    };
    size_t whole_document = 0;  // bytes
    for (size_t cut = 0; cut <= whole.size(); cut = cut == whole.size() ? cut + 1 : std::min(whole.size(), cut + step(cut))) {
        Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        write_file(input, part);
        fs::remove(output);
        ConversionOutcome from_disk = convert_file(on_disk->conversion, input.c_str(), document_on_disk(*on_disk));
        Bytes expected;
        ConversionOutcome from_memory =
            convert_memory(*in_memory, part.data(), part.size(), "OUT.FMT", append_to_bytes, &expected);
        ASSERT_EQ(from_disk, from_memory) << "cut at " << cut;
        // No cut reaches an END METAFILE, the whole file included.
        if (!expected.empty()) {
            ASSERT_EQ(from_disk, ConversionOutcome::cut_short) << "cut at " << cut;
            ASSERT_EQ(read_file(output), expected) << "cut at " << cut;
        }
        if (cut == whole.size()) whole_document = expected.size();
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_GT(whole_document, 144u + 1500 * 4) << "the whole file draws at least the POLYLINE's points";
}
