// Questions answered on a real terminal: raw keys, escape sequences, Ctrl-C, and the terminal
// left as it was found.
#include <gtest/gtest.h>

#include <csignal>

#include "driver/program_runner.h"

namespace {

const char kQuestion[] = "Directory NEWDIR does not exist, create it [Y/N] ? ";

class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("a.cgm", empty_metafile());
        dir.write("b.cgm", empty_metafile());
    }
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    ScratchDir dir;
    const std::vector<std::string> arguments{"a.cgm", "b.cgm", "NEWDIR"};
};

TEST_F(CliTerminal, ExtendedKeysAreIgnoredAndTheAnswerIsNotEchoedTwice) {
    // Up arrow, Home, F1, page down and F10, then "y".
    TerminalRun run = run_on_terminal(dir, arguments, {kQuestion, "\x1b[A\x1b[H\x1bOP\x1b[6~\x1b[21~y"});
    EXPECT_EQ(run.exit_code, 0) << run.screen;
    EXPECT_EQ(count(run.screen, kQuestion), 1u) << run.screen;
    EXPECT_NE(run.screen.find(std::string(kQuestion) + "Y\r\n"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("a.cgm         -> NEWDIR/a.FMT"), std::string::npos) << run.screen;
    EXPECT_TRUE(dir.is_directory("NEWDIR"));
    EXPECT_TRUE(run.echo_restored);
}

TEST_F(CliTerminal, CtrlCIsAKeyNotASignal) {
    TerminalRun run = run_on_terminal(dir, arguments, {kQuestion, "\x03"});
    EXPECT_EQ(run.exit_code, 1) << run.screen;  // exited, not killed
    EXPECT_NE(run.screen.find(std::string(kQuestion) + "^C\r\n"), std::string::npos) << run.screen;
    EXPECT_FALSE(dir.exists("NEWDIR"));
    EXPECT_TRUE(run.echo_restored);
}

TEST_F(CliTerminal, LoneEscapeAsksAgainWithTheBuiltinKeys) {
    TerminalRun run = run_on_terminal(dir, arguments, {kQuestion, "\x1b", std::string("\r\n") + kQuestion, "n"});
    EXPECT_EQ(run.exit_code, 1) << run.screen;
    EXPECT_EQ(count(run.screen, kQuestion), 2u) << run.screen;
    EXPECT_FALSE(dir.exists("NEWDIR"));
    EXPECT_TRUE(run.echo_restored);
}

// Ended by a signal while it waits for a key in raw mode: the terminal gets its modes back.
TEST_F(CliTerminal, SignalAtAQuestionRestoresTheTerminal) {
    TerminalRun run = run_on_terminal(dir, arguments, {kQuestion}, SIGTERM);
    EXPECT_EQ(run.end_signal, SIGTERM) << run.screen;
    EXPECT_FALSE(dir.exists("NEWDIR"));
    EXPECT_TRUE(run.echo_restored);
}

}  // namespace
