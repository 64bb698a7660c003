// Integers, VDC values, points and reals assembled from parameter bytes under the precisions in force.
#pragma once
#include <cstdint>

#include "cgm/decoder.h"
#include "cgm/decoder_state.h"

int32_t read_signed(Decoder& d, int16_t precision, int result_width);
uint32_t read_unsigned(Decoder& d, int16_t precision, int result_width);
// Any VDC as read_vdc reads it, without its inline path.
int16_t read_any_vdc(Decoder& d);

// The next `count` parameter bytes when they lie whole in the current partition and in the
// reader's block, which is nearly always: taken, and a pointer to them given. Else null, and
// nothing taken.
inline const uint8_t* bytes_at_hand(Decoder& d, uint16_t count) {
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    if (h.remaining < count || r.end_of_data - r.read_position < count) return nullptr;
    const uint8_t* p = r.buffer + r.read_position;
    r.read_position += count;
    h.remaining = static_cast<uint16_t>(h.remaining - count);
    return p;
}

inline int16_t big_endian_16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1])); }

// A 16-bit integer (enumerations, flags): read_signed(d, 16, 16) with its usual case inline.
inline int16_t read_int16(Decoder& d) {
    if (const uint8_t* p = bytes_at_hand(d, 2)) return big_endian_16(p);
    return static_cast<int16_t>(read_signed(d, 16, 16));
}

// Where VDC are 16-bit integers without a shift, the usual case, a VDC value is its two bytes.
inline bool vdc_as_bytes(const Decoder& d) {
    return d.descriptor.vdc_type == 0 && d.picture.vdc_integer_precision == 16 && d.picture.vdc_shift <= 0;
}

// One VDC value reduced to 16 bits. Two-byte integers without a shift, the usual VDC, are their
// own 16 bits, taken inline.
inline int16_t read_vdc(Decoder& d) {
    if (vdc_as_bytes(d))
        if (const uint8_t* p = bytes_at_hand(d, 2)) return big_endian_16(p);
    return read_any_vdc(d);
}

// Two VDC values as read_vdc reads them; the usual ones, whole at hand, by one look.
inline void read_point(Decoder& d, int16_t& x, int16_t& y) {
    if (vdc_as_bytes(d))
        if (const uint8_t* p = bytes_at_hand(d, 4)) {
            x = big_endian_16(p);
            y = big_endian_16(p + 2);
            return;
        }
    x = read_vdc(d);
    y = read_vdc(d);
}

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
