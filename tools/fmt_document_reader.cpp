/*
 * Walks a byte buffer record by record, turning each frame and its payload into an entry of the
 * returned document. The main loop checks that the payload fits, copies it, and has read_body name
 * the record's kind and decode it; under the converted rules converted_fault then compares the
 * result with what drawport writes. The helpers report through a string: empty means the record is
 * good, anything else is the damage text. The first problem ends the loop, and the records
 * accepted before it stay in the document.
 */
#include "fmt_document_reader.h"

#include <cstring>
#include <string>

#include "fmt/fmt_layout.h"

namespace {

constexpr size_t kFrameSize = sizeof(FmtRecordFrame);
constexpr size_t kShapeFixedSize = kFmtShapeFixedLength;     // object fields before the points
// The layout constant counts the terminating NUL with the fixed fields, so one is taken off to get
// the offset of the first text byte.
constexpr size_t kTextFixedSize = kFmtTextFixedLength - 1;   // object fields before the text bytes

// The fixed part of a record as its layout struct: the frame, then the record's first bytes.
template <typename Record>
Record fixed_part(const FmtRecordEntry& r) {
    // Keeps the subtraction of kFrameSize below from wrapping.
    static_assert(sizeof(Record) >= kFrameSize);
    Record out{};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&out);
    // r.data starts behind the length word, so the frame is rebuilt from the parsed type and
    // length to put the later fields at their offsets in the struct.
    FmtRecordFrame frame{};
    frame.type.set(r.type);
    frame.length.set(r.length);
    std::memcpy(bytes, &frame, kFrameSize);
    // A longer payload is cut at the end of the struct; a shorter one leaves the remaining fields
    // zero, which is why callers check the length first.
    const size_t n = r.data.size() < sizeof(Record) - kFrameSize ? r.data.size() : sizeof(Record) - kFrameSize;
    std::memcpy(bytes + kFrameSize, r.data.data(), n);
    return out;
}

// The word's bits are taken as two's complement: 0xFFFE becomes -2.
int16_t as_signed(const LeWord& w) { return static_cast<int16_t>(w.get()); }

void read_matrix(const FmtObjectHead& object, int32_t matrix[4]) {
    for (size_t i = 0; i < 4; ++i) matrix[i] = static_cast<int32_t>(object.matrix[i].get());
}

// Empty when the record holds together, else what is wrong with it.
std::string read_placement(FmtRecordEntry& r) {
    const FmtDocumentHeader header = fmt_header_template();
    // Only the field sizes of the template matter here. Bytes behind the range are accepted and
    // stay in r.data undecoded.
    const size_t minimum = sizeof header.graph_name + sizeof header.range;
    if (r.data.size() < minimum)
        return "graph placement record of " + std::to_string(r.data.size()) + " bytes is too short for its name and range";
    // A name that fills its field has no zero byte, so the field size also ends the loop.
    for (size_t i = 0; i < kFmtGraphNameSize && r.data[i] != 0; ++i)
        r.placement.graph_name.push_back(static_cast<char>(r.data[i]));
    for (size_t i = 0; i < 4; ++i) {
        LeWord w;
        // The range follows the whole name field, however short the name: entry 2, the last
        // column, lies 4 bytes into it.
        std::memcpy(w.bytes, r.data.data() + kFmtGraphNameSize + 2 * i, 2);
        r.placement.range[i] = w.get();
    }
    return {};
}

std::string read_shape(FmtRecordEntry& r) {
    const std::vector<uint8_t>& d = r.data;
    if (d.size() < kShapeFixedSize)
        return "shape record of " + std::to_string(d.size()) + " bytes is shorter than its fixed fields (44)";
    const FmtShapeRecord head = fixed_part<FmtShapeRecord>(r);
    FmtShape& s = r.shape;
    read_matrix(head.object, s.matrix);
    s.centre_x = as_signed(head.object.x);
    s.centre_y = as_signed(head.object.y);
    s.outline = head.object.outline_colour;
    s.fill = head.object.fill.get();
    size_t count = head.point_count.get();
    s.line_style = head.line_style;
    s.line_width = head.line_width;
    // The length must match exactly: 3 points of 4 bytes need 44 + 12 = 56 bytes. This also keeps
    // the copies in the loop below inside the payload, whatever count the record claims.
    size_t expected = kShapeFixedSize + sizeof(FmtShapePoint) * count;
    if (d.size() != expected)
        return "shape record of " + std::to_string(count) + " points should hold " + std::to_string(expected) +
               " bytes, not " + std::to_string(d.size());
    for (size_t i = 0; i < count; ++i) {
        FmtShapePoint p;
        std::memcpy(&p, d.data() + kShapeFixedSize + sizeof p * i, sizeof p);
        // Points stay relative to the centre; absolute_point adds it when a caller needs frame
        // positions.
        s.relative.push_back({as_signed(p.x), as_signed(p.y)});
    }
    return {};
}

std::string read_text(FmtRecordEntry& r) {
    const std::vector<uint8_t>& d = r.data;
    if (d.size() < kTextFixedSize + 1)
        return "text record of " + std::to_string(d.size()) + " bytes is shorter than its fixed fields and a NUL (53)";
    const FmtTextRecord head = fixed_part<FmtTextRecord>(r);
    FmtText& t = r.text;
    read_matrix(head.object, t.matrix);
    t.anchor_x = as_signed(head.object.x);
    t.anchor_y = as_signed(head.object.y);
    t.colour = head.object.text_colour;
    t.font = head.font;
    t.alignment = head.alignment;
    // The scan starts at the first text byte. For "AB" in a payload of 55 bytes it goes from 52 to
    // 54, and 54 + 1 matches the size; an empty text stops at 52 at once.
    size_t end = kTextFixedSize;
    while (end < d.size() && d[end] != 0) ++end;
    // Must come before the next check, whose message would wrap below zero if no NUL had been
    // found.
    if (end == d.size()) return "text record has no terminating NUL";
    if (end + 1 != d.size())
        return "text record holds " + std::to_string(d.size() - end - 1) + " bytes behind its terminating NUL";
    t.text.assign(d.begin() + static_cast<long>(kTextFixedSize), d.begin() + static_cast<long>(end));
    return {};
}

// Sets the kind that later code switches on, then decodes the payload where a layout is known.
// Unknown types and object kinds are no fault here; only converted_fault turns them down.
std::string read_body(FmtRecordEntry& r) {
    switch (r.type) {
        case kFmtOpening:
            r.kind = FmtRecordKind::opening;
            return {};
        case kFmtPlacement:
            r.kind = FmtRecordKind::placement;
            return read_placement(r);
        case kFmtGraphValues:
            r.kind = FmtRecordKind::graph_values;
            return {};
        case kFmtEnd:
            r.kind = FmtRecordKind::end;
            return r.data.empty() ? std::string() : "end record holds " + std::to_string(r.data.size()) + " bytes";
        case kFmtObject:
            if (r.data.size() < 2) return "object record too short for its object kind";
            // The object kind is the payload's first word, low byte first: 02 00 is kind 2, a
            // shape.
            r.object_kind = static_cast<uint16_t>(r.data[0] | r.data[1] << 8);
            if (r.object_kind == kFmtShape) {
                r.kind = FmtRecordKind::shape;
                return read_shape(r);
            }
            if (r.object_kind == kFmtText) {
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

// What drawport itself writes, beyond each record's layout: the header records of the template, in
// their order and with their lengths, then shapes and texts within the converter's limits only.
std::string converted_fault(const FmtRecordEntry& r, size_t index) {
    const FmtDocumentHeader header = fmt_header_template();
    const FmtRecordFrame header_records[3] = {header.opening, header.placement, header.graph_values};
    // The index is the record's position in the document. The first three are compared by type and
    // length only, not by content.
    if (index < 3) {
        const FmtRecordFrame& expected = header_records[index];
        if (r.type != expected.type.get() || r.length != expected.length.get())
            return "header record " + std::to_string(index + 1) + " is not the template's";
        return {};
    }
    switch (r.kind) {
        case FmtRecordKind::shape:
            if (r.shape.relative.size() < 2 || r.shape.relative.size() > kFmtMaxPoints)
                return "shape record of " + std::to_string(r.shape.relative.size()) + " points";
            return {};
        case FmtRecordKind::text:
            if (r.text.text.size() > kFmtMaxTextBytes)
                return "text record of " + std::to_string(r.text.text.size()) + " bytes";
            return {};
        case FmtRecordKind::end:
            return {};
        case FmtRecordKind::other_object:
            return "unknown object kind " + std::to_string(r.object_kind);
        // Also catches an opening, placement or graph values record that turns up again after the
        // first three.
        default:
            return "unexpected record type " + std::to_string(r.type);
    }
}

}  // namespace

FmtDocument read_fmt_document(const uint8_t* bytes, size_t size, FmtReadRules rules) {
    FmtDocument doc;
    // In records mode the input is a bare run of records: it need not start with an opening
    // record, may simply stop at a record boundary, and an end record does not finish the reading.
    const bool framed = rules != FmtReadRules::records;
    size_t at = 0;
    while (true) {
        if (at == size) {
            if (framed) mark_damaged(doc, at, size == 0 ? "empty document" : "document ends without an end record");
            break;
        }
        // at never passes size, because each length was checked against the bytes left before at
        // moved on; the subtraction cannot wrap.
        if (size - at < kFrameSize) {
            mark_damaged(doc, at, "record frame cut short: " + std::to_string(size - at) + " bytes left");
            break;
        }
        FmtRecordEntry r;
        r.offset = at;
        r.type = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        r.length = static_cast<uint16_t>(bytes[at + 2] | bytes[at + 3] << 8);
        size_t left = size - at - kFrameSize;
        // Has to precede the copy into r.data, which would otherwise read beyond the buffer.
        if (r.length > left) {
            mark_damaged(doc, at,
                         "record of " + std::to_string(r.length) + " bytes runs past the end (" + std::to_string(left) +
                             " left)");
            break;
        }
        if (framed && at == 0 && r.type != kFmtOpening) {
            mark_damaged(doc, at, "document does not begin with the opening record");
            break;
        }
        r.data.assign(bytes + at + kFrameSize, bytes + at + kFrameSize + r.length);
        std::string problem = read_body(r);
        // The layout is checked first, so converted_fault can rely on decoded fields. The record
        // is not stored yet, so the count of records is its own index.
        if (problem.empty() && rules == FmtReadRules::converted) problem = converted_fault(r, doc.records.size());
        if (!problem.empty()) {
            mark_damaged(doc, at, problem);
            break;
        }
        at += kFrameSize + r.length;
        bool is_end = r.kind == FmtRecordKind::end;
        doc.records.push_back(std::move(r));
        if (is_end && framed) {
            // The end record itself is already stored; the damage offset points at the first
            // surplus byte behind it.
            if (at != size) mark_damaged(doc, at, std::to_string(size - at) + " bytes behind the end record");
            break;
        }
    }
    return doc;
}

std::string converted_document_fault(const uint8_t* bytes, size_t size) {
    const FmtDocument doc = read_fmt_document(bytes, size, FmtReadRules::converted);
    if (!doc.damaged) return {};
    return doc.damage + " at offset " + std::to_string(doc.damage_offset);
}

FmtPoint absolute_point(const FmtShape& shape, const FmtPoint& relative) {
    // The sum is made in int and cut to 16 bits, so it wraps instead of saturating: 30000 + 10000
    // gives -25536.
    return {static_cast<int16_t>(static_cast<uint16_t>(relative.x + shape.centre_x)),
            static_cast<int16_t>(static_cast<uint16_t>(relative.y + shape.centre_y))};
}
