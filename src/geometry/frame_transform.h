// The mapping of reduced VDC into the 4096 x 4096 output frame, its save stack, and path building.
#pragma once
#include <cstdint>

#include "geometry/fixed_arith.h"

struct Session;
struct RealValue;

struct FrameTransform {
    Fixed scale_xx = 65536;
    Fixed scale_xy = 0;
    Fixed scale_yx = 0;
    Fixed scale_yy = 65536;
    Fixed offset_x = 0;
    Fixed offset_y = 0;
};

constexpr int kTransformStackSize = 8;

struct TransformStack {
    FrameTransform saved[kTransformStackSize] = {};
    uint16_t depth = 0;       // saved entries, 0..8
    uint32_t overflow = 0;    // pushes beyond the stack, undone by pops before anything is restored
};

struct PathState {
    int16_t current_x = 0, current_y = 0;  // last point of move_to or line_to, before mapping
    int16_t start_x = 0, start_y = 0;      // point of the last move_to, before mapping
    uint16_t frame_max_x = 4095, frame_max_y = 4095;
};

void reset_transform(Session& s);
void push_transform(Session& s);
void pop_transform(Session& s);
void compose_scale(Session& s, int16_t fx, int16_t fy, int16_t w, int16_t h);
void compose_translation(Session& s, int16_t dx, int16_t dy);
void map_point(const Session& s, int16_t& x, int16_t& y);

void apply_vdc_extent(Session& s);          // handler of VDC EXTENT
void apply_default_vdc_extent(Session& s);  // the extent a picture has before any VDC EXTENT
// The two forms of the extent from corners already read: x1, y1, x2, y2.
void apply_integer_vdc_extent(Session& s, const int32_t corners[4]);
void apply_real_vdc_extent(Session& s, const RealValue corners[4]);

void move_to(Session& s, int16_t x, int16_t y);
void line_to(Session& s, int16_t x, int16_t y);
void close_path(Session& s);
void close_and_fill(Session& s, int16_t flags);
void add_rectangle_path(Session& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
