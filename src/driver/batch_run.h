// driver: the program itself — the command line, the batch over the input names, questions,
// messages and the strings section, and the documents on disk.
#pragma once

#include "convert/session.h"
#include "driver/messages.h"
#include "driver/output_document_state.h"
#include "driver/run_settings.h"
#include "driver/written_documents.h"

// Everything one run of the program holds, in static storage.
struct BatchRun {
    MessageTable messages;
    RunSettings settings;
    OutputDocument document;
    Session conversion;
    WrittenDocuments written;  // this run's documents, never replaced by a later one
    // Built and not reset since: its records stand as built, which is their start-of-run state.
    bool as_built = true;
};

// Built-in messages, the default range, every record at its start-of-run state. The records of a
// run reset for the first time are taken as they were built (nothing may have used them before),
// so that a program's start does not build its hundreds of kilobytes twice.
void reset_batch_run(BatchRun& run);
