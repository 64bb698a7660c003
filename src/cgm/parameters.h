// Integers, VDC values, points and reals assembled from parameter bytes under the precisions in force.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

struct Decoder;

int32_t read_signed(Decoder& d, int16_t precision, int result_width);
uint32_t read_unsigned(Decoder& d, int16_t precision, int result_width);
int16_t read_vdc(Decoder& d);
void read_point(Decoder& d, int16_t& x, int16_t& y);

// Without initialisers, so that a batch of them on the stack is not cleared at every element.
struct VdcPoint {
    int16_t x, y;
};
// Integer VDC points taken straight from the reader's block, as read_point gives them: as many
// whole points as the current partition and the block hold, at most `max`. 0 when the next point
// does not lie whole there or VDC are reals: read_point takes it then.
uint16_t read_points(Decoder& d, VdcPoint* out, uint16_t max);
// n VDC values as read_vdc reads them one after the other; two-byte integers without a shift that lie
// whole in the partition and the block, the usual case, are taken from it at once.
void read_vdc_list(Decoder& d, int16_t* out, uint16_t n);
RealValue read_real(Decoder& d, bool vdc);
int16_t real_to_short(const Decoder& d, const RealValue& value, bool vdc);
