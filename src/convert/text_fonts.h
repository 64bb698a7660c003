// The graph's fonts, chosen by type size.
#pragma once
#include <cstdint>

// The font nearest to a type size in sixty-fourths of a point, and the scales that bring the font's
// nominal width and height to that size.
struct FontChoice {
    int16_t font = 0;
    int16_t width_scale = 0, height_scale = 0;
};

FontChoice choose_font(int16_t size);
