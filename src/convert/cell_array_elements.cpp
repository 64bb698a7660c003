#include "convert/cell_array_elements.h"

#include "cgm/cell_array.h"
#include "cgm/parameters.h"
#include "cgm/element_framing.h"
#include "convert/colour_table.h"
#include "convert/session.h"

namespace {

int16_t next_cell_byte(void* context) { return next_parameter_byte(static_cast<Session*>(context)->decoder); }

struct CellColours {
    Session* session;
    uint8_t list_bits;     // bits of a cell's index or direct component in the list
    int16_t colour_bits;   // the COLOUR PRECISION that direct colours are measured in
};

// A direct component of the list's precision, rescaled to the colour precision so that its
// full value stays the full value; indexes are taken as they are.
uint32_t rescaled(uint32_t value, uint8_t from_bits, int16_t to_bits) {
    if (from_bits == to_bits || to_bits < 1 || to_bits > 32) return value;
    const uint64_t from_max = (uint64_t{1} << from_bits) - 1;
    const uint64_t to_max = (uint64_t{1} << to_bits) - 1;
    return static_cast<uint32_t>((uint64_t{value} * to_max + from_max / 2) / from_max);
}

int16_t cell_code(void* context, const ColourSpec& colour) {
    const CellColours& c = *static_cast<const CellColours*>(context);
    Session& s = *c.session;
    if (s.decoder.picture.colour_selection_mode == 0) return colour_code(s.colours, s.decoder.descriptor, s.decoder.picture, colour);
    ColourSpec scaled = colour;
    for (uint32_t& v : scaled.value) v = rescaled(v, c.list_bits, c.colour_bits);
    return colour_code(s.colours, s.decoder.descriptor, s.decoder.picture, scaled);
}

int16_t saturated16(int32_t v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

void path_to_grid_point(Session& s, const CellCorners& corners, const CellArrayLayout& layout, int32_t u, int32_t v,
                        bool first) {
    int32_t x = 0, y = 0;
    cell_grid_point(corners, layout.nx, layout.ny, u, v, x, y);
    if (first) {
        move_to(path_target(s), saturated16(x), saturated16(y));
    } else {
        line_to(path_target(s), saturated16(x), saturated16(y));
    }
}

// One span of cells as a filled parallelogram without outline.
void write_span(Session& s, const CellCorners& corners, const CellArrayLayout& layout, const CellBandSpans& band,
                const CellSpan& span) {
    begin_object(s.pending, s.shape_pen);
    s.pending.outline_colour = -1;
    s.pending.fill_colour = span.code;
    path_to_grid_point(s, corners, layout, span.first_cell, band.first_row, true);
    path_to_grid_point(s, corners, layout, span.end_cell, band.first_row, false);
    path_to_grid_point(s, corners, layout, span.end_cell, band.end_row, false);
    path_to_grid_point(s, corners, layout, span.first_cell, band.end_row, false);
    close_path(path_target(s));
    emit_object(s.writer, s.pending, s.shape_pen);
}

}  // namespace

void convert_cell_array(Session& s) {
    Decoder& d = s.decoder;
    CellCorners corners;
    read_point(d, corners.p[0], corners.p[1]);
    read_point(d, corners.q[0], corners.q[1]);
    read_point(d, corners.r[0], corners.r[1]);
    CellArrayParameters p;
    p.nx = read_signed(d, d.descriptor.integer_precision, 32);
    p.ny = read_signed(d, d.descriptor.integer_precision, 32);
    p.local_colour_precision = read_signed(d, d.descriptor.integer_precision, 32);
    p.representation_mode = read_signed(d, 16, 16);
    p.direct = d.picture.colour_selection_mode != 0;
    p.colour_precision = d.descriptor.colour_precision;
    p.colour_index_precision = d.descriptor.colour_index_precision;
    p.integer_precision = d.descriptor.integer_precision;
    const CellArrayLayout layout = cell_array_layout(p);
    if (!layout.valid) return;

    // The cells carry no outline: a plain pen, so that the records show no line style either.
    set_line_colour(s.shape_pen, -1);
    CellColours colours{&s, layout.colour_bits, d.descriptor.colour_precision};
    CellArrayWalk walk;
    CellBandSpans band;
    start_cell_array_walk(walk, layout, CellByteSource{next_cell_byte, &s});
    while (next_cell_band(walk, cell_code, &colours, band)) {
        for (uint16_t k = 0; k < band.count; ++k) {
            if (band.spans[k].code >= 0) write_span(s, corners, layout, band, band.spans[k]);
        }
    }
}
