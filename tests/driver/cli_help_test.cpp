// "--help" and "--version", and standard streams that are closed when the program starts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "driver/program_runner.h"

namespace {

const std::string kVersionLine = std::string("drawport ") + DRAWPORT_VERSION + "\n";

struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;
    std::string err;
};

TEST(CliHelp, TakenWhereTheyStandInTheArguments) {
    const std::string usage = kBuiltinUsage;
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},  // alone; "-fh" is no switch
        {{"-f", "-h", "a.cgm"}, 0, usage, ""},
        {{"-fh"}, 9, "", usage},
        {{"-hf"}, 9, "", usage},
        {{"--version"}, 0, kVersionLine, ""},
        // Nothing after them is looked at: no name converted, no later switch or range.
        {{"a.cgm", "--help", "-x"}, 0, usage, ""},
        {{"-f", "--version", "X..Y", "nosuch"}, 0, kVersionLine, ""},
        {{"--version", "--help"}, 0, kVersionLine, ""},
        // What comes before them acts first.
        {{"-x", "--help"}, 9, "", usage},
        {{"X..Y", "--version"}, 3, "", "drawport: Invalid range: X..Y\n"},
        // Only the exact whole arguments.
        {{"--", "a.cgm"}, 9, "", usage},
        {{"--HELP"}, 9, "", usage},
        {{"--helpx"}, 9, "", usage},
        {{"--version=1"}, 9, "", usage},
        {{"-help"}, 9, "", usage},
    };
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    for (const Case& c : cases) {
        ProgramRun run = dir.run(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments[0];
        EXPECT_EQ(run.out, c.out) << c.arguments[0];
        EXPECT_EQ(run.err, c.err) << c.arguments[0];
        EXPECT_FALSE(dir.exists("a.FMT")) << c.arguments[0];
    }
}

// An answer that cannot reach the standard output is a failed write, not a success.
TEST(CliHelp, UnwritableStandardOutputEndsWithSeven) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    for (const char* option : {"--help", "--version", "-h"}) {
        const std::string command = "'" + builtin_program() + "' " + option + " >/dev/full 2>'" + dir.at("err") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << option;
        EXPECT_EQ(WEXITSTATUS(status), 7) << option;
        const Bytes err = dir.read("err");
        EXPECT_EQ(std::string(err.begin(), err.end()),
                  "drawport: Error writing: standard output (No space left on device)\n") << option;
    }
}

// The shipped usage text has a page break; asked for, the help does not stop at it.
TEST(CliHelp, ShippedHelpDoesNotWaitAtItsPageBreak) {
    if (!program_has_section()) GTEST_SKIP() << "the program carries no strings section";
    ScratchDir dir;
    TerminalRun run = run_on_terminal(dir, {"--help"}, {}, 0, shipped_program());
    EXPECT_EQ(run.exit_code, 0) << run.screen;
    EXPECT_NE(run.screen.find("Press any key...\rExamples:"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("current directory."), std::string::npos);  // the last lines too
}

// Closed, standard input would be the first file opened, the metafile, and the bytes behind the
// reader's first block the keys of the overwrite question.
TEST(CliClosedStreams, ClosedInputAnswersTheQuestionWithQuit) {
    ScratchDir dir;
    dir.write("a.cgm", CgmBuilder().begin_metafile("A").element(0, 0, Bytes(8000, 'Y')).end_metafile().bytes());
    for (const std::vector<int>& closed : {std::vector<int>{0}, {0, 1, 2}}) {
        dir.write("a.FMT", std::string("previous"));
        RunOptions options;
        options.closed = closed;
        ProgramRun run = dir.run({"a.cgm"}, options);
        EXPECT_EQ(run.exit_code, 1) << closed.size();
        if (closed.size() == 1) {
            EXPECT_EQ(run.err, "a.FMT already exists, overwrite it [Y/N] ? \n");
        }
        EXPECT_EQ(dir.read("a.FMT"), (Bytes{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'})) << closed.size();
    }
}

}  // namespace
