/*
 * Resolves the attributes in force into s.resolved_pens and loads the line or edge part into
 * s.shape_pen. is_filled reads the resolved values, so a fill pen must have been resolved before
 * it is asked.
 */
#include "convert/pens.h"

#include "convert/session.h"

void use_line_pen(Session& s) {
    resolve_line_pen(s.resolved_pens, s.colours, s.decoder.descriptor, s.decoder.picture);
    const ResolvedPens& r = s.resolved_pens;
    set_pen(s.shape_pen, r.line_colour, r.line_style, r.line_width);
}

// Only the edge goes into shape_pen here; callers set its fill colour themselves once is_filled
// says so.
void use_edge_pen(Session& s) {
    resolve_fill_pen(s.resolved_pens, s.colours, s.decoder.descriptor, s.decoder.picture);
    const ResolvedPens& r = s.resolved_pens;
    set_pen(s.shape_pen, r.edge_colour, r.edge_style, r.edge_width);
}

void use_arc_pen(Session& s, bool closed) {
    if (closed) {
        use_edge_pen(s);
    } else {
        use_line_pen(s);
    }
}

bool is_filled(const ResolvedPens& r) { return r.interior_style != 0 && r.interior_style != 4; }
