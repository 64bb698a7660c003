#include "geometry/frame_transform.h"

#include "session.h"

void reset_transform(Session& s) {
    s.transform = FrameTransform{};
    s.transform_stack.depth = 0;
    s.transform_stack.overflow = 0;
}

// A push onto the full stack saves nothing; it is only counted, so that the pop that matches it
// leaves the transform alone and the saved entries below stay paired with their own pops.
void push_transform(Session& s) {
    TransformStack& stack = s.transform_stack;
    if (stack.depth < kTransformStackSize) {
        stack.saved[stack.depth++] = s.transform;
    } else if (stack.overflow < UINT32_MAX) {
        ++stack.overflow;
    }
}

void pop_transform(Session& s) {
    TransformStack& stack = s.transform_stack;
    if (stack.overflow > 0) {
        --stack.overflow;
    } else if (stack.depth > 0) {
        s.transform = stack.saved[--stack.depth];
    }
}

void compose_scale(Session& s, int16_t fx, int16_t fy, int16_t w, int16_t h) {
    Fixed ex = fixed_ratio(fx, w);
    Fixed ey = fixed_ratio(fy, h);
    FrameTransform& t = s.transform;
    t.scale_xx = fixed_mul(t.scale_xx, ex);
    t.scale_xy = fixed_mul(t.scale_xy, ey);
    t.scale_yx = fixed_mul(t.scale_yx, ex);
    t.scale_yy = fixed_mul(t.scale_yy, ey);
}

void compose_translation(Session& s, int16_t dx, int16_t dy) {
    FrameTransform& t = s.transform;
    t.offset_x = add32(t.offset_x, add32(fixed_mul_int(t.scale_xx, dx), fixed_mul_int(t.scale_xy, dy)));
    t.offset_y = add32(t.offset_y, add32(fixed_mul_int(t.scale_yx, dx), fixed_mul_int(t.scale_yy, dy)));
}

void map_point(const Session& s, int16_t& x, int16_t& y) {
    const FrameTransform& t = s.transform;
    x = fixed_to_int(add32(fixed_mul_int(t.scale_xx, x), t.offset_x));
    y = fixed_to_int(add32(fixed_mul_int(t.scale_yy, y), t.offset_y));
}
