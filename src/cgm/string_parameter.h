// String parameters read whole, before their characters are decoded.
#pragma once
#include <cstdint>

struct Decoder;

// The longest string piece a length can give (the long form's 15 bits).
constexpr uint16_t kStringCapacity = 0x7FFF;

// One string parameter as read.
// Its readers use the bytes read_string gave, so the buffer is not cleared when it is built.
struct StringBytes {
    uint8_t bytes[kStringCapacity];
};

// A string parameter (a length byte, or 255 and a 15-bit length, then the bytes) read whole into
// `out`; returns how many bytes the element held of it.
uint16_t read_string(Decoder& d, StringBytes& out);
// A string of the short form (a length byte below 255) whose bytes lie whole in the current
// partition and in the reader's block, the usual string: taken as read_string takes it, and its
// bytes given where they lie (until the reader reads again), their number in `length`. Else null,
// and nothing taken.
const uint8_t* string_at_hand(Decoder& d, uint16_t& length);
