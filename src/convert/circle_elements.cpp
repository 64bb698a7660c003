// CIRCLE, ELLIPSE and ELLIPTICAL ARC. Conjugate diameters along the axes give the axis-aligned
// ellipse directly; tilted ones are flattened on the circle of their frame and mapped into VDC.
#include "convert/circle_elements.h"

#include <utility>

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"
#include "geometry/conics.h"
#include "geometry/conjugate_frame.h"
#include "geometry/curves.h"

namespace {

// The path begins at the VDC point of the frame point (x, y).
void move_to_in_frame(Session& s, const ConjugateFrame& f, int16_t x, int16_t y) {
    map_from_frame(f, x, y);
    move_to(path_target(s), x, y);
}

// The run keeps its own current point on the frame's circle; only the points given to the path
// are mapped into VDC.
void line_through_frame(Session& s, const ConjugateFrame& f, const PointRun& run) {
    for (uint16_t i = 0; i < run.count; ++i) {
        int16_t x = run.points[i].x, y = run.points[i].y;
        map_from_frame(f, x, y);
        line_to(path_target(s), x, y);
    }
}

// The whole ellipse of tilted conjugate diameters, begun at the end of the first.
void add_full_ellipse_in_frame(Session& s, const ConjugateFrame& f) {
    use_edge_pen(s);
    begin_object(s.pending, s.shape_pen);
    PointRun run;
    start_run(run, kFrameRadius, 0);
    add_ellipse(run, 0, 0, kFrameRadius, kFrameRadius);
    move_to_in_frame(s, f, kFrameRadius, 0);
    line_through_frame(s, f, run);
    end_polygon(s, true);
}

// The arc counter-clockwise on the frame's circle from s to e, both points of that circle.
void add_arc_in_frame(Session& s, const ConjugateFrame& f, int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    PointRun run;
    start_run(run, sx, sy);
    add_arc(run, 0, 0, kFrameRadius, kFrameRadius, sx, sy, ex, ey);
    move_to_in_frame(s, f, sx, sy);
    line_through_frame(s, f, run);
}

// The closed shape of a whole axis-aligned ellipse under the edge pen.
void add_full_ellipse(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    use_edge_pen(s);
    begin_object(s.pending, s.shape_pen);
    move_to(path_target(s), low16(cx + rx), cy);
    add_ellipse_path(path_target(s), cx, cy, rx, ry);
    end_polygon(s, true);
}

}  // namespace

void convert_circle(Session& s) {
    int16_t v[3];  // centre, radius
    read_vdc_list(s.decoder, v, 3);
    add_full_ellipse(s, v[0], v[1], v[2], v[2]);
}

void convert_ellipse(Session& s) {
    int16_t v[6];  // centre, the ends of the two conjugate diameters
    read_vdc_list(s.decoder, v, 6);
    const int16_t cx = v[0], cy = v[1], px = v[2], py = v[3], qx = v[4], qy = v[5];
    const ConjugateFrame frame = conjugate_frame(cx, cy, px, py, qx, qy);
    switch (classify_conjugates(frame)) {
        case ConjugateKind::tilted:
            add_full_ellipse_in_frame(s, frame);
            return;
        case ConjugateKind::parallel:
            use_edge_pen(s);  // a flat ellipse: the pen is set, nothing is written
            return;
        case ConjugateKind::on_axes_counter_clockwise:
        case ConjugateKind::on_axes_clockwise:
            break;  // on the axes the whole ellipse is the same figure either way round
    }
    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    add_full_ellipse(s, cx, cy, rx, ry);
}

namespace {

void convert_elliptical_arc(Session& s, bool closed) {
    int16_t v[10];  // centre, the ends of the two conjugate diameters, start and end vectors
    read_vdc_list(s.decoder, v, 10);
    const int16_t cx = v[0], cy = v[1], px = v[2], py = v[3], qx = v[4], qy = v[5];
    int16_t sx = v[6], sy = v[7], ex = v[8], ey = v[9];
    int16_t close_type = closed ? low16(read_signed(s.decoder, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    if (rx == 0 || ry == 0) return;
    if (sx == ex && sy == ey) return;

    // The arc runs from the start ray to the end ray turning from the first conjugate radius toward
    // the second. On the circle of a tilted frame that is always counter-clockwise; on the axes it is
    // clockwise where the radii are, which is the counter-clockwise arc from the end to the start.
    const ConjugateFrame frame = conjugate_frame(cx, cy, px, py, qx, qy);
    switch (classify_conjugates(frame)) {
        case ConjugateKind::parallel:
            return;
        case ConjugateKind::tilted:
            if (!vector_onto_frame_circle(frame, sx, sy) || !vector_onto_frame_circle(frame, ex, ey)) return;
            begin_object(s.pending, s.shape_pen);
            add_arc_in_frame(s, frame, sx, sy, ex, ey);
            break;
        case ConjugateKind::on_axes_clockwise:
            std::swap(sx, ex);
            std::swap(sy, ey);
            [[fallthrough]];
        case ConjugateKind::on_axes_counter_clockwise:
            if (!project_onto_ellipse(sx, sy, rx, ry) || !project_onto_ellipse(ex, ey, rx, ry)) return;
            begin_object(s.pending, s.shape_pen);
            move_to(path_target(s), low16(cx + sx), low16(cy + sy));
            add_arc_path(path_target(s), cx, cy, rx, ry, sx, sy, ex, ey);
            break;
    }
    finish_arc(s, closed, close_type == 0, cx, cy);  // pie; every other value closes as a chord
}

}  // namespace

void convert_elliptical_arc_open(Session& s) { convert_elliptical_arc(s, false); }
void convert_elliptical_arc_closed(Session& s) { convert_elliptical_arc(s, true); }
