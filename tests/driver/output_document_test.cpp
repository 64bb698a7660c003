// The document on disk: written beside the output under a temporary name and put in place at the end.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driver/batch_run.h"
#include "driver/output_document.h"
#include "support/convert.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a directory of its own, a small valid input and a freshly reset BatchRun, so
// neither files nor settings carry over from one test to the next.
class FmtDocFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "fmtdoc-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so afterwards the pattern holds the
        // real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        run = std::make_unique<BatchRun>();
        reset_batch_run(*run);
        // Some tests convert onto an existing output with nobody there to answer a question.
        run->settings.yes_to_all = true;
        write_file("in.cgm", CgmBuilder().begin_metafile().end_metafile().bytes());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    void write_file(const char* name, const Bytes& bytes) const {
        std::ofstream f(dir / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes read_file(const char* name) const {
        std::ifstream f(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to compare them with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The output path reaches the conversion only through the run's settings, so both paths are
    // stored before document_on_disk is given the run. snprintf cuts a path that is longer than
    // its array.
    ConversionOutcome convert_between(const std::string& input, const std::string& output) {
        std::snprintf(run->settings.input_path, sizeof run->settings.input_path, "%s", input.c_str());
        std::snprintf(run->settings.output_path, sizeof run->settings.output_path, "%s", output.c_str());
        return convert_file(run->conversion, run->settings.input_path, document_on_disk(*run));
    }
    ConversionOutcome convert_to(const char* output) { return convert_between(path("in.cgm"), path(output)); }

    fs::path dir;
    std::unique_ptr<BatchRun> run;
};

TEST_F(FmtDocFile, DocumentReplacesTheOutputAndLeavesNoTemporaryFile) {
    // The old file is far longer than the 148 bytes of the new document, so any rest of it would
    // show in the size.
    write_file("out.fmt", Bytes(5000, 0xEE));
    ::testing::internal::CaptureStdout();
    // "in.cgm" has 6 characters, so 7 blanks fill the 13 columns.
    EXPECT_EQ(convert_to("out.fmt"), ConversionOutcome::finished);
    // The blanks pad the input's base name, not its whole path, to 13 columns.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), path("in.cgm") + std::string(7, ' ') + " -> " + path("out.fmt") + "\n");
    Bytes doc = read_file("out.fmt");
    ASSERT_EQ(doc.size(), 148u);
    // The document carries its own name in capitals without the extension: out.fmt gives "<OUT>"
    // at offsets 10 to 14.
    EXPECT_EQ(Bytes(doc.begin() + 10, doc.begin() + 15), (Bytes{'<', 'O', 'U', 'T', '>'}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.cgm", "out.fmt"}));
    EXPECT_EQ(run->conversion.decoder.reader.handle, -1);  // the metafile was closed
}

// Only a document that replaces a file waits for the disk (its data before the rename, and the
// directory after it); a new one keeps the batch's speed.
TEST_F(FmtDocFile, OnlyAReplacementIsFlushedToTheDisk) {
    ::testing::internal::CaptureStdout();
    // The counter belongs to the whole process and earlier tests may have raised it, so only its
    // change is compared.
    const uint32_t before = host_disk_flushes();
    EXPECT_EQ(convert_to("new.fmt"), ConversionOutcome::finished);
    EXPECT_EQ(host_disk_flushes(), before);
    write_file("old.fmt", Bytes(5000, 0xEE));
    EXPECT_EQ(convert_to("old.fmt"), ConversionOutcome::finished);
    // One replacement raises the counter by one, however many waits it takes.
    EXPECT_EQ(host_disk_flushes(), before + 1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(read_file("new.fmt").size(), 148u);
    EXPECT_EQ(read_file("old.fmt").size(), 148u);
}

TEST_F(FmtDocFile, DirectoryUnderTheOutputNameIsNotReplaced) {
    fs::create_directory(dir / "out.fmt");
    ::testing::internal::CaptureStderr();
    // The outcome is "finished" even though no document was written. The failure shows only in the
    // message and in run_status.
    EXPECT_EQ(convert_to("out.fmt"), ConversionOutcome::finished);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "drawport: Cannot open " + path("out.fmt") + "\n");
    EXPECT_EQ(run->settings.run_status, 7);
    EXPECT_TRUE(fs::is_directory(dir / "out.fmt"));
    // A temporary file moved into the directory instead of over it would be found here.
    EXPECT_TRUE(fs::is_empty(dir / "out.fmt"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.cgm", "out.fmt"}));
}

TEST_F(FmtDocFile, OutputInAMissingDirectoryIsNotCreated) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(convert_to("missing/out.fmt"), ConversionOutcome::finished);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "drawport: Cannot open " + path("missing/out.fmt") + " (No such file or directory)\n");
    EXPECT_EQ(run->settings.run_status, 7);
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.cgm"}));
}

TEST_F(FmtDocFile, InvalidOrMissingInputTouchesNoOutput) {
    write_file("out.fmt", Bytes{1, 2, 3});
    // A picture with no metafile begun before it is not accepted as a metafile.
    write_file("bad.cgm", CgmBuilder().begin_picture().bytes());
    EXPECT_EQ(convert_between(path("bad.cgm"), path("out.fmt")),
              ConversionOutcome::not_a_metafile);
    EXPECT_EQ(convert_between(path("none.cgm"), path("out.fmt")),
              ConversionOutcome::not_opened);
    // Both failures come before the output is touched, so its three bytes survive and no temporary
    // file appears.
    EXPECT_EQ(read_file("out.fmt"), (Bytes{1, 2, 3}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"bad.cgm", "in.cgm", "out.fmt"}));
}

// A file-size limit below the document makes its one write fail: the earlier output stays, no
// temporary file is left, and the run ends with exit code 7.
TEST_F(FmtDocFile, WriteFailureKeepsThePreviousOutput) {
    write_file("out.fmt", Bytes{9, 9, 9});
    auto convert_under_limit = [this] {
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes are fewer than the document's 148. The hard limit is lowered as well and an
        // ordinary process cannot raise it again, one reason why this runs in a child.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        convert_to("out.fmt");
        // Reached only if the conversion returns. Exit code 7 therefore proves that the run was
        // ended from inside convert_to.
        std::exit(0);
    };
    EXPECT_EXIT(convert_under_limit(), ::testing::ExitedWithCode(7), "Error writing: .*out\\.fmt");
    // The child worked in the same directory, so the parent can check what it left there.
    EXPECT_EQ(read_file("out.fmt"), (Bytes{9, 9, 9}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.cgm", "out.fmt"}));
}

}  // namespace
