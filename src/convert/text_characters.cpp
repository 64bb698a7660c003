#include "convert/text_characters.h"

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
bool is_plain_ascii(const TextEncoding& encoding, const uint8_t* raw, uint32_t length) {
    if (encoding.escape != TextEscape::none) return false;
    uint8_t seen = 0;
    bool escape = false;
    for (uint32_t i = 0; i < length; ++i) {
        seen = static_cast<uint8_t>(seen | raw[i]);
        escape = escape || raw[i] == 0x1B;
    }
    return (seen & 0x80) == 0 && !escape;
}

}  // namespace

uint16_t append_graph_text(TextEncoding& encoding, const uint8_t* raw, uint32_t length, uint8_t* out,
                           uint16_t room) {
    if (is_plain_ascii(encoding, raw, length)) {
        uint16_t appended = 0;
        while (appended < room && appended < length && raw[appended] != 0) {
            out[appended] = raw[appended];
            ++appended;
        }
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
