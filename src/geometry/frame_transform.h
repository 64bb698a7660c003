// The mapping of reduced VDC into the 4096 x 4096 output frame, and its save stack.
#pragma once
#include <cstdint>

#include "geometry/fixed_arith.h"

// The transform's values as the mapping of whole runs of points takes them (point_mapping.h), each
// the x and the y value as the low and high halves of one word. map_point keeps bits 16..31 of
// scale * v + add, add = offset + 32768 (mod 2^32); with scale = high * 65536 + low, low its low half
// taken with its sign, those bits are the high half of low * v, plus add's high half, plus high * v,
// plus the carry out of the low halves: there where low * v's low half exceeds 65535 - add's low
// half. That limit is kept with its sign bit flipped, for a signed comparison.
struct MappingWords {
    uint32_t low = 0, high = 0, add_high = 0, carry_limit = 0;
    bool operator==(const MappingWords&) const = default;
};

// scale - low, with low taken with its sign, is high * 65536.
constexpr uint32_t scale_high_half(uint32_t scale) {
    return (scale - static_cast<uint32_t>(int32_t{static_cast<int16_t>(static_cast<uint16_t>(scale))})) >> 16;
}

constexpr MappingWords mapping_words(Fixed scale_x, Fixed scale_y, Fixed offset_x, Fixed offset_y) {
    auto pair = [](uint32_t x, uint32_t y) { return (x & 0xFFFFu) | (y << 16); };
    const uint32_t sx = static_cast<uint32_t>(scale_x), sy = static_cast<uint32_t>(scale_y);
    const uint32_t ax = static_cast<uint32_t>(offset_x) + 32768u, ay = static_cast<uint32_t>(offset_y) + 32768u;
    return MappingWords{pair(sx, sy), pair(scale_high_half(sx), scale_high_half(sy)), pair(ax >> 16, ay >> 16),
                        pair((0xFFFFu - (ax & 0xFFFFu)) ^ 0x8000u, (0xFFFFu - (ay & 0xFFFFu)) ^ 0x8000u)};
}

struct FrameTransform {
    Fixed scale_xx = 65536;
    Fixed scale_yy = 65536;
    Fixed offset_x = 0;
    Fixed offset_y = 0;
    // Worked out again by every operation below that changes the four values; a transform whose
    // values are set otherwise takes refresh_mapping_words.
    MappingWords words = mapping_words(65536, 65536, 0, 0);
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
inline void refresh_mapping_words(FrameTransform& t) {
    t.words = mapping_words(t.scale_xx, t.scale_yy, t.offset_x, t.offset_y);
}

inline void map_point(const FrameTransform& t, int16_t& x, int16_t& y) {
    x = fixed_to_int(add32(fixed_mul_int(t.scale_xx, x), t.offset_x));
    y = fixed_to_int(add32(fixed_mul_int(t.scale_yy, y), t.offset_y));
}
