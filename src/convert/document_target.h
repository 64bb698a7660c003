// Where a conversion's documents go, as the caller gives it.
#pragma once
#include <cstdint>

#include "fmt/fmt_writer.h"

// Where a conversion's documents go: the first once the metafile has begun, and, when
// `one_per_picture`, one more for each further picture of the file. The caller opens and finishes
// each; the conversion writes everything in between.
struct DocumentTarget {
    // Opens `writer` on a sink for document `number` (1, 2, ...) and gives the document's name (its
    // base name without extension is the graph name); false when this one is not written: its
    // picture is read all the same, and nothing of it goes anywhere.
    bool (*begin)(void* context, uint32_t number, FmtWriter& writer, const char*& name) = nullptr;
    // Called after the end record with the writer closed: `written` is false when a write failed.
    void (*end)(void* context, bool written) = nullptr;
    void* context = nullptr;
    bool one_per_picture = false;  // false: every picture goes into the first document
};
