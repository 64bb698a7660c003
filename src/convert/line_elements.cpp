/*
 * Turns points decoded from the element into pending shapes of open lines and boxes. Each handler
 * resolves its pen, starts the pending shape, feeds it points through the path and leaves the
 * writing to an ending from shape_endings. A long polyline may spread over several records, joined
 * through continue_open_line.
 */
#include "convert/line_elements.h"

#include "cgm/parameters.h"
#include "cgm/element_framing.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"

namespace {

constexpr uint16_t kPointBatch = 128;  // points decoded at once when they lie whole in the block

}  // namespace

void convert_polyline(Session& s) {
    use_line_pen(s);
    begin_object(s.pending, s.shape_pen);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    move_to(path_target(s), x, y);
    // Both branches must consume at least one point, or the loop would not end. That is why a
    // batch of 0 falls back to read_point.
    while (parameters_remain(s.decoder)) {
        VdcPoint batch[kPointBatch];
        const uint16_t n = read_points(s.decoder, batch, kPointBatch);
        if (n == 0) {  // a point across a partition's or the block's end
            read_point(s.decoder, x, y);
            continue_open_line(s, x, y);
            continue;
        }
        for (uint16_t i = 0; i < n;) {
            if (s.pending.count >= kMaxPoints) {  // the record is full: the next one begins
                continue_open_line(s, batch[i].x, batch[i].y);
                ++i;
                continue;
            }
            const uint16_t left = static_cast<uint16_t>(n - i);
            // line_through_points drops what does not fit, so a run is cut to the room left. With
            // 128 points decoded and room for 50, the first 50 are appended; the next pass finds
            // the record full, and batch[50] goes through continue_open_line.
            const uint16_t room = static_cast<uint16_t>(kMaxPoints - s.pending.count);
            const uint16_t take = left < room ? left : room;
            line_through_points(path_target(s), batch + i, take);
            i = static_cast<uint16_t>(i + take);
        }
    }
    finish_open_shape(s);
}

void convert_disjoint_polyline(Session& s) {
    // The pen is resolved once for all segments, while each pair of points gets a shape of its
    // own.
    use_line_pen(s);
    while (parameters_remain(s.decoder)) {
        int16_t x = 0, y = 0;
        begin_object(s.pending, s.shape_pen);
        read_point(s.decoder, x, y);
        move_to(path_target(s), x, y);
        read_point(s.decoder, x, y);
        line_to(path_target(s), x, y);
        finish_open_shape(s);
    }
}

void convert_rectangle(Session& s) {
    resolve_fill_pen(s.resolved_pens, s.colours, s.decoder.descriptor, s.decoder.picture);
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    read_point(s.decoder, x1, y1);
    read_point(s.decoder, x2, y2);
    begin_object(s.pending, s.shape_pen);
    const ResolvedPens& r = s.resolved_pens;
    // add_rectangle_path copies the fill and line colours out of shape_pen, so both must be
    // settled before it is called; -1 stands for no colour in either.
    s.shape_pen.fill_colour = is_filled(s.resolved_pens) ? r.fill_colour : int16_t{-1};
    // Unlike POLYGON, the box honours EDGE VISIBILITY whether it is filled or not.
    if (r.edge_visible != 0)
        set_pen(s.shape_pen, r.edge_colour, r.edge_style, r.edge_width);
    else
        set_line_colour(s.shape_pen, -1);
    add_rectangle_path(path_target(s), s.shape_pen, x1, y1, x2, y2);
    finish_closed_shape(s);
}
