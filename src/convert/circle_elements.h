// Handlers of CIRCLE, ELLIPSE and ELLIPTICAL ARC, open and closed.
#pragma once
#include <cstdint>

struct Session;

void convert_circle(Session& s);
void convert_ellipse(Session& s);
void convert_elliptical_arc(Session& s, bool closed);
void convert_elliptical_arc_open(Session& s);
void convert_elliptical_arc_closed(Session& s);
// The closed shape of a whole axis-aligned ellipse under the edge pen.
void add_full_ellipse(Session& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry);
