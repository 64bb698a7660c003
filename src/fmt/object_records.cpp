#include "fmt/object_records.h"

#include "session.h"

void set_line_colour(Session& s, int16_t colour) {
    s.pen.line_colour = colour;
    s.pen.line_style = 0;
    s.pen.line_width = 0;
}

void set_line_style(Session& s, int16_t style) { s.pen.line_style = style; }

void set_line_width(Session& s, int16_t width) { s.pen.line_width = width; }

void set_pen(Session& s, int16_t colour, int16_t style, int16_t width) {
    set_line_colour(s, colour);
    set_line_style(s, style);
    set_line_width(s, width);
}

void set_fill_colour(Session& s, int16_t colour) { s.pen.fill_colour = colour; }

void begin_object(Session& s) {
    s.pending.outline_colour = s.pen.line_colour;
    s.pending.fill_colour = -1;
    s.pending.count = 0;
}

void add_point(Session& s, int16_t x, int16_t y) {
    if (s.pending.count >= kMaxPoints) return;
    s.pending.points[s.pending.count++] = FramePoint{x, y};
}

int emit_object(Session&) { return 1; }
void write_background_rectangle(Session&, int16_t) {}
