// Classification of conjugate diameters and the change between VDC and the frame they span.
#include "geometry/conjugate_frame.h"

#include "geometry/conics.h"
#include "geometry/fixed_arith.h"

namespace {

bool on_an_axis(int16_t x, int16_t y) { return x == 0 || y == 0; }

uint64_t magnitude(int64_t v) { return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

}  // namespace

ConjugateFrame conjugate_frame(int16_t cx, int16_t cy, int16_t px, int16_t py, int16_t qx, int16_t qy) {
    return {cx, cy, low16(px - cx), low16(py - cy), low16(qx - cx), low16(qy - cy)};
}

ConjugateKind classify_conjugates(const ConjugateFrame& f) {
    if (on_an_axis(f.ux, f.uy) && on_an_axis(f.vx, f.vy)) {
        // On the axes at most one of the products is non-zero, so 32 bits hold the difference.
        int32_t cross = sub32(mul_long(f.ux, f.vy), mul_long(f.uy, f.vx));
        return cross < 0 ? ConjugateKind::on_axes_clockwise : ConjugateKind::on_axes_counter_clockwise;
    }
    int64_t cross = int64_t{f.ux} * f.vy - int64_t{f.uy} * f.vx;
    return cross == 0 ? ConjugateKind::parallel : ConjugateKind::tilted;
}

bool vector_onto_frame_circle(const ConjugateFrame& f, int16_t& x, int16_t& y) {
    int64_t cross = int64_t{f.ux} * f.vy - int64_t{f.uy} * f.vx;
    if (cross == 0) return false;
    // The coordinates of (x, y) in the frame, times |cross|: exact, and on the same ray.
    int64_t d = cross < 0 ? -1 : 1;
    int64_t a = d * (int64_t{x} * f.vy - int64_t{y} * f.vx);
    int64_t b = d * (int64_t{f.ux} * y - int64_t{f.uy} * x);
    if (a == 0 && b == 0) return false;
    // Scaled together by powers of two until the larger lies in 16384..32767; a short vector only
    // grows, so its direction is kept exactly.
    while (a < -32767 || a > 32767 || b < -32767 || b > 32767) {
        a >>= 1;
        b >>= 1;
    }
    while (magnitude(a) < 16384 && magnitude(b) < 16384) {
        a *= 2;
        b *= 2;
    }
    int16_t fx = static_cast<int16_t>(a), fy = static_cast<int16_t>(b);
    if (!project_onto_ellipse(fx, fy, kFrameRadius, kFrameRadius)) return false;
    x = fx;
    y = fy;
    return true;
}

void map_from_frame(const ConjugateFrame& f, int16_t& x, int16_t& y) {
    int32_t mx = int32_t{f.cx} + mul_div(x, f.ux, kFrameRadius) + mul_div(y, f.vx, kFrameRadius);
    int32_t my = int32_t{f.cy} + mul_div(x, f.uy, kFrameRadius) + mul_div(y, f.vy, kFrameRadius);
    x = low16(mx);
    y = low16(my);
}
