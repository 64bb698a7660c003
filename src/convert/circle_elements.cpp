#include "convert/circle_elements.h"

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "geometry/conics.h"

void add_full_ellipse(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry) {
    use_edge_pen(s);
    begin_object(s.pending, s.shape_pen);
    move_to(s, low16(cx + rx), cy);
    add_ellipse_path(s, cx, cy, rx, ry);
    end_polygon(s, true);
}

void convert_circle(Session& s) {
    int16_t cx, cy;
    read_point(s.decoder, cx, cy);
    int16_t r = read_vdc(s.decoder);
    add_full_ellipse(s, cx, cy, r, r);
}

void convert_ellipse(Session& s) {
    int16_t cx, cy, px, py, qx, qy;
    read_point(s.decoder, cx, cy);
    read_point(s.decoder, px, py);
    read_point(s.decoder, qx, qy);
    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    add_full_ellipse(s, cx, cy, rx, ry);
}

void convert_elliptical_arc(Session& s, bool closed) {
    int16_t cx, cy, px, py, qx, qy, sx, sy, ex, ey;
    read_point(s.decoder, cx, cy);
    read_point(s.decoder, px, py);
    read_point(s.decoder, qx, qy);
    read_point(s.decoder, sx, sy);
    read_point(s.decoder, ex, ey);
    int16_t close_type = closed ? low16(read_signed(s.decoder, 16, 16)) : int16_t{0};
    use_arc_pen(s, closed);

    int16_t rx, ry;
    ellipse_radii(cx, cy, px, py, qx, qy, rx, ry);
    if (rx == 0 || ry == 0) return;
    if (sx == ex && sy == ey) return;
    if (!project_onto_ellipse(sx, sy, rx, ry) || !project_onto_ellipse(ex, ey, rx, ry)) return;

    begin_object(s.pending, s.shape_pen);
    move_to(s, low16(cx + sx), low16(cy + sy));
    add_arc_path(s, cx, cy, rx, ry, sx, sy, ex, ey);
    finish_arc(s, closed, close_type == 0, cx, cy);  // pie; every other value closes as a chord
}

void convert_elliptical_arc_open(Session& s) { convert_elliptical_arc(s, false); }
void convert_elliptical_arc_closed(Session& s) { convert_elliptical_arc(s, true); }
