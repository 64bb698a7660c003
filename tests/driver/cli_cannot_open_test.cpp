// A document that cannot be created is a failed input: "Cannot open " + the output, exit code 7
// unless a later input fails otherwise, and the batch goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "driver/program_runner.h"

namespace {

// Not a metafile: it begins with a POLYLINE.
Bytes polyline_first() { return CgmBuilder().element(4, 1, Params().point(0, 0).point(1, 1)).end_metafile().bytes(); }

TEST(CliCannotOpen, OutputPathThatIsADirectory) {
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    dir.write("b.cgm", empty_metafile());
    dir.make_directory("a.FMT");
    ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm"});
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.err, "drawport: Cannot open a.FMT\n");
    EXPECT_EQ(run.out, "a.cgm         -> a.FMT\nb.cgm         -> b.FMT\n");
    EXPECT_EQ(dir.read("b.FMT").size(), 148u);  // the run went on
    EXPECT_TRUE(dir.names("a.FMT").empty());
}

// A directory of mode 555, written into by a user other than root: the test's own user, or
// "nobody" when the test runs as root.
class CliReadOnlyDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        dir.make_directory("locked");
        dir.write("locked/a.cgm", empty_metafile());
        dir.write("b.cgm", empty_metafile());
        dir.write("bad.cgm", polyline_first());
        dir.write("secret.cgm", empty_metafile());
        ASSERT_EQ(chmod(dir.at("secret.cgm").c_str(), 0), 0);
        ASSERT_EQ(chmod(dir.at("locked").c_str(), 0555), 0);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || nobody->pw_uid == 0)
                GTEST_SKIP() << "running as root, and there is no user \"nobody\" to run the program as";
            options.user_id = static_cast<int>(nobody->pw_uid);
            options.group_id = static_cast<int>(nobody->pw_gid);
            // That user must reach the program and the scratch directory, and write beside b.cgm.
            namespace fs = std::filesystem;
            fs::permissions(fs::path(builtin_program()).parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                                           fs::perms::group_exec | fs::perms::others_read |
                                                                           fs::perms::others_exec);
            fs::permissions(dir.path(), fs::perms::all);
            ProgramRun probe = dir.run({"--version"}, options);
            if (probe.exit_code != 0) GTEST_SKIP() << "cannot run the program as \"nobody\": exit " << probe.exit_code;
        } else {
            int probe = open(dir.at("locked/probe").c_str(), O_WRONLY | O_CREAT, 0644);
            if (probe >= 0) {
                close(probe);
                GTEST_SKIP() << "this user may write into a directory of mode 555";
            }
        }
    }
    void TearDown() override { chmod(dir.at("locked").c_str(), 0755); }

    ScratchDir dir;
    RunOptions options;
};

TEST_F(CliReadOnlyDirectory, DocumentIsLostAndLaterInputsAreConverted) {
    ProgramRun run = dir.run({"-f", "locked/a.cgm", "b.cgm"}, options);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.err, "drawport: Cannot open locked/a.FMT (Permission denied)\n");
    EXPECT_EQ(run.out, "locked/a.cgm         -> locked/a.FMT\nb.cgm         -> b.FMT\n");
    EXPECT_EQ(dir.names("locked"), (std::vector<std::string>{"a.cgm"}));  // no temporary file either
    EXPECT_EQ(dir.read("b.FMT").size(), 148u);
}

// An input that the search found but that cannot be read is not "not found": it says why, run
// status 1. A directory under an input's name is no file the search finds.
TEST_F(CliReadOnlyDirectory, UnreadableInputSaysWhy) {
    dir.make_directory("folder.cgm");
    ProgramRun run = dir.run({"-f", "secret.cgm", "folder", "b.cgm"}, options);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "drawport: Cannot open secret.cgm (Permission denied)\ndrawport: File not found: folder.CGM\n");
    EXPECT_EQ(run.out, "b.cgm         -> b.FMT\n");
    ProgramRun pattern = dir.run({"-f", "s*.cgm", "b.cgm"}, options);
    EXPECT_EQ(pattern.exit_code, 1);
    EXPECT_EQ(pattern.err, "drawport: Cannot open secret.cgm (Permission denied)\n");
}

// The last failed input decides the exit code, as between missing and invalid inputs.
TEST_F(CliReadOnlyDirectory, LastFailureDecidesTheExitCode) {
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
    };
    const Case cases[] = {
        {{"-f", "locked/a.cgm", "bad.cgm"}, 2},
        {{"-f", "bad.cgm", "locked/a.cgm"}, 7},
        {{"-f", "locked/a.cgm", "none*.cgm", "b.cgm"}, 1},
        {{"-f", "none*.cgm", "locked/a.cgm", "b.cgm"}, 7},
    };
    for (const Case& c : cases) {
        ProgramRun run = dir.run(c.arguments, options);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments[1] << " " << c.arguments[2] << "\n" << run.err;
        EXPECT_NE(run.err.find("drawport: Cannot open locked/a.FMT (Permission denied)\n"), std::string::npos) << run.err;
    }
}

}  // namespace
