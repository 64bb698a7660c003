// Where the documents go: an output file, an output directory, or beside each input.
#include <gtest/gtest.h>

#include "driver/program_runner.h"

namespace {

const char kCreate[] = " does not exist, create it [Y/N] ? ";

class CliOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("a.cgm", empty_metafile());
        dir.write("b.cgm", empty_metafile());
    }
    ScratchDir dir;
};

TEST_F(CliOutput, OutputFileTakesTheOneInput) {
    ProgramRun run = dir.run({"a.cgm", "OUT.FMT"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "a.cgm         -> OUT.FMT\n");
    EXPECT_EQ(dir.read("OUT.FMT").size(), 148u);
    EXPECT_FALSE(dir.exists("a.FMT"));
    // The extension is compared without regard to case; the name keeps the case it was typed in.
    ProgramRun lower = dir.run({"a.cgm", "low.fmt"});
    EXPECT_EQ(lower.exit_code, 0) << lower.err;
    EXPECT_TRUE(dir.exists("low.fmt"));
}

TEST_F(CliOutput, OutputFileWithSeveralInputsOrWildcardsIsRefused) {
    const std::vector<std::string> refused[] = {{"a.cgm", "b.cgm", "OUT.FMT"}, {"*.cgm", "OUT.FMT"}};
    for (const auto& arguments : refused) {
        ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.exit_code, 4);
        EXPECT_EQ(run.err, "drawport: Invalid output directory or file: " + arguments.back() + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.cgm", "b.cgm"}));  // nothing converted
    }
}

TEST_F(CliOutput, ExistingDirectoryWithFmtExtensionIsAnOutputDirectory) {
    dir.make_directory("pics.fmt");
    ProgramRun run = dir.run({"a.cgm", "b.cgm", "pics.fmt"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.names("pics.fmt"), (std::vector<std::string>{"a.FMT", "b.FMT"}));
}

TEST_F(CliOutput, TwoExistingInputsEachBesideItself) {
    ProgramRun run = dir.run({"a.cgm", "b.cgm"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "a.cgm         -> a.FMT\nb.cgm         -> b.FMT\n");
    EXPECT_EQ(run.err, "");
}

// An argument with a wildcard names inputs only: matching nothing, it is not found, and it is never
// taken for an output file or a directory to create.
TEST_F(CliOutput, WildcardIsNeverAnOutput) {
    ProgramRun file = dir.run({"a.cgm", "O?T.FMT"});
    EXPECT_EQ(file.exit_code, 1);
    EXPECT_EQ(file.err, "drawport: File not found: O?T.FMT\n");
    EXPECT_EQ(file.out, "a.cgm         -> a.FMT\n");

    ProgramRun directory = dir.run({"-f", "a.cgm", "typo*.cgm"});
    EXPECT_EQ(directory.exit_code, 1);
    EXPECT_EQ(directory.err, "drawport: File not found: typo*.cgm\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.FMT", "a.cgm", "b.cgm"}));  // no directory "typo*.cgm"
}

TEST_F(CliOutput, ExistingDirectoryWithTrailingSeparatorAsTyped) {
    dir.make_directory("OUT");
#ifdef _WIN32
    const char* const typed_forms[] = {"OUT\\", "OUT/", "OUT"};
#else
    const char* const typed_forms[] = {"OUT/", "OUT"};
#endif
    for (const char* typed : typed_forms) {
        ProgramRun run = dir.run({"-f", "a.cgm", typed});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string shown = typed[3] == '\0' ? joined(typed, "a.FMT") : typed + std::string("a.FMT");
        EXPECT_EQ(run.out, "a.cgm         -> " + shown + "\n");  // no doubled separator
        EXPECT_EQ(dir.names("OUT"), (std::vector<std::string>{"a.FMT"}));
    }
}

// On POSIX only "/" separates directories: ":" and "\\" are characters of a name, in the search,
// the output's name and the graph name, and "C:" or "C:/" is a directory like any other.
TEST_F(CliOutput, ColonAndBackslashAreOrdinaryCharacters) {
    dir.write("12:30 report.cgm", empty_metafile());
    dir.write("back\\slash.cgm", empty_metafile());
    ProgramRun found = dir.run({"-f", "1?:30 report.cgm", "back\\slash"});
    EXPECT_EQ(found.exit_code, 0) << found.err;
    EXPECT_EQ(found.out, "12:30 report.cgm -> 12:30 report.FMT\nback\\slash.cgm -> back\\slash.FMT\n");
    const Bytes document = dir.read("back\\slash.FMT");
    EXPECT_EQ(std::string(document.begin() + 10, document.begin() + 22), "<BACK\\SLASH>");

    ProgramRun named = dir.run({"-f", "12:30 report.cgm", "back\\slash.cgm"});  // both inputs as typed
    EXPECT_EQ(named.exit_code, 0) << named.err;

    for (const char* typed : {"C:", "D:/"}) {
        ProgramRun created = dir.run({"-f", "a.cgm", "b.cgm", typed});
        EXPECT_EQ(created.exit_code, 0) << created.err;
        EXPECT_EQ(created.out, "a.cgm         -> " + std::string(typed, 2) + "/a.FMT\nb.cgm         -> " +
                                   std::string(typed, 2) + "/b.FMT\n");
        EXPECT_EQ(dir.names(std::string(typed, 2)), (std::vector<std::string>{"a.FMT", "b.FMT"}));
    }
}

TEST_F(CliOutput, MissingLastNameIsADirectoryToCreate) {
    // Answered yes: created before any input is looked at, and both documents go there.
    ProgramRun yes = dir.run({"a.cgm", "b.cgm", "NEWDIR"}, "y");
    EXPECT_EQ(yes.exit_code, 0) << yes.err;
    EXPECT_EQ(yes.err, std::string("Directory NEWDIR") + kCreate + "Y\n");
    EXPECT_EQ(yes.out, "a.cgm         -> " + joined("NEWDIR", "a.FMT") + "\nb.cgm         -> " + joined("NEWDIR", "b.FMT") + "\n");
    EXPECT_EQ(dir.names("NEWDIR"), (std::vector<std::string>{"a.FMT", "b.FMT"}));

    // A trailing separator is taken off before the question.
#ifdef _WIN32
    ProgramRun trailing = dir.run({"a.cgm", "SUB\\"}, "y");
#else
    ProgramRun trailing = dir.run({"a.cgm", "SUB/"}, "y");
#endif
    EXPECT_EQ(trailing.err, std::string("Directory SUB") + kCreate + "Y\n");
    EXPECT_EQ(trailing.out, "a.cgm         -> " + joined("SUB", "a.FMT") + "\n");
    EXPECT_TRUE(dir.is_directory("SUB"));
}

TEST_F(CliOutput, DirectoryQuestionAnsweredNoOrQuitEndsTheRun) {
    for (const char* answer : {"n", "q", ""}) {  // no input at all answers quit
        ProgramRun run = dir.run({"a.cgm", "missing.cgm"}, answer);  // the missing input is the candidate
        EXPECT_EQ(run.exit_code, 1) << answer;
        EXPECT_EQ(run.err.rfind(std::string("Directory missing.cgm") + kCreate, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.cgm", "b.cgm"}));
    }
}

TEST_F(CliOutput, ForceCreatesTheDirectoryWithoutAQuestion) {
    ProgramRun run = dir.run({"*.cgm", "-f", "made"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.names("made"), (std::vector<std::string>{"a.FMT", "b.FMT"}));
}

TEST_F(CliOutput, DirectoryThatCannotBeMadeOrNamed) {
    ProgramRun nested = dir.run({"-f", "a.cgm", "no/such/dir"});
    EXPECT_EQ(nested.exit_code, 5);
    // The host's words for the failure follow the name.
    EXPECT_EQ(nested.err.rfind("drawport: Cannot create directory: no/such/dir (", 0), 0u) << nested.err;
    EXPECT_EQ(nested.err.substr(nested.err.size() - 2), ")\n");
#ifndef _WIN32
    EXPECT_EQ(nested.err, "drawport: Cannot create directory: no/such/dir (No such file or directory)\n");
#else
    for (const char* drive_root : {"Q:/", "Q:\\"}) {
        ProgramRun run = dir.run({"-f", "a.cgm", drive_root});
        EXPECT_EQ(run.exit_code, 4);
        EXPECT_EQ(run.err, std::string("drawport: Invalid output directory or file: ") + drive_root + "\n");
    }
#endif

    std::string too_long(5000, 'd');
    ProgramRun run = dir.run({"-f", "a.cgm", too_long});
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.err, "drawport: Invalid output directory or file: " + too_long + "\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.cgm", "b.cgm"}));
}

}  // namespace
