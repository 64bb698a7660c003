#include "convert/text_characters.h"

#include <cstring>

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
// reads such bytes as themselves, and there is no escape to follow. Tested eight bytes at a time.
bool is_plain_ascii(const TextEncoding& encoding, const uint8_t* raw, uint32_t length) {
    if (encoding.escape != TextEscape::none) return false;
    constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    uint64_t high = 0, escape = 0;
    uint32_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, raw + i, sizeof word);
        high |= word;
        const uint64_t x = word ^ (kOnes * 0x1B);  // a zero byte where the byte is ESC
        escape |= (x - kOnes) & ~x & kHigh;
    }
    for (; i < length; ++i) {
        high |= raw[i];
        escape |= raw[i] == 0x1B ? kHigh : 0;
    }
    return (high & kHigh) == 0 && escape == 0;
}

}  // namespace

uint16_t append_graph_text(TextEncoding& encoding, const uint8_t* raw, uint32_t length, uint8_t* out,
                           uint16_t room) {
    if (is_plain_ascii(encoding, raw, length)) {
        const uint32_t limit = length < room ? length : room;
        const void* nul = std::memchr(raw, 0, limit);
        const uint16_t appended =
            static_cast<uint16_t>(nul != nullptr ? static_cast<const uint8_t*>(nul) - raw : limit);
        std::memcpy(out, raw, appended);
        return appended;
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
