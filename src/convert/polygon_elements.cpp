#include "convert/polygon_elements.h"

#include "cgm/parameters.h"
#include "cgm/element_framing.h"
#include "convert/pens.h"
#include "convert/polygon_set.h"
#include "convert/session.h"
#include "convert/shape_endings.h"

void convert_polygon(Session& s) {
    constexpr uint16_t kPointBatch = 128;  // points decoded at once when they lie whole in the block
    use_edge_pen(s);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    begin_object(s.pending, s.shape_pen);
    move_to(path_target(s), x, y);
    while (parameters_remain(s.decoder)) {
        VdcPoint batch[kPointBatch];
        const uint16_t n = read_points(s.decoder, batch, kPointBatch);
        if (n > 0) {
            line_through_points(path_target(s), batch, n);
        } else {  // a point across a partition's or the block's end
            read_point(s.decoder, x, y);
            line_to(path_target(s), x, y);
        }
    }
    end_polygon(s, true);
}

namespace {

constexpr int32_t kVisibleBit = 1;  // flags 1 and 3 draw the edge leaving their point
constexpr int32_t kCloseBit = 2;    // flags 2 and 3 end the sub-polygon at their point

// Inside a figure every sub-polygon becomes a region of it, its edges drawn with the figure's.
void add_polygon_set_to_figure(Session& s) {
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    int32_t flag = read_signed(s.decoder, 16, 16);
    begin_object(s.pending, s.shape_pen);
    move_to(path_target(s), x, y);
    while (parameters_remain(s.decoder)) {
        read_point(s.decoder, x, y);
        if ((flag & kCloseBit) != 0) {
            end_polygon(s, true);
            begin_object(s.pending, s.shape_pen);
            move_to(path_target(s), x, y);
        } else {
            line_to(path_target(s), x, y);
        }
        flag = read_signed(s.decoder, 16, 16);
    }
    end_polygon(s, true);
}

void add_vdc_point(Session& s, int16_t x, int16_t y) {
    map_point(s.transform, x, y);
    add_set_point(s, FramePoint{x, y});
}

}  // namespace

void convert_polygon_set(Session& s) {
    use_edge_pen(s);
    if (s.figure.open) {
        add_polygon_set_to_figure(s);
        return;
    }
    PolygonSetState& set = s.polygon_set;
    start_polygon_set(set);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    int16_t first_x = x, first_y = y;  // of the sub-polygon being read
    add_vdc_point(s, x, y);
    int32_t flag = read_signed(s.decoder, 16, 16);
    set_edge_visibility(set, (flag & kVisibleBit) != 0);
    while (parameters_remain(s.decoder)) {
        read_point(s.decoder, x, y);
        if ((flag & kCloseBit) != 0) {
            end_set_ring(s);
            first_x = x;
            first_y = y;
        }
        add_vdc_point(s, x, y);
        flag = read_signed(s.decoder, 16, 16);
        set_edge_visibility(set, (flag & kVisibleBit) != 0);
    }
    end_set_ring(s);
    write_polygon_set(s);
    // The path ends where the last sub-polygon closed, as a polygon's does.
    s.path.start_x = s.path.current_x = first_x;
    s.path.start_y = s.path.current_y = first_y;
}
