// The indexed colours, their extent, and the reduction of any colour to the graph's eight.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

struct Session;

// Entries 0..255 can be set; indexes beyond take the sixteen first entries' codes in turn.
constexpr uint16_t kColourTableSize = 256;
constexpr uint16_t kFixedColours = 16;

struct ColourTable {
    int32_t entries[kColourTableSize][3] = {};
    int32_t extent_minimum[3] = {0, 0, 0};
    int32_t extent_maximum[3] = {100, 100, 100};
    int32_t largest_component = 0;
    // Graph codes, -1 until computed. The first sixteen are computed together at the first
    // indexed colour of the file; any other when it is first used after COLOUR TABLE set it.
    int16_t codes[kColourTableSize] = {};
    bool codes_valid = false;                  // of the first sixteen
    bool set_by_table[kColourTableSize] = {};  // entries from 16 on that this file's COLOUR TABLE set
};

// The per-file start: the sixteen default entries and extent, no code computed, no entry above
// the sixteen set.
void reset_colour_table(ColourTable& t);
int16_t direct_colour_code(const Session& s, int32_t red, int32_t green, int32_t blue);
// The graph colour code (0..7) of a colour parameter, an index or a direct colour by the mode.
int16_t colour_code(Session& s, const ColourSpec& spec);

// Handlers of COLOUR TABLE and BACKGROUND COLOUR.
void apply_colour_table(Session& s);
void apply_background_colour(Session& s);
