// The document on disk: its progress line, the question before it replaces a file, and a temporary
// file beside the output that takes its place only once the document is complete.
#pragma once

#include "convert/conversion.h"
#include "driver/output_document_state.h"

struct BatchRun;

// Where the conversion of `input_path` into `output_path` writes (the run's paths, kept as they are
// while the conversion runs).
DocumentTarget document_on_disk(BatchRun& run);

// "Cannot open " + the output path, and " (REASON)" when `reason` is not empty: the input's
// document is lost, so the input has failed (run status 7); the batch goes on.
void report_cannot_open(BatchRun& run, const char* output_path, const char* reason = "");
// The host's words for its last failure, copied before another call can fail.
void copy_reason(char (&reason)[kReasonSize], const char* text);
