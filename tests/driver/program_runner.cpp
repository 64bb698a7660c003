/*
 * Starts the program under test as a child process and collects what it shows, through three pipes
 * or on a pseudo-terminal, and provides the scratch directories and the program copy for such
 * runs. Both runners fork, set up the child's descriptors and directory, call execv, and then
 * serve the child from a poll loop. A child that outlasts the deadline is killed, so a hang
 * becomes a failed test and not a stuck one. When no program is named, both use the copy that
 * builtin_program makes on first use.
 */
#include "driver/program_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr auto kDeadline = std::chrono::seconds(30);  // a child that waits longer has hung

// The pointers borrow from the two parameters, which must outlive the array. execv needs the null
// at the end. The callers build it before fork, so the child has nothing to allocate.
std::vector<char*> argument_vector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// A child ended by a signal gives -1, which no real exit code (0 to 255) can be.
int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Removes a directory of its own when the test binary ends; not when a child forked from it (a
// death test) exits, which would take the directory from under the tests still to run.
struct OwnedDirectory {
    std::string path;
    pid_t owner = getpid();
    ~OwnedDirectory() {
        std::error_code ignored;
        if (!path.empty() && getpid() == owner) fs::remove_all(path, ignored);
    }
};

std::string make_temp_directory(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes into its argument, hence the writable copy with its own terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) std::abort();
    return buffer.data();
}

}  // namespace

ScratchDir::ScratchDir() : path_(make_temp_directory("drawport-cli-")) {}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

bool ScratchDir::exists(const std::string& name) const {
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return lstat(at(name).c_str(), &st) == 0;
}
bool ScratchDir::is_directory(const std::string& name) const { return fs::is_directory(at(name)); }
void ScratchDir::make_directory(const std::string& name) const { fs::create_directories(at(name)); }

std::vector<std::string> ScratchDir::names(const std::string& subdirectory) const {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(subdirectory.empty() ? path_ : at(subdirectory)))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

ProgramRun ScratchDir::run(const std::vector<std::string>& arguments, const RunOptions& options) const {
    std::signal(SIGPIPE, SIG_IGN);  // the child may end before it has read all its input
    const std::string& program = options.program.empty() ? builtin_program() : options.program;
    std::vector<char*> argv = argument_vector(program, arguments);
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) std::abort();

    pid_t pid = fork();
    if (pid == 0) {
        // From here a relative program path counts from the scratch directory. The child leaves by
        // _exit, which skips the test binary's destructors and unflushed streams; 125 to 127 mark
        // a failure before the program ran.
        if (chdir(path_.c_str()) != 0) _exit(126);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // If the child kept in[1], it would hold its own input open and never see the end of it.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        // Comes after the dup2 calls, which would open 0, 1 or 2 again.
        for (int fd : options.closed) close(fd);
        if (options.user_id >= 0) {
            // The groups go first: once setuid has given up the privilege, they can no longer be
            // changed.
            if (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(options.group_id)) != 0 ||
                setuid(static_cast<uid_t>(options.user_id)) != 0)
                _exit(125);
        }
        if (options.file_size_limit >= 0) {
            // SIGXFSZ keeps its default action: the program itself must not die of the limit.
            std::signal(SIGXFSZ, SIG_DFL);
            // With the hard limit equal to the soft one, an unprivileged program cannot lift it. A
            // limit of 0 counts; only a negative value means none.
            rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // As long as the parent held a write end of out or err, reading would never report the end and
    // the loop would run to its deadline.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A blocking write of a large input could wait for a child that itself waits for its output to
    // be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    ProgramRun result;
    size_t written = 0;
    int to_child = in[1];
    // Without input the pipe closes at once, and the child reads end of file rather than waiting.
    if (options.input.empty()) {
        close(to_child);
        to_child = -1;
    }
    bool out_open = true, err_open = true;
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while ((out_open || err_open) && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
        // poll skips negative descriptors, so a finished stream no longer wakes the loop.
        if (!out_open) fds[0].fd = -1;
        if (!err_open) fds[1].fd = -1;
        if (poll(fds, 3, 100) < 0 && errno != EINTR) break;
        char chunk[4096];
        for (int i = 0; i < 2; ++i) {
            // A hang-up can arrive with data still in the pipe, so it leads to a read, and only a
            // read of 0 bytes or an error closes the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) (i == 0 ? result.out : result.err).append(chunk, static_cast<size_t>(n));
            else if (n == 0 || errno != EAGAIN) (i == 0 ? out_open : err_open) = false;
        }
        if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = ::write(to_child, options.input.data() + written, options.input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            // The child has closed its input. The rest counts as written, which closes the pipe
            // below.
            if (n < 0 && errno != EAGAIN) written = options.input.size();
            if (written == options.input.size()) {
                close(to_child);
                to_child = -1;
            }
        }
    }
    if (to_child >= 0) close(to_child);
    close(out[0]);
    close(err[0]);
    // A stream still open means that the loop gave up. The kill must come first, or waitpid could
    // block for ever.
    if (out_open || err_open) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = exit_code_of(status);
    return result;
}


void write_whole(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty result, not an error.
Bytes read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& builtin_program() {
    // The directory is declared before the path because the path's initializer uses it. Both are
    // made once per process and shared by later runs.
    static OwnedDirectory directory{make_temp_directory("drawport-builtin-")};
    static const std::string path = [] {
        const Bytes program = program_without_section(read_whole(shipped_program()));
        std::string copy = directory.path + "/drawport";
        write_whole(copy, program);
        // A file written through a stream has no execute permission, and execv would refuse it.
        chmod(copy.c_str(), 0755);
        return copy;
    }();
    return path;
}


// The steps alternate between text to wait for and keys to send. With {question, "n"} the "n" is
// sent once the question is on the screen; a list of odd length ends by waiting only. A
// final_signal other than 0 follows after the last step.
TerminalRun run_on_terminal(const ScratchDir& dir, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& steps, int final_signal,
                            const std::string& program_path) {
    TerminalRun result;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
    std::string slave_name = ptsname(master);
    const std::string& program = program_path.empty() ? builtin_program() : program_path;
    std::vector<char*> argv = argument_vector(program, arguments);

    pid_t pid = fork();
    if (pid == 0) {
        // Only a session leader without a controlling terminal can get one by opening it, so this
        // precedes the open.
        setsid();
        int slave = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        if (slave < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        if (slave > 2) close(slave);
        close(master);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Held open here too, so that the terminal's modes can be read after the child has ended.
    int slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);

    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    // "seen" is the end of the last match. A question asked twice must therefore appear again
    // before the next key is sent.
    size_t step = 0, seen = 0;
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            char chunk[1024];
            ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n > 0) result.screen.append(chunk, static_cast<size_t>(n));
            // Output is drained until 50 ms pass without any, and only then are the steps compared
            // with the screen.
            continue;
        }
        if (ended) break;  // nothing more to read after the end
        if (step < steps.size()) {
            size_t at = result.screen.find(steps[step], seen);
            if (at != std::string::npos) {
                seen = at + steps[step].size();
                if (step + 1 < steps.size())
                    if (::write(master, steps[step + 1].data(), steps[step + 1].size()) < 0) break;
                // Moves past the text and its keys. A last text without keys takes step beyond the
                // end, which the signal's condition allows for.
                step += 2;
            }
        }
        if (final_signal != 0 && step >= steps.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the program waits for its key
            kill(pid, final_signal);
            // Cleared so that the signal is sent once.
            final_signal = 0;
        }
        // The loop goes round again after the end, so what the child wrote just before it is still
        // read.
        if (waitpid(pid, &status, WNOHANG) == pid) ended = true;
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        result.exit_code = exit_code_of(status);
        if (WIFSIGNALED(status)) result.end_signal = WTERMSIG(status);
    }
    termios modes;
    // The modes belong to the terminal and outlive the child. Echo, line input and signal keys
    // must all be on; one missing flag makes this false.
    if (slave >= 0 && tcgetattr(slave, &modes) == 0)
        result.echo_restored = (modes.c_lflag & (ECHO | ICANON | ISIG)) == (ECHO | ICANON | ISIG);
    if (slave >= 0) close(slave);
    close(master);
    return result;
}
