/*
 * Runs the host's directory search and the batch's file expansion on real files in scratch
 * directories. find_all drives the search pair directly, while the DriverExpand tests go through
 * expand_files, whose callbacks append to two global lists. Those lists are shared by the tests,
 * so SetUp empties them before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/batch.h"
#include "driver/batch_run.h"
#include "driver/program_runner.h"
#include "platform/host.h"
#include "support/convert.h"

namespace {

std::vector<std::string> find_all(const std::string& spec) {
    FindRecord record;
    std::vector<std::string> names;
    const char* name = nullptr;
    // A failed first call ends the loop at once and gives an empty list. Each name is copied
    // before the next call, so nothing depends on how long the pointer stays valid.
    for (bool more = host_find_first(spec.c_str(), record, name); more; more = host_find_next(record, name))
        names.emplace_back(name);
    return names;
}

TEST(DriverSearch, RegularVisibleFilesInByteOrderWithoutRegardToCase) {
    ScratchDir dir;
    for (const char* name : {"b.cgm", "A.CGM", "a.cgm", "c.Cgm", ".hidden.cgm", "notes.txt", "plain"})
        dir.write(name, std::string("x"));
    dir.make_directory("sub.cgm");
    // Matching ignores case but the order does not: "A" is 0x41 and "a" is 0x61, so A.CGM comes
    // first. Having both names at once needs a file system that tells case apart.
    EXPECT_EQ(find_all(dir.at("*.CGM")), (std::vector<std::string>{"A.CGM", "a.cgm", "b.cgm", "c.Cgm"}));
    EXPECT_EQ(find_all(dir.at("B.CGM")), (std::vector<std::string>{"b.cgm"}));
    EXPECT_EQ(find_all(dir.at("PLAIN.*")), (std::vector<std::string>{"plain"}));
    EXPECT_EQ(find_all(dir.path() + "/notes.*"), (std::vector<std::string>{"notes.txt"}));
    EXPECT_TRUE(find_all(dir.at("sub.cgm")).empty());
    EXPECT_TRUE(find_all(dir.at("missing/*.*")).empty());
}

// What the callbacks saw, in order.
std::vector<std::string> g_found;
std::vector<std::string> g_missing;

void record_found(BatchRun&, const char* path) { g_found.emplace_back(path); }
void record_missing(BatchRun&, const char* pattern) { g_missing.emplace_back(pattern); }

// Searches again from inside the callback, and writes a new file into the searched directory.
void search_again(BatchRun& s, const char* path) {
    g_found.emplace_back(path);
    std::string pattern(path);
    std::string directory = pattern.substr(0, pattern.rfind('/') + 1);
    expand_files(s, (directory + "*.TXT").c_str(), nullptr, record_found, nullptr);
    // The list grows by two per call, the outer match and note.txt, so the new files are
    // new-2.cgm, new-4.cgm and new-6.cgm. All of them fit the outer "*.CGM".
    ScratchDir::write_file(directory + "new-" + std::to_string(g_found.size()) + ".cgm", "x");
}

class DriverExpand : public ::testing::Test {
protected:
    void SetUp() override {
        g_found.clear();
        g_missing.clear();
        session = std::make_unique<BatchRun>();
        reset_batch_run(*session);
    }
    std::unique_ptr<BatchRun> session;
};

TEST_F(DriverExpand, DefaultExtensionAndPathsAsTyped) {
    ScratchDir dir;
    dir.write("logo.cgm", std::string("x"));
    dir.write("logo", std::string("x"));
    // The file "logo" exists too, but a name typed without an extension gets the default one, so
    // only logo.cgm is found.
    EXPECT_EQ(expand_files(*session, dir.at("logo").c_str(), ".CGM", record_found, record_missing), 1);
    EXPECT_EQ(g_found, (std::vector<std::string>{dir.at("logo.cgm")}));

    g_found.clear();
    std::string typed = dir.path() + "\\LOGO.X*";
    EXPECT_EQ(expand_files(*session, typed.c_str(), ".CGM", record_found, record_missing), 0);
    // A missing pattern is reported with the backslash as typed, even where the host separates
    // with "/".
    EXPECT_EQ(g_missing, (std::vector<std::string>{typed}));  // an extension was given: none added

    g_missing.clear();
    typed = dir.path() + "\\NOSUCH";
    EXPECT_EQ(expand_files(*session, typed.c_str(), ".CGM", record_found, record_missing), 0);
    EXPECT_EQ(g_missing, (std::vector<std::string>{typed + ".CGM"}));
    EXPECT_TRUE(g_found.empty());

    // Without a found-callback the answer is only whether something matched.
    EXPECT_EQ(expand_files(*session, dir.at("*").c_str(), nullptr, nullptr, nullptr), 1);
}

TEST_F(DriverExpand, CallbackMaySearchAgainAndNewFilesAreNotHandedOver) {
    ScratchDir dir;
    for (const char* name : {"a.cgm", "b.cgm", "c.cgm", "note.txt"}) dir.write(name, std::string("x"));
    // The nested search must not disturb the outer one's position, or b.cgm and c.cgm would be
    // lost. The result is 1 for three matches: it says whether, not how many.
    EXPECT_EQ(expand_files(*session, dir.at("*.CGM").c_str(), nullptr, search_again, nullptr), 1);
    const std::string note = dir.at("note.txt");
    EXPECT_EQ(g_found, (std::vector<std::string>{dir.at("a.cgm"), note, dir.at("b.cgm"), note, dir.at("c.cgm"),
                                                 note}));
}

TEST_F(DriverExpand, NameBeyondTheHostLimitIsMissingNotCut) {
    std::string long_name(kMaxPath + 10, 'x');
    EXPECT_EQ(expand_files(*session, long_name.c_str(), ".CGM", record_found, record_missing), 0);
    ASSERT_EQ(g_missing.size(), 1u);
    // The name comes back at full length and without ".CGM", unlike the shorter missing name in
    // the test before.
    EXPECT_EQ(g_missing[0], long_name);
}

}  // namespace
