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
