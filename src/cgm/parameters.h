// Integers, VDC values, points and reals assembled from parameter bytes under the precisions in force.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

struct Decoder;

int32_t read_signed(Decoder& d, int16_t precision, int result_width);
uint32_t read_unsigned(Decoder& d, int16_t precision, int result_width);
int16_t read_vdc(Decoder& d);
void read_point(Decoder& d, int16_t& x, int16_t& y);
RealValue read_real(Decoder& d, bool vdc);
int16_t real_to_short(const Decoder& d, const RealValue& value, bool vdc);
