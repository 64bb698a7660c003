// One run never replaces a document it has written itself: the later one is refused with
// "Cannot open PATH (written earlier in this run)", run status 7, and the earlier one is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/program_runner.h"
#include "support/fmt_records.h"

namespace {

size_t shapes_in(const Bytes& doc) { return object_records(doc).size(); }

const char kRefused[] = " (written earlier in this run)\n";

// plot.cgm's second picture goes to out/plot-2.FMT, which is also the first document of plot-2.cgm.
TEST(CliOwnDocuments, FurtherPictureAndLaterInputOfTheSameName) {
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "-f" : "questions");
        ScratchDir dir;
        dir.write("plot.cgm", metafile_of_pictures(3));
        dir.write("plot-2.cgm", metafile_of_pictures(1));
        std::vector<std::string> arguments = {"*.cgm", "out"};
        if (force) arguments.insert(arguments.begin(), "-f");
        // Without -f the one question is the directory's; the clash is refused without one.
        ProgramRun run = dir.run(arguments, force ? "" : "y");
        EXPECT_EQ(run.exit_code, 7);
        const std::string shown = joined("out", "plot-2.FMT");
        EXPECT_EQ(run.out, "plot-2.cgm    -> " + shown + "\nplot.cgm      -> " + joined("out", "plot.FMT") +
                               "\nplot.cgm      -> " + shown + "\nplot.cgm      -> " + joined("out", "plot-3.FMT") + "\n");
        const std::string refused = "drawport: Cannot open " + shown + kRefused;
        EXPECT_EQ(run.err, force ? refused : "Directory out does not exist, create it [Y/N] ? Y\n" + refused);
        EXPECT_EQ(dir.names("out"), (std::vector<std::string>{"plot-2.FMT", "plot-3.FMT", "plot.FMT"}));
        EXPECT_EQ(shapes_in(dir.read("out/plot-2.FMT")), 1u);  // plot-2.cgm's drawing, written first
        EXPECT_EQ(shapes_in(dir.read("out/plot-3.FMT")), 3u);  // the file is still read to its end
    }
}

// Two inputs of one name into one directory, and one input named twice.
TEST(CliOwnDocuments, SameNameTwice) {
    ScratchDir dir;
    dir.make_directory("a");
    dir.make_directory("b");
    dir.write("a/x.cgm", metafile_of_pictures(1));
    dir.write("b/x.cgm", metafile_of_pictures(2));
    ProgramRun run = dir.run({"-f", "a/x.cgm", "b/x.cgm", "out"});
    EXPECT_EQ(run.exit_code, 7);
    const std::string shown = joined("out", "x.FMT");
    EXPECT_EQ(run.err, "drawport: Cannot open " + shown + kRefused);
    EXPECT_EQ(shapes_in(dir.read("out/x.FMT")), 1u);
    EXPECT_EQ(shapes_in(dir.read("out/x-2.FMT")), 2u);  // b/x.cgm's second picture has a name of its own

    ProgramRun twice = dir.run({"a/x.cgm", "a/x.cgm"}, "n");  // no question for the second
    EXPECT_EQ(twice.exit_code, 7);
    EXPECT_EQ(twice.err, "drawport: Cannot open a/x.FMT" + std::string(kRefused));
    EXPECT_EQ(twice.out, "a/x.cgm         -> a/x.FMT\na/x.cgm         -> a/x.FMT\n");
}

// A file linked before the run to a document that the run replaces is not the run's: it is
// replaced as any existing file, and the link keeps the old bytes.
TEST(CliOwnDocuments, EarlierLinkIsNotTheRunsDocument) {
    ScratchDir dir;
    dir.write("a.cgm", metafile_of_pictures(1));
    dir.write("b.cgm", metafile_of_pictures(1));
    dir.write("old.FMT", std::string("old"));
    std::error_code error;
    std::filesystem::create_hard_link(dir.at("old.FMT"), dir.at("a.FMT"), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    std::filesystem::create_hard_link(dir.at("old.FMT"), dir.at("b.FMT"));
    ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(shapes_in(dir.read("a.FMT")), 1u);
    EXPECT_EQ(shapes_in(dir.read("b.FMT")), 1u);
    EXPECT_EQ(dir.read("old.FMT"), Bytes({'o', 'l', 'd'}));
}

}  // namespace
