// Shape records: the pen, the shape under construction and its points.
#pragma once
#include <cstdint>

#include "fmt/fmt_layout.h"

struct FmtWriter;

constexpr uint16_t kMaxPoints = kFmtMaxPoints;

// The pen the next shape is drawn with: graph colour codes (-1 none), style and width codes.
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
    int16_t fill_colour = -1;
    FramePoint points[kMaxPoints] = {};
    uint16_t count = 0;
};

// A new line colour takes the plain thin line with it.
void set_line_colour(PenState& pen, int16_t colour);
void set_pen(PenState& pen, int16_t colour, int16_t style, int16_t width);

// An empty shape outlined in the pen's line colour and not filled.
void begin_object(PendingObject& p, const PenState& pen);
// Points beyond the 1024 of a record are dropped.
inline void add_point(PendingObject& p, int16_t x, int16_t y) {
    if (p.count >= kMaxPoints) return;
    p.points[p.count++] = FramePoint{x, y};
}
// Writes the shape when it has two points or more (0), else nothing (1). The points in the buffer
// are left as they were.
int emit_object(FmtWriter& w, PendingObject& p, const PenState& pen);
// The whole frame filled with `fill_colour`, corners as they are.
void write_background_rectangle(FmtWriter& w, PendingObject& p, const PenState& pen, int16_t fill_colour);
