// fmt: the worksheet graph document. Its records are laid out once, here; the writer puts them into
// a file or any other sink. Knows nothing of metafiles.
#pragma once
#include <cstddef>
#include <cstdint>

// Numbers as they lie in the document: little-endian, a 32-bit value with its low word first.
struct LeWord {
    uint8_t bytes[2];
    constexpr void set(uint16_t v) {
        bytes[0] = static_cast<uint8_t>(v);
        bytes[1] = static_cast<uint8_t>(v >> 8);
    }
    constexpr uint16_t get() const { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
};

struct LeLong {
    uint8_t bytes[4];
    constexpr void set(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    constexpr uint32_t get() const {
        return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
               static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    }
};

enum FmtRecordType : uint16_t {
    kFmtOpening = 0x0000,
    kFmtEnd = 0x0001,
    kFmtPlacement = 0x00B7,  // graph name and cell range
    kFmtObject = 0x00BF,     // a shape or a text
    kFmtGraphValues = 0x00C0,
};

enum FmtObjectKind : uint16_t { kFmtShape = 2, kFmtText = 7 };

constexpr uint8_t kFmtNoOutline = 0xFF;
constexpr uint16_t kFmtNoFill = 0xFFFF;
constexpr uint16_t kFmtMaxPoints = 1024;  // points of one shape record
constexpr size_t kFmtGraphNameSize = 16;  // "<", at most 13 characters, ">", a zero

// Every record: its type and the number of bytes after this frame.
struct FmtRecordFrame {
    LeWord type;
    LeWord length;
};
static_assert(sizeof(FmtRecordFrame) == 4);

// The start of every document: the opening record, the graph placement and the graph's values.
struct FmtDocumentHeader {
    FmtRecordFrame opening;
    LeWord opening_value;
    FmtRecordFrame placement;
    uint8_t graph_name[kFmtGraphNameSize];
    LeWord range[4];  // first column, first row, last column, last row
    LeWord placement_values[2];
    uint8_t placement_reserved[76];
    FmtRecordFrame graph_values;
    LeWord values[13];
};
static_assert(sizeof(FmtDocumentHeader) == 144);

// The fields that shape and text objects share, after the frame.
struct FmtObjectHead {
    LeWord kind;
    LeLong matrix[4];  // 16.16 values
    uint8_t reserved_22[2];
    LeWord x;  // a shape's centre, a text's anchor
    uint8_t reserved_26[2];
    LeWord y;
    uint8_t reserved_30[4];
    uint8_t form[2];  // 1, 0 for a shape; 4, 6 for a text
    uint8_t reserved_36[2];
    uint8_t outline_colour;  // graph colour code, kFmtNoOutline for none
    uint8_t text_colour;
    LeWord fill;  // graph colour code, kFmtNoFill for none
};
static_assert(sizeof(FmtObjectHead) == 38);

// A shape record; its points follow, each relative to the centre.
struct FmtShapeRecord {
    FmtRecordFrame frame;
    FmtObjectHead object;
    LeWord point_count;
    uint8_t line_style;
    uint8_t line_width;
    uint8_t reserved_46[2];
};
static_assert(sizeof(FmtShapeRecord) == 48);

struct FmtShapePoint {
    LeWord x, y;
};
static_assert(sizeof(FmtShapePoint) == 4);

// A text record; the text's bytes and a terminating zero follow.
struct FmtTextRecord {
    FmtRecordFrame frame;
    FmtObjectHead object;
    uint8_t reserved_42[4];
    uint8_t font;
    uint8_t alignment;
    uint8_t reserved_48[8];
};
static_assert(sizeof(FmtTextRecord) == 56);

// The length word of an object record counts everything after the frame.
constexpr size_t kFmtShapeFixedLength = sizeof(FmtShapeRecord) - sizeof(FmtRecordFrame);
constexpr size_t kFmtTextFixedLength = sizeof(FmtTextRecord) - sizeof(FmtRecordFrame) + 1;  // with the zero

// The header before the graph name and the range are put in.
constexpr FmtDocumentHeader fmt_header_template() {
    FmtDocumentHeader h{};
    h.opening.type.set(kFmtOpening);
    h.opening.length.set(2);
    h.opening_value.set(0x8006);
    h.placement.type.set(kFmtPlacement);
    h.placement.length.set(sizeof h.graph_name + sizeof h.range + sizeof h.placement_values + sizeof h.placement_reserved);
    h.graph_name[0] = '<';
    h.graph_name[1] = 'B';
    h.graph_name[2] = '>';
    const uint16_t default_range[4] = {0, 0, 7, 19};
    for (int i = 0; i < 4; ++i) h.range[i].set(default_range[i]);
    h.placement_values[0].set(1);
    h.placement_values[1].set(3);
    h.graph_values.type.set(kFmtGraphValues);
    h.graph_values.length.set(sizeof h.values);
    const uint16_t values[13] = {0, 100, 100, 0, 1, 2, 3, 4, 5, 6, 7, 3, 0xFFFF};
    for (int i = 0; i < 13; ++i) h.values[i].set(values[i]);
    return h;
}
