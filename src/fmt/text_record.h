// Text records: one string with its placement matrix, anchor, font, colour and alignment.
#pragma once
#include <cstddef>
#include <cstdint>

struct FmtWriter;

// The text's matrix and its position, 16.16 values.
struct TextPlacement {
    int32_t m0 = 65536, m1 = 0, m2 = 0, m3 = 65536;
    int32_t x = 0, y = 0;
};

// Writes one text object anchored at the frame point (x, y); `text` ends at its first zero byte
// and is cut where the record's length word would overflow.
void write_text_object(FmtWriter& w, const TextPlacement& placement, int16_t font, int16_t x, int16_t y,
                       int16_t colour, int16_t alignment, const uint8_t* text);
// The same for a text of `length` bytes, none of them zero.
void write_text_of_length(FmtWriter& w, const TextPlacement& placement, int16_t font, int16_t x, int16_t y,
                          int16_t colour, int16_t alignment, const uint8_t* text, size_t length);
