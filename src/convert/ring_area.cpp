/*
 * Turns rings of frame points into shape records, each built in the one PendingObject from
 * begin_object through add_point to emit_object. An area first counts the points its joined rings
 * would take, then either chains them all into one record or writes a record per ring. Outlines
 * and runs take a single ring and leave the fill colour as begin_object set it. No ring or point
 * is kept here between calls.
 */
#include "convert/ring_area.h"

namespace {

// Ends are exclusive: with ends 4 and 7, ring 1 starts at point 4 and holds 3 points.
uint16_t ring_start(const RingList& r, uint16_t k) { return k == 0 ? uint16_t{0} : r.ends[k - 1]; }

void add_points(PendingObject& p, const FramePoint* points, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) add_point(p, points[i].x, points[i].y);
}

// The points of the joined record: every ring's own, two closes, and for each later ring the
// first point before it and its own first point after it.
uint32_t joined_points(const RingList& r) {
    // Rings of 4 and 3 points take 2 + 4 + (3 + 2) = 11.
    uint32_t total = 2;
    for (uint16_t k = 0; k < r.rings; ++k)
        total += static_cast<uint32_t>(r.ends[k] - ring_start(r, k)) + (k > 0 ? 2u : 0u);
    return total;
}

void begin_area(PendingObject& p, const PenState& pen, int16_t outline) {
    begin_object(p, pen);
    p.fill_colour = pen.fill_colour;
    p.outline_colour = outline;
}

}  // namespace

void write_ring_area(FmtWriter& w, PendingObject& p, const PenState& pen, const RingList& r, int16_t outline) {
    if (r.rings == 0) return;
    const FramePoint first = r.points[0];
    if (joined_points(r) <= kMaxPoints) {
        begin_area(p, pen, outline);
        for (uint16_t k = 0; k < r.rings; ++k) {
            const uint16_t start = ring_start(r, k);
            if (k > 0) add_point(p, first.x, first.y);
            add_points(p, r.points + start, static_cast<uint16_t>(r.ends[k] - start));
            if (k > 0) add_point(p, r.points[start].x, r.points[start].y);
        }
        add_point(p, first.x, first.y);
        add_point(p, first.x, first.y);
        emit_object(w, p, pen);
        return;
    }
    for (uint16_t k = 0; k < r.rings; ++k) {
        const uint16_t start = ring_start(r, k);
        begin_area(p, pen, outline);
        add_points(p, r.points + start, static_cast<uint16_t>(r.ends[k] - start));
        add_point(p, r.points[start].x, r.points[start].y);
        add_point(p, r.points[start].x, r.points[start].y);
        emit_object(w, p, pen);
    }
}

void write_ring_outline(FmtWriter& w, PendingObject& p, const PenState& pen, const FramePoint* points, uint16_t n) {
    if (n == 0) return;
    begin_object(p, pen);
    add_points(p, points, n);
    add_point(p, points[0].x, points[0].y);
    emit_object(w, p, pen);
}

void write_ring_run(FmtWriter& w, PendingObject& p, const PenState& pen, const FramePoint* points, uint16_t n,
                    uint16_t first, uint16_t edges) {
    if (n == 0) return;
    begin_object(p, pen);
    uint16_t i = first;
    // A run has one point more than edges, hence the <=: from point 3 of 4, two edges give points
    // 3, 0, 1. The 32-bit counter lets the loop end even when edges is 65535.
    for (uint32_t e = 0; e <= edges && p.count < kMaxPoints; ++e) {
        add_point(p, points[i].x, points[i].y);
        i = static_cast<uint16_t>(i + 1 == n ? 0 : i + 1);
    }
    emit_object(w, p, pen);
}
