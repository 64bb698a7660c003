#include "convert/bezier_elements.h"

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"
#include "geometry/point_run.h"

namespace {

constexpr int32_t kContinuous = 2;  // every other continuity indicator is taken as discontinuous

// Reads the next `n` points of a curve into `points`; false when the parameters end before the
// last of them begins (a point cut inside is read, its missing bytes 0xFF).
bool read_curve_points(Session& s, CurvePoint* points, int n) {
    for (int i = 0; i < n; ++i) {
        if (!parameters_remain(s.decoder)) return false;
        read_point(s.decoder, points[i].x, points[i].y);
    }
    return true;
}

// One curve from the path's current point, its points continuing the open line.
void add_curve(Session& s, CurvePoint c1, CurvePoint c2, CurvePoint end) {
    PointRun run;
    start_run_here(s, run);
    add_bezier(run, c1, c2, end);
    for (uint16_t i = 0; i < run.count; ++i) continue_open_line(s, run.points[i].x, run.points[i].y);
}

}  // namespace

void convert_polybezier(Session& s) {
    use_line_pen(s);
    const bool continuous = read_signed(s.decoder, s.decoder.descriptor.index_precision, 16) == kContinuous;
    bool drawing = false;
    CurvePoint end{};  // where the last curve ended
    CurvePoint p[4];
    while (parameters_remain(s.decoder)) {
        // A continuous curve after the first starts where the last one ended.
        const bool joined = continuous && drawing;
        if (!read_curve_points(s, joined ? p + 1 : p, joined ? 3 : 4)) break;
        if (joined) p[0] = end;
        if (!drawing || p[0].x != end.x || p[0].y != end.y) {
            if (drawing) finish_open_shape(s);
            begin_object(s.pending, s.shape_pen);
            move_to(s, p[0].x, p[0].y);
            drawing = true;
        }
        add_curve(s, p[1], p[2], p[3]);
        end = p[3];
    }
    if (drawing) finish_open_shape(s);
}
