// Shape records: the pen, the shape under construction and its points.
#pragma once
#include <cstdint>

struct Session;

constexpr uint16_t kMaxPoints = 1024;

struct PenState {
    int16_t line_colour = 0;
    int16_t line_style = 0;
    int16_t line_width = 0;
    int16_t fill_colour = 0;
};

struct FramePoint {
    int16_t x = 0, y = 0;
};

struct PendingObject {
    int16_t outline_colour = -1;
    // -1 leaves the shape unfilled; begin_object restores it for each new shape.
    int16_t fill_colour = -1;
    FramePoint points[kMaxPoints] = {};
    uint16_t count = 0;
};

void set_line_colour(Session& s, int16_t colour);
void set_line_style(Session& s, int16_t style);
void set_line_width(Session& s, int16_t width);
void set_pen(Session& s, int16_t colour, int16_t style, int16_t width);
void set_fill_colour(Session& s, int16_t colour);
void begin_object(Session& s);
void add_point(Session& s, int16_t x, int16_t y);
// Returns 0 when the record was written, 1 for fewer than two points. Writing replaces the
// buffered points with centre-relative ones, so copy any point still needed beforehand and call
// begin_object before the next shape.
int emit_object(Session& s);
void write_background_rectangle(Session& s, int16_t fill_colour);
