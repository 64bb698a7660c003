// VDC EXTENT as the decoder takes it: the corners reduced to 16 bits, with the shift (integer VDC)
// or the exponent (real VDC) by which every later VDC value of the picture is reduced alike.
#pragma once
#include <cstdint>

struct Decoder;
struct PictureState;
struct RealValue;

// Each stores the reduced corners x1, y1, x2, y2 and the reduction in the picture state.
void reduce_integer_vdc_extent(PictureState& p, const int32_t corners[4]);
void reduce_real_vdc_extent(Decoder& d, const RealValue corners[4]);
// VDC EXTENT's parameters, read under the VDC TYPE in force and reduced.
void read_vdc_extent(Decoder& d);
// The extent a picture has before any VDC EXTENT: the default of its VDC TYPE.
void reduce_default_vdc_extent(Decoder& d);
