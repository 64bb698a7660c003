// Diagnostics, questions and the usage text on the console.
#pragma once
#include <cstdint>
#include <cstdio>

struct BatchRun;

// "%s: %s%s\n" on the standard error stream; ends the process when exit_code is not 0.
void report(BatchRun& run, int exit_code, const char* message, const char* text);
// The same line with " (REASON)" behind the text when `reason` is not empty: the host's words for
// a failure, or the program's own, untranslated.
void report_because(BatchRun& run, int exit_code, const char* message, const char* text, const char* reason);
// -1 quit, 0 no, 1 yes.
int confirm(BatchRun& run, const char* question, const char* name);
// The small formatter of prompts and usage lines: %s strings, %c characters, %? waits for a key.
void console_format(FILE* stream, const char* format, const char* const* arguments, int argument_count);
// The usage text on the standard error stream, exit code 9.
[[noreturn]] void print_usage(BatchRun& run);
// Exit code 0 once what was asked for (help, version) is on the standard output, 7 with "Error
// writing: standard output" when it could not be written there.
[[noreturn]] void end_after_answer(BatchRun& run);
// The usage text on the standard output stream, exit code 0; page breaks do not wait for a key.
[[noreturn]] void print_help(BatchRun& run);
