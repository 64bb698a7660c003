#include "geometry/conics.h"

#include "session.h"

void convert_circle(Session&) {}
void convert_circular_arc_3_point(Session&, bool) {}
void convert_circular_arc_3_point_open(Session& s) { convert_circular_arc_3_point(s, false); }
void convert_circular_arc_3_point_closed(Session& s) { convert_circular_arc_3_point(s, true); }
void convert_circular_arc_centre(Session&, bool) {}
void convert_circular_arc_centre_open(Session& s) { convert_circular_arc_centre(s, false); }
void convert_circular_arc_centre_closed(Session& s) { convert_circular_arc_centre(s, true); }
void convert_ellipse(Session&) {}
void convert_elliptical_arc(Session&, bool) {}
void convert_elliptical_arc_open(Session& s) { convert_elliptical_arc(s, false); }
void convert_elliptical_arc_closed(Session& s) { convert_elliptical_arc(s, true); }
void add_full_ellipse(Session&, int16_t, int16_t, int16_t, int16_t) {}
bool project_onto_ellipse(int16_t&, int16_t&, int16_t, int16_t) { return false; }
