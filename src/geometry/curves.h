// Elliptical arcs split at the axes, segments as cubic Beziers, and their flattening into line_to calls.
#pragma once
#include <cstdint>

#include "geometry/fixed_arith.h"

struct Session;

int quadrant_of(int16_t x, int16_t y);
int compare_angles(int16_t ux, int16_t uy, int16_t vx, int16_t vy);
void quadrant_end(int16_t rx, int16_t ry, int k, int16_t& x, int16_t& y);
void add_arc(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
             int16_t ey);
void add_arc_segment(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0, int16_t x1,
                     int16_t y1);
// The inner control points of one segment, relative to the centre; false when nothing is drawn.
bool arc_segment_controls(int16_t rx, int16_t ry, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t& c1x,
                          int16_t& c1y, int16_t& c2x, int16_t& c2y);
void add_bezier(Session& s, int16_t c1x, int16_t c1y, int16_t c2x, int16_t c2y, int16_t x3, int16_t y3);
