/*
 * Sets the session's edge or line pen, resolving it before reading s.pens.
 */
#include "geometry/conic_pens.h"

#include "session.h"

void use_closed_shape_pen(Session& s) {
    resolve_fill_pen(s);
    set_pen(s, s.pens.edge_colour, s.pens.edge_style, s.pens.edge_width);
}

void use_arc_pen(Session& s, bool closed) {
    if (closed) {
        use_closed_shape_pen(s);
        // Without this return, the line pen would replace the edge pen.
        return;
    }
    resolve_line_pen(s);
    set_pen(s, s.pens.line_colour, s.pens.line_style, s.pens.line_width);
}
