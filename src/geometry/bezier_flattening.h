// Flattening of one cubic Bezier into at most 16 line pieces: the end points of the pieces of a
// five-level midpoint subdivision in 16.16 fixed point that stops early on a piece lying within one
// unit square, each rounded to the nearest integer.
#pragma once
#include <cstdint>

struct CurvePoint {
    int16_t x, y;
};

constexpr int kMaxBezierPoints = 16;

// The end points of the pieces of the curve from p0 through c1 and c2 to p3, in order along the
// curve (p0 itself is not among them); returns their count, 1 to 16. The last one is p3.
int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]);
// The same points by plain integer code alone: what flatten_bezier does where the host has no
// vector instructions for it, and what it is checked against where it has them.
int flatten_bezier_scalar(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]);
