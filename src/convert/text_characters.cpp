#include "convert/text_characters.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cgm/code_page_437.h"
#include "cgm/text_encoding.h"
#include "fmt/character_table.h"

uint8_t graph_character(uint32_t character) {
    if (character < 128) return static_cast<uint8_t>(character);
    const int16_t pc_byte = cp437_byte(character);
    // Code page 437 holds controls below 128 only, which no character above 127 maps to.
    return pc_byte < 128 ? kNoCounterpart : graph_byte(static_cast<uint8_t>(pc_byte));
}

namespace {

// A string of ASCII bytes without ESC, under the default rules, is its own graph text: every rule
// reads such bytes as themselves, and there is no escape to follow.
struct PlainScan {
    bool plain = false;     // ASCII without ESC
    bool has_nul = false;   // a zero byte somewhere in the string
};

constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;

// The high bit of each zero byte of `x` (and maybe of bytes above a zero byte, which the caller's
// verdict does not depend on: any such bit means a zero byte is there).
constexpr uint64_t zero_bytes(uint64_t x) { return (x - kOnes) & ~x & kHigh; }

// Eight bytes at a time (sixteen where the host has SSE2); a string of eight or more ends with a
// word that overlaps the one before, as the tests only gather bits.
PlainScan scan_plain(const TextEncoding& encoding, const uint8_t* raw, uint32_t length) {
    PlainScan scan;
    if (encoding.escape != TextEscape::none) return scan;
    uint64_t high = 0, escape = 0, zero = 0;
    const auto gather = [&](const uint8_t* at) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        high |= word;
        escape |= zero_bytes(word ^ (kOnes * 0x1B));  // a zero byte where the byte is ESC
        zero |= zero_bytes(word);
    };
#if defined(__SSE2__)
    // Sixteen bytes a step, the last step overlapping the one before; the same three verdicts.
    if (length >= 16) {
        const __m128i esc = _mm_set1_epi8(0x1B), nul = _mm_setzero_si128();
        __m128i any_high = nul, any_esc = nul, any_nul = nul;
        const auto gather16 = [&](const uint8_t* at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            any_high = _mm_or_si128(any_high, v);
            any_esc = _mm_or_si128(any_esc, _mm_cmpeq_epi8(v, esc));
            any_nul = _mm_or_si128(any_nul, _mm_cmpeq_epi8(v, nul));
        };
        uint32_t i = 0;
        for (; i + 16 <= length; i += 16) gather16(raw + i);
        if (i < length) gather16(raw + length - 16);
        scan.plain = _mm_movemask_epi8(any_high) == 0 && _mm_movemask_epi8(any_esc) == 0;
        scan.has_nul = _mm_movemask_epi8(any_nul) != 0;
        return scan;
    }
#endif
    if (length >= 8) {
        uint32_t i = 0;
        for (; i + 8 <= length; i += 8) gather(raw + i);
        if (i < length) gather(raw + length - 8);
    } else {
        for (uint32_t i = 0; i < length; ++i) {
            high |= raw[i];
            escape |= raw[i] == 0x1B ? kHigh : 0;
            zero |= raw[i] == 0 ? kHigh : 0;
        }
    }
    scan.plain = (high & kHigh) == 0 && escape == 0;
    scan.has_nul = zero != 0;
    return scan;
}

}  // namespace

uint16_t append_graph_text(TextEncoding& encoding, const uint8_t* raw, uint32_t length, uint8_t* out,
                           uint16_t room) {
    const PlainScan scan = scan_plain(encoding, raw, length);
    if (scan.plain) {
        const uint32_t limit = length < room ? length : room;
        uint32_t appended = limit;
        if (scan.has_nul) {
            const void* nul = std::memchr(raw, 0, limit);
            if (nul != nullptr) appended = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - raw);
        }
        std::memcpy(out, raw, appended);
        return static_cast<uint16_t>(appended);
    }
    TextDecoder d = start_decoding(encoding, raw, length);
    uint16_t appended = 0;
    bool ended = false;  // by a NUL; the rest is still decoded for its escapes
    uint32_t character = 0;
    while (next_character(d, character)) {
        if (ended || appended == room) continue;
        const uint8_t b = graph_character(character);
        if (b == 0) {
            ended = true;
            continue;
        }
        out[appended++] = b;
    }
    return appended;
}
