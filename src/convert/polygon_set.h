// The sub-polygons of a POLYGON SET, gathered before any is written: a filled set is one area, its
// inner rings holes by the even-odd rule, and its outlines follow the area. The edge flag after
// each point says whether the edge leaving it is drawn, so hidden joins stay hidden.
#pragma once
#include <cstdint>

#include "convert/polygon_set_state.h"

struct Session;


// An empty set begins.
void start_polygon_set(PolygonSetState& set);
// Appends a point of the current sub-polygon, in frame units; its edge is drawn until
// set_edge_visibility says otherwise. A full store first writes the sub-polygons already ended.
void add_set_point(Session& s, FramePoint p);
// The visibility of the edge that leaves the point added last.
void set_edge_visibility(PolygonSetState& set, bool visible);
// The current sub-polygon ends; its last edge returns to its first point.
void end_set_ring(Session& s);
// Writes the sub-polygons ended so far under the fill and edge pen and empties the set: filled,
// one area and then, when the edge is visible, the outlines; not filled, the outlines. A drawn
// sub-polygon is outlined closed; one with hidden edges by an open line along each run of drawn
// edges.
void write_polygon_set(Session& s);
