// Names with several dots or a leading dot: the extension is what follows the last dot of the
// base name, through the real program.
#include <gtest/gtest.h>

#include "driver/program_runner.h"
#include "support/fmt_records.h"

namespace {

// The progress line: the input's base name filled to 13 columns, then the arrow.
std::string progress(const std::string& input, const std::string& document) {
    return input + std::string(input.size() < 13 ? 13 - input.size() : 0, ' ') + " -> " + document + "\n";
}

struct Named {
    const char* input;
    const char* document;
    const char* graph;
};

// Inputs that once all ended at their first dot, and so overwrote each other.
const Named kSeveralDots[] = {
    {"2026.01.05-sales.cgm", "2026.01.05-sales.FMT", "2026.01.05-SA"},  // cut to 13 characters
    {"2026.01.06-sales.cgm", "2026.01.06-sales.FMT", "2026.01.06-SA"},
    {"run.1.cgm", "run.1.FMT", "RUN.1"},
    {"run.2.cgm", "run.2.FMT", "RUN.2"},
    {"x.fmt.cgm", "x.fmt.FMT", "X.FMT"},  // ".cgm" is its extension: a metafile
};

TEST(CliNames, EachInputWithSeveralDotsGetsItsOwnDocument) {
    ScratchDir dir;
    for (const Named& n : kSeveralDots) dir.write(n.input, empty_metafile());
    // No -f and no standard input: a question about a document of this run would quit it.
    ProgramRun beside = dir.run({"*.cgm"});
    EXPECT_EQ(beside.exit_code, 0) << beside.err;
    EXPECT_EQ(beside.err, "");
    std::string lines;
    for (const Named& n : kSeveralDots) lines += progress(n.input, n.document);
    EXPECT_EQ(beside.out, lines);
    for (const Named& n : kSeveralDots) {
        EXPECT_EQ(name_field(dir.read(n.document)), field_of(n.graph)) << n.input;
    }

    ProgramRun into = dir.run({"*.cgm", "out"}, "y");
    EXPECT_EQ(into.exit_code, 0) << into.err;
    std::vector<std::string> documents;
    for (const Named& n : kSeveralDots) documents.push_back(n.document);
    EXPECT_EQ(dir.names("out"), documents);
}

TEST(CliNames, OutputFileAndRefusedInputByTheirLastExtension) {
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    ProgramRun file = dir.run({"a.cgm", "out.v2.fmt"});
    EXPECT_EQ(file.exit_code, 0) << file.err;
    EXPECT_EQ(file.out, progress("a.cgm", "out.v2.fmt"));
    EXPECT_EQ(name_field(dir.read("out.v2.fmt")), field_of("OUT.V2"));

    dir.write("x.cgm.fmt", std::string("not read"));
    ProgramRun refused = dir.run({"x.cgm.fmt", "a.cgm"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.err, "drawport: Invalid metafile: x.cgm.fmt\n");
    const std::string untouched = "not read";
    EXPECT_EQ(dir.read("x.cgm.fmt"), Bytes(untouched.begin(), untouched.end()));  // no document made of it
}

TEST(CliNames, LeadingDotIsPartOfTheName) {
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    dir.write(".hidden", empty_metafile());
    dir.write(".hidden.cgm", empty_metafile());
    // ".hidden" has no extension and gets ".CGM"; the search passes over names with a leading dot.
    ProgramRun hidden = dir.run({".hidden"});
    EXPECT_EQ(hidden.exit_code, 1);
    EXPECT_EQ(hidden.err, "drawport: File not found: .hidden.CGM\n");

    // A last name ".FMT" is no output file: it matches no input, so it is a directory.
    ProgramRun last = dir.run({"-f", "a.cgm", ".FMT"});
    EXPECT_EQ(last.exit_code, 0) << last.err;
    ASSERT_TRUE(dir.is_directory(".FMT"));
    EXPECT_EQ(dir.names(".FMT"), (std::vector<std::string>{"a.FMT"}));
}

}  // namespace
