// VDC EXTENT: how the picture's coordinates are reduced to 16 bits, and the transform that puts the
// extent onto the frame. BEGIN PICTURE applies the default extent through the same code.
#pragma once
#include <cstdint>

struct Session;
struct RealValue;

void apply_vdc_extent(Session& s);          // handler of VDC EXTENT
void apply_default_vdc_extent(Session& s);  // the extent a picture has before any VDC EXTENT
// VDC EXTENT's two halves: the corners read and reduced into the picture state (vdc_extent,
// vdc_shift, vdc_exponent), and the stored extent composed onto the picture's base transform.
void store_vdc_extent(Session& s);
void compose_picture_extent(Session& s);
// The two forms of the extent from corners already read: x1, y1, x2, y2.
void apply_integer_vdc_extent(Session& s, const int32_t corners[4]);
void apply_real_vdc_extent(Session& s, const RealValue corners[4]);
