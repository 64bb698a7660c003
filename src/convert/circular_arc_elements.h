// Handlers of CIRCULAR ARC 3 POINT and CIRCULAR ARC CENTRE, open and closed, and of CIRCULAR ARC
// CENTRE REVERSED.
#pragma once

struct Session;

void convert_circular_arc_3_point_open(Session& s);
void convert_circular_arc_3_point_closed(Session& s);
void convert_circular_arc_centre_open(Session& s);
void convert_circular_arc_centre_closed(Session& s);
void convert_circular_arc_centre_reversed(Session& s);
