// String parameters read whole, before their characters are decoded.
#pragma once
#include <cstdint>

struct Decoder;

// The longest string piece a length can give (the long form's 15 bits).
constexpr uint16_t kStringCapacity = 0x7FFF;

// One string parameter as read.
struct StringBytes {
    uint8_t bytes[kStringCapacity] = {};
};

// A string parameter (a length byte, or 255 and a 15-bit length, then the bytes) read whole into
// `out`; returns how many bytes the element held of it.
uint16_t read_string(Decoder& d, StringBytes& out);
