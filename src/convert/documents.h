// The documents a conversion writes: where they go, their header and end record, and the switch to
// a new document at each picture after the first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmt/document_header.h"

#include "fmt/fmt_writer.h"

struct Session;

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

// The signs of the graph name between "<" and ">", at most kGraphNameLength: the document's base
// name without its extension, each character one sign of the graph's set. For document `number`
// 2 and on, a "-k" that ends the name is kept, and the part before it is cut to make room.
size_t graph_name(const char* name, uint32_t number, uint8_t (&signs)[kGraphNameLength]);
// The header with the graph name from the document's name, and the pen of a fresh document.
void start_document(Session& s, const char* name, uint32_t number);
// Document `number` of the target, begun when the target takes it.
void open_document(Session& s, uint32_t number);
// The end record of the open document, if one is open, and the target told how it went.
void finish_document(Session& s);
// BEGIN PICTURE's part: counts the file's pictures, and gives each after the first a document of
// its own when the target wants one per picture.
void begin_picture_document(Session& s);
