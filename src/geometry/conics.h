// Handlers of CIRCLE, the circular and elliptical arcs and ELLIPSE.
#pragma once
#include <cstdint>

struct Session;

void convert_circle(Session& s);
void convert_circular_arc_3_point(Session& s, bool closed);
void convert_circular_arc_3_point_open(Session& s);
void convert_circular_arc_3_point_closed(Session& s);
void convert_circular_arc_centre(Session& s, bool closed);
void convert_circular_arc_centre_open(Session& s);
void convert_circular_arc_centre_closed(Session& s);
void convert_ellipse(Session& s);
void convert_elliptical_arc(Session& s, bool closed);
void convert_elliptical_arc_open(Session& s);
void convert_elliptical_arc_closed(Session& s);
void add_full_ellipse(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry);
bool project_onto_ellipse(int16_t& x, int16_t& y, int16_t rx, int16_t ry);
