// Runs the real program in a scratch directory: arguments, bytes on its standard input, and its
// streams, exit code and files afterwards. No shell is involved.
#pragma once
#include <string>
#include <vector>

#include "platform/host.h"
#include "support/cgm_builder.h"

struct ProgramRun {
    int exit_code = -1;  // -1 when the child did not exit normally (signal, timeout)
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string program;                // default: the program with the built-in texts only
    std::string input;                  // bytes on standard input, which then ends
    long long file_size_limit = -1;     // RLIMIT_FSIZE of the child (SIGXFSZ as by default)
    std::vector<int> closed = {};       // standard descriptors (0, 1, 2) the child starts without
    int user_id = -1;                   // with a group id, the user the child runs as (the test runs as root)
    int group_id = -1;
};

// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const Bytes& bytes) const;
    void write(const std::string& name, const std::string& text) const;
    Bytes read(const std::string& name) const;
    static void write_file(const std::string& path, const std::string& text);
    bool exists(const std::string& name) const;
    bool is_directory(const std::string& name) const;
    void make_directory(const std::string& name) const;
    // Names in the directory (not recursive), sorted.
    std::vector<std::string> names(const std::string& subdirectory = "") const;

    // Runs the program with `cwd` = this directory.
    ProgramRun run(const std::vector<std::string>& arguments, const RunOptions& options = {}) const;
    ProgramRun run(const std::vector<std::string>& arguments, const std::string& input) const;

private:
    std::string path_;
};

// The built program (DRAWPORT_EXE), which may carry the shipped strings section.
const std::string& shipped_program();
// A copy of the program with any strings section cut off, so that the built-in texts serve.
const std::string& builtin_program();
// True when the built program carries a strings section.
bool program_has_section();
// A file's bytes, empty when it cannot be read; and a file written whole.
Bytes read_whole(const std::string& path);
void write_whole(const std::string& path, const Bytes& bytes);
// A program's bytes with any strings section behind it cut off.
Bytes program_without_section(Bytes program);

// A directory and a name as the program joins them in its messages: with the host's separator.
inline std::string joined(const std::string& directory, const std::string& name) {
    return directory + host_separator() + name;
}

// The usage text of the program with its built-in texts, as it prints it.
extern const char kBuiltinUsage[];

// A metafile that holds only BEGIN METAFILE and END METAFILE.
Bytes empty_metafile();

// Through a pseudo-terminal: the child's standard input, output and error are the terminal.
// `steps` alternate: text to wait for on the terminal, then bytes to type. Gives everything the
// terminal showed; `echo_restored` tells whether the terminal was back in its line mode with
// echo after the child ended.
struct TerminalRun {
    int exit_code = -1;
    int end_signal = 0;  // the signal that ended the program, if one did
    std::string screen;
    bool echo_restored = false;
};
// `steps` alternate: text to wait for on the screen, keys to type then. With `final_signal`, that
// signal is sent once every step is done. `program` defaults to the one with the built-in texts.
TerminalRun run_on_terminal(const ScratchDir& dir, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& steps, int final_signal = 0,
                            const std::string& program = "");
