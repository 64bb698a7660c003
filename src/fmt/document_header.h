// The records that open and end every document.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmt/fmt_layout.h"

struct FmtWriter;

// The worksheet cells the graph occupies, 0-based: columns 0..255, rows 0..8191.
struct CellRange {
    uint16_t first_column = 0, first_row = 0, last_column = 7, last_row = 19;
};

// Room for the graph name's signs between "<" and ">".
constexpr size_t kGraphNameLength = 13;

// The header with the graph name "<NAME>" (the `length` signs at `name`, ASCII letters upper-cased,
// at most 13) and the range.
FmtDocumentHeader document_header(const char* name, size_t length, const CellRange& range);
void write_document_header(FmtWriter& w, const char* name, size_t length, const CellRange& range);
void write_end_record(FmtWriter& w);
