// The overwrite question and its answer keys, through piped standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "driver/program_runner.h"

namespace fs = std::filesystem;

namespace {

const char kOverwrite[] = " already exists, overwrite it [Y/N] ? ";

class CliQuestions : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("a.cgm", empty_metafile());
        dir.write("b.cgm", empty_metafile());
        dir.write("a.FMT", std::string("old a"));
        dir.write("b.FMT", std::string("old b"));
        // An old time, so that a rewrite would show.
        fs::last_write_time(dir.at("a.FMT"), kOld);
    }
    fs::file_time_type mtime(const char* name) const {
        std::error_code error;
        return fs::last_write_time(dir.at(name), error);
    }
    // Whole seconds, which every file system keeps exactly.
    const fs::file_time_type kOld =
        std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    std::string question(const char* name) const { return std::string(name) + kOverwrite; }
    bool replaced(const char* name) const { return dir.read(name).size() == 148; }
    ScratchDir dir;
};

// Piped answers come as lines: their line ends are no keys, neither LF nor CR LF.
TEST_F(CliQuestions, PipedLineEndsAreSkipped) {
    ProgramRun run = dir.run({"a.cgm", "b.cgm"}, "y\r\nn\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, question("a.FMT") + "Y\n" + question("b.FMT") + "N\n");
    EXPECT_TRUE(replaced("a.FMT"));
    EXPECT_EQ(dir.read("b.FMT"), Bytes({'o', 'l', 'd', ' ', 'b'}));
    // Only line ends before the end of the input: the end still answers quit.
    ProgramRun ended = dir.run({"b.cgm"}, "\n\r\n");
    EXPECT_EQ(ended.exit_code, 1);
    EXPECT_EQ(ended.err, question("b.FMT") + "\n");
}

TEST_F(CliQuestions, NoLeavesTheFileAndItsTime) {
    ProgramRun run = dir.run({"a.cgm"}, "n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "a.cgm         -> a.FMT\n");
    EXPECT_EQ(run.err, question("a.FMT") + "N\n");
    EXPECT_EQ(dir.read("a.FMT"), (Bytes{'o', 'l', 'd', ' ', 'a'}));
    EXPECT_TRUE(mtime("a.FMT") == kOld);
}

TEST_F(CliQuestions, YesKeysInEitherCase) {
    for (const char* key : {"y", "Y", "o", "s", "j"}) {
        dir.write("a.FMT", std::string("old a"));
        ProgramRun run = dir.run({"a.cgm"}, key);
        EXPECT_EQ(run.exit_code, 0) << key;
        EXPECT_EQ(run.err, question("a.FMT") + static_cast<char>(std::toupper(key[0])) + "\n") << key;
        EXPECT_TRUE(replaced("a.FMT")) << key;
    }
}

TEST_F(CliQuestions, YesToAllAsksNoFurtherQuestion) {
    ProgramRun run = dir.run({"a.cgm", "b.cgm"}, "!");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, question("a.FMT") + "!\n");
    EXPECT_TRUE(replaced("a.FMT"));
    EXPECT_TRUE(replaced("b.FMT"));
}

TEST_F(CliQuestions, QuitAndEndOfInputEndTheRun) {
    for (const char* input : {"q", ""}) {
        ProgramRun run = dir.run({"a.cgm", "b.cgm"}, input);
        EXPECT_EQ(run.exit_code, 1) << input;
        EXPECT_EQ(run.out, "a.cgm         -> a.FMT\n");  // the second input is not reached
        EXPECT_EQ(run.err, question("a.FMT") + (input[0] ? "Q\n" : "\n"));
        EXPECT_FALSE(replaced("a.FMT"));
        EXPECT_FALSE(replaced("b.FMT"));
    }
}

TEST_F(CliQuestions, CtrlCShowsItselfAndEnds) {
    ProgramRun run = dir.run({"a.cgm", "b.cgm"}, "\x03y");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, question("a.FMT") + "^C\n");
    EXPECT_FALSE(replaced("a.FMT"));
}

TEST_F(CliQuestions, OtherKeysAskAgain) {
    // A digit is echoed and asks again; escape (not shown) is no answer with the built-in keys; an extended
    // key (a zero byte and a scan code: the up arrow) is ignored without a new question.
    ProgramRun run = dir.run({"a.cgm"}, std::string("5\x1b", 2) + std::string("\0H", 2) + "y");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, question("a.FMT") + "5\n" + question("a.FMT") + "\n" + question("a.FMT") + "Y\n");
    EXPECT_TRUE(replaced("a.FMT"));
}

TEST_F(CliQuestions, ForceAsksNothing) {
    ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(replaced("a.FMT"));
    EXPECT_TRUE(replaced("b.FMT"));
}

// Existence, not readability, is what is asked about: a link that leads nowhere cannot be read.
TEST_F(CliQuestions, UnreadableOutputIsStillAskedAbout) {
    std::remove(dir.at("a.FMT").c_str());
    fs::create_symlink("nowhere", dir.at("a.FMT"));
    ProgramRun no = dir.run({"a.cgm"}, "n");
    EXPECT_EQ(no.err, question("a.FMT") + "N\n");
    EXPECT_TRUE(dir.exists("a.FMT"));
    ProgramRun yes = dir.run({"a.cgm"}, "y");
    EXPECT_EQ(yes.err, question("a.FMT") + "Y\n");
    EXPECT_TRUE(replaced("a.FMT"));
    EXPECT_FALSE(dir.exists("nowhere"));  // the link itself was replaced
}

TEST(CliShippedKeys, EscapeQuitsWithTheShippedSection) {
    if (!program_has_section()) GTEST_SKIP() << "the program carries no strings section";
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    dir.write("a.FMT", std::string("old"));
    ProgramRun run = dir.run({"a.cgm"}, RunOptions{shipped_program(), "\x1b"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, std::string("a.FMT") + kOverwrite + "\n");
    EXPECT_EQ(dir.read("a.FMT").size(), 3u);
}

}  // namespace
