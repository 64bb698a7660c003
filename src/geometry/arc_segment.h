// One arc segment within a quadrant of an axis-aligned ellipse, as a cubic Bezier.
#pragma once
#include <cstdint>

#include "geometry/point_run.h"

// The inner control points of the segment from (x0, y0) to (x1, y1), relative to the centre;
// false when nothing is to be drawn.
bool arc_segment_controls(int16_t rx, int16_t ry, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t& c1x,
                          int16_t& c1y, int16_t& c2x, int16_t& c2y);
// The segment's Bezier about the centre (cx, cy), from the run's current point to the segment's end.
void add_arc_segment(PointRun& run, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0,
                     int16_t x1, int16_t y1);

// The inner control points of the four quarters of an axis-aligned ellipse about the origin,
// counter-clockwise from (rx, 0): the values arc_segment_controls gives for those segments, from the
// few roundings they share. For the circle of radius r > 0, and for radii rx > 0 and ry neither 0 nor
// -32768 (whose negation wraps onto itself).
struct QuarterControls {
    int16_t c1x, c1y, c2x, c2y;
};
struct EllipseQuarters {
    QuarterControls quarter[4];
};
EllipseQuarters circle_quarters(int16_t r);
EllipseQuarters ellipse_quarters(int16_t rx, int16_t ry);
