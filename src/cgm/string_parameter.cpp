#include "cgm/string_parameter.h"

#include "cgm/element_framing.h"
#include "cgm/parameters.h"

namespace {

// A continued long-form string (top bit set) gives the length of the piece at hand; a length that
// cannot be read is 0.
uint16_t read_string_length(Decoder& d) {
    const int16_t first = next_parameter_byte(d);
    if (first < 0) return 0;
    if (first != 255) return static_cast<uint16_t>(first);
    return static_cast<uint16_t>(static_cast<uint32_t>(read_signed(d, 16, 16)) & 0x7FFFu);
}

}  // namespace

uint16_t read_string(Decoder& d, StringBytes& out) { return read_parameter_bytes(d, out.bytes, read_string_length(d)); }

const uint8_t* string_at_hand(Decoder& d, uint16_t& length) {
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    const uint32_t held = r.end_of_data - r.read_position;
    const uint32_t whole = held < h.remaining ? held : h.remaining;
    if (whole == 0) return nullptr;
    const uint8_t* p = r.buffer + r.read_position;
    if (p[0] == 255 || whole < 1u + p[0]) return nullptr;
    length = p[0];
    r.read_position += 1u + length;
    h.remaining = static_cast<uint16_t>(h.remaining - 1u - length);
    return p + 1;
}
