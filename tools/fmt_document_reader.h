// Reads an FMT graph document into its records, checking each frame and each object record's
// layout; stops at the first record that does not hold together. The one reader of documents:
// the tools, the tests and the fuzz target's check of what the converter wrote.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FmtRecordKind {
    opening,       // type 0x0000
    placement,     // type 0x00B7: graph name and cell range
    graph_values,  // type 0x00C0
    shape,         // type 0x00BF, object kind 2
    text,          // type 0x00BF, object kind 7
    other_object,  // type 0x00BF, any other object kind
    end,           // type 0x0001
    other,         // any other record type
};

#include "fmt/fmt_layout.h"

constexpr uint8_t kNoOutline = kFmtNoOutline;
constexpr uint16_t kNoFill = kFmtNoFill;

struct FmtPoint {
    int16_t x = 0;
    int16_t y = 0;
};

struct FmtPlacement {
    std::string graph_name;  // the field's bytes up to its first zero byte
    uint16_t range[4] = {};  // first column, first row, last column, last row
};

struct FmtShape {
    int32_t matrix[4] = {};  // 16.16 values
    int16_t centre_x = 0;
    int16_t centre_y = 0;
    uint8_t outline = 0;  // graph colour code, kNoOutline for none
    uint16_t fill = 0;    // graph colour code, kNoFill for none
    uint8_t line_style = 0;
    uint8_t line_width = 0;
    std::vector<FmtPoint> relative;  // as stored: each point minus the centre
};

struct FmtText {
    int32_t matrix[4] = {};  // 16.16 values m0, m1, m2, m3
    int16_t anchor_x = 0;
    int16_t anchor_y = 0;
    uint8_t colour = 0;
    uint8_t font = 0;
    uint8_t alignment = 0;
    std::string text;  // bytes of the graph character set, without the terminating zero
};

struct FmtRecordEntry {
    size_t offset = 0;  // of the record's type word in the document
    uint16_t type = 0;
    uint16_t length = 0;  // bytes after the length word
    FmtRecordKind kind = FmtRecordKind::other;
    uint16_t object_kind = 0;  // object records only
    std::vector<uint8_t> data;  // the record's bytes after the length word
    FmtPlacement placement;     // placement records
    FmtShape shape;             // shape records
    FmtText text;               // text records
};

struct FmtDocument {
    std::vector<FmtRecordEntry> records;  // every record before the first bad one
    bool damaged = false;
    size_t damage_offset = 0;  // where the first bad record starts
    std::string damage;        // what is wrong with it
};

// What a reading asks of the bytes beyond each record's own layout.
enum class FmtReadRules {
    document,   // a whole document: the opening record first, the end record last and at the end
    records,    // records as the writer puts them out, without the document's opening or end
    converted,  // a document as drawport writes it: the header records of the template, then only
                // shapes of 2 to kFmtMaxPoints points and texts of at most kFmtMaxTextBytes bytes
};

constexpr size_t kFmtMaxTextBytes = 256;

FmtDocument read_fmt_document(const uint8_t* bytes, size_t size, FmtReadRules rules = FmtReadRules::document);

// Empty when the bytes are a document as drawport writes it, else what is wrong and where.
std::string converted_document_fault(const uint8_t* bytes, size_t size);

// A point of a shape in frame units: the stored point plus the centre, in 16-bit arithmetic.
FmtPoint absolute_point(const FmtShape& shape, const FmtPoint& relative);
