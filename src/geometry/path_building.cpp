// Paths in reduced VDC: each point is mapped into the frame as it is appended to the pending shape.
#include "geometry/frame_transform.h"
#include "session.h"

void move_to(Session& s, int16_t x, int16_t y) {
    s.path.start_x = x;
    s.path.start_y = y;
    line_to(s, x, y);
}

void line_to(Session& s, int16_t x, int16_t y) {
    s.path.current_x = x;
    s.path.current_y = y;
    map_point(s, x, y);
    add_point(s, x, y);
}

void close_path(Session& s) { line_to(s, s.path.start_x, s.path.start_y); }

void close_and_fill(Session& s, int16_t flags) {
    close_path(s);
    s.pending.fill_colour = s.pen.fill_colour;
    s.pending.outline_colour = (flags & 4) ? s.pen.line_colour : int16_t{-1};
}

void add_rectangle_path(Session& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    s.pending.fill_colour = s.pen.fill_colour;
    s.pending.outline_colour = s.pen.line_colour;
    move_to(s, x1, y1);
    line_to(s, x2, y1);
    line_to(s, x2, y2);
    line_to(s, x1, y2);
    close_path(s);
}
