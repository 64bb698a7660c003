#include "fmt_document_reader.h"

#include <string>

namespace {

constexpr size_t kFrameSize = 4;           // type word and length word
constexpr size_t kShapeFixedSize = 44;     // object fields before the points
constexpr size_t kTextFixedSize = 52;      // object fields before the text bytes
constexpr size_t kGraphNameOffset = 0;     // within the placement record's data
constexpr size_t kGraphNameSize = 16;
constexpr size_t kPlacementMinimum = kGraphNameOffset + kGraphNameSize + 8;

uint16_t word_at(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

int16_t signed_word_at(const std::vector<uint8_t>& d, size_t at) { return static_cast<int16_t>(word_at(d, at)); }

// The matrix is four 32-bit values, each stored low word first.
void read_matrix(const std::vector<uint8_t>& d, int32_t matrix[4]) {
    for (size_t i = 0; i < 4; ++i) {
        uint32_t low = word_at(d, 2 + 4 * i);
        uint32_t high = word_at(d, 4 + 4 * i);
        matrix[i] = static_cast<int32_t>(low | high << 16);
    }
}

// Empty when the record holds together, else what is wrong with it.
std::string read_placement(FmtRecordEntry& r) {
    if (r.data.size() < kPlacementMinimum)
        return "graph placement record of " + std::to_string(r.data.size()) + " bytes is too short for its name and range";
    for (size_t i = 0; i < kGraphNameSize && r.data[kGraphNameOffset + i] != 0; ++i)
        r.placement.graph_name.push_back(static_cast<char>(r.data[kGraphNameOffset + i]));
    for (size_t i = 0; i < 4; ++i) r.placement.range[i] = word_at(r.data, kGraphNameOffset + kGraphNameSize + 2 * i);
    return {};
}

std::string read_shape(FmtRecordEntry& r) {
    const std::vector<uint8_t>& d = r.data;
    if (d.size() < kShapeFixedSize)
        return "shape record of " + std::to_string(d.size()) + " bytes is shorter than its fixed fields (44)";
    FmtShape& s = r.shape;
    read_matrix(d, s.matrix);
    s.centre_x = signed_word_at(d, 20);
    s.centre_y = signed_word_at(d, 24);
    s.outline = d[34];
    s.fill = word_at(d, 36);
    size_t count = word_at(d, 38);
    s.line_style = d[40];
    s.line_width = d[41];
    size_t expected = kShapeFixedSize + 4 * count;
    if (d.size() != expected)
        return "shape record of " + std::to_string(count) + " points should hold " + std::to_string(expected) +
               " bytes, not " + std::to_string(d.size());
    for (size_t i = 0; i < count; ++i)
        s.relative.push_back({signed_word_at(d, kShapeFixedSize + 4 * i), signed_word_at(d, kShapeFixedSize + 4 * i + 2)});
    return {};
}

std::string read_text(FmtRecordEntry& r) {
    const std::vector<uint8_t>& d = r.data;
    if (d.size() < kTextFixedSize + 1)
        return "text record of " + std::to_string(d.size()) + " bytes is shorter than its fixed fields and a NUL (53)";
    FmtText& t = r.text;
    read_matrix(d, t.matrix);
    t.anchor_x = signed_word_at(d, 20);
    t.anchor_y = signed_word_at(d, 24);
    t.colour = d[35];
    t.font = d[42];
    t.alignment = d[43];
    size_t end = kTextFixedSize;
    while (end < d.size() && d[end] != 0) ++end;
    if (end == d.size()) return "text record has no terminating NUL";
    if (end + 1 != d.size())
        return "text record holds " + std::to_string(d.size() - end - 1) + " bytes behind its terminating NUL";
    t.text.assign(d.begin() + static_cast<long>(kTextFixedSize), d.begin() + static_cast<long>(end));
    return {};
}

std::string read_body(FmtRecordEntry& r) {
    switch (r.type) {
        case 0x0000:
            r.kind = FmtRecordKind::opening;
            return {};
        case 0x00B7:
            r.kind = FmtRecordKind::placement;
            return read_placement(r);
        case 0x00C0:
            r.kind = FmtRecordKind::graph_values;
            return {};
        case 0x0001:
            r.kind = FmtRecordKind::end;
            return r.data.empty() ? std::string() : "end record holds " + std::to_string(r.data.size()) + " bytes";
        case 0x00BF:
            if (r.data.size() < 2) return "object record too short for its object kind";
            r.object_kind = word_at(r.data, 0);
            if (r.object_kind == kShapeKind) {
                r.kind = FmtRecordKind::shape;
                return read_shape(r);
            }
            if (r.object_kind == kTextKind) {
                r.kind = FmtRecordKind::text;
                return read_text(r);
            }
            r.kind = FmtRecordKind::other_object;
            return {};
        default:
            r.kind = FmtRecordKind::other;
            return {};
    }
}

void mark_damaged(FmtDocument& doc, size_t offset, std::string what) {
    doc.damaged = true;
    doc.damage_offset = offset;
    doc.damage = std::move(what);
}

}  // namespace

FmtDocument read_fmt_document(const uint8_t* bytes, size_t size) {
    FmtDocument doc;
    size_t at = 0;
    while (true) {
        if (at == size) {
            mark_damaged(doc, at, size == 0 ? "empty document" : "document ends without an end record");
            break;
        }
        if (size - at < kFrameSize) {
            mark_damaged(doc, at, "record frame cut short: " + std::to_string(size - at) + " bytes left");
            break;
        }
        FmtRecordEntry r;
        r.offset = at;
        r.type = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        r.length = static_cast<uint16_t>(bytes[at + 2] | bytes[at + 3] << 8);
        size_t left = size - at - kFrameSize;
        if (r.length > left) {
            mark_damaged(doc, at,
                         "record of " + std::to_string(r.length) + " bytes runs past the end (" + std::to_string(left) +
                             " left)");
            break;
        }
        if (at == 0 && r.type != 0x0000) {
            mark_damaged(doc, at, "document does not begin with the opening record");
            break;
        }
        r.data.assign(bytes + at + kFrameSize, bytes + at + kFrameSize + r.length);
        std::string problem = read_body(r);
        if (!problem.empty()) {
            mark_damaged(doc, at, problem);
            break;
        }
        at += kFrameSize + r.length;
        bool is_end = r.kind == FmtRecordKind::end;
        doc.records.push_back(std::move(r));
        if (is_end) {
            if (at != size) mark_damaged(doc, at, std::to_string(size - at) + " bytes behind the end record");
            break;
        }
    }
    return doc;
}

FmtPoint absolute_point(const FmtShape& shape, const FmtPoint& relative) {
    return {static_cast<int16_t>(static_cast<uint16_t>(relative.x + shape.centre_x)),
            static_cast<int16_t>(static_cast<uint16_t>(relative.y + shape.centre_y))};
}
