// A run killed while it writes a document: nothing reaches the output's name, and an earlier output
// there keeps its bytes and time. A signal the program can catch also takes the unfinished temporary
// document away; after SIGKILL it stays under its temporary name.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "driver/program_runner.h"
#include "robustness/large_metafile.h"

namespace fs = std::filesystem;

namespace {

// Starts the program in `dir` with its streams on the null device; gives its process id.
pid_t start_program(const ScratchDir& dir, const std::vector<std::string>& arguments) {
    const std::string& program = builtin_program();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        if (null < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

bool is_temporary(const std::string& name) {
    return name.rfind(".drawport-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Size of the temporary document in `dir`, or -1 while there is none.
long long temporary_size(const ScratchDir& dir) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir.path(), ignored))
        if (is_temporary(entry.path().filename().string())) return static_cast<long long>(entry.file_size(ignored));
    return -1;
}

// Some 32 MB of metafile, so that a run is still writing its document long after the first buffer.
const Bytes& huge_input() {
    static const Bytes cgm = polylines_metafile(40000);
    return cgm;
}

}  // namespace

class RobustnessInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(RobustnessInterrupted, KilledRunLeavesNoPartialDocument) {
    const int signal_number = GetParam();
    for (bool earlier_output : {false, true}) {
        SCOPED_TRACE(earlier_output ? "over an earlier output" : "no earlier output");
        ScratchDir dir;
        dir.write("big.cgm", huge_input());
        struct stat before {};
        if (earlier_output) {
            dir.write("big.FMT", std::string("earlier output"));
            const timespec old[2] = {{978307200, 0}, {978307200, 0}};
            utimensat(AT_FDCWD, dir.at("big.FMT").c_str(), old, 0);
            stat(dir.at("big.FMT").c_str(), &before);
        }

        pid_t pid = start_program(dir, {"-f", "big.cgm"});
        ASSERT_GT(pid, 0);
        // Killed once at least one full buffer of the document is on the disk.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        bool ended = false;
        while (std::chrono::steady_clock::now() < deadline) {
            if (temporary_size(dir) >= 8192) break;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!ended) {
            kill(pid, signal_number);
            waitpid(pid, &status, 0);
        }
        if (!WIFSIGNALED(status)) GTEST_SKIP() << "the run finished before it could be killed";
        EXPECT_EQ(WTERMSIG(status), signal_number);  // ended by the signal, as without a handler

        if (earlier_output) {
            EXPECT_EQ(dir.read("big.FMT"), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'o', 'u', 't', 'p', 'u', 't'}));
            struct stat after {};
            stat(dir.at("big.FMT").c_str(), &after);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        } else {
            EXPECT_FALSE(dir.exists("big.FMT"));
        }
        if (signal_number == SIGKILL) {
            // Only the unfinished document under its temporary name is left beside the input.
            for (const std::string& name : dir.names()) {
                if (name != "big.cgm" && name != "big.FMT") {
                    EXPECT_TRUE(is_temporary(name)) << name;
                }
            }
            EXPECT_GE(temporary_size(dir), 8192);
        } else {
            const std::vector<std::string> inputs{"big.cgm"}, with_earlier{"big.FMT", "big.cgm"};
            EXPECT_EQ(dir.names(), earlier_output ? with_earlier : inputs);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, RobustnessInterrupted, ::testing::Values(SIGKILL, SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal_info) -> std::string {
                             switch (signal_info.param) {
                             case SIGKILL: return "SIGKILL";
                             case SIGTERM: return "SIGTERM";
                             case SIGINT: return "SIGINT";
                             default: return "SIGHUP";
                             }
                         });
