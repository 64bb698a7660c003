// The program on the Windows host: names that ignore case and keep it, hidden and system files,
// drives, "\" paths, names beyond one code page, long paths, the wide command line, piped answers,
// and an output that another program holds open.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "platform/host.h"

namespace {

const char kOverwrite[] = " already exists, overwrite it [Y/N] ? ";

std::wstring wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return out;
}

// A drive letter that names no drive here, or 0 when every letter is taken.
char missing_drive() {
    DWORD drives = GetLogicalDrives();
    for (char letter = 'Q'; letter <= 'Y'; ++letter)
        if (!(drives & (1u << (letter - 'A')))) return letter;
    return 0;
}

class CliWindows : public ::testing::Test {
protected:
    void SetUp() override { dir.write("a.cgm", empty_metafile()); }
    ScratchDir dir;
};

TEST_F(CliWindows, NamesIgnoreCaseAndKeepIt) {
    dir.write("Mixed.Cgm", empty_metafile());
    ProgramRun typed = dir.run({"-f", "MIXED"});
    EXPECT_EQ(typed.exit_code, 0) << typed.err;
    EXPECT_EQ(typed.out, "Mixed.Cgm     -> Mixed.FMT\n");  // the name as the directory keeps it
    ProgramRun pattern = dir.run({"-f", "*.CGM"});
    EXPECT_EQ(pattern.out, "Mixed.Cgm     -> Mixed.FMT\na.cgm         -> a.FMT\n");  // byte order
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Mixed.Cgm", "Mixed.FMT", "a.FMT", "a.cgm"}));
}

TEST_F(CliWindows, SearchTakesOnlyVisibleRegularFiles) {
    for (const char* name : {"hidden.cgm", "system.cgm", "plain"}) dir.write(name, empty_metafile());
    dir.make_directory("folder.cgm");
    ASSERT_TRUE(SetFileAttributesW(wide(dir.at("hidden.cgm")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(wide(dir.at("system.cgm")).c_str(), FILE_ATTRIBUTE_SYSTEM));
    ProgramRun run = dir.run({"-f", "*.*", "OUT"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // "*.*" also matches a name without a dot; the directory and the hidden files are passed over.
    EXPECT_EQ(run.out, "a.cgm         -> OUT\\a.FMT\nplain         -> OUT\\plain.FMT\n");
}

TEST_F(CliWindows, BackslashPathsAndDriveRelativeNames) {
    dir.make_directory("in");
    dir.make_directory("out");
    dir.write("in/b.cgm", empty_metafile());
    ProgramRun backslash = dir.run({"in\\b", "out\\"});
    EXPECT_EQ(backslash.exit_code, 0) << backslash.err;
    EXPECT_EQ(backslash.out, "in\\b.cgm         -> out\\b.FMT\n");  // no doubled separator
    EXPECT_TRUE(dir.exists("out/b.FMT"));

    // The scratch directory is the current directory of its drive, which "X:" names.
    char drive[3] = {dir.path()[0], ':', '\0'};
    ProgramRun relative = dir.run({"-f", std::string(drive) + "a", "in\\b.cgm", drive});
    EXPECT_EQ(relative.exit_code, 0) << relative.err;
    EXPECT_EQ(relative.out, std::string(drive) + "a.cgm         -> " + drive + "a.FMT\nin\\b.cgm         -> " + drive +
                                "b.FMT\n");
    EXPECT_TRUE(dir.exists("b.FMT"));
}

TEST(HostWindows, DrivesAreDirectories) {
    char root[4] = {'C', ':', '\\', '\0'};
    EXPECT_TRUE(host_directory_exists("C:"));
    EXPECT_TRUE(host_directory_exists(root));
    EXPECT_TRUE(host_directory_exists("C:/"));
    char letter = missing_drive();
    if (letter == 0) GTEST_SKIP() << "every drive letter is taken";
    char missing[3] = {letter, ':', '\0'};
    EXPECT_FALSE(host_directory_exists(missing));
}

TEST(CliWindowsDrive, MissingDriveRootIsRefused) {
    char letter = missing_drive();
    if (letter == 0) GTEST_SKIP() << "every drive letter is taken";
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    dir.write("b.cgm", empty_metafile());
    const std::string root = std::string(1, letter) + ":\\";
    ProgramRun run = dir.run({"a.cgm", "b.cgm", root});
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_EQ(run.err, "drawport: Invalid output directory or file: " + root + "\n");
}

// UTF-8 inside the program, UTF-16 at the system: names beyond any one code page come through.
TEST_F(CliWindows, NamesBeyondTheCodePage) {
    const std::string greek = "\xce\xb3\xcf\x81\xce\xac\xcf\x86\xce\xb7\xce\xbc\xce\xb1";  // "γράφημα"
    const std::string japanese = "\xe5\x9b\xb3";                                             // "図"
    dir.write(greek + ".cgm", empty_metafile());
    dir.make_directory(japanese);
    ProgramRun run = dir.run({"-f", greek, japanese});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, greek + ".cgm -> " + japanese + "\\" + greek + ".FMT\n");
    EXPECT_EQ(dir.names(japanese), (std::vector<std::string>{greek + ".FMT"}));
    // The graph name has one sign per character of the wide name; the graph has none for these.
    const Bytes document = dir.read(japanese + "/" + greek + ".FMT");
    EXPECT_EQ(std::string(document.begin() + 10, document.begin() + 19), "<" + std::string(7, '\x99') + ">");
}

TEST_F(CliWindows, ArgumentsWithBlanksAndQuotesArriveWhole) {
    dir.write("my picture.cgm", empty_metafile());
    ProgramRun blanks = dir.run({"-f", "my picture"});
    EXPECT_EQ(blanks.exit_code, 0) << blanks.err;
    EXPECT_TRUE(dir.exists("my picture.FMT"));
    ProgramRun quote = dir.run({"say \"x\""});
    EXPECT_EQ(quote.err, "drawport: File not found: say \"x\".CGM\n");
}

// Deeper than the classic limit of 260 characters, reached through a relative path.
TEST_F(CliWindows, PathsBeyondTheClassicLimit) {
    const std::string level(60, 'd');
    std::string deep;
    for (int i = 0; i < 6; ++i) {
        deep += (i ? "\\" : "") + level;
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + wide(dir.path() + "\\" + deep)).c_str(), nullptr));
    }
    ASSERT_GT(dir.path().size() + deep.size(), 300u);
    ProgramRun run = dir.run({"-f", "a.cgm", deep});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "a.cgm         -> " + deep + "\\a.FMT\n");
    std::string copy = deep + "\\b.cgm";
    ASSERT_TRUE(CopyFileW((L"\\\\?\\" + wide(dir.path() + "\\a.cgm")).c_str(),
                          (L"\\\\?\\" + wide(dir.path() + "\\" + copy)).c_str(), TRUE));
    ProgramRun back = dir.run({"-f", copy});
    EXPECT_EQ(back.exit_code, 0) << back.err;
    EXPECT_NE(GetFileAttributesW((L"\\\\?\\" + wide(dir.path() + "\\" + deep + "\\b.FMT")).c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(CliWindows, PipedAnswersAndExitCodes) {
    dir.write("a.FMT", std::string("old"));
    const struct {
        const char* keys;
        int exit_code;
        const char* echo;
        size_t size_after;
    } cases[] = {
        {"n", 0, "N\n", 3}, {"y", 0, "Y\n", 148}, {"q", 1, "Q\n", 148}, {"\x03", 1, "^C\n", 148}, {"", 1, "\n", 148},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ProgramRun run = dir.run({"a.cgm"}, c.keys);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.err, std::string("a.FMT") + kOverwrite + c.echo);
        EXPECT_EQ(dir.read("a.FMT").size(), c.size_after);
    }
    dir.write("bad.cgm", std::string("not a metafile"));
    EXPECT_EQ(dir.run({"-f", "NOSUCH", "bad", "a"}).exit_code, 2);  // the last failure counts
    EXPECT_EQ(dir.run({"-f", "bad", "NOSUCH", "a"}).exit_code, 1);
}

// Another program has the output open without sharing it: the earlier document stays, and the
// finished temporary one is removed.
TEST_F(CliWindows, OutputHeldOpenCannotBeReplaced) {
    dir.write("a.FMT", std::string("old"));
    HANDLE held = CreateFileW(wide(dir.at("a.FMT")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ProgramRun run = dir.run({"-f", "a.cgm"});
    CloseHandle(held);
    EXPECT_NE(run.exit_code, -1);
    // The system's words for the refusal follow the name.
    EXPECT_EQ(run.err.rfind("drawport: Cannot open a.FMT (", 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 2), ")\n") << run.err;
    EXPECT_EQ(dir.read("a.FMT"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.FMT", "a.cgm"}));  // no temporary left
}

TEST(CliWindowsSection, ProgramFindsItsOwnStringsSection) {
    if (!program_has_section()) GTEST_SKIP() << "the program carries no strings section";
    ScratchDir dir;
    ProgramRun run = dir.run({}, RunOptions{shipped_program(), ""});
    EXPECT_EQ(run.exit_code, 9);
    // The page break waits for a key; the end of the input is one.
    EXPECT_NE(run.err.find("Press any key...\rExamples:"), std::string::npos) << run.err;
}

}  // namespace
