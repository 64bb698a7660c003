// Reads FMT documents back for tests: records, shape and text fields, little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cgm_builder.h"

struct FmtRecord {
    uint16_t type = 0;
    Bytes data;  // the bytes after the length word
    uint16_t word(size_t offset) const { return static_cast<uint16_t>(data.at(offset) | data.at(offset + 1) << 8); }
    int16_t sword(size_t offset) const { return static_cast<int16_t>(word(offset)); }
    uint8_t byte(size_t offset) const { return data.at(offset); }
};

// Splits a document into its records (header records included); stops at a record that does not fit.
inline std::vector<FmtRecord> split_records(const Bytes& doc) {
    std::vector<FmtRecord> records;
    size_t at = 0;
    while (at + 4 <= doc.size()) {
        FmtRecord r;
        r.type = static_cast<uint16_t>(doc[at] | doc[at + 1] << 8);
        size_t length = static_cast<size_t>(doc[at + 2] | doc[at + 3] << 8);
        if (at + 4 + length > doc.size()) break;
        r.data.assign(doc.begin() + static_cast<long>(at + 4), doc.begin() + static_cast<long>(at + 4 + length));
        records.push_back(r);
        at += 4 + length;
    }
    return records;
}

// Offsets below are those of the record minus the four bytes of type and length.
struct ShapeView {
    int16_t centre_x, centre_y;
    uint8_t outline;
    uint16_t fill;
    uint16_t count;
    uint8_t line_style, line_width;
    std::vector<std::pair<int16_t, int16_t>> relative;  // points minus the centre
    std::vector<std::pair<int16_t, int16_t>> absolute;  // frame points
};

inline bool is_shape(const FmtRecord& r) { return r.type == 0xBF && r.data.size() >= 44 && r.word(0) == 2; }
inline bool is_text(const FmtRecord& r) { return r.type == 0xBF && r.data.size() >= 53 && r.word(0) == 7; }

inline ShapeView shape_of(const FmtRecord& r) {
    ShapeView v{};
    v.centre_x = r.sword(20);
    v.centre_y = r.sword(24);
    v.outline = r.byte(34);
    v.fill = r.word(36);
    v.count = r.word(38);
    v.line_style = r.byte(40);
    v.line_width = r.byte(41);
    for (size_t i = 0; i < v.count && 44 + 4 * i + 3 < r.data.size(); ++i) {
        int16_t x = r.sword(44 + 4 * i), y = r.sword(46 + 4 * i);
        v.relative.emplace_back(x, y);
        v.absolute.emplace_back(static_cast<int16_t>(x + v.centre_x), static_cast<int16_t>(y + v.centre_y));
    }
    return v;
}

struct TextView {
    int32_t m[4];
    int16_t anchor_x, anchor_y;
    uint8_t colour, font, alignment;
    std::string text;
};

inline TextView text_of(const FmtRecord& r) {
    TextView v{};
    for (int i = 0; i < 4; ++i)
        v.m[i] = static_cast<int32_t>(static_cast<uint32_t>(r.word(2 + 4 * i)) |
                                      static_cast<uint32_t>(r.word(4 + 4 * i)) << 16);
    v.anchor_x = r.sword(20);
    v.anchor_y = r.sword(24);
    v.colour = r.byte(35);
    v.font = r.byte(42);
    v.alignment = r.byte(43);
    for (size_t i = 52; i < r.data.size() && r.data[i] != 0; ++i) v.text.push_back(static_cast<char>(r.data[i]));
    return v;
}

// The object records of a document: everything between the 144-byte header and the end record.
inline std::vector<FmtRecord> object_records(const Bytes& doc) {
    std::vector<FmtRecord> out;
    for (auto& r : split_records(doc))
        if (r.type == 0xBF) out.push_back(r);
    return out;
}
