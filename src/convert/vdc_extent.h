// VDC EXTENT: the extent that the decoder has reduced to 16 bits, put onto the frame. BEGIN PICTURE
// puts the metafile's default extent there through the same code.
#pragma once
#include <cstdint>

struct FrameTransform;
struct Session;
struct TransformStack;

void apply_vdc_extent(Session& s);  // handler of VDC EXTENT
// The transform that puts the reduced extent x1, y1, x2, y2 onto the frame: the base transform
// saved by BEGIN PICTURE (or by an earlier extent of the picture) is restored and saved again, so
// that every extent of a picture composes onto the same base.
void frame_vdc_extent(FrameTransform& t, TransformStack& stack, const int16_t extent[4]);
