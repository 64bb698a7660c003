// The indexed colours, their extent, and the reduction of any colour to the graph's eight.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

struct Decoder;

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
// The graph colour code (0..7) of a colour's components: a direct colour (by the colour selection
// mode) measured against the COLOUR VALUE EXTENT, an indexed one against the table's extent.
int16_t direct_colour_code(const ColourTable& t, const DescriptorState& d, const PictureState& p, int32_t red,
                           int32_t green, int32_t blue);
// The graph colour code (0..7) of a colour parameter, an index or a direct colour by the mode; an
// index's code is computed on its first use and kept in the table.
int16_t any_colour_code(ColourTable& t, const DescriptorState& d, const PictureState& p, const ColourSpec& spec);
// any_colour_code with its usual case inline: an index of the sixteen first entries, their codes known.
inline int16_t colour_code(ColourTable& t, const DescriptorState& d, const PictureState& p, const ColourSpec& spec) {
    const uint16_t index = static_cast<uint16_t>(spec.value[0]);  // unsigned, in its 16-bit field
    if (p.colour_selection_mode == 0 && t.codes_valid && index < kFixedColours) return t.codes[index];
    return any_colour_code(t, d, p, spec);
}

// COLOUR TABLE's entries from its starting index on, and the extent they are measured against
// (white lowered to the largest component used when that stays well below it).
void load_colour_table(ColourTable& t, Decoder& d);
// BACKGROUND COLOUR: a background that maps to black takes the colour value extent's ends as entries
// 0 and 1 (true); any other leaves the table alone (false).
bool take_black_background(ColourTable& t, const DescriptorState& d, const PictureState& p);
