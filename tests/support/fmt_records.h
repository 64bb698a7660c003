// Reads FMT documents back for tests: records, shape and text fields, little-endian.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cgm_builder.h"
#include "fmt/fmt_layout.h"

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

// A record's fixed part as its layout struct (missing bytes zero).
template <typename Record>
Record fixed_part(const FmtRecord& r) {
    Record out{};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&out);
    FmtRecordFrame frame{};
    frame.type.set(r.type);
    frame.length.set(static_cast<uint16_t>(r.data.size()));
    std::memcpy(bytes, &frame, sizeof frame);
    size_t n = std::min(r.data.size(), sizeof(Record) - sizeof frame);
    std::memcpy(bytes + sizeof frame, r.data.data(), n);
    return out;
}

struct ShapeView {
    int16_t centre_x, centre_y;
    uint8_t outline;
    uint16_t fill;
    uint16_t count;
    uint8_t line_style, line_width;
    std::vector<std::pair<int16_t, int16_t>> relative;  // points minus the centre
    std::vector<std::pair<int16_t, int16_t>> absolute;  // frame points
};

inline bool is_object_of(const FmtRecord& r, uint16_t kind, size_t fixed) {
    return r.type == kFmtObject && r.data.size() >= fixed && r.word(0) == kind;
}
inline bool is_shape(const FmtRecord& r) { return is_object_of(r, kFmtShape, kFmtShapeFixedLength); }
inline bool is_text(const FmtRecord& r) { return is_object_of(r, kFmtText, kFmtTextFixedLength); }

inline ShapeView shape_of(const FmtRecord& r) {
    const FmtShapeRecord head = fixed_part<FmtShapeRecord>(r);
    ShapeView v{};
    v.centre_x = static_cast<int16_t>(head.object.x.get());
    v.centre_y = static_cast<int16_t>(head.object.y.get());
    v.outline = head.object.outline_colour;
    v.fill = head.object.fill.get();
    v.count = head.point_count.get();
    v.line_style = head.line_style;
    v.line_width = head.line_width;
    for (size_t i = 0; i < v.count && kFmtShapeFixedLength + 4 * i + 3 < r.data.size(); ++i) {
        int16_t x = r.sword(kFmtShapeFixedLength + 4 * i), y = r.sword(kFmtShapeFixedLength + 4 * i + 2);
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
    const FmtTextRecord head = fixed_part<FmtTextRecord>(r);
    TextView v{};
    for (int i = 0; i < 4; ++i) v.m[i] = static_cast<int32_t>(head.object.matrix[i].get());
    v.anchor_x = static_cast<int16_t>(head.object.x.get());
    v.anchor_y = static_cast<int16_t>(head.object.y.get());
    v.colour = head.object.text_colour;
    v.font = head.font;
    v.alignment = head.alignment;
    for (size_t i = kFmtTextFixedLength - 1; i < r.data.size() && r.data[i] != 0; ++i)
        v.text.push_back(static_cast<char>(r.data[i]));
    return v;
}

// The graph name field of a document's placement record, empty when the document is too short;
// and the field a graph of that name has.
inline Bytes name_field(const Bytes& document) {
    const size_t at = offsetof(FmtDocumentHeader, graph_name);
    return document.size() >= at + kFmtGraphNameSize ? Bytes(document.begin() + at, document.begin() + at + kFmtGraphNameSize)
                                                     : Bytes{};
}

inline Bytes field_of(const std::string& name) {
    Bytes field(kFmtGraphNameSize, 0);
    const std::string text = "<" + name + ">";
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// The object records of a document: everything between the 144-byte header and the end record.
inline std::vector<FmtRecord> object_records(const Bytes& doc) {
    std::vector<FmtRecord> out;
    for (auto& r : split_records(doc))
        if (r.type == kFmtObject) out.push_back(r);
    return out;
}
