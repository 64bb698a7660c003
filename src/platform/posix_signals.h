// POSIX host: what a terminating signal must undo before the process ends. The files and the
// console tell it what is open; the handler, installed by signal_start, puts it right.
#pragma once
#include <termios.h>

// A file-size limit makes a write fail; the ending signals get the handler below. Part of
// host_start_process.
void signal_start();

// The temporary document being written, which a signal removes (it never reaches the output's name).
void signal_cleanup_temporary(const char* host_path);
void signal_cleanup_temporary_done(const char* host_path);  // once that name is gone

// The terminal's modes while it is in raw mode for a key, which a signal restores.
void signal_cleanup_terminal(const termios& saved);
void signal_cleanup_terminal_done();
