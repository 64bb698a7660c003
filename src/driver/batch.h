// The program entry's work: arguments, output decision, and the batch over the input names.
#pragma once

struct Session;

using FoundCallback = void (*)(Session&, const char* path);
using MissingCallback = void (*)(Session&, const char* spec);

int expand_files(Session& s, const char* spec, const char* default_extension, FoundCallback on_found,
                 MissingCallback on_missing);
void convert_input(Session& s, const char* path);
void report_missing_input(Session& s, const char* spec);
void ensure_directory(Session& s, char* path);
// The whole run; gives the exit code.
int run_program(Session& s, int argc, char** argv);
