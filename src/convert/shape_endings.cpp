/*
 * Ends pending shapes by offering each to the open figure first and emitting it as a record only
 * when the figure does not take it. Polygons and closed arcs meet in end_polygon, which closes and
 * fills as needed; open lines and open arcs meet in finish_open_shape.
 */
#include "convert/shape_endings.h"

#include "convert/figure.h"
#include "convert/pens.h"
#include "convert/session.h"

void end_polygon(Session& s, bool close) {
    if (add_closed_shape_to_figure(s)) return;
    if (close) close_path(path_target(s));
    if (is_filled(s.resolved_pens)) {
        s.shape_pen.fill_colour = s.resolved_pens.fill_colour;
        set_line_colour(s.shape_pen, s.resolved_pens.edge_colour);
        close_and_fill(path_target(s), s.shape_pen, s.resolved_pens.edge_visible != 0 ? 5 : 1);
    }
    emit_object(s.writer, s.pending, s.shape_pen);
}

void finish_open_shape(Session& s) {
    if (!add_open_shape_to_figure(s)) emit_object(s.writer, s.pending, s.shape_pen);
}

void finish_closed_shape(Session& s) {
    if (!add_closed_shape_to_figure(s)) emit_object(s.writer, s.pending, s.shape_pen);
}

void continue_open_line(Session& s, int16_t x, int16_t y) {
    if (s.pending.count >= kMaxPoints) {
        const FramePoint joint = s.pending.points[kMaxPoints - 1];  // before emit_object centres it
        finish_open_shape(s);
        // The new record opens with the joint, so the segment to (x, y) is drawn in it and not
        // lost between the two.
        begin_object(s.pending, s.shape_pen);
        add_point(s.pending, joint.x, joint.y);
    }
    line_to(path_target(s), x, y);
}

void finish_arc(Session& s, bool closed, bool pie, int16_t cx, int16_t cy) {
    if (!closed) {
        finish_open_shape(s);
        return;
    }
    if (pie) line_to(path_target(s), cx, cy);
    end_polygon(s, true);
}
