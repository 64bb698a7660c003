/*
 * Builds the opening and closing records and passes them to the writer as raw bytes. That works
 * because the records consist of byte arrays only, with no padding and a fixed byte order. The
 * writer must already be open, or the bytes are dropped.
 */
#include "fmt/document_header.h"

#include "fmt/fmt_writer.h"

namespace {

// With 13 signs, ">" lands at index 14 and byte 15 stays zero.
static_assert(kGraphNameLength == kFmtGraphNameSize - 3, "room left by \"<\", \">\" and the terminator");

}  // namespace

FmtDocumentHeader document_header(const char* name, size_t length, const CellRange& range) {
    FmtDocumentHeader h = fmt_header_template();
    uint8_t* field = h.graph_name;
    // Wipes the template's own name, so "plot" gives "<PLOT>" and ten zeros.
    for (size_t i = 0; i < kFmtGraphNameSize; ++i) field[i] = 0;
    size_t at = 0;
    field[at++] = '<';
    for (size_t i = 0; i < length && i < kGraphNameLength; ++i) {
        uint8_t ch = static_cast<uint8_t>(name[i]);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        field[at++] = ch;
    }
    field[at] = '>';
    h.range[0].set(range.first_column);
    h.range[1].set(range.first_row);
    h.range[2].set(range.last_column);
    h.range[3].set(range.last_row);
    return h;
}

void write_document_header(FmtWriter& w, const char* name, size_t length, const CellRange& range) {
    const FmtDocumentHeader h = document_header(name, length, range);
    write_block(w, &h, sizeof h);
}

void write_end_record(FmtWriter& w) {
    FmtRecordFrame end{};
    end.type.set(kFmtEnd);
    end.length.set(0);
    write_block(w, &end, sizeof end);
}
