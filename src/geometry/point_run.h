// The points that flattening a curve gives, in a fixed buffer, beginning where the path stands.
#pragma once
#include <cstdint>

#include "geometry/bezier_flattening.h"

// An arc turns through at most five quarter-segments: the first, three whole quadrants, the last.
constexpr int kMaxArcSegments = 5;
constexpr int kMaxRunPoints = kMaxArcSegments * kMaxBezierPoints;

struct PointRun {
    CurvePoint current;  // where the next curve starts: the last point given, or the run's start
    CurvePoint points[kMaxRunPoints];
    uint16_t count = 0;
};

// An empty run starting at (x, y).
void start_run(PointRun& run, int16_t x, int16_t y);
// Flattens the cubic from the run's current point; a run that is full takes no more.
void add_bezier(PointRun& run, CurvePoint c1, CurvePoint c2, CurvePoint end);
