// The shipped strings section: its bytes, and the built program that carries it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/messages.h"
#include "driver/strings_section.h"
#include "support/cgm_builder.h"

namespace {

// Compares the shipped section file with a table of its lines, then runs the built program and
// copies of it on a POSIX system to see its texts in use. The fixture reads the program into
// memory; copy_with_section cuts it at section_offset and appends another section. Most runs go
// through run_in, which sends the streams to files, and the last test uses a pseudo-terminal to
// see a key press awaited. The order of the table matters, because tests and translated_section
// pick lines by their entry number.
const std::string kMarker = std::string("<") + "STRINGS>";
const std::string kSectionPath = std::string(DRAWPORT_SOURCE_DIR) + "/resources/strings.section";

// Every line of the shipped section, the marker line first; each ends with CR LF in the file.
const std::vector<std::string> kShippedLines = {
    kMarker,
    "drawport",
    ".CGM",
    ".FMT",
    "A1..H20",
    "YOSJ",
    "N",
    "Q\x1b",
    "!",
    "Directory %s does not exist, create it [Y/N] ? ",
    "%s already exists, overwrite it [Y/N] ? ",
    "Invalid range: ",
    "Invalid output directory: ",
    "Cannot create directory: ",
    "File not found: ",
    "Invalid metafile: ",
    "Cannot open ",
    "Error writing: ",
    "Internal error",
    "Convert CGM to FMT (c) 2026 drawport developers",
    "",
    "Usage: %s [-f] cgmfile[.cgm] [...] [output] [range]",
    "",
    "Parameters:",
    "",
    "\t-f\t     Overwrites any .FMT files which already exists.",
    "\t\t     Will not ask for confirmation.",
    "\tcgmfile      Binary or clear-text metafile (* and ? wildcards optional).",
    "\toutput       Name of FMT file or output directory.",
    "\trange        Range to place graph in the worksheet.",
    "",
    "\tIf wildcards are used in the source filename, or multiple filenames",
    "\tare used, the output is\tassumed to be a directory name. If the ",
    "\tdirectory does not exist, it will be created.",
    "",
    "\tIf no range is specified, the graph(s) will be placed in A1..H20.",
    "",
    "Press any key...%?Examples:        ",
    "",
    "DRAWPORT *.CGM IMAGES",
    "\twill convert all files with a .CGM extension into .FMT format files",
    "        with the same filename and will place these format files into a sub-",
    "\tdirectory called IMAGES (which will be created if it doesn't exist).",
    "",
    "DRAWPORT -f LOGO.CGM EUROPE.CGM C5..C5",
    "\twill convert the files LOGO.CGM and EUROPE.CGM into the files",
    "\tLOGO.FMT and EUROPE.FMT, with the graph occupying the single",
    "\tcell C5. If LOGO.FMT and EUROPE.FMT already exists, they will be",
    "\toverwritten without confirmation.",
    "\tNOTE: The range must be entered as a set of two coordinates.",
    "\tEntering only single cell ranges (ie. \"A1\") will not work.",
    "",
    "DRAWPORT A:\\FLAG\\FLFRANCE A:\\FLAG\\FLUSA C:\\FMTS A1..C5",
    "\twill convert the files FLFRANCE.CGM et FLUSA.CGM from the",
    "\tpath A:\\FLAG into the C:\\FMTS path, with the graphs ",
    "\toccupying the A1..C5 range.",
    "\tNote : path is required for all CGM files not located in the ",
    "\tcurrent directory.",
};

// A file that cannot be opened gives an empty string, which callers have to tell apart from an
// empty file where it matters.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_all(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The stream creates the file with default permissions under the umask, so the mode is set
    // afterwards. That also covers a file that existed before.
    chmod(path.c_str(), mode);
}

std::string make_scratch_dir() {
    std::string pattern = ::testing::TempDir() + "strings-shipped-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, NUL-terminated buffer
    // and not the string's constant data. An empty result means failure, which SetUp checks.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

// Where the section of a program file begins: the first marker in its last 2048 bytes.
size_t section_offset(const std::string& program) {
    const size_t start = program.size() > kSectionWindow ? program.size() - kSectionWindow : 0;
    const size_t at = program.find(kMarker, start);
    // Without a marker the offset is the program's size, so cutting there keeps the whole image
    // and callers need no special case.
    return at == std::string::npos ? program.size() : at;
}

// Text behind the last line end counts as a line only when there is some: "a\nb" gives two lines,
// "a\n" gives one, and "a\n\n" gives "a" and an empty line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs a program in `dir` with standard input from /dev/null, without a controlling terminal.
ProgramRun run_in(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
    ProgramRun run;
    // Files instead of pipes: the child cannot block on a full pipe, so the parent may wait for
    // its end before reading anything.
    const std::string out_path = dir + "/.stdout", err_path = dir + "/.stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        // A new session has no controlling terminal, so the program cannot reach the one the tests
        // were started from.
        setsid();
        // 126 and 127 differ from the codes the tests expect of the program (0, 4 and 9), so a
        // failed set-up is not taken for its answer.
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and stream buffers copied from the test process, which
        // would otherwise run or be written twice.
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // WNOHANG gives 0 while the child runs, so the loop can watch the deadline, which a blocking
    // wait could not.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child still has to be collected, or it would remain as a zombie. The
            // result then keeps exit code -1 and empty texts.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << program << " did not end";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_all(out_path);
    run.err = read_all(err_path);
    return run;
}

int run_shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // The value from system is a wait status, not an exit code, and has to be unpacked. A shell
    // ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test its own directory and a fresh copy of the program's bytes. The ASSERT checks in
// SetUp keep a test from running on an empty path or an unreadable program.
class StringsShippedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_scratch_dir();
        ASSERT_FALSE(dir.empty());
        program = read_all(DRAWPORT_EXE);
        ASSERT_FALSE(program.empty());
    }
    // A copy of the built program in the scratch directory, its section replaced by `section`.
    std::string copy_with_section(const std::string& name, const std::string& section) {
        const std::string path = dir + "/" + name;
        // An existing copy of the same name is overwritten, so a loop can reuse one name. Mode
        // 0755 is needed for execv to start it.
        write_all(path, program.substr(0, section_offset(program)) + section, 0755);
        return path;
    }

    std::string dir;
    std::string program;
};

}  // namespace

TEST(StringsShipped, FileBytesMatchTheTable) {
    const std::string bytes = read_all(kSectionPath);
    std::string want;
    // The CR LF pairs take 58 * 2 = 116 bytes and the final Ctrl-Z one, which leaves 1813 of the
    // 1930 bytes for the texts.
    for (const std::string& line : kShippedLines) want += line + "\r\n";
    want += '\x1a';
    EXPECT_EQ(kShippedLines.size(), 58u);
    EXPECT_EQ(bytes.size(), 1930u);
    EXPECT_EQ(bytes, want);
    // Entry 19 is the first line of the usage text. Its fixed length catches an edit made to the
    // file and to the table alike.
    EXPECT_EQ(kShippedLines[19].size(), 47u);
    EXPECT_EQ(kShippedLines[19].rfind("Convert CGM to FMT", 0), 0u);
}

TEST(StringsShipped, LoadsFiftyNineEntries) {
    MessageTable table;
    load_builtin_messages(table);
    // The section file itself is given as the program, with no image in front. The 58 lines and
    // the empty entry after the last CR LF make 59.
    ASSERT_EQ(load_strings_section(table, kSectionPath.c_str()), 59u);
    ASSERT_EQ(table.count, 59u);
    for (uint16_t i = 0; i < kShippedLines.size(); ++i) EXPECT_STREQ(table.entries[i], kShippedLines[i].c_str()) << i;
    // The escape character must survive loading as part of the entry, as must the "%?" in entry
    // 37.
    EXPECT_STREQ(table.entries[7], "Q\x1b");
    EXPECT_STREQ(table.entries[37], "Press any key...%?Examples:        ");
    EXPECT_STREQ(table.entries[58], "");
}

TEST_F(StringsShippedProgram, BuiltProgramEndsWithTheSection) {
    const std::string section = read_all(kSectionPath);
    // Comes first because the subtraction below is unsigned and would wrap for a program shorter
    // than its section.
    ASSERT_GE(program.size(), section.size());
    EXPECT_EQ(program.substr(program.size() - section.size()), section);
    // The image itself must not hold the marker, or the loader could stop inside it.
    EXPECT_EQ(program.find(kMarker), program.size() - section.size());
}

TEST_F(StringsShippedProgram, UsageIsTheLongHelp) {
    // Without arguments the program prints its usage on standard error and ends with code 9.
    const ProgramRun r = run_in(dir, DRAWPORT_EXE, {});
    EXPECT_EQ(r.exit_code, 9);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = split_lines(r.err);
    // The usage runs from entry 19 to entry 58, which is 40 entries with a line each. Line n
    // therefore shows entry 19 + n.
    ASSERT_EQ(lines.size(), 40u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(lines[0], kShippedLines[19]);
    // Entry 21, with its %s filled from entry 1, the program's name.
    EXPECT_EQ(lines[2], "Usage: drawport [-f] cgmfile[.cgm] [...] [output] [range]");
    EXPECT_EQ(lines[6], kShippedLines[25]);
    // At the end of input the page break goes on at once.
    EXPECT_EQ(lines[18], "Press any key...\rExamples:        ");
    EXPECT_EQ(lines[39], "");
}

TEST_F(StringsShippedProgram, ShippedTextsReachTheMessages) {
    // Empty files will do: with two inputs the output has to be a directory, and that complaint
    // comes up before any about their content.
    write_all(dir + "/A.CGM", "");
    write_all(dir + "/B.CGM", "");
    const ProgramRun r = run_in(dir, DRAWPORT_EXE, {"A.CGM", "B.CGM", "OUT.FMT"});
    EXPECT_EQ(r.exit_code, 4);
    // The wording is that of entry 12. The built-in text reads differently, so this line shows
    // which source was used.
    EXPECT_EQ(r.err, "drawport: Invalid output directory: OUT.FMT\n");
}

TEST_F(StringsShippedProgram, WithoutSectionTheBuiltinTextsServe) {
    const std::string bare = copy_with_section("bare", "");
    const ProgramRun usage = run_in(dir, bare, {});
    EXPECT_EQ(usage.exit_code, 9);
    const std::vector<std::string> lines = split_lines(usage.err);
    ASSERT_EQ(lines.size(), 9u) << usage.err;
    EXPECT_EQ(lines[2], "Usage: drawport cgmfile[.cgm] [...] [output] [range]");
    EXPECT_EQ(lines[8], "\trange     graph range");
    // The built-in usage has no page break, so no carriage return may turn up.
    EXPECT_EQ(usage.err.find('\r'), std::string::npos);

    write_all(dir + "/A.CGM", "");
    write_all(dir + "/B.CGM", "");
    const ProgramRun invalid = run_in(dir, bare, {"A.CGM", "B.CGM", "OUT.FMT"});
    EXPECT_EQ(invalid.exit_code, 4);
    EXPECT_EQ(invalid.err, "drawport: Invalid output directory or file: OUT.FMT\n");
}

namespace {

// A translated section with its own program name, message and default range, and a short usage.
std::string translated_section(const std::string& default_range) {
    // The default range is entry 4, behind the marker, the program's name and the two file
    // extensions.
    std::string section = kMarker + "\r\nconv\r\n.CGM\r\n.FMT\r\n" + default_range + "\r\n";
    for (size_t i = 5; i <= 11; ++i) section += kShippedLines[i] + "\r\n";
    // Stands at index 12, between the shipped entries 5 to 11 and 13 to 18. Adding or dropping a
    // line before it would shift each later text to a wrong index.
    section += "Sortie invalide : \r\n";
    for (size_t i = 13; i <= 18; ++i) section += kShippedLines[i] + "\r\n";
    // The usage begins at entry 19 as it should. The comment line takes no index, so "\tbis" is
    // entry 20, and Ctrl-Z right after it prevents a further empty entry.
    return section + "Emploi : %s fichier...\r\n;\tsee the manual\r\n\tbis\x1a";
}

// The four words of the cell range in the header of the document converted from a metafile that
// holds only BEGIN METAFILE and END METAFILE.
std::string converted_range(const std::string& dir, const std::string& program, ProgramRun& run) {
    CgmBuilder metafile;
    metafile.element(0, 1, Params().string("range")).element(0, 2);
    const Bytes bytes = metafile.bytes();
    write_all(dir + "/RANGE.CGM", std::string(bytes.begin(), bytes.end()));
    // Removes the document of an earlier call. Left in place, it could be read as the result of
    // this run, or lead the program to ask about overwriting.
    unlink((dir + "/RANGE.FMT").c_str());
    run = run_in(dir, program, {"RANGE.CGM"});
    const std::string document = read_all(dir + "/RANGE.FMT");
    // The range fills bytes 26 to 33, so a document needs at least 26 + 8 = 34 bytes to hold it. A
    // shorter or absent one gives a text that no expected value equals.
    return document.size() >= 34 ? document.substr(26, 8) : "<no document>";
}

}  // namespace

TEST_F(StringsShippedProgram, TranslatedSectionTakesEffect) {
    const std::string translated = copy_with_section("translated", translated_section("B2..C3"));

    // An option the program does not know brings up the usage, here the two translated lines with
    // the translated name in place of %s.
    const ProgramRun usage = run_in(dir, translated, {"-x"});
    EXPECT_EQ(usage.exit_code, 9);
    EXPECT_EQ(usage.err, "Emploi : conv fichier...\n\tbis\n");

    write_all(dir + "/A.CGM", "");
    write_all(dir + "/B.CGM", "");
    const ProgramRun invalid = run_in(dir, translated, {"A.CGM", "B.CGM", "OUT.FMT"});
    EXPECT_EQ(invalid.err, "conv: Sortie invalide : OUT.FMT\n");
    EXPECT_EQ(invalid.exit_code, 4);

    ProgramRun converted;
    // Low byte first, the words are 1, 1, 2, 2: column and row of each corner, counted from 0, so
    // B2 is 1, 1 and C3 is 2, 2. The length 8 is given because the text holds NUL bytes.
    EXPECT_EQ(converted_range(dir, translated, converted), std::string("\1\0\1\0\2\0\2\0", 8));
    EXPECT_EQ(converted.exit_code, 0) << converted.err;
}

TEST_F(StringsShippedProgram, InvalidDefaultRangeFallsBackSilently) {
    // A row 0, no range at all, and column IW, which is number 9 * 26 + 23 = 257.
    for (const char* range : {"Z0", "", "IW1..A1"}) {
        const std::string translated = copy_with_section("translated", translated_section(range));
        ProgramRun converted;
        // The words 0, 0, 7, 19 stand for A1..H20: H is column 7 and row 20 is 19 when counted
        // from 0.
        EXPECT_EQ(converted_range(dir, translated, converted), std::string("\0\0\0\0\7\0\x13\0", 8)) << range;
        EXPECT_EQ(converted.exit_code, 0) << range;
        EXPECT_EQ(converted.err, "") << range;
    }
}

TEST_F(StringsShippedProgram, ReplaceStringsScriptSwapsTheSection) {
    const std::string tool = std::string(DRAWPORT_SOURCE_DIR) + "/tools/replace-strings";
    // The script changes its target in place, so it gets a copy and the built program stays as it
    // is for other tests.
    const std::string target = copy_with_section("drawport", read_all(kSectionPath));
    const std::string stripped_size = std::to_string(section_offset(program));
    const std::string quoted = "'" + target + "'";

    // "nouveau" is entry 1 and the bare line feeds make entries 2 to 18 empty, so that "Aide de
    // %s" lands on entry 19, where the usage starts.
    const std::string section = kMarker + "\nnouveau\n" + "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" + "Aide de %s\n\x1a";
    write_all(dir + "/fr.section", section);
    // Twice: the second run must replace the first section, not pile up behind it.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(run_shell("sh '" + tool + "' " + quoted + " '" + dir + "/fr.section'"), 0);
    // The image before the section must come through byte for byte, with the new section once
    // behind it.
    EXPECT_EQ(read_all(target), program.substr(0, section_offset(program)) + section);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The replaced file must still be executable by its owner, or the run below could not start
    // it.
    EXPECT_TRUE(info.st_mode & S_IXUSR);

    const ProgramRun usage = run_in(dir, target, {});
    EXPECT_EQ(usage.exit_code, 9);
    // The second line end comes from the empty entry that the last line end of the section opens.
    EXPECT_EQ(usage.err, "Aide de nouveau\n\n");

    // -x gives the section back; -d cuts it off and leaves the built-in texts.
    ASSERT_EQ(run_shell("sh '" + tool + "' -x " + quoted + " > '" + dir + "/out.section'"), 0);
    EXPECT_EQ(read_all(dir + "/out.section"), section);
    ASSERT_EQ(run_shell("sh '" + tool + "' -d " + quoted), 0);
    // Cutting the section must bring the file back to the exact length of the image alone.
    EXPECT_EQ(std::to_string(read_all(target).size()), stripped_size);
    EXPECT_EQ(split_lines(run_in(dir, target, {}).err).size(), 9u);

    // A file that does not begin with the marker line is refused, and the program is left alone.
    write_all(dir + "/bad.section", "STRINGS>\r\nx\r\n");
    EXPECT_NE(run_shell("sh '" + tool + "' " + quoted + " '" + dir + "/bad.section' 2>/dev/null"), 0);
    EXPECT_EQ(std::to_string(read_all(target).size()), stripped_size);
}

// A real translation's help is long: a section of 10,000 bytes is put in place and loaded whole.
TEST_F(StringsShippedProgram, LongTranslationFits) {
    const std::string tool = std::string(DRAWPORT_SOURCE_DIR) + "/tools/replace-strings";
    const std::string target = copy_with_section("drawport", read_all(kSectionPath));
    // Entry 1 is the name and the 17 line feeds are the empty entries 2 to 18, so the generated
    // lines start the usage at entry 19.
    std::string section = kMarker + "\r\nlong\r\n" + std::string(17, '\n');
    int lines = 0;
    while (section.size() < 9900) section += "\tligne " + std::to_string(++lines) + " de l'aide de %s, assez longue.\r\n";
    section += "fin\r\n";
    // One byte is kept back for the Ctrl-Z. The line before has ended, so the first ';' stands in
    // the first column and the filler takes no index. The loop stops within one line of 9900,
    // which leaves room here and keeps the unsigned difference from wrapping.
    section += std::string(10000 - 1 - section.size(), ';');  // a comment line fills up to 10,000 bytes
    section += '\x1a';
    ASSERT_EQ(section.size(), 10000u);
    write_all(dir + "/long.section", section);
    ASSERT_EQ(run_shell("sh '" + tool + "' '" + target + "' '" + dir + "/long.section'"), 0);

    const ProgramRun usage = run_in(dir, target, {});
    EXPECT_EQ(usage.exit_code, 9);
    const std::vector<std::string> shown = split_lines(usage.err);
    // Each generated line and "fin". The filler comment takes the place of the empty entry that
    // the last line end would have opened, so there is no blank line at the end.
    ASSERT_EQ(shown.size(), static_cast<size_t>(lines) + 1);
    EXPECT_EQ(shown.front(), "\tligne 1 de l'aide de long, assez longue.");
    EXPECT_EQ(shown.back(), "fin");
}

namespace {

// Reads from the terminal's master side until `want` has arrived, the child ended, or time ran out.
bool read_until(int master, std::string& seen, const std::string& want, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // Searches the whole text gathered so far, so a text that came in with an earlier read is
    // found at once, without waiting.
    while (seen.find(want) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p{master, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // again and ends the loop when it is used up.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;  // the child closed the terminal
        seen.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

TEST_F(StringsShippedProgram, PageBreakWaitsForAKeyOnATerminal) {
    // O_NOCTTY keeps this terminal from becoming the controlling one of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The slave side can be opened only after both grantpt and unlockpt have succeeded.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied at once, because ptsname returns a buffer that a later call may overwrite.
    const std::string slave_name = ptsname(master);

    const pid_t pid = fork();
    if (pid == 0) {
        // Must come before the open: only a session leader without a controlling terminal can gain
        // one by opening the slave.
        setsid();
        const int slave = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        if (slave < 0) _exit(126);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        // The child's copy of the master has to go, or the terminal would stay open from the
        // child's side after the test closes its own.
        close(master);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(DRAWPORT_EXE, DRAWPORT_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string seen;
    const bool prompted = read_until(master, seen, "Press any key...", 10000);
    EXPECT_TRUE(prompted) << seen;
    int status = 0;
    if (prompted) {
        // It waits: nothing more comes, and the program is still running.
        EXPECT_FALSE(read_until(master, seen, "Examples:", 400));
        // 0 means that the child has not ended. The silence before this could also come from a
        // program that had stopped, so both are checked.
        EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0);
        EXPECT_EQ(seen.find("Examples:"), std::string::npos);
        // One character without a line end: a program that waited for a whole line would not go
        // on.
        ASSERT_EQ(write(master, "x", 1), 1);
        EXPECT_TRUE(read_until(master, seen, "current directory.", 10000)) << seen;
        // The carriage return brings "Examples:" back over the prompt.
        EXPECT_NE(seen.find("Press any key...\rExamples:        "), std::string::npos);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs also when no prompt was seen, so that the child is collected in either case.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        char drain[512];
        pollfd p{master, POLLIN, 0};
        // Output left over is read and dropped, since a child that writes to a full terminal
        // buffer would block and not reach its exit.
        if (poll(&p, 1, 20) > 0 && read(master, drain, sizeof drain) <= 0) {
            // slave side closed; keep waiting for the exit status
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end after the key";
            break;
        }
    }
    // Closed only after the child has ended: closing the master earlier would hang up the terminal
    // and could end the program by a signal.
    close(master);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
}
