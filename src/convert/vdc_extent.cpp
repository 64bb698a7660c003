/*
 * Reads an extent into the decoder's picture and rebuilds the session's transform from it; the pop
 * relies on a base pushed beforehand.
 */
#include "convert/vdc_extent.h"

#include "cgm/vdc_reduction.h"
#include "convert/session.h"
#include "geometry/fixed_arith.h"
#include "geometry/frame_transform.h"

void frame_vdc_extent(FrameTransform& t, TransformStack& stack, const int16_t extent[4]) {
    pop_transform(stack, t);
    push_transform(stack, t);
    int16_t w = low16(int32_t{extent[2]} - int32_t{extent[0]});
    // Taken as y1 minus y2, so y turns over: for 0, 0, 100, 50 h is -50, and y2 lands on 0.
    int16_t h = low16(int32_t{extent[1]} - int32_t{extent[3]});
    compose_scale(t, kFrameMax, kFrameMax, w, h);
    compose_translation(t, low16(-int32_t{extent[0]}), low16(-int32_t{extent[3]}));
}

void apply_vdc_extent(Session& s) {
    read_vdc_extent(s.decoder);
    frame_vdc_extent(s.transform, s.transform_stack, s.decoder.picture.vdc_extent);
}
