// The command line's decisions and the run's status.
#pragma once
#include <cstdint>

#include "fmt/document_header.h"
#include "platform/host.h"

struct RunSettings {
    bool yes_to_all = false;
    bool has_output_file = false;
    bool has_output_directory = false;
    char output_file[kMaxPath] = {};
    char output_directory[kMaxPath] = {};
    CellRange range;
    int run_status = 0;
    char input_path[kMaxPath] = {};   // the file being converted, as found
    char output_path[kMaxPath] = {};  // and its document
};

// "A1..H20": the first "." is followed by a second one and that by a letter.
bool is_range_argument(const char* argument);
// 1 when the range is invalid, else 0; fills the range in either case.
int parse_range(const char* text, CellRange& range);
