// Whether a converted document is well formed, whatever metafile it came from: the three header
// records, then only shape and text records whose lengths agree with their counts, then the end
// record exactly at the end. Used by the damaged-file tests and by the fuzz target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the document is well formed; else what is wrong and where.
inline std::string document_fault(const uint8_t* doc, size_t size) {
    auto word = [doc](size_t at) { return static_cast<unsigned>(doc[at] | doc[at + 1] << 8); };
    auto at_offset = [](const char* what, size_t at) { return std::string(what) + " at offset " + std::to_string(at); };
    static const unsigned kHeaderRecords[3][2] = {{0x0000, 2}, {0x00B7, 104}, {0x00C0, 26}};
    size_t at = 0;
    for (const auto& record : kHeaderRecords) {
        if (at + 4 > size || word(at) != record[0] || word(at + 2) != record[1]) return at_offset("bad header record", at);
        at += 4 + record[1];
    }
    while (at + 4 <= size) {
        unsigned type = word(at), length = word(at + 2);
        if (at + 4 + length > size) return at_offset("record runs past the end", at);
        if (type == 0x0001) {
            if (length != 0 || at + 4 != size) return at_offset("end record not at the end", at);
            return "";
        }
        if (type != 0x00BF || length < 44) return at_offset("unknown record", at);
        unsigned kind = word(at + 4);
        if (kind == 2) {
            unsigned count = word(at + 42);
            if (count < 2 || count > 1024 || length != 44 + 4 * count) return at_offset("shape record length and count disagree", at);
        } else if (kind == 7) {
            if (length < 53 || length > 53 + 256 || doc[at + 4 + length - 1] != 0) return at_offset("bad text record", at);
        } else {
            return at_offset("unknown object kind", at);
        }
        at += 4 + length;
    }
    return at_offset("no end record", at);
}
