// The command line: usage, switches and range arguments, through the real program.
#include <gtest/gtest.h>

#include "driver/program_runner.h"

namespace {

// The header's range field: first column, first row, last column, last row, each 16 bits with the
// low byte first and counted from 0, so B3..C5 is 1, 2, 2, 4. A shorter document gives an empty
// field, which fails the comparison instead of reading past the end.
Bytes range_field(const Bytes& document) {
    return document.size() >= 34 ? Bytes(document.begin() + 26, document.begin() + 34) : Bytes{};
}

TEST(CliUsage, WithoutNamesTheNineBuiltinLines) {
    ScratchDir dir;
    // A range or switches alone name no input, so they end in the usage text too.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"-f"}, {"-"}, {"A1..B2"}, {"-f", "B3..C5", "-ff"}}) {
        ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.exit_code, 9);
        EXPECT_EQ(run.err, kBuiltinUsage);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CliSwitches, OnlyLowerCaseFLettersAreSwitches) {
    ScratchDir dir;
    dir.write("logo.cgm", empty_metafile());
    for (const char* bad : {"-F", "-fx", "-x", "-f-"}) {
        // A bad switch behind the name must stop the run as well, so the arguments have to be
        // checked before the first conversion.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{bad, "logo.cgm"}, {"logo.cgm", bad}}) {
            ProgramRun run = dir.run(arguments);
            EXPECT_EQ(run.exit_code, 9) << bad;
            EXPECT_EQ(run.err, kBuiltinUsage) << bad;
            EXPECT_FALSE(dir.exists("logo.FMT")) << bad;  // nothing converted first
        }
    }
    for (const char* good : {"-", "-f", "-ff"}) {
        ProgramRun run = dir.run({"logo.cgm", good});
        EXPECT_EQ(run.exit_code, 0) << good << run.err;
        EXPECT_EQ(run.err, "") << good;
    }
}

TEST(CliRange, InvalidRangeEndsTheRunWithItsArgument) {
    ScratchDir dir;
    dir.write("logo.cgm", empty_metafile());
    // IW is column 9 * 26 + 23 = 257, one past IV, and 8193 is one past the last row. 65537 would
    // become 1 if cut to 16 bits, so the limit must be tested on the full number.
    for (const char* bad :
         {"X..Y", "A0..B1", "IW1..A1", "A8193..B1", "A65537..B1", "AAA1..B2", "a1..hX", "AAA1:B2", "A0:B1"}) {
        ProgramRun run = dir.run({"logo.cgm", bad});
        EXPECT_EQ(run.exit_code, 3) << bad;
        EXPECT_EQ(run.err, std::string("drawport: Invalid range: ") + bad + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(dir.exists("logo.FMT"));
    }
}

TEST(CliRange, ValidRangeReachesTheHeaderAndTheLastOneWins) {
    ScratchDir dir;
    dir.write("logo.cgm", empty_metafile());
    struct Case {
        std::vector<std::string> arguments;
        Bytes field;
    };
    // Without a range the field holds A1..H20. Columns and rows are put in order separately: B5:C3
    // gives columns 1 to 2 and rows 2 to 4. Row 8192 is stored as 8191 = 0x1FFF. Letters behind
    // the second cell of a ".." range are ignored, as in A1..B2XYZ.
    const Case cases[] = {
        {{"logo.cgm"}, {0, 0, 0, 0, 7, 0, 19, 0}},
        {{"logo.cgm", "B3..C5"}, {1, 0, 2, 0, 2, 0, 4, 0}},
        {{"b3..c5", "logo.cgm"}, {1, 0, 2, 0, 2, 0, 4, 0}},
        {{"A1..A1", "logo.cgm", "IV8192..IV8192"}, {255, 0, 0xFF, 0x1F, 255, 0, 0xFF, 0x1F}},
        {{"logo.cgm", "A1..B2XYZ"}, {0, 0, 0, 0, 1, 0, 1, 0}},
        {{"logo.cgm", "B3:c5"}, {1, 0, 2, 0, 2, 0, 4, 0}},
        {{"logo.cgm", "C5..B3"}, {1, 0, 2, 0, 2, 0, 4, 0}},
        {{"logo.cgm", "B5:C3"}, {1, 0, 2, 0, 2, 0, 4, 0}},
    };
    for (const Case& c : cases) {
        ProgramRun run = dir.run(c.arguments, RunOptions{builtin_program(), "y"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(range_field(dir.read("logo.FMT")), c.field) << c.arguments.back();
    }
}

TEST(CliRange, ArgumentsThatLookLikeCellsButAreNames) {
    ScratchDir dir;
    ProgramRun one_dot = dir.run({"A1.H20"});
    EXPECT_EQ(one_dot.exit_code, 1);
    EXPECT_EQ(one_dot.err, "drawport: File not found: A1.H20\n");
    ProgramRun cell = dir.run({"A1"});
    EXPECT_EQ(cell.err, "drawport: File not found: A1.CGM\n");
    ProgramRun digit_behind = dir.run({"x..1"});  // ".." must be followed by a letter
    EXPECT_EQ(digit_behind.err, "drawport: File not found: x..1\n");
    // Around ":" a cell on each side and nothing else.
    for (const char* name : {"A1:B", "A1:B2X", "1:B2", "A1:B2:C3"}) {
        ProgramRun run = dir.run({name});
        EXPECT_EQ(run.exit_code, 1) << name;
        // With position 0, rfind matches only at the start, so this compares a prefix and leaves
        // open what follows the name, such as an added extension.
        EXPECT_EQ(run.err.rfind(std::string("drawport: File not found: ") + name, 0), 0u) << run.err;
    }
}

}  // namespace
