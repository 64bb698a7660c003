// Whole conversions of real metafiles, compared as fmtdump text with the texts kept beside this
// test, so that any change to the output of a real file shows as a readable difference.
// DRAWPORT_UPDATE_GOLDEN=1 writes the texts anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_runner.h"

namespace {

struct GoldenCase {
    const char* input;   // under tests/corpus
    const char* golden;  // under tests/golden
};

const GoldenCase kCases[] = {
    {"gnuplot-objects.cgm", "gnuplot-objects.txt"},
    {"gnuplot-3pictures.cgm", "gnuplot-3pictures.txt"},
    {"ncarg-pgkex02.cgm", "ncarg-pgkex02.txt"},
    {"plotutils-pic2plot-shapes-v3.cgm", "plotutils-pic2plot-shapes-v3.txt"},
    {"pstoedit-xfig-canada-flag-v1.cgm", "pstoedit-xfig-canada-flag-v1.txt"},
    {"technical/tool.cgm", "tool.txt"},
    {"technical/allelm01.cgm", "allelm01.txt"},
    {"technical/utf16-japanese-v10.cgm", "utf16-japanese-v10.txt"},
    {"technical/ICN-S1000DBIKE-AAA-DA24000-0-C0419-12345-A-04-1.CGM", "ICN-circuit.txt"},
};

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Where two texts first differ, as "line N: expected ... got ...".
std::string first_difference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        bool more_e = static_cast<bool>(std::getline(e, le));
        bool more_a = static_cast<bool>(std::getline(a, la));
        if (!more_e && !more_a) return "no difference";
        if (!more_e || !more_a || le != la)
            return "line " + std::to_string(line) + ":\n  kept: " + (more_e ? le : "<end>") +
                   "\n  now:  " + (more_a ? la : "<end>");
    }
}

// Every document the run wrote, in name order, each headed by its name and dumped by fmtdump.
std::string dump_documents(const ScratchDir& dir) {
    std::string text;
    RunOptions dump;
    dump.program = FMTDUMP_EXE;
    for (const std::string& name : dir.names()) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".FMT") continue;
        ProgramRun r = dir.run({name}, dump);
        EXPECT_EQ(r.exit_code, 0) << name << ": " << r.err;
        text += "== " + name + "\n" + r.out;
    }
    return text;
}

TEST(GoldenConversions, RealFilesConvertAsKept) {
    const bool update = std::getenv("DRAWPORT_UPDATE_GOLDEN") != nullptr;
    const std::filesystem::path golden_dir = std::filesystem::path(DRAWPORT_SOURCE_DIR) / "tests/golden";
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(c.input);
        ScratchDir dir;
        const std::filesystem::path input = std::filesystem::path(DRAWPORT_CORPUS_DIR) / c.input;
        dir.write(input.filename().string(), read_all(input));
        ProgramRun run = dir.run({"-f", input.filename().string()});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const std::string actual = dump_documents(dir);
        const std::filesystem::path kept = golden_dir / c.golden;
        if (update) {
            std::ofstream(kept, std::ios::binary) << actual;
            continue;
        }
        const std::string expected = read_all(kept);
        ASSERT_FALSE(expected.empty()) << "no kept text " << kept;
        EXPECT_TRUE(expected == actual) << first_difference(expected, actual);
    }
}

}  // namespace
