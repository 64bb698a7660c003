// A disk that refuses the document's bytes at its start, after full buffers, or at the final flush:
// the real program under a lowered file-size limit. Whatever the point of failure, nothing appears
// under the output's name, an earlier file there keeps its bytes and time, no temporary file is
// left, and the run ends at once with exit code 7.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "driver/program_runner.h"
#include "robustness/large_metafile.h"
#include "support/convert.h"

namespace {

constexpr long long kBuffer = 8192;

timespec modification_time(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtim;
}

// An earlier output with a time far in the past, so that any rewrite of it shows.
void write_old_output(const ScratchDir& dir, const std::string& name) {
    dir.write(name, std::string("earlier output"));
    const timespec old[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
    utimensat(AT_FDCWD, dir.at(name).c_str(), old, 0);
}

// The document of a.cgm: between three and four buffers, so that each limit below meets a
// different write.
const Bytes& large_input() {
    static const Bytes cgm = polylines_metafile(36);
    return cgm;
}
long long large_document_size() {
    static const long long size = static_cast<long long>(convert(large_input(), "a.FMT").size());
    return size;
}

}  // namespace

TEST(RobustnessDisk, DocumentSizesMeetEachWrite) {
    long long size = large_document_size();
    ASSERT_GT(size, 3 * kBuffer);
    ASSERT_LT(size, 4 * kBuffer);
    ASSERT_NE(size % kBuffer, 0);  // so that the final flush is a write of its own
    // At exactly its size the document fits: the limits below fail for the write they aim at.
    ScratchDir dir;
    dir.write("a.cgm", large_input());
    RunOptions limited;
    limited.file_size_limit = size;
    ProgramRun run = dir.run({"a.cgm"}, limited);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.read("a.FMT"), convert(large_input(), "a.FMT"));
}

TEST(RobustnessDisk, FailedWriteAnywhereLeavesNoDocument) {
    const long long size = large_document_size();
    struct Case {
        const char* where;
        long long limit;
    };
    const Case cases[] = {
        {"first buffer, nothing written", 0},
        {"first buffer, cut inside", 1000},
        {"second buffer, after a full one", kBuffer},
        {"third buffer, cut inside", 2 * kBuffer + 3},
        {"final flush, cut inside", size - 1},
        {"final flush, after every full buffer", size / kBuffer * kBuffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ScratchDir dir;
        dir.write("a.cgm", large_input());
        dir.write("b.cgm", empty_metafile());
        write_old_output(dir, "a.FMT");
        const timespec before = modification_time(dir.at("a.FMT"));
        RunOptions limited;
        limited.file_size_limit = c.limit;
        ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm"}, limited);
        EXPECT_EQ(run.exit_code, 7);
        EXPECT_EQ(run.out, "a.cgm         -> a.FMT\n") << "b.cgm is not converted";
        EXPECT_EQ(run.err, "drawport: Error writing: a.FMT (File too large)\n");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.FMT", "a.cgm", "b.cgm"}));
        EXPECT_EQ(dir.read("a.FMT"), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'o', 'u', 't', 'p', 'u', 't'}));
        const timespec after = modification_time(dir.at("a.FMT"));
        EXPECT_EQ(after.tv_sec, before.tv_sec);
        EXPECT_EQ(after.tv_nsec, before.tv_nsec);
    }
}

// A failure in the second document of a run leaves the first one whole, in its own directory too.
TEST(RobustnessDisk, FailureKeepsTheRunsEarlierDocuments) {
    ScratchDir dir;
    dir.make_directory("out");
    dir.write("a.cgm", empty_metafile());
    dir.write("b.cgm", large_input());
    dir.write("c.cgm", empty_metafile());
    RunOptions limited;
    limited.file_size_limit = kBuffer;
    ProgramRun run = dir.run({"-f", "a.cgm", "b.cgm", "c.cgm", "out"}, limited);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.err, "drawport: Error writing: " + joined("out", "b.FMT") + " (File too large)\n");
    EXPECT_EQ(dir.names("out"), (std::vector<std::string>{"a.FMT"}));
    EXPECT_EQ(dir.read("out/a.FMT"), convert(empty_metafile(), "a.FMT"));
}
