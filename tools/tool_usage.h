// The tools' own command line: "--help" or "-h" anywhere asks for the usage text on the standard
// output, which then ends the run with exit code 0.
#pragma once
#include <cstdio>
#include <cstring>

#include "file_bytes.h"

inline bool asks_for_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

// The command line of a tool that reads one file: the usage on --help (exit 0) or on a wrong
// count of arguments (exit 2), "Cannot open" when the file cannot be read (exit 2). Gives -1 with
// the file's bytes when the tool is to go on, else the exit code.
inline int take_one_file(int argc, char** argv, const char* tool, const char* usage, ByteVector& bytes) {
    if (asks_for_help(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!read_whole_file(argv[1], bytes)) {
        std::fprintf(stderr, "%s: Cannot open %s\n", tool, argv[1]);
        return 2;
    }
    return -1;
}
