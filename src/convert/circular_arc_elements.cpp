#include "convert/circular_arc_elements.h"

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"
#include "geometry/conics.h"

namespace {

void convert_circular_arc_3_point(Session& s, bool closed) {
    int16_t v[6];  // the three points
    read_vdc_list(s.decoder, v, 6);
    const int16_t x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], x3 = v[4], y3 = v[5];
    int16_t close_type = closed ? low16(read_signed(s.decoder, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    ArcCircle circle;
    if (!three_point_circle(x1, y1, x2, y2, x3, y3, circle)) {
        // No circle within reach of the 16-bit geometry: the points are collinear or the arc so
        // flat that its two chords draw it.
        begin_object(s.pending, s.shape_pen);
        move_to(path_target(s), x1, y1);
        line_to(path_target(s), x2, y2);
        line_to(path_target(s), x3, y3);
        finish_arc(s, closed, false, 0, 0);
        return;
    }
    const int16_t cx = circle.cx, cy = circle.cy;
    int16_t v1x = low16(x1 - cx), v1y = low16(y1 - cy);
    int16_t v3x = low16(x3 - cx), v3y = low16(y3 - cy);

    // The arc runs counter-clockwise; it passes p2 on the way from p1 to p3 when the three points
    // turn counter-clockwise, and otherwise starts at p3.
    bool reversed = turn_direction(x1, y1, x2, y2, x3, y3) < 0;
    int16_t sx = reversed ? x3 : x1, sy = reversed ? y3 : y1;
    int16_t svx = reversed ? v3x : v1x, svy = reversed ? v3y : v1y;
    int16_t evx = reversed ? v1x : v3x, evy = reversed ? v1y : v3y;

    begin_object(s.pending, s.shape_pen);
    move_to(path_target(s), sx, sy);
    add_arc_path(path_target(s), cx, cy, circle.r, circle.r, svx, svy, evx, evy);
    finish_arc(s, closed, close_type == 0, cx, cy);
}

// The arc about (cx, cy) counter-clockwise from the direction of (sx, sy) to that of (ex, ey), of
// radius r. Nothing is drawn for equal vectors, a radius of 0 or less or a zero start vector.
void draw_arc_centre(Session& s, bool closed, int16_t close_type, int16_t cx, int16_t cy, int16_t sx, int16_t sy,
                     int16_t ex, int16_t ey, int16_t r) {
    if (sx == ex && sy == ey) return;
    if (r <= 0) return;
    int16_t length = static_cast<int16_t>(shorten_vector(sx, sy));
    if (length == 0) return;
    mul_div_both(sx, sy, r, length);
    length = static_cast<int16_t>(shorten_vector(ex, ey));
    mul_div_both(ex, ey, r, length);  // a zero end vector stays (0, 0)

    begin_object(s.pending, s.shape_pen);
    move_to(path_target(s), low16(cx + sx), low16(cy + sy));
    add_arc_path(path_target(s), cx, cy, r, r, sx, sy, ex, ey);
    finish_arc(s, closed, close_type != 1, cx, cy);
}


void convert_circular_arc_centre(Session& s, bool closed) {
    int16_t v[7];  // centre, start vector, end vector, radius
    read_vdc_list(s.decoder, v, 7);
    int16_t close_type = closed ? low16(read_signed(s.decoder, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);
    draw_arc_centre(s, closed, close_type, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

}  // namespace

// Clockwise from the start vector to the end vector: the same curve as counter-clockwise from the
// end vector to the start vector, drawn so.
void convert_circular_arc_centre_reversed(Session& s) {
    int16_t v[7];  // centre, start vector, end vector, radius
    read_vdc_list(s.decoder, v, 7);
    use_arc_pen(s, false);
    draw_arc_centre(s, false, 0, v[0], v[1], v[4], v[5], v[2], v[3], v[6]);
}

void convert_circular_arc_3_point_open(Session& s) { convert_circular_arc_3_point(s, false); }
void convert_circular_arc_3_point_closed(Session& s) { convert_circular_arc_3_point(s, true); }
void convert_circular_arc_centre_open(Session& s) { convert_circular_arc_centre(s, false); }
void convert_circular_arc_centre_closed(Session& s) { convert_circular_arc_centre(s, true); }
