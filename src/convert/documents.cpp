#include "convert/documents.h"

#include <cstdio>
#include <cstring>

#include "cgm/text_encoding.h"
#include "convert/session.h"
#include "convert/text_characters.h"
#include "fmt/character_table.h"
#include "platform/path_names.h"

namespace {

// A lone surrogate (ED A0..BF xx), as a Windows name that is no valid UTF-16 reaches the program:
// one character, which the graph cannot show.
uint32_t surrogate_form(const uint8_t* p, uint32_t left) {
    const bool is_one = left >= 3 && p[0] == 0xED && p[1] >= 0xA0 && p[1] <= 0xBF && (p[2] & 0xC0) == 0x80;
    return is_one ? 3 : 0;
}

// The graph's signs for the name's bytes, one per character: UTF-8 decoded, a byte that begins no
// well-formed sequence one "no counterpart" sign. At most `room` are kept.
size_t name_signs(const char* text, size_t length, uint8_t* out, size_t room) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    size_t count = 0, at = 0;
    while (at < length && count < room) {
        const uint32_t left = static_cast<uint32_t>(length - at);
        uint32_t character = 0;
        uint32_t n = utf8_sequence(p + at, left, character);
        uint8_t sign = n != 0 ? graph_character(character) : kNoCounterpart;
        if (n == 0) n = surrogate_form(p + at, left);
        out[count++] = sign;
        at += n != 0 ? n : 1;
    }
    return count;
}

}  // namespace

size_t graph_name(const char* name, uint32_t number, uint8_t (&signs)[kGraphNameLength]) {
    const char* base = base_name(name);
    size_t length = static_cast<size_t>(extension_of(name) - base);
    // A further picture's "-k" is kept whole; the name before it gives way.
    char suffix[16] = "";
    if (number >= 2) std::snprintf(suffix, sizeof suffix, "-%lu", static_cast<unsigned long>(number));
    size_t suffix_length = std::strlen(suffix);
    if (suffix_length >= length || std::memcmp(base + length - suffix_length, suffix, suffix_length) != 0)
        suffix_length = 0;
    const size_t stem = name_signs(base, length - suffix_length, signs, kGraphNameLength - suffix_length);
    std::memcpy(signs + stem, base + length - suffix_length, suffix_length);
    return stem + suffix_length;
}

void start_document(Session& s, const char* name, uint32_t number) {
    uint8_t signs[kGraphNameLength];
    const size_t length = graph_name(name, number, signs);
    write_document_header(s.writer, reinterpret_cast<const char*>(signs), length, s.range);
    s.shape_pen = PenState{};
}

void open_document(Session& s, uint32_t number) {
    const char* name = nullptr;
    if (s.documents.begin != nullptr && s.documents.begin(s.documents.context, number, s.writer, name))
        start_document(s, name, number);
}

void finish_document(Session& s) {
    if (!s.writer.open) return;
    write_end_record(s.writer);
    const bool written = close_writer(s.writer);
    if (s.documents.end != nullptr) s.documents.end(s.documents.context, written);
}

void begin_picture_document(Session& s) {
    if (s.pictures < UINT32_MAX) ++s.pictures;
    if (s.pictures < 2 || !s.documents.one_per_picture) return;
    finish_document(s);
    open_document(s, s.pictures);
}
