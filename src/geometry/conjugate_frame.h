// Ellipses given by conjugate diameters. The conjugate radii U = P - c and V = Q - c span a frame in
// which the ellipse is the circle of radius kFrameRadius about the origin: a point (x, y) of that
// circle stands for c + (x/r) U + (y/r) V. Curves are flattened on the circle and mapped back.
#pragma once
#include <cstdint>

constexpr int16_t kFrameRadius = 16384;

struct ConjugateFrame {
    int16_t cx, cy;  // centre
    int16_t ux, uy;  // first conjugate radius
    int16_t vx, vy;  // second conjugate radius
};

enum class ConjugateKind : uint8_t {
    on_axes_counter_clockwise,  // each radius lies on an axis, and V follows U counter-clockwise (or a radius is 0)
    on_axes_clockwise,          // each radius lies on an axis, V follows U clockwise
    tilted,                     // flattened on the circle and mapped
    parallel,                   // tilted, but U and V span no area: nothing can be drawn
};

// The radii as 16-bit differences of the diameter ends and the centre.
ConjugateFrame conjugate_frame(int16_t cx, int16_t cy, int16_t px, int16_t py, int16_t qx, int16_t qy);
ConjugateKind classify_conjugates(const ConjugateFrame& f);

// A start or end vector (relative to the centre, in VDC) turned into the point of the frame's circle
// on the same ray. For tilted frames only; false when the vector is 0 or cannot be projected.
bool vector_onto_frame_circle(const ConjugateFrame& f, int16_t& x, int16_t& y);

// A point of the frame back into VDC: c + x U / r + y V / r, each term rounded, the sums in 16 bits.
void map_from_frame(const ConjugateFrame& f, int16_t& x, int16_t& y);
