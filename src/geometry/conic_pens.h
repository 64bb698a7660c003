// The pens of curved shapes: open arcs are drawn with the line pen, closed figures with the edge pen.
#pragma once

struct Session;

void use_closed_shape_pen(Session& s);
void use_arc_pen(Session& s, bool closed);
