/*
 * Gathers the sub-polygons of a set as rings in one point store, then writes them as a single
 * filled area, as outlines, or both. start_polygon_set comes first; each point is added before its
 * edge flag is set, end_set_ring closes a ring, and write_polygon_set writes and empties the
 * store. When the store fills up, rings already ended are written early to make room. The pens
 * must be resolved beforehand, as nothing here does it.
 */
#include "convert/polygon_set.h"

#include <cstring>

#include "convert/pens.h"
#include "convert/ring_area.h"
#include "convert/session.h"

namespace {

uint16_t current_ring_start(const PolygonSetState& set) {
    return set.rings == 0 ? uint16_t{0} : set.ends[set.rings - 1];
}

// Ring k covers the points from here up to, but not including, ends[k]: with ends 4 and 7, ring 1
// is points 4 to 6.
uint16_t ring_start(const PolygonSetState& set, uint16_t k) { return k == 0 ? uint16_t{0} : set.ends[k - 1]; }

bool all_edges_visible(const PolygonSetState& set, uint16_t start, uint16_t end) {
    for (uint16_t i = start; i < end; ++i)
        if (set.edge_visible[i] == 0) return false;
    return true;
}

// Outlines of one sub-polygon: closed when every edge is drawn, else one open line per run of
// drawn edges, in the order of their first edges, a run across the first point last.
void write_ring_outlines(FmtWriter& w, PendingObject& p, const PenState& pen, const PolygonSetState& set,
                         uint16_t k) {
    const uint16_t start = ring_start(set, k);
    const uint16_t n = static_cast<uint16_t>(set.ends[k] - start);
    const FramePoint* points = set.points + start;
    const uint8_t* visible = set.edge_visible + start;
    if (all_edges_visible(set, start, set.ends[k])) {
        write_ring_outline(w, p, pen, points, n);
        return;
    }
    // A run starts at a drawn edge whose predecessor is hidden. With n = 5 and flags 1 1 0 1 1,
    // only i = 3 qualifies; the count goes on through 4, 0 and 1 and stops at 2, giving 4 edges.
    // At least one edge is hidden here, so the inner loop ends; if all are, nothing is written.
    for (uint16_t i = 0; i < n; ++i) {
        const uint16_t before = i == 0 ? static_cast<uint16_t>(n - 1) : static_cast<uint16_t>(i - 1);
        if (visible[i] == 0 || visible[before] != 0) continue;
        uint16_t edges = 1;  // a hidden edge ends every run
        uint16_t next = static_cast<uint16_t>(i + 1 == n ? 0 : i + 1);
        while (visible[next] != 0) {
            ++edges;
            next = static_cast<uint16_t>(next + 1 == n ? 0 : next + 1);
        }
        write_ring_run(w, p, pen, points, n, i, edges);
    }
}

// The sub-polygons ended so far are written; the one being read moves to the front of the store.
void write_ended_rings(Session& s) {
    PolygonSetState& set = s.polygon_set;
    // Taken before write_polygon_set, which sets both rings and count to 0 but leaves the points
    // where they are.
    const uint16_t start = current_ring_start(set);
    const uint16_t rest = static_cast<uint16_t>(set.count - start);
    write_polygon_set(s);
    // The two ranges may overlap, hence memmove. With the last ring ended at 300 and 1000 points
    // held, 700 move to the front.
    std::memmove(set.points, set.points + start, rest * sizeof set.points[0]);
    std::memmove(set.edge_visible, set.edge_visible + start, rest);
    set.count = rest;
}

}  // namespace

void start_polygon_set(PolygonSetState& set) {
    set.count = 0;
    set.rings = 0;
    set.dropping = false;
}

void add_set_point(Session& s, FramePoint p) {
    PolygonSetState& set = s.polygon_set;
    if (set.count >= kSetPoints) {
        // The ring being read fills the whole store, so no ended ring can make room; its further
        // points are dropped until end_set_ring.
        if (current_ring_start(set) == 0) {
            set.dropping = true;
            return;
        }
        write_ended_rings(s);
    }
    set.points[set.count] = p;
    set.edge_visible[set.count] = 1;
    ++set.count;
}

void set_edge_visibility(PolygonSetState& set, bool visible) {
    // While points are being dropped, the last one stored is not the one this flag belongs to.
    if (set.dropping || set.count == current_ring_start(set)) return;
    set.edge_visible[set.count - 1] = visible ? 1 : 0;
}

void end_set_ring(Session& s) {
    PolygonSetState& set = s.polygon_set;
    set.dropping = false;
    if (set.count == current_ring_start(set)) return;
    // This may move the current ring to the front and lower count, so the end is recorded only
    // afterwards.
    if (set.rings >= kSetRings) write_ended_rings(s);
    set.ends[set.rings++] = set.count;
}

void write_polygon_set(Session& s) {
    PolygonSetState& set = s.polygon_set;
    const ResolvedPens& r = s.resolved_pens;
    const uint16_t rings = set.rings;
    // The counters are cleared first so that every return leaves the store empty; the points and
    // ends are still read below through the saved ring count.
    set.rings = 0;
    set.count = 0;
    if (rings == 0) return;
    if (is_filled(s.resolved_pens)) {
        s.shape_pen.fill_colour = r.fill_colour;
        set_line_colour(s.shape_pen, r.edge_colour);
        const RingList area{set.points, set.ends, rings};
        const bool edge = r.edge_visible != 0;
        // A single sub-polygon drawn all round is one filled record outlined as a POLYGON is.
        if (rings == 1 && all_edges_visible(set, 0, set.ends[0])) {
            write_ring_area(s.writer, s.pending, s.shape_pen, area, edge ? r.edge_colour : int16_t{-1});
            return;
        }
        // The area gets no outline of its own, since the rings are outlined one by one below,
        // where hidden edges can be left out. Without a fill, that happens whatever r.edge_visible
        // says.
        write_ring_area(s.writer, s.pending, s.shape_pen, area, -1);
        if (!edge) return;
    }
    for (uint16_t k = 0; k < rings; ++k) write_ring_outlines(s.writer, s.pending, s.shape_pen, set, k);
}
