#include "cgm/vdc_reduction.h"

#include "cgm/decoder.h"
#include "cgm/parameters.h"

namespace {

int16_t low_16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

int32_t abs_difference(int16_t a, int16_t b) {
    int32_t d = int32_t{a} - int32_t{b};
    return d < 0 ? -d : d;
}

// Width x2 - x1 and height y1 - y2 must be 16-bit values, or the scale of that axis wraps and the
// picture comes out mirrored and scrambled. The translation takes -x1 and -y2 as 16-bit values too:
// a reduced corner of -32768 (as -65535 shifted by one becomes) would give +32768, which wraps and
// puts the picture off the frame.
bool extent_fits(const int16_t c[4]) {
    return abs_difference(c[2], c[0]) <= 32767 && abs_difference(c[1], c[3]) <= 32767 && c[0] != -32768 &&
           c[3] != -32768;
}

}  // namespace

void reduce_integer_vdc_extent(PictureState& p, const int32_t corners[4]) {
    int32_t v[4] = {corners[0], corners[1], corners[2], corners[3]};
    // The whole 16-bit range is taken as the positive quadrant.
    if (v[0] == -32768 && v[1] == -32768 && v[2] == 32767 && v[3] == 32767) v[0] = v[1] = 0;

    int shift = 0;
    for (int32_t value : v) {
        uint32_t m = magnitude(value) >> shift;
        while (m > 32767u) {
            m >>= 1;
            ++shift;
        }
    }
    int16_t c[4];
    for (;;) {
        for (int i = 0; i < 4; ++i) c[i] = low_16(v[i] >> shift);
        if (extent_fits(c) || shift >= 31) break;
        ++shift;
    }
    p.vdc_shift = static_cast<int16_t>(shift);
    for (int i = 0; i < 4; ++i) p.vdc_extent[i] = c[i];
}

void reduce_real_vdc_extent(Decoder& d, const RealValue corners[4]) {
    int16_t largest = -1024;
    for (int i = 0; i < 4; ++i)
        if (corners[i].exponent > largest) largest = corners[i].exponent;
    d.picture.vdc_shift = 0;
    d.picture.vdc_exponent = static_cast<int16_t>(largest + 1);
    int16_t c[4];
    for (int raised = 0;; ++raised) {
        for (int i = 0; i < 4; ++i) c[i] = real_to_short(d, corners[i], true);
        // Every corner is below 2^15 in magnitude after the first pass, so one more step fits.
        if (extent_fits(c) || raised >= 32) break;
        d.picture.vdc_exponent = static_cast<int16_t>(d.picture.vdc_exponent + 1);
    }
    for (int i = 0; i < 4; ++i) d.picture.vdc_extent[i] = c[i];
}

void read_vdc_extent(Decoder& d) {
    if (d.descriptor.vdc_type != 0) {
        RealValue corners[4];
        for (RealValue& corner : corners) corner = read_real(d, true);
        reduce_real_vdc_extent(d, corners);
    } else {
        int32_t corners[4];
        for (int32_t& corner : corners) corner = read_signed(d, d.picture.vdc_integer_precision, 32);
        reduce_integer_vdc_extent(d.picture, corners);
    }
}

void reduce_default_vdc_extent(Decoder& d) {
    if (d.descriptor.vdc_type != 0) {
        const RealValue zero{false, 0, 0};
        const RealValue one{false, 1, 0x80000000u};
        const RealValue corners[4] = {zero, zero, one, one};
        reduce_real_vdc_extent(d, corners);
    } else {
        const int32_t corners[4] = {0, 0, 32767, 32767};
        reduce_integer_vdc_extent(d.picture, corners);
    }
}
