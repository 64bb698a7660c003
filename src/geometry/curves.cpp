#include "geometry/curves.h"

#include "session.h"

int quadrant_of(int16_t, int16_t) { return 0; }
int compare_angles(int16_t, int16_t, int16_t, int16_t) { return 0; }
void quadrant_end(int16_t, int16_t, int, int16_t& x, int16_t& y) { x = y = 0; }
void add_arc(Session&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void add_arc_segment(Session&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void add_bezier(Session&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
