// Cubic Beziers flattened by midpoint subdivision into the end points of their pieces.
#pragma once
#include <cstdint>

struct CurvePoint {
    int16_t x = 0, y = 0;
};

constexpr int kMaxBezierPoints = 16;

// The end points of the pieces of the cubic from p0 through c1 and c2 to p3, in order: at most
// sixteen, the last one p3. Gives their count.
int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]);
