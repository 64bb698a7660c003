// Handlers of TEXT, RESTRICTED TEXT, APPEND TEXT and POLYMARKER: everything written as text records.
#pragma once
#include <cstdint>

struct Session;

constexpr uint16_t kTextBufferSize = 256;

// The text being assembled, kept across elements and pictures until a TEXT starts a new one.
struct TextBuffer {
    uint8_t bytes[kTextBufferSize + 1] = {};  // the text and its terminating NUL
    uint16_t length = 0;
    int16_t position_x = 0, position_y = 0;  // text position of the last TEXT or RESTRICTED TEXT
};

// A text record at the anchor (x, y) in reduced VDC, or at the placement's position when the
// anchor is the origin, mapped into the frame.
void write_text_at(Session& s, int16_t font, int16_t x, int16_t y, int16_t colour, int16_t alignment,
                   const uint8_t* text);

void convert_text(Session& s);
void convert_restricted_text(Session& s);
void convert_append_text(Session& s);
void convert_polymarker(Session& s);
