// Text records: one string with its placement matrix, anchor, font, colour and alignment.
#pragma once
#include <cstdint>

#include "geometry/fixed_arith.h"

struct Session;

struct TextPlacement {
    Fixed m0 = 65536, m1 = 0, m2 = 0, m3 = 65536;
    Fixed x = 0, y = 0;
};

void reset_text_placement(Session& s);
void set_text_placement(Session& s, Fixed m0, Fixed m1, Fixed m2, Fixed m3, Fixed x, Fixed y);
void write_text_object(Session& s, int16_t font, int16_t anchor_x, int16_t anchor_y, int16_t colour,
                       int16_t alignment, const uint8_t* text);
