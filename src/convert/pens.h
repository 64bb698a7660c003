// The pens that primitives draw with, and the closing of every filled or outlined closed figure.
#pragma once
#include <cstdint>

struct Session;

// Open lines and arcs: the line attributes.
void use_line_pen(Session& s);
// Closed figures: the fill and edge attributes, outlined with the edge.
void use_edge_pen(Session& s);
void use_arc_pen(Session& s, bool closed);
bool is_filled(const Session& s);
// Writes the pending figure, closed first when `close`; a filled figure is outlined with a plain
// thin line, or not at all when its edge is off.
void end_polygon(Session& s, bool close);
// An open arc is written as it is; a closed one runs to the centre first when `pie`, then closes.
void finish_arc(Session& s, bool closed, bool pie, int16_t cx, int16_t cy);
