#include "fmt/primitives.h"

#include "session.h"

void convert_polyline(Session&) {}
void convert_disjoint_polyline(Session&) {}
void convert_polymarker(Session&) {}
void convert_text(Session&) {}
void convert_restricted_text(Session&) {}
void convert_append_text(Session&) {}
void convert_polygon(Session&) {}
void convert_polygon_set(Session&) {}
void convert_rectangle(Session&) {}
bool is_filled(const Session&) { return false; }
void begin_polygon(Session&) {}
void end_polygon(Session&, bool) {}
