// Arcs of axis-aligned ellipses split at the coordinate axes and flattened segment by segment.
#pragma once
#include <cstdint>

#include "geometry/point_run.h"

int quadrant_of(int16_t x, int16_t y);
int compare_angles(int16_t ux, int16_t uy, int16_t vx, int16_t vy);
void quadrant_end(int16_t rx, int16_t ry, int k, int16_t& x, int16_t& y);
// The arc counter-clockwise from the start vector to the end vector (relative to the centre).
void add_arc(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
             int16_t ey);
// The whole ellipse from (cx + rx, cy), one quadrant after the other.
void add_ellipse(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry);
