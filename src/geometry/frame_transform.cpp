#include "geometry/frame_transform.h"

void reset_transform(FrameTransform& t, TransformStack& stack) {
    t = FrameTransform{};
    stack.depth = 0;
    stack.overflow = 0;
}

// A push onto the full stack saves nothing; it is only counted, so that the pop that matches it
// leaves the transform alone and the saved entries below stay paired with their own pops.
void push_transform(TransformStack& stack, const FrameTransform& t) {
    if (stack.depth < kTransformStackSize) {
        stack.saved[stack.depth++] = t;
    } else if (stack.overflow < UINT32_MAX) {
        ++stack.overflow;
    }
}

void pop_transform(TransformStack& stack, FrameTransform& t) {
    if (stack.overflow > 0) {
        --stack.overflow;
    } else if (stack.depth > 0) {
        t = stack.saved[--stack.depth];
    }
}

void compose_scale(FrameTransform& t, int16_t fx, int16_t fy, int16_t w, int16_t h) {
    Fixed ex = fixed_ratio(fx, w);
    Fixed ey = fixed_ratio(fy, h);
    t.scale_xx = fixed_mul(t.scale_xx, ex);
    t.scale_yy = fixed_mul(t.scale_yy, ey);
    refresh_mapping_words(t);
}

void compose_translation(FrameTransform& t, int16_t dx, int16_t dy) {
    t.offset_x = add32(t.offset_x, fixed_mul_int(t.scale_xx, dx));
    t.offset_y = add32(t.offset_y, fixed_mul_int(t.scale_yy, dy));
    refresh_mapping_words(t);
}
