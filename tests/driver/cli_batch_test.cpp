// The batch over the input names: failures per file, progress lines, names, failing writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/program_runner.h"
#include "support/fmt_records.h"

namespace {

// Not a metafile: it begins with a POLYLINE.
Bytes polyline_first() { return CgmBuilder().element(4, 1, Params().point(0, 0).point(1, 1)).end_metafile().bytes(); }

TEST(CliBatch, MissingInputsAreReportedWithTheirCompletedName) {
    ScratchDir dir;
    ProgramRun plain = dir.run({"NOSUCH"});
    EXPECT_EQ(plain.exit_code, 1);
    EXPECT_EQ(plain.err, "drawport: File not found: NOSUCH.CGM\n");
    ProgramRun extension = dir.run({"NOSUCH.X"});
    EXPECT_EQ(extension.err, "drawport: File not found: NOSUCH.X\n");
    ProgramRun pattern = dir.run({"sub\\*"});
    EXPECT_EQ(pattern.err, "drawport: File not found: sub\\*.CGM\n");  // shown as typed
    std::string too_long(5000, 'n');
    ProgramRun long_name = dir.run({too_long});
    EXPECT_EQ(long_name.exit_code, 1);
    EXPECT_EQ(long_name.err, "drawport: File not found: " + too_long + "\n");
}

TEST(CliBatch, ExitCodeIsThatOfTheLastFailure) {
    ScratchDir dir;
    dir.write("bad.cgm", polyline_first());
    dir.write("good.cgm", empty_metafile());
    ProgramRun invalid_last = dir.run({"missing", "bad", "good"});
    EXPECT_EQ(invalid_last.exit_code, 2);
    EXPECT_EQ(invalid_last.err, "drawport: File not found: missing.CGM\ndrawport: Invalid metafile: bad.cgm\n");
    EXPECT_EQ(invalid_last.out, "good.cgm      -> good.FMT\n");
    EXPECT_FALSE(dir.exists("bad.FMT"));

    ProgramRun missing_last = dir.run({"-f", "bad", "missing", "good"});
    EXPECT_EQ(missing_last.exit_code, 1);
    EXPECT_EQ(missing_last.err, "drawport: Invalid metafile: bad.cgm\ndrawport: File not found: missing.CGM\n");
}

// Named one by one, a document is refused as an input; a wildcard's matches with the output
// extension are the program's own documents and are passed over without a word.
TEST(CliBatch, FmtInputsAreRefusedAndTheOthersConverted) {
    ScratchDir dir;
    dir.write("x.fmt", std::string("not read"));
    dir.write("y.FMT", std::string("not read"));
    dir.write("logo.cgm", empty_metafile());
    ProgramRun named = dir.run({"x.fmt", "y.FMT", "logo"});
    EXPECT_EQ(named.exit_code, 2);
    EXPECT_EQ(named.out, "logo.cgm      -> logo.FMT\n");
    EXPECT_EQ(named.err, "drawport: Invalid metafile: x.fmt\ndrawport: Invalid metafile: y.FMT\n");
    EXPECT_EQ(dir.read("logo.FMT").size(), 148u);

    ProgramRun pattern = dir.run({"-f", "*.*"});  // logo.FMT is now among the matches too
    EXPECT_EQ(pattern.exit_code, 0);
    EXPECT_EQ(pattern.out, "logo.cgm      -> logo.FMT\n");
    EXPECT_EQ(pattern.err, "");

    ProgramRun only_documents = dir.run({"*.fmt"});
    EXPECT_EQ(only_documents.exit_code, 0);
    EXPECT_EQ(only_documents.out + only_documents.err, "");
}

TEST(CliBatch, ProgressLinesAlignAndHeadersNameEachDocument) {
    ScratchDir dir;
    dir.make_directory("sub");
    dir.write("europe.cgm", empty_metafile());
    dir.write("sub/logo.cgm", empty_metafile());
    dir.write("thirteen_ch.c", empty_metafile());
    ProgramRun run = dir.run({"europe.cgm", "sub/logo.cgm", "thirteen_ch.c"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              "europe.cgm    -> europe.FMT\n"
              "sub/logo.cgm      -> sub/logo.FMT\n"
              "thirteen_ch.c -> thirteen_ch.FMT\n");
    EXPECT_EQ(name_field(dir.read("europe.FMT")), field_of("EUROPE"));
    EXPECT_EQ(name_field(dir.read("sub/logo.FMT")), field_of("LOGO"));  // nothing left of EUROPE
}

TEST(CliBatch, FailedWriteLeavesNoDocumentAndEndsTheRun) {
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    dir.write("b.cgm", empty_metafile());
    dir.write("a.FMT", std::string("previous"));
    RunOptions limited;
    limited.file_size_limit = 100;  // the 144-byte header cannot be written
    ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm"}, limited);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.out, "a.cgm         -> a.FMT\n");
    EXPECT_EQ(run.err, "drawport: Error writing: a.FMT (File too large)\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.FMT", "a.cgm", "b.cgm"}));  // no temporary left
    EXPECT_EQ(dir.read("a.FMT"), (Bytes{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
}

// An output directory so deep that the document's path would pass the host's limit.
TEST(CliBatch, OutputPathBeyondTheLimitCannotBeOpened) {
    ScratchDir dir;
    namespace fs = std::filesystem;
    // Two chains of ten, the second moved into the first: no path handed to the system is
    // longer than half of the whole.
    const std::string level(200, 'd');
    std::string half;
    for (int i = 0; i < 10; ++i) half += (i ? "/" : "") + level;
    fs::create_directories(dir.at(half));
    fs::create_directories(dir.at("second/" + half));
    fs::rename(dir.at("second/" + level), dir.at(half + "/" + level));
    const std::string deep = half + "/" + half;
    std::string input = std::string(100, 'i') + ".cgm";
    dir.write(input, empty_metafile());
    dir.write("b.cgm", empty_metafile());
    ProgramRun run = dir.run({input, "b.cgm", deep});
    EXPECT_EQ(run.exit_code, 7) << run.err;  // the first input's document is lost
    EXPECT_EQ(run.err, "drawport: Cannot open " + joined(deep, std::string(100, 'i') + ".FMT") + "\n");
    EXPECT_EQ(run.out, "b.cgm         -> " + joined(deep, "b.FMT") + "\n");  // the run goes on
}

}  // namespace
