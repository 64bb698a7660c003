/*
 * Lets the session's colour table handle both colour elements.
 */
#include "convert/colour_elements.h"

#include "convert/colour_table.h"
#include "convert/session.h"

void apply_colour_table(Session& s) { load_colour_table(s.colours, s.decoder); }

void apply_background_colour(Session& s) {
    // Near-black counts too: channels all at 15 per cent or less give code 0.
    if (take_black_background(s.colours, s.decoder.descriptor, s.decoder.picture))
        write_background_rectangle(s.writer, s.pending, s.shape_pen, 0);
}
