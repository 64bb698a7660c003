// The tools' own command line: "--help" or "-h" anywhere asks for the usage text on the standard
// output, which then ends the run with exit code 0.
#pragma once
#include <cstring>

inline bool asks_for_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}
