// Metafile attributes mapped onto the graph's pens: line styles, width codes, type sizes and the
// predefined bundles, resolved lazily by attribute group.
#pragma once
#include <cstdint>

#include "geometry/divisor.h"

struct ColourTable;
struct DescriptorState;
struct PictureState;

struct ResolvedPens {
    int16_t line_colour = 0, line_style = 0, line_width = 0;
    int16_t marker_type = 0, marker_colour = 0, marker_size = 0;
    int16_t text_colour = 0, character_size = 0, horizontal_alignment = 0;
    int16_t interior_style = 0, fill_colour = 0, edge_colour = 0, edge_style = 0, edge_width = 0,
            edge_visible = 0;
    // The character height and extent height that character_size was resolved from: a new TEXT
    // COLOUR alone leaves them as they are, and the size takes a division.
    bool character_size_known = false;
    int16_t sized_height = 0, sized_extent = 0;
    Divisor extent_divisor;  // of sized_extent: a new character height alone takes no division
    // A group whose attributes have changed since its pen was resolved. Clear at the start of a
    // run, so that nothing is resolved before the first BEGIN PICTURE sets them all.
    bool line_changed = false, marker_changed = false, text_changed = false, fill_changed = false;
};

// A line width or type size in the graph's codes: a scale factor, or a VDC value measured against the
// height of the picture's extent.
int16_t line_width_code(const PictureState& p, int16_t width, bool scaled);
int16_t type_size(const PictureState& p, int16_t size, bool scaled);
// Each resolves its group's pen from the picture's attributes when one of the group has changed
// since; colours through the colour table.
void resolve_line_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p);
void resolve_marker_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p);
void resolve_text_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p);
void resolve_fill_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p);
// The graph's horizontal alignment code of a TEXT ALIGNMENT under a text path.
int16_t horizontal_code(int16_t horizontal, int16_t path);
// Whether the aspect source flag takes the attribute from the bundle.
bool from_bundle(const PictureState& p, int flag);
