// TEXT's parameters in their usual form, taken by one look at the reader's block.
#pragma once
#include <cstdint>

#include "cgm/decoder.h"
#include "cgm/parameters.h"

// TEXT's point, final flag and string, when they are what read_point, read_int16 and
// string_at_hand would each take at once: 16-bit integer VDC without a shift, and the seven
// bytes of point, flag and short-form length together with the string's bytes lying whole in the
// current partition and in the reader's block. The string's bytes stay where they lie until the
// reader reads again.
struct TextParameters {
    int16_t x, y;
    int16_t final_piece;
    uint16_t length;
    const uint8_t* string;
};

// Takes the parameters as the three readers one after the other would, and gives true; else
// takes nothing and gives false, and the readers take them one by one.
inline bool text_parameters_at_hand(Decoder& d, TextParameters& t) {
    constexpr uint32_t kFixed = 7;  // point (4), flag (2), length byte (1)
    if (!vdc_as_bytes(d)) return false;
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    const uint32_t held = r.end_of_data - r.read_position;
    const uint32_t whole = held < h.remaining ? held : h.remaining;
    if (whole < kFixed) return false;
    const uint8_t* p = r.buffer + r.read_position;
    const uint32_t length = p[6];
    if (length == 255 || whole < kFixed + length) return false;
    t.x = big_endian_16(p);
    t.y = big_endian_16(p + 2);
    t.final_piece = big_endian_16(p + 4);
    t.length = static_cast<uint16_t>(length);
    t.string = p + kFixed;
    r.read_position += kFixed + length;
    h.remaining = static_cast<uint16_t>(h.remaining - kFixed - length);
    return true;
}
