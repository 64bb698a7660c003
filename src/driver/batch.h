// The program entry's work: arguments, output decision, and the batch over the input names.
#pragma once

struct BatchRun;

using FoundCallback = void (*)(BatchRun&, const char* path);
using MissingCallback = void (*)(BatchRun&, const char* pattern);

// Calls `on_found` for every file that the name pattern finds (with the default extension when it
// has none), or `on_missing` once when it finds none; gives 1 when it found any.
int expand_files(BatchRun& run, const char* pattern, const char* default_extension, FoundCallback on_found,
                 MissingCallback on_missing);
// One input of the batch: its output named, its conversion, its failures reported.
void process_input(BatchRun& run, const char* path);
void report_missing_input(BatchRun& run, const char* pattern);
void ensure_directory(BatchRun& run, char* path);
// The whole run; gives the exit code.
int run_program(BatchRun& run, int argc, char** argv);
