#include "convert/line_elements.h"

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"

void convert_polyline(Session& s) {
    use_line_pen(s);
    begin_object(s.pending, s.shape_pen);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    move_to(s, x, y);
    while (parameters_remain(s.decoder)) {
        read_point(s.decoder, x, y);
        continue_open_line(s, x, y);
    }
    finish_open_shape(s);
}

void convert_disjoint_polyline(Session& s) {
    use_line_pen(s);
    while (parameters_remain(s.decoder)) {
        int16_t x = 0, y = 0;
        begin_object(s.pending, s.shape_pen);
        read_point(s.decoder, x, y);
        move_to(s, x, y);
        read_point(s.decoder, x, y);
        line_to(s, x, y);
        finish_open_shape(s);
    }
}

void convert_rectangle(Session& s) {
    resolve_fill_pen(s);
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    read_point(s.decoder, x1, y1);
    read_point(s.decoder, x2, y2);
    begin_object(s.pending, s.shape_pen);
    const ResolvedPens& r = s.resolved_pens;
    s.shape_pen.fill_colour = is_filled(s) ? r.fill_colour : int16_t{-1};
    // Unlike POLYGON, the box honours EDGE VISIBILITY whether it is filled or not.
    if (r.edge_visible != 0)
        set_pen(s.shape_pen, r.edge_colour, r.edge_style, r.edge_width);
    else
        set_line_colour(s.shape_pen, -1);
    add_rectangle_path(s, x1, y1, x2, y2);
    finish_closed_shape(s);
}
