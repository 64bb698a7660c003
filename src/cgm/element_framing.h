// Element headers, partitions and pad bytes: what read_element frames and the parameter readers cross.
#pragma once
#include <cstdint>

#include "cgm/element_header.h"

struct Decoder;

// Frames the next element's header: 0 when one was read, -1 at the end of the file.
int read_element(Decoder& d);

// Next parameter byte (0..255), or -1 when the element has none left.
int16_t next_parameter_byte(Decoder& d);
uint16_t read_parameter_bytes(Decoder& d, uint8_t* destination, uint16_t count);
bool parameters_remain(Decoder& d);
// Passes over every parameter the element still holds, partitions included.
void discard_parameters(Decoder& d);
// Passes over the rest of the element, pads included: 0, or -1 when the file ends inside it.
int skip_rest_of_element(Decoder& d);
