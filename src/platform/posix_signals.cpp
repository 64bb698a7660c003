// POSIX host: the process's signals. A file-size limit must make a write fail, not end the run;
// Ctrl-C outside a question, a hang-up, a termination or a broken pipe end the run as they would,
// but first remove the unfinished temporary document and give the terminal its modes back.
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/host.h"
#include "platform/posix_signals.h"

namespace {

char g_temporary[kMaxPath];
volatile sig_atomic_t g_temporary_open = 0;
termios g_terminal;
volatile sig_atomic_t g_terminal_raw = 0;

// Only async-signal-safe calls. SA_RESETHAND has restored the default action, so the signal
// raised again ends the process as soon as the handler returns, with the status it would have had.
void end_by_signal(int signal_number) {
    if (g_terminal_raw) tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal);
    if (g_temporary_open) unlink(g_temporary);
    raise(signal_number);
}

void end_cleanly_on(int signal_number) {
    struct sigaction previous {};
    if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;  // nohup
    struct sigaction action {};
    action.sa_handler = end_by_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void signal_start() {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG: "Error writing: ", exit code 7
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) end_cleanly_on(signal_number);
}

void signal_cleanup_temporary(const char* host_path) {
    g_temporary_open = 0;
    size_t length = std::strlen(host_path);
    if (length >= sizeof g_temporary) return;
    std::memcpy(g_temporary, host_path, length + 1);
    g_temporary_open = 1;
}

void signal_cleanup_temporary_done(const char* host_path) {
    if (g_temporary_open && std::strcmp(host_path, g_temporary) == 0) g_temporary_open = 0;
}

void signal_cleanup_terminal(const termios& saved) {
    g_terminal_raw = 0;
    g_terminal = saved;
    g_terminal_raw = 1;
}

void signal_cleanup_terminal_done() { g_terminal_raw = 0; }
