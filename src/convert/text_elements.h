// Handlers of TEXT, RESTRICTED TEXT, APPEND TEXT and POLYMARKER: everything written as text records.
#pragma once
#include <cstdint>

#include "convert/text_state.h"

struct Session;

// A text record of `length` bytes (none of them zero) at the anchor (x, y) in reduced VDC, or at
// the placement's position when the anchor is the origin, mapped into the frame.
void write_text_at(Session& s, int16_t font, int16_t x, int16_t y, int16_t colour, int16_t alignment,
                   const uint8_t* text, uint16_t length);

void convert_text(Session& s);
void convert_restricted_text(Session& s);
void convert_append_text(Session& s);
void convert_polymarker(Session& s);
