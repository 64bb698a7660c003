// The one way out of every open and closed shape: written as a record, or inside a figure (BEGIN
// FIGURE) added to its boundary or its regions.
#pragma once
#include <cstdint>

struct Session;

// Writes the pending figure, closed first when `close`; a filled figure is outlined with a plain
// thin line, or not at all when its edge is off. Inside a figure (BEGIN FIGURE) the outline becomes
// one of its regions instead.
void end_polygon(Session& s, bool close);
// The pending open shape is written, or inside a figure extends the figure's boundary.
void finish_open_shape(Session& s);
// The pending closed shape, complete with its pen and colours, is written, or inside a figure
// becomes one of its regions.
void finish_closed_shape(Session& s);
// Appends a point of an open line; a line longer than one record continues in the next, which
// starts at the frame point where the full one ended, so the line stays joined.
void continue_open_line(Session& s, int16_t x, int16_t y);
// An open arc is written as it is; a closed one runs to the centre first when `pie`, then closes.
void finish_arc(Session& s, bool closed, bool pie, int16_t cx, int16_t cy);
