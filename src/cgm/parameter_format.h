// The letter formats of elements that only store values: each letter reads one parameter and
// stores it into the next field of the DescriptorState or the PictureState.
#pragma once
#include <cstdint>

#include "cgm/state_fields.h"

struct Decoder;

// How an element's parameters are decoded: its letters, the record they fill, and the field the
// first letter fills. The letters walk the record's fields in order and stop at its last field.
struct ElementLayout {
    const char* format = nullptr;  // null or empty: the element's handler reads its own parameters
    StateRecord record = StateRecord::none;
    uint16_t offset = 0;  // byte offset of the first field within its record
    // The format's one letter where it reads a single number into a field of its kind (see
    // single_letter): stored without the walk. 0: the walk decodes it.
    char single = 0;
    // VDC values that P and V letters alone store into consecutive number fields (see vdc_values),
    // for storing them straight from the bytes. 0: not such a layout.
    uint8_t vdc_values = 0;
};

// Letters that store: E enumeration, I integer, X index, C colour index, V VDC, R real, P point
// (two VDC), D direct colour, O colour (index or direct by the colour selection mode), L M W a line
// width, marker size or edge width (VDC or real by its specification mode). Letters that only
// describe, for the tools: U unsigned colour index, S string, K the rest as raw bytes; "+" starts a
// group that "*" repeats while parameters remain (from the start when no "+" came).
void decode_parameters(Decoder& d, const ElementLayout& layout);
// One letter's value without storing it, for the tools: false for a letter that is not a number.
bool read_number_letter(Decoder& d, char letter, int16_t& value);
