#include "convert/polygon_elements.h"

#include "cgm/parameters.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"

void convert_polygon(Session& s) {
    constexpr uint16_t kPointBatch = 128;  // points decoded at once when they lie whole in the block
    use_edge_pen(s);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    begin_object(s.pending, s.shape_pen);
    move_to(s, x, y);
    while (parameters_remain(s.decoder)) {
        VdcPoint batch[kPointBatch];
        const uint16_t n = read_points(s.decoder, batch, kPointBatch);
        if (n > 0) {
            line_through_points(s, batch, n);
        } else {  // a point across a partition's or the block's end
            read_point(s.decoder, x, y);
            line_to(s, x, y);
        }
    }
    end_polygon(s, true);
}

void convert_polygon_set(Session& s) {
    constexpr int32_t kCloseBit = 2;  // flags 2 and 3 end the sub-polygon at their point
    use_edge_pen(s);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    int32_t flag = read_signed(s.decoder, 16, 16);
    begin_object(s.pending, s.shape_pen);
    move_to(s, x, y);
    while (parameters_remain(s.decoder)) {
        read_point(s.decoder, x, y);
        if ((flag & kCloseBit) != 0) {
            end_polygon(s, true);
            begin_object(s.pending, s.shape_pen);
            move_to(s, x, y);
        } else {
            line_to(s, x, y);
        }
        flag = read_signed(s.decoder, 16, 16);
    }
    end_polygon(s, true);
}
