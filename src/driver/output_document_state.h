// The record of the document on disk that a run is writing.
#pragma once
#include <cstddef>

#include "platform/host.h"

constexpr size_t kReasonSize = 256;

struct OutputDocument {
    int handle = -1;
    const char* input_path = nullptr;
    char output_path[kMaxPath] = {};
    char temp_path[kMaxPath] = {};
    bool replacing = false;          // a file is under the output's name: the new one goes to the disk first
    char reason[kReasonSize] = {};   // the host's words for the write that failed
};
