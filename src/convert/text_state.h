// The records that texts keep from element to element: the text being assembled and the last
// text's font and matrix.
#pragma once
#include <cstdint>

#include "geometry/divisor.h"

constexpr uint16_t kTextBufferSize = 256;

// The text being assembled, kept across elements and pictures until a TEXT starts a new one.
struct TextBuffer {
    uint8_t bytes[kTextBufferSize + 1] = {};  // the text and its terminating NUL
    uint16_t length = 0;
    int16_t position_x = 0, position_y = 0;  // text position of the last TEXT or RESTRICTED TEXT
};

// A direction vector of CHARACTER ORIENTATION shortened to a 16-bit length, kept with the vector
// it came from. The zero vector is its own, of length 0.
struct ShortenedVector {
    int16_t x = 0, y = 0;              // as given
    int16_t short_x = 0, short_y = 0;  // halved until the length fits
    uint16_t length = 0;
    Divisor divisor;  // of the length: every text scales the vector to its size
    bool along_axis = false;  // one component 0, the other of the length's magnitude
};

// The last text's font and matrix with what they follow from: the type size, the character
// expansion and the orientation. Texts in a row seldom change these, and computing them takes
// a dozen divisions.
struct TextShape {
    bool known = false;
    int16_t size = 0, expansion = 0;
    int16_t orientation[4] = {};
    int16_t font = 0;
    int32_t m0 = 0, m1 = 0, m2 = 0, m3 = 0;  // 16.16
    ShortenedVector up, base;  // of the orientation, also for a new size
    ShortenedVector given_up;  // the up vector as the file gives it, which the vertical alignment follows
};
