/*
 * Chains flattened cubics in one buffer, each starting where the last ended; start_run comes
 * first.
 */
#include "geometry/point_run.h"

void start_run(PointRun& run, int16_t x, int16_t y) {
    run.current = CurvePoint{x, y};
    run.count = 0;
}

void add_bezier(PointRun& run, CurvePoint c1, CurvePoint c2, CurvePoint end) {
    // Tested before flattening, since flatten_bezier is passed no capacity.
    if (run.count > kMaxRunPoints - kMaxBezierPoints) return;
    const int n = flatten_bezier(run.current, c1, c2, end, run.points + run.count);
    run.count = static_cast<uint16_t>(run.count + n);
    run.current = run.points[run.count - 1];
}
