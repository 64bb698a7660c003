#include "convert/path_building.h"

#include "cgm/parameters.h"
#include "convert/session.h"
#include "geometry/curves.h"

void move_to(Session& s, int16_t x, int16_t y) {
    s.path.start_x = x;
    s.path.start_y = y;
    line_to(s, x, y);
}

void line_to(Session& s, int16_t x, int16_t y) {
    s.path.current_x = x;
    s.path.current_y = y;
    map_point(s.transform, x, y);
    add_point(s.pending, x, y);
}

namespace {

template <typename Point>
void line_through_all(Session& s, const Point* points, uint16_t n) {
    if (n == 0) return;
    s.path.current_x = points[n - 1].x;
    s.path.current_y = points[n - 1].y;
    PendingObject& p = s.pending;
    const uint16_t room = p.count < kMaxPoints ? static_cast<uint16_t>(kMaxPoints - p.count) : uint16_t{0};
    const uint16_t kept = n < room ? n : room;
    FramePoint* out = p.points + p.count;
    for (uint16_t i = 0; i < kept; ++i) {
        int16_t x = points[i].x, y = points[i].y;
        map_point(s.transform, x, y);
        out[i] = FramePoint{x, y};
    }
    p.count = static_cast<uint16_t>(p.count + kept);
}

}  // namespace

void line_through_points(Session& s, const VdcPoint* points, uint16_t n) { line_through_all(s, points, n); }

void line_through(Session& s, const PointRun& run) { line_through_all(s, run.points, run.count); }

void start_run_here(const Session& s, PointRun& run) { start_run(run, s.path.current_x, s.path.current_y); }

void close_path(Session& s) { line_to(s, s.path.start_x, s.path.start_y); }

void close_and_fill(Session& s, int16_t flags) {
    close_path(s);
    s.pending.fill_colour = s.shape_pen.fill_colour;
    s.pending.outline_colour = (flags & 4) ? s.shape_pen.line_colour : int16_t{-1};
}

void add_rectangle_path(Session& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    s.pending.fill_colour = s.shape_pen.fill_colour;
    s.pending.outline_colour = s.shape_pen.line_colour;
    move_to(s, x1, y1);
    line_to(s, x2, y1);
    line_to(s, x2, y2);
    line_to(s, x1, y2);
    close_path(s);
}

void add_arc_path(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t sx, int16_t sy, int16_t ex,
                  int16_t ey) {
    PointRun run;
    start_run_here(s, run);
    add_arc(run, cx, cy, rx, ry, sx, sy, ex, ey);
    line_through(s, run);
}

void add_ellipse_path(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    PointRun run;
    start_run_here(s, run);
    add_ellipse(run, cx, cy, rx, ry);
    line_through(s, run);
}
