// POLYLINE, DISJOINT POLYLINE and RECTANGLE: the open lines and the axis-parallel box.
#include "fmt/primitives.h"

#include "cgm/parameters.h"
#include "session.h"

namespace {

void set_line_pen(Session& s) {
    resolve_line_pen(s);
    set_pen(s, s.pens.line_colour, s.pens.line_style, s.pens.line_width);
}

// A line longer than one record continues in the next: the full record is written and the new
// one starts at the frame point where the old one ended, so the line stays joined.
void continue_line(Session& s, int16_t x, int16_t y) {
    if (s.pending.count >= kMaxPoints) {
        const FramePoint joint = s.pending.points[kMaxPoints - 1];  // before emit_object centres it
        emit_object(s);
        begin_object(s);
        add_point(s, joint.x, joint.y);
    }
    line_to(s, x, y);
}

}  // namespace

void convert_polyline(Session& s) {
    set_line_pen(s);
    begin_object(s);
    int16_t x = 0, y = 0;
    read_point(s, x, y);
    move_to(s, x, y);
    while (parameters_remain(s)) {
        read_point(s, x, y);
        continue_line(s, x, y);
    }
    emit_object(s);
}

void convert_disjoint_polyline(Session& s) {
    set_line_pen(s);
    while (parameters_remain(s)) {
        int16_t x = 0, y = 0;
        begin_object(s);
        read_point(s, x, y);
        move_to(s, x, y);
        read_point(s, x, y);
        line_to(s, x, y);
        emit_object(s);
    }
}

void convert_rectangle(Session& s) {
    resolve_fill_pen(s);
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    read_point(s, x1, y1);
    read_point(s, x2, y2);
    begin_object(s);
    set_fill_colour(s, is_filled(s) ? s.pens.fill_colour : int16_t{-1});
    // Unlike POLYGON, the box honours EDGE VISIBILITY whether it is filled or not.
    if (s.pens.edge_visible != 0)
        set_pen(s, s.pens.edge_colour, s.pens.edge_style, s.pens.edge_width);
    else
        set_line_colour(s, -1);
    add_rectangle_path(s, x1, y1, x2, y2);
    emit_object(s);
}
