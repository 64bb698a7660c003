#include "cgm/text_encoding.h"

#include <cstring>

#include "cgm/code_page_437.h"

namespace {

constexpr uint8_t kEscape = 0x1B;

// Length of the escape sequence at `p` (ESC % / I, ESC % G, ESC % / L, ESC % @) and the encoding
// it selects; 0 when no such sequence starts there. Any other ESC is a character.
uint32_t escape_at(const uint8_t* p, uint32_t left, TextEscape& selected) {
    if (left < 3 || p[0] != kEscape || p[1] != '%') return 0;
    TextEscape found = TextEscape::none;
    uint32_t n = 0;
    if (p[2] == 'G') {
        found = TextEscape::utf8;
        n = 3;
    } else if (p[2] == '@') {
        found = TextEscape::none;
        n = 3;
    } else if (p[2] == '/' && left >= 4 && p[3] == 'I') {
        found = TextEscape::utf8;
        n = 4;
    } else if (p[2] == '/' && left >= 4 && p[3] == 'L') {
        found = TextEscape::utf16;
        n = 4;
    }
    if (n != 0) selected = found;
    return n;
}

// Offset of the first escape sequence at or after `from`, or `length` when there is none.
uint32_t find_escape(const uint8_t* bytes, uint32_t from, uint32_t length) {
    while (from < length) {
        const void* hit = std::memchr(bytes + from, kEscape, length - from);
        if (hit == nullptr) return length;
        from = static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - bytes);
        TextEscape ignored = TextEscape::none;
        if (escape_at(bytes + from, length - from, ignored) != 0) return from;
        ++from;
    }
    return length;
}

bool continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

// No overlong forms, no surrogates, nothing above U+10FFFF.
uint32_t utf8_sequence(const uint8_t* p, uint32_t left, uint32_t& character) {
    const uint8_t b = p[0];
    if (b < 0x80) {
        character = b;
        return 1;
    }
    uint32_t n = 0;
    uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (left < n || p[1] < low || p[1] > high) return 0;
    for (uint32_t i = 2; i < n; ++i)
        if (!continuation(p[i])) return 0;
    uint32_t c = b & (0x7Fu >> n);
    for (uint32_t i = 1; i < n; ++i) c = c << 6 | (p[i] & 0x3Fu);
    character = c;
    return n;
}

namespace {

// Windows Western's 0x80..0x9F; the five bytes it leaves undefined (0) keep their code page 437
// characters, as Latin-1's controls do.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Whether the run is well-formed UTF-8 with at least one multi-byte sequence.
bool is_utf8_run(const uint8_t* p, uint32_t length) {
    bool multibyte = false;
    uint32_t at = 0;
    while (at < length) {
        uint32_t character = 0;
        const uint32_t n = utf8_sequence(p + at, length - at, character);
        if (n == 0) return false;
        if (n > 1) multibyte = true;
        at += n;
    }
    return multibyte;
}

RunRule rule_for_run(const TextEncoding& e, const uint8_t* p, uint32_t length) {
    if (e.escape == TextEscape::utf8) return RunRule::utf8;
    if (e.escape == TextEscape::utf16) return RunRule::utf16;
    if (e.latin1_declared) return RunRule::latin1;
    if (is_utf8_run(p, length)) return RunRule::utf8;
    switch (e.undeclared) {
    case UndeclaredText::latin1: return RunRule::latin1;
    case UndeclaredText::cp1252: return RunRule::cp1252;
    case UndeclaredText::cp437: break;
    }
    return RunRule::cp437;
}

uint32_t unit_at(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }

// One character of the run from d.position; false when the run has no whole character left.
bool decode_in_run(TextDecoder& d, uint32_t& character) {
    const uint8_t* p = d.bytes + d.position;
    const uint32_t left = d.run_end - d.position;
    switch (d.rule) {
    case RunRule::cp437:
        character = cp437_character(p[0]);
        d.position += 1;
        return true;
    case RunRule::latin1:
        // 0x80..0x9F are controls in ISO 8859-1; they keep their code page 437 characters.
        character = p[0] >= 0xA0 ? p[0] : cp437_character(p[0]);
        d.position += 1;
        return true;
    case RunRule::cp1252: {
        const uint32_t windows = p[0] >= 0x80 && p[0] < 0xA0 ? kCp1252High[p[0] - 0x80] : p[0];
        character = windows != 0 && p[0] >= 0x80 ? windows : cp437_character(p[0]);
        d.position += 1;
        return true;
    }
    case RunRule::utf8: {
        const uint32_t n = utf8_sequence(p, left, character);
        if (n == 0) character = kReplacementCharacter;  // this byte only; the next may begin a sequence
        d.position += n == 0 ? 1 : n;
        return true;
    }
    case RunRule::utf16: {
        if (left < 2) return false;  // the odd last byte of the run is dropped
        const uint32_t unit = unit_at(p);
        d.position += 2;
        character = unit;
        if (unit < 0xD800 || unit > 0xDFFF) return true;
        character = kReplacementCharacter;
        if (unit <= 0xDBFF && left >= 4) {
            const uint32_t second = unit_at(p + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                character = 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
                d.position += 2;
            }
        }
        return true;
    }
    }
    return false;
}

}  // namespace

bool declares_latin1(int32_t set_type, const uint8_t* tail, uint32_t length) {
    if (set_type != 1 || length == 0) return false;
    if (tail[length - 1] == 'A') return true;
    return length >= 3 && std::memcmp(tail + length - 3, "4/1", 3) == 0;
}

void scan_escapes(TextEncoding& encoding, const uint8_t* bytes, uint32_t length) {
    uint32_t at = find_escape(bytes, 0, length);
    while (at < length) {
        at += escape_at(bytes + at, length - at, encoding.escape);
        at = find_escape(bytes, at, length);
    }
}

TextDecoder start_decoding(TextEncoding& encoding, const uint8_t* bytes, uint32_t length) {
    TextDecoder d;
    d.encoding = &encoding;
    d.bytes = bytes;
    d.length = length;
    return d;
}

bool next_character(TextDecoder& d, uint32_t& character) {
    for (;;) {
        if (d.position < d.run_end) {
            if (decode_in_run(d, character)) return true;
            d.position = d.run_end;  // the odd last byte of a UTF-16 run
        }
        if (d.position >= d.length) return false;
        // Here a run has ended, at an escape or at the start of the string; the escape is no text.
        const uint32_t n = escape_at(d.bytes + d.position, d.length - d.position, d.encoding->escape);
        if (n != 0) {
            d.position += n;
            continue;
        }
        d.run_end = find_escape(d.bytes, d.position, d.length);
        d.rule = rule_for_run(*d.encoding, d.bytes + d.position, d.run_end - d.position);
    }
}
