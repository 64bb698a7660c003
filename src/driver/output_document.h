// The document on disk: its progress line, the question before it replaces a file, and a temporary
// file beside the output that takes its place only once the document is complete.
#pragma once

#include "convert/conversion.h"
#include "platform/host.h"

struct BatchRun;

struct OutputDocument {
    int handle = -1;
    const char* input_path = nullptr;
    char output_path[kMaxPath] = {};
    char temp_path[kMaxPath] = {};
};

// Where the conversion of `input_path` into `output_path` writes (the run's paths, kept as they are
// while the conversion runs).
DocumentTarget document_on_disk(BatchRun& run);

// "Cannot open " + the output path: the input's document is lost, so the input has failed
// (run status 7); the batch goes on.
void report_cannot_open(BatchRun& run, const char* output_path);
