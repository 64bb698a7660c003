// Whether a converted document is well formed, whatever metafile it came from: the three header
// records, then only shape and text records whose lengths agree with their counts, then the end
// record exactly at the end. Used by the damaged-file tests and by the fuzz target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fmt/fmt_layout.h"

// Empty when the document is well formed; else what is wrong and where.
inline std::string document_fault(const uint8_t* doc, size_t size) {
    auto frame_at = [doc](size_t at) {
        FmtRecordFrame f;
        std::memcpy(&f, doc + at, sizeof f);
        return f;
    };
    auto at_offset = [](const char* what, size_t at) { return std::string(what) + " at offset " + std::to_string(at); };
    const FmtDocumentHeader header = fmt_header_template();
    const FmtRecordFrame header_records[3] = {header.opening, header.placement, header.graph_values};
    size_t at = 0;
    for (const FmtRecordFrame& record : header_records) {
        if (at + sizeof record > size || std::memcmp(doc + at, &record, sizeof record) != 0)
            return at_offset("bad header record", at);
        at += sizeof record + record.length.get();
    }
    while (at + sizeof(FmtRecordFrame) <= size) {
        const FmtRecordFrame frame = frame_at(at);
        const size_t length = frame.length.get();
        if (at + sizeof frame + length > size) return at_offset("record runs past the end", at);
        if (frame.type.get() == kFmtEnd) {
            if (length != 0 || at + sizeof frame != size) return at_offset("end record not at the end", at);
            return "";
        }
        if (frame.type.get() != kFmtObject || length < kFmtShapeFixedLength) return at_offset("unknown record", at);
        FmtShapeRecord shape{};
        std::memcpy(&shape, doc + at, sizeof shape);
        const unsigned kind = shape.object.kind.get();
        if (kind == kFmtShape) {
            const size_t count = shape.point_count.get();
            if (count < 2 || count > kFmtMaxPoints || length != kFmtShapeFixedLength + sizeof(FmtShapePoint) * count)
                return at_offset("shape record length and count disagree", at);
        } else if (kind == kFmtText) {
            if (length < kFmtTextFixedLength || length > kFmtTextFixedLength + 256 ||
                doc[at + sizeof frame + length - 1] != 0)
                return at_offset("bad text record", at);
        } else {
            return at_offset("unknown object kind", at);
        }
        at += sizeof frame + length;
    }
    return at_offset("no end record", at);
}
