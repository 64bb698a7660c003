/*
 * Keeps a path in two coordinate systems at once: PathState holds its start and current points
 * before mapping, while the pending shape receives the mapped ones. Curves are flattened from the
 * unmapped current point and mapped afterwards. PathTarget is passed by value but holds
 * references, so each call changes the caller's path and shape.
 */
#include "convert/path_building.h"

#include "cgm/parameters.h"
#include "fmt/shape_record.h"
#include "geometry/curves.h"
#include "geometry/frame_transform.h"
#include "geometry/point_mapping.h"

void move_to(PathTarget t, int16_t x, int16_t y) {
    t.path.start_x = x;
    t.path.start_y = y;
    line_to(t, x, y);
}

// The current point is stored first because map_point overwrites x and y in place.
void line_to(PathTarget t, int16_t x, int16_t y) {
    t.path.current_x = x;
    t.path.current_y = y;
    map_point(t.transform, x, y);
    add_point(t.shape, x, y);
}

namespace {

template <typename Point>
void line_through_all(PathTarget t, const Point* points, uint16_t n) {
    if (n == 0) return;
    // The current point moves to the last point given even when the record has no room for it.
    // With room for 3 and n = 10, points 0 to 2 are appended and the current point becomes
    // points[9].
    t.path.current_x = points[n - 1].x;
    t.path.current_y = points[n - 1].y;
    PendingObject& p = t.shape;
    // A full record gives room 0 here; a plain subtraction would wrap to a huge unsigned value if
    // count ever exceeded kMaxPoints.
    const uint16_t room = p.count < kMaxPoints ? static_cast<uint16_t>(kMaxPoints - p.count) : uint16_t{0};
    const uint16_t kept = n < room ? n : room;
    map_points(t.transform, points, p.points + p.count, kept);
    p.count = static_cast<uint16_t>(p.count + kept);
}

}  // namespace

void line_through_points(PathTarget t, const VdcPoint* points, uint16_t n) { line_through_all(t, points, n); }

void line_through(PathTarget t, const PointRun& run) { line_through_all(t, run.points, run.count); }

void start_run_here(const PathState& path, PointRun& run) { start_run(run, path.current_x, path.current_y); }

void close_path(PathTarget t) { line_to(t, t.path.start_x, t.path.start_y); }

void close_and_fill(PathTarget t, const PenState& pen, int16_t flags) {
    close_path(t);
    t.shape.fill_colour = pen.fill_colour;
    // Flags of 4 or 6 give the pen's line colour, flags of 3 give -1, no outline.
    t.shape.outline_colour = (flags & 4) ? pen.line_colour : int16_t{-1};
}

// Appends five points, the last repeating (x1, y1), and leaves the current point there. The
// colours are taken from the pen as it stands at the call.
void add_rectangle_path(PathTarget t, const PenState& pen, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    t.shape.fill_colour = pen.fill_colour;
    t.shape.outline_colour = pen.line_colour;
    move_to(t, x1, y1);
    line_to(t, x2, y1);
    line_to(t, x2, y2);
    line_to(t, x1, y2);
    close_path(t);
}

void add_arc_path(PathTarget t, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
                  int16_t ey) {
    PointRun run;
    // The run has to start at the path's current point before the arc is added, so that the curve
    // joins what is already drawn.
    start_run_here(t.path, run);
    add_arc(run, cx, cy, rx, ry, sx, sy, ex, ey);
    line_through(t, run);
}

void add_ellipse_path(PathTarget t, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    PointRun run;
    start_run_here(t.path, run);
    add_ellipse(run, cx, cy, rx, ry);
    line_through(t, run);
}
