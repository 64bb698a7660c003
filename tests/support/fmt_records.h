// FMT documents read back for tests through the tools' document reader, with views of shape and
// text records that compare easily.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cgm_builder.h"
#include "fmt/fmt_layout.h"
#include "fmt_document_reader.h"

using FmtRecord = FmtRecordEntry;

// The records of a document or of a run of records as the writer puts them out; stops at a record
// that does not hold together.
inline std::vector<FmtRecord> split_records(const Bytes& doc) {
    return read_fmt_document(doc.data(), doc.size(), FmtReadRules::records).records;
}

// A little-endian word of a record's bytes after its length word.
inline uint16_t record_word(const FmtRecord& r, size_t offset) {
    return static_cast<uint16_t>(r.data.at(offset) | r.data.at(offset + 1) << 8);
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

inline bool is_shape(const FmtRecord& r) { return r.kind == FmtRecordKind::shape; }
inline bool is_text(const FmtRecord& r) { return r.kind == FmtRecordKind::text; }

inline ShapeView shape_of(const FmtRecord& r) {
    const FmtShape& s = r.shape;
    ShapeView v{};
    v.centre_x = s.centre_x;
    v.centre_y = s.centre_y;
    v.outline = s.outline;
    v.fill = s.fill;
    v.count = static_cast<uint16_t>(s.relative.size());
    v.line_style = s.line_style;
    v.line_width = s.line_width;
    for (const FmtPoint& p : s.relative) {
        v.relative.emplace_back(p.x, p.y);
        const FmtPoint a = absolute_point(s, p);
        v.absolute.emplace_back(a.x, a.y);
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
    const FmtText& t = r.text;
    TextView v{};
    for (size_t i = 0; i < 4; ++i) v.m[i] = t.matrix[i];
    v.anchor_x = t.anchor_x;
    v.anchor_y = t.anchor_y;
    v.colour = t.colour;
    v.font = t.font;
    v.alignment = t.alignment;
    v.text = t.text;
    return v;
}

// The graph name field of a document's placement record, empty when the document has none; and the
// field a graph of that name has.
inline Bytes name_field(const Bytes& document) {
    for (const FmtRecord& r : split_records(document))
        if (r.kind == FmtRecordKind::placement) return Bytes(r.data.begin(), r.data.begin() + kFmtGraphNameSize);
    return {};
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
