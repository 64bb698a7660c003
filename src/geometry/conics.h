// The circles and ellipses that curve elements describe, in 16-bit arithmetic throughout.
#pragma once
#include <cstdint>

// Radii of the axis-aligned ellipse given by two conjugate diameter ends along the axes; for tilted
// diameters only their zero test means anything.
void ellipse_radii(int16_t cx, int16_t cy, int16_t px, int16_t py, int16_t qx, int16_t qy, int16_t& rx, int16_t& ry);
// Scales (x, y) onto the ellipse of radii rx, ry along its direction; false for a null vector.
bool project_onto_ellipse(int16_t& x, int16_t& y, int16_t rx, int16_t ry);
// The centre of the circle through three points: the crossing of the perpendicular bisectors of
// p1p2 and p2p3. False when the first chord is horizontal, the points are collinear, or the centre
// does not fit.
bool circle_centre(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t& cx, int16_t& cy);
