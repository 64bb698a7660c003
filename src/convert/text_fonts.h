// The graph's fonts, chosen by type size.
#pragma once
#include <cstdint>

struct Session;

// The font nearest to a type size in sixty-fourths of a point; sets the pens' width and height
// scales for it.
int16_t choose_font(Session& s, int16_t size);
