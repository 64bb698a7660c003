// Element headers, partitions and pad bytes: what read_element frames and the parameter readers cross.
#pragma once
#include <cstdint>

#include "cgm/decoder.h"
#include "cgm/element_header.h"

// read_element and skip_rest_of_element for every case, those whose bytes cross the reader's block
// included.
int read_element_header(Decoder& d);
int skip_element_rest(Decoder& d);

// Frames the next element's header: 0 when one was read, -1 at the end of the file. A header that
// lies whole in the block (with the long form's length word, if it has one) is framed inline.
inline int read_element(Decoder& d) {
    MetafileReader& r = d.reader;
    if (r.end_of_data - r.read_position < 4) return read_element_header(d);
    const uint8_t* p = r.buffer + r.read_position;
    ElementHeader& h = d.header;
    h.element_class = static_cast<uint16_t>(p[0] >> 4);
    h.element_id = static_cast<uint16_t>((p[0] & 0x0F) << 3 | p[1] >> 5);
    uint16_t length = p[1] & 0x1F;
    h.more_partitions = false;
    r.read_position += 2;
    if (length == 31) {
        h.more_partitions = (p[2] & 0x80) != 0;
        length = static_cast<uint16_t>((p[2] & 0x7F) << 8 | p[3]);
        r.read_position += 2;
    }
    h.partition_length = length;
    h.remaining = length;
    h.odd_length = (length & 1) != 0;
    return 0;
}

// Next parameter byte (0..255), or -1 when the element has none left.
int16_t next_parameter_byte(Decoder& d);
uint16_t read_parameter_bytes(Decoder& d, uint8_t* destination, uint16_t count);
bool parameters_remain(Decoder& d);
// Passes over every parameter the element still holds, partitions included.
void discard_parameters(Decoder& d);
// Passes over the rest of the element, pads included: 0, or -1 when the file ends inside it. The
// rest of a single or last partition that lies whole in the block is passed inline.
inline int skip_rest_of_element(Decoder& d) {
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    const uint32_t span = uint32_t{h.remaining} + (h.odd_length ? 1u : 0u);
    if (h.more_partitions || r.end_of_data - r.read_position < span) return skip_element_rest(d);
    r.read_position += span;
    h.remaining = 0;
    h.odd_length = false;
    return 0;
}
