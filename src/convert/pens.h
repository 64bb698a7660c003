// The pens that primitives draw with: the line pen for open shapes, the edge pen for closed ones.
#pragma once
#include <cstdint>

struct Session;

// Open lines and arcs: the line attributes.
void use_line_pen(Session& s);
// Closed figures: the fill and edge attributes, outlined with the edge.
void use_edge_pen(Session& s);
void use_arc_pen(Session& s, bool closed);
struct ResolvedPens;

// Whether the fill pen's interior style fills (neither hollow nor empty).
bool is_filled(const ResolvedPens& r);
