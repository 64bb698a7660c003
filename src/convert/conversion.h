// One metafile converted into graph documents: header, object records, end record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmt/fmt_writer.h"

struct Session;

// `cut_short`: the document was written as far as the metafile goes, but the file ends before the
// END METAFILE of a metafile it began (between elements or inside one).
enum class ConversionOutcome { not_opened, not_a_metafile, finished, cut_short };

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

// BEGIN PICTURE's part: counts the file's pictures, and gives each after the first a document of
// its own when the target wants one per picture.
void begin_picture_document(Session& s);

// Reads the next element and does what its row says: decodes what it stores, runs its handler,
// and passes over whatever it still holds. 0, or -1 at the end of the file.
int convert_next_element(Session& s);

ConversionOutcome convert_file(Session& s, const char* input_path, const DocumentTarget& target, uint16_t width,
                               uint16_t height);
// The same conversion over a metafile in memory.
ConversionOutcome convert_bytes(Session& s, const uint8_t* data, size_t size, const DocumentTarget& target);
// A metafile in memory into one document on a sink, every picture in it (tests, the fuzzer, the
// tools). `document_name` gives the graph name. `finished` or `cut_short` only when the sink took
// every byte (`not_opened` when it refused some).
ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* document_name,
                                 FmtSink sink, void* context);

// The same, element by element (the tools): the first element read and checked and the header
// written (false, with the source closed, when the bytes are no metafile); then
// convert_next_element up to the end; then the end record.
bool start_memory_conversion(Session& s, const uint8_t* data, size_t size, const char* document_name, FmtSink sink,
                             void* context);
ConversionOutcome finish_memory_conversion(Session& s);
