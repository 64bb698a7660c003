// Handlers of CIRCLE, ELLIPSE and ELLIPTICAL ARC, open and closed.
#pragma once
#include <cstdint>

struct Session;

void convert_circle(Session& s);
void convert_ellipse(Session& s);
void convert_elliptical_arc_open(Session& s);
void convert_elliptical_arc_closed(Session& s);