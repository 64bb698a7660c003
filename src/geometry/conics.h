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
// The same centre worked out exactly in 64 bits and rounded to the nearest unit (halves away from
// zero); false when the points are collinear or the centre does not fit.
bool exact_circle_centre(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t& cx,
                         int16_t& cy);

// The circle that a three-point arc is drawn on. Its centre is circle_centre's where that one exists
// and lies equally far from the three points (within `kArcRadiusSpread` units, the rounding of its
// steps), which keeps what it has always drawn; otherwise the exact centre, since the bisector
// crossing loses its precision for small and for nearly straight arcs. False when there is no centre
// whose vectors to the three points fit 16 bits with a radius of at most 32767: the points are
// collinear, or the arc too flat for the 16-bit geometry.
struct ArcCircle {
    int16_t cx = 0, cy = 0;
    int16_t r = 0;
};
constexpr uint16_t kArcRadiusSpread = 3;
bool three_point_circle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, ArcCircle& circle);
// The sign of the turn p1, p2, p3: positive counter-clockwise, negative clockwise, 0 when collinear.
int turn_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3);
