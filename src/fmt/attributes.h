// Metafile attributes mapped onto the graph's eight colours, line styles, width codes and fonts.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

// The functions take the session by reference, so this declaration is enough and session.h need
// not be included here.
struct Session;

// One code belongs to each of the sixteen three-component entries. A fresh table has the extent 0
// to 100 in each component.
struct ColourTable {
    int32_t entries[16][3] = {};
    int32_t extent_minimum[3] = {0, 0, 0};
    int32_t extent_maximum[3] = {100, 100, 100};
    int32_t largest_component = 0;
    int16_t codes[16] = {};
    // Starts false: the zeros in a fresh `codes` do not count as results.
    bool codes_valid = false;
};

// Grouped by line, marker, text and fill with edge; a fresh set is all zeros.
struct ResolvedPens {
    int16_t line_colour = 0, line_style = 0, line_width = 0;
    int16_t marker_type = 0, marker_colour = 0, marker_size = 0;
    int16_t text_colour = 0, character_size = 0, horizontal_alignment = 0;
    int16_t interior_style = 0, fill_colour = 0, edge_colour = 0, edge_style = 0, edge_width = 0,
            edge_visible = 0;
    int16_t width_scale = 0, height_scale = 0;
};

void reset_colour_table(Session& s);
int16_t direct_colour_code(const Session& s, int32_t red, int32_t green, int32_t blue);
// Takes the session non-const, unlike `direct_colour_code`, so it cannot be called on a const
// session.
int16_t colour_code(Session& s, const ColourSpec& spec);
int16_t line_width_code(const Session& s, int16_t width, bool scaled);
int16_t type_size(const Session& s, int16_t size, bool scaled);
int16_t choose_font(Session& s, int16_t size);
void resolve_line_pen(Session& s);
void resolve_marker_pen(Session& s);
void resolve_text_pen(Session& s);
void resolve_fill_pen(Session& s);
void translate_text(uint8_t* text);

void apply_colour_table(Session& s);
void apply_aspect_source_flags(Session& s);
void apply_text_alignment(Session& s);
void apply_background_colour(Session& s);
