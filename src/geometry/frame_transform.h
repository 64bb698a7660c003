// The mapping of reduced VDC into the 4096 x 4096 output frame, and its save stack.
#pragma once
#include <cstdint>

#include "geometry/fixed_arith.h"

struct FrameTransform {
    Fixed scale_xx = 65536;
    Fixed scale_yy = 65536;
    Fixed offset_x = 0;
    Fixed offset_y = 0;
};

// The frame's last unit on either axis.
constexpr int16_t kFrameMax = 4095;

constexpr int kTransformStackSize = 8;

struct TransformStack {
    FrameTransform saved[kTransformStackSize] = {};
    uint16_t depth = 0;     // saved entries, 0..8
    uint32_t overflow = 0;  // pushes beyond the stack, undone by pops before anything is restored
};

void reset_transform(FrameTransform& t, TransformStack& stack);
void push_transform(TransformStack& stack, const FrameTransform& t);
void pop_transform(TransformStack& stack, FrameTransform& t);
void compose_scale(FrameTransform& t, int16_t fx, int16_t fy, int16_t w, int16_t h);
void compose_translation(FrameTransform& t, int16_t dx, int16_t dy);

inline void map_point(const FrameTransform& t, int16_t& x, int16_t& y) {
    x = fixed_to_int(add32(fixed_mul_int(t.scale_xx, x), t.offset_x));
    y = fixed_to_int(add32(fixed_mul_int(t.scale_yy, y), t.offset_y));
}
