// Windows host: what the console-event handler must know to end a run cleanly. The files and the
// console tell it what is going on; the handler, installed by host_start_process, runs on a thread
// of its own.
#pragma once

// The temporary document being written, which an interruption removes (it never reaches the
// output's name). `host_path` is the converted form, so that the handler need not convert.
void interrupt_cleanup_temporary(const wchar_t* host_path);
void interrupt_cleanup_temporary_done(const wchar_t* host_path);  // once that name is gone

// While a key is read from the console, Ctrl-C is that key (code 3), not an interruption.
void interrupt_reading_console_key(bool reading);

// The failing call's error code (GetLastError), kept for host_error_text; host_windows_files.cpp
// holds it.
void windows_record_error(unsigned long code);
