#include "convert/figure.h"

#include "convert/pens.h"
#include "convert/ring_area.h"
#include "convert/session.h"

namespace {

bool same_point(FramePoint a, FramePoint b) { return a.x == b.x && a.y == b.y; }

// Appends points to the boundary; the first is dropped when the boundary already ends on it.
void extend_boundary(FigureState& f, const FramePoint* points, uint16_t n) {
    if (f.regions >= kFigureRegions) return;
    uint16_t i = 0;
    if (n > 0 && f.count > f.boundary_start && same_point(f.points[f.count - 1], points[0])) i = 1;
    for (; i < n && f.count < kFigurePoints; ++i) f.points[f.count++] = points[i];
}

// One region as a closed shape, closed as end_polygon closes a polygon: once, and once more when
// filled, when the fill colour and the edge visibility take effect.
void write_region(Session& s, const FramePoint* points, uint16_t n) {
    use_edge_pen(s);
    begin_object(s.pending, s.shape_pen);
    for (uint16_t i = 0; i < n; ++i) add_point(s.pending, points[i].x, points[i].y);
    add_point(s.pending, points[0].x, points[0].y);
    const ResolvedPens& r = s.resolved_pens;
    if (is_filled(s.resolved_pens)) {
        s.shape_pen.fill_colour = r.fill_colour;
        set_line_colour(s.shape_pen, r.edge_colour);
        add_point(s.pending, points[0].x, points[0].y);
        s.pending.fill_colour = s.shape_pen.fill_colour;
        s.pending.outline_colour = r.edge_visible != 0 ? s.shape_pen.line_colour : int16_t{-1};
    }
    emit_object(s.writer, s.pending, s.shape_pen);
}

// Several regions filled: one area of them all, so that a region inside another is a hole, then
// when the edge is visible each region outlined with a plain thin line.
void write_filled_regions(Session& s, const FigureState& f) {
    const ResolvedPens& r = s.resolved_pens;
    s.shape_pen.fill_colour = r.fill_colour;
    set_line_colour(s.shape_pen, r.edge_colour);
    write_ring_area(s.writer, s.pending, s.shape_pen, RingList{f.points, f.region_ends, f.regions}, -1);
    if (r.edge_visible == 0) return;
    uint16_t start = 0;
    for (uint16_t k = 0; k < f.regions; ++k) {
        const uint16_t end = f.region_ends[k];
        write_ring_outline(s.writer, s.pending, s.shape_pen, f.points + start, static_cast<uint16_t>(end - start));
        start = end;
    }
}

}  // namespace

void open_figure(FigureState& f) {
    if (f.open) return;  // a nested start is ignored
    f.open = true;
    f.count = 0;
    f.boundary_start = 0;
    f.regions = 0;
}

void close_figure_boundary(FigureState& f) {
    if (f.count - f.boundary_start < 2 || f.regions >= kFigureRegions) {
        f.count = f.boundary_start;
        return;
    }
    f.region_ends[f.regions++] = f.count;
    f.boundary_start = f.count;
}

bool add_open_shape_to_figure(Session& s) {
    FigureState& f = s.figure;
    if (!f.open) return false;
    extend_boundary(f, s.pending.points, s.pending.count);
    return true;
}

bool add_closed_shape_to_figure(Session& s) {
    FigureState& f = s.figure;
    if (!f.open) return false;
    close_figure_boundary(f);
    uint16_t n = s.pending.count;
    // The region is closed when it is written; a shape that returns to its start ends one early.
    if (n > 1 && same_point(s.pending.points[0], s.pending.points[n - 1])) --n;
    extend_boundary(f, s.pending.points, n);
    close_figure_boundary(f);
    return true;
}

void write_figure(Session& s) {
    FigureState& f = s.figure;
    if (!f.open) return;
    close_figure_boundary(f);
    f.open = false;  // the regions are written as shapes of their own
    if (f.regions > 1) use_edge_pen(s);  // as each region's own would
    if (f.regions > 1 && is_filled(s.resolved_pens)) {
        write_filled_regions(s, f);
    } else {
        uint16_t start = 0;
        for (uint16_t k = 0; k < f.regions; ++k) {
            const uint16_t end = f.region_ends[k];
            write_region(s, f.points + start, static_cast<uint16_t>(end - start));
            start = end;
        }
    }
    f.count = 0;
    f.boundary_start = 0;
    f.regions = 0;
}
