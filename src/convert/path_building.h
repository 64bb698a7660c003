// Paths in reduced VDC: each point is mapped into the frame as it is appended to the pending shape.
#pragma once
#include <cstdint>

struct FrameTransform;
struct PendingObject;
struct PenState;
struct PointRun;
struct VdcPoint;

struct PathState {
    int16_t current_x = 0, current_y = 0;  // last point of move_to or line_to, before mapping
    int16_t start_x = 0, start_y = 0;      // point of the last move_to, before mapping
};

// What a path is built in: its own points, the transform that maps them onto the frame, and the
// shape the mapped points are appended to.
struct PathTarget {
    PathState& path;
    const FrameTransform& transform;
    PendingObject& shape;
};

void move_to(PathTarget t, int16_t x, int16_t y);
void line_to(PathTarget t, int16_t x, int16_t y);
// line_to through `n` points in one pass: each mapped and appended, those beyond the record's
// room dropped as add_point drops them.
void line_through_points(PathTarget t, const VdcPoint* points, uint16_t n);
// Every point of a flattened curve, in order.
void line_through(PathTarget t, const PointRun& run);
void close_path(PathTarget t);
// The shape closed and filled with the pen's fill colour, outlined in its line colour when bit 2 of
// `flags` is set.
void close_and_fill(PathTarget t, const PenState& pen, int16_t flags);
void add_rectangle_path(PathTarget t, const PenState& pen, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// A flattened curve begins at the path's current point.
void start_run_here(const PathState& path, PointRun& run);
// The arc of an axis-aligned ellipse about (cx, cy) from the start vector to the end vector, and the
// whole ellipse from (cx + rx, cy), flattened onto the path from its current point.
void add_arc_path(PathTarget t, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
                  int16_t ey);
void add_ellipse_path(PathTarget t, int16_t cx, int16_t cy, int16_t rx, int16_t ry);
