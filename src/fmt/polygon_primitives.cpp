// POLYGON and POLYGON SET, and the closing of every filled or outlined closed figure.
#include "cgm/parameters.h"
#include "fmt/primitives.h"
#include "session.h"

namespace {

void set_edge_pen(Session& s) {
    resolve_fill_pen(s);
    set_pen(s, s.pens.edge_colour, s.pens.edge_style, s.pens.edge_width);
}

}  // namespace

bool is_filled(const Session& s) { return s.pens.interior_style != 0 && s.pens.interior_style != 4; }

void begin_polygon(Session& s) { begin_object(s); }

void end_polygon(Session& s, bool close) {
    if (close) close_path(s);
    if (is_filled(s)) {
        // A filled figure is outlined with a plain thin line, or not at all when its edge is off.
        set_fill_colour(s, s.pens.fill_colour);
        set_line_colour(s, s.pens.edge_colour);
        close_and_fill(s, s.pens.edge_visible != 0 ? 5 : 1);
    }
    emit_object(s);
}

void convert_polygon(Session& s) {
    set_edge_pen(s);
    int16_t x = 0, y = 0;
    read_point(s, x, y);
    begin_polygon(s);
    move_to(s, x, y);
    while (parameters_remain(s)) {
        read_point(s, x, y);
        line_to(s, x, y);
    }
    end_polygon(s, true);
}

void convert_polygon_set(Session& s) {
    constexpr int32_t kCloseBit = 2;  // flags 2 and 3 end the sub-polygon at their point
    set_edge_pen(s);
    int16_t x = 0, y = 0;
    read_point(s, x, y);
    int32_t flag = read_signed(s, 16, 16);
    begin_polygon(s);
    move_to(s, x, y);
    while (parameters_remain(s)) {
        read_point(s, x, y);
        if ((flag & kCloseBit) != 0) {
            end_polygon(s, true);
            begin_polygon(s);
            move_to(s, x, y);
        } else {
            line_to(s, x, y);
        }
        flag = read_signed(s, 16, 16);
    }
    end_polygon(s, true);
}
