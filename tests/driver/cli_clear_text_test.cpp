// Clear-text metafiles through the real program: pictures that plotutils wrote in both encodings
// give the same documents, fig2dev's house is drawn, and every cut of a clear-text file gives its
// document as far as it goes, then "Invalid metafile: " and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driver/program_runner.h"
#include "fmt_document_reader.h"
#include "support/convert.h"
#include "support/fmt_records.h"

namespace {

const std::filesystem::path kClearText = std::filesystem::path(DRAWPORT_CORPUS_DIR) / "clear-text";

Bytes read_bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CliClearText, BothEncodingsOfAPictureGiveTheSameDocument) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.at("clear"));
    std::filesystem::create_directory(dir.at("binary"));
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kClearText)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = "-clear.cgm";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string stem = name.substr(0, name.size() - suffix.size());
        SCOPED_TRACE(stem);
        ++pairs;
        dir.write("clear/PIC.CGM", read_bytes_of(entry.path()));
        dir.write("binary/PIC.CGM", read_bytes_of(kClearText / (stem + "-binary.cgm")));
        const ProgramRun clear = dir.run({"-f", "clear/PIC.CGM"});
        const ProgramRun binary = dir.run({"-f", "binary/PIC.CGM"});
        EXPECT_EQ(clear.exit_code, 0) << clear.err;
        EXPECT_EQ(clear.err, "");
        EXPECT_EQ(binary.exit_code, 0) << binary.err;
        const Bytes document = dir.read("clear/PIC.FMT");
        EXPECT_FALSE(object_records(document).empty());
        EXPECT_EQ(document, dir.read("binary/PIC.FMT"));
    }
    EXPECT_GE(pairs, 9);
}

// A defaults replacement longer than what the decoder applies of it (its first 64 KiB): the rest is
// passed over in both encodings, and what follows it is read on from where it stands.
TEST(CliClearText, LongDefaultsReplacementReadsOnBehindIt) {
    ClearTextBuilder text;
    CgmBuilder binary, contents;
    text.begin_metafile("d").raw("BEGMFDEFAULTS; LINEWIDTHMODE abs; LINECOLR 3; COLRTABLE 0");
    contents.element(2, 3, Params().i16(0)).element(5, 4, Params().i8(3));
    Params table;
    table.i8(0);
    for (int i = 0; i < 30000; ++i) {
        text.raw(" " + std::to_string(i % 256) + " 0 " + std::to_string(255 - i % 256));
        table.i8(i % 256).i8(0).i8(255 - i % 256);
    }
    text.raw(";\n").element("ENDMFDEFAULTS");
    contents.element(5, 34, table, 32766);
    text.begin_picture("p").identity_extent().element("LINEWIDTH 9").element("LINE 0 0 100 100").end_picture().end_metafile();
    binary.begin_metafile("d").element(1, 12, contents.bytes(), 32766).begin_picture("p").identity_extent();
    binary.element(5, 3, Params().i16(9)).element(4, 1, Params().point(0, 0).point(100, 100)).end_picture().end_metafile();
    ScratchDir dir;
    std::filesystem::create_directory(dir.at("clear"));
    std::filesystem::create_directory(dir.at("binary"));
    dir.write("clear/PIC.CGM", text.bytes());
    dir.write("binary/PIC.CGM", binary.bytes());
    const ProgramRun clear = dir.run({"-f", "clear/PIC.CGM"});
    EXPECT_EQ(clear.exit_code, 0) << clear.err;
    EXPECT_EQ(dir.run({"-f", "binary/PIC.CGM"}).exit_code, 0);
    const Bytes document = dir.read("clear/PIC.FMT");
    EXPECT_EQ(object_records(document).size(), 1u);
    EXPECT_EQ(document, dir.read("binary/PIC.FMT"));
    EXPECT_EQ(document, convert(text.bytes(), "PIC.FMT"));  // from memory as from the file
}

TEST(CliClearText, RealClearTextFilesAreDrawn) {
    ScratchDir dir;
    for (const char* name : {"fig2dev-house-cleartext.cgm", "fig2dev-shapes-cleartext.cgm", "plotutils-graph-cleartext.cgm"}) {
        SCOPED_TRACE(name);
        dir.write("in.cgm", read_bytes_of(kClearText / name));
        const ProgramRun run = dir.run({"-f", "in.cgm"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Bytes document = dir.read("in.FMT");
        EXPECT_EQ(converted_document_fault(document.data(), document.size()), "");
        EXPECT_GT(object_records(document).size(), 8u);
    }
}

TEST(CliClearText, EveryCutGivesItsDocumentThenInvalidMetafile) {
    const Bytes whole = read_bytes_of(kClearText / "plotutils-pic2plot-shapes-v3-clear.cgm");
    ASSERT_GT(whole.size(), 1000u);
    ScratchDir dir;
    // Cuts inside names, numbers, strings, comments and between elements, near both ends and between.
    // The last byte is the newline behind ENDMF;, whose cut leaves the file whole.
    for (size_t cut = 6; cut + 1 < whole.size(); cut += (cut < 80 || cut + 40 > whole.size()) ? 1 : 37) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        const std::string at = "cut at " + std::to_string(cut);
        dir.write("in.cgm", part);
        const ProgramRun run = dir.run({"-f", "in.cgm"});
        EXPECT_EQ(run.exit_code, 2) << at;
        EXPECT_EQ(run.err, "drawport: Invalid metafile: in.cgm\n") << at;
        const Bytes document = dir.read("in.FMT");
        EXPECT_EQ(document, convert(part, "in.FMT")) << at;
        EXPECT_EQ(converted_document_fault(document.data(), document.size()), "") << at;
    }
}

}  // namespace
