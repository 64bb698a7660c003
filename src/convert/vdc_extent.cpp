#include "convert/vdc_extent.h"

#include "cgm/parameters.h"
#include "convert/session.h"
#include "geometry/frame_transform.h"

namespace {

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

// The base transform saved by BEGIN PICTURE (or by an earlier extent of the picture) is restored and
// saved again, so that every extent of a picture composes onto the same base.
void compose_extent(Session& s, const int16_t c[4]) {
    pop_transform(s.transform_stack, s.transform);
    push_transform(s.transform_stack, s.transform);
    int16_t w = low16(int32_t{c[2]} - int32_t{c[0]});
    int16_t h = low16(int32_t{c[1]} - int32_t{c[3]});
    compose_scale(s.transform, kFrameMax, kFrameMax, w, h);
    compose_translation(s.transform, low16(-int32_t{c[0]}), low16(-int32_t{c[3]}));
}

void store_corners(PictureState& p, const int16_t c[4]) {
    for (int i = 0; i < 4; ++i) p.vdc_extent[i] = c[i];
}

// The reductions: the shift (integer VDC) or exponent (real VDC) that brings the extent into 16 bits,
// stored with the reduced corners.
void reduce_integer_extent(Session& s, const int32_t corners[4]) {
    int32_t v[4] = {corners[0], corners[1], corners[2], corners[3]};
    // The whole 16-bit range is taken as the positive quadrant.
    if (v[0] == -32768 && v[1] == -32768 && v[2] == 32767 && v[3] == 32767) v[0] = v[1] = 0;

    int shift = 0;
    for (int32_t value : v) {
        uint32_t m = magnitude32(value) >> shift;
        while (m > 32767u) {
            m >>= 1;
            ++shift;
        }
    }
    int16_t c[4];
    for (;;) {
        for (int i = 0; i < 4; ++i) c[i] = low16(v[i] >> shift);
        if (extent_fits(c) || shift >= 31) break;
        ++shift;
    }
    s.decoder.picture.vdc_shift = static_cast<int16_t>(shift);
    store_corners(s.decoder.picture, c);
}

void reduce_real_extent(Session& s, const RealValue corners[4]) {
    int16_t largest = -1024;
    for (int i = 0; i < 4; ++i)
        if (corners[i].exponent > largest) largest = corners[i].exponent;
    s.decoder.picture.vdc_shift = 0;
    s.decoder.picture.vdc_exponent = static_cast<int16_t>(largest + 1);
    int16_t c[4];
    for (int raised = 0;; ++raised) {
        for (int i = 0; i < 4; ++i) c[i] = real_to_short(s.decoder, corners[i], true);
        // Every corner is below 2^15 in magnitude after the first pass, so one more step fits.
        if (extent_fits(c) || raised >= 32) break;
        s.decoder.picture.vdc_exponent = static_cast<int16_t>(s.decoder.picture.vdc_exponent + 1);
    }
    store_corners(s.decoder.picture, c);
}

}  // namespace

void apply_integer_vdc_extent(Session& s, const int32_t corners[4]) {
    reduce_integer_extent(s, corners);
    compose_picture_extent(s);
}

void apply_real_vdc_extent(Session& s, const RealValue corners[4]) {
    reduce_real_extent(s, corners);
    compose_picture_extent(s);
}

void compose_picture_extent(Session& s) { compose_extent(s, s.decoder.picture.vdc_extent); }

void store_vdc_extent(Session& s) {
    if (s.decoder.descriptor.vdc_type != 0) {
        RealValue corners[4];
        for (RealValue& corner : corners) corner = read_real(s.decoder, true);
        reduce_real_extent(s, corners);
    } else {
        int32_t corners[4];
        for (int32_t& corner : corners) corner = read_signed(s.decoder, s.decoder.picture.vdc_integer_precision, 32);
        reduce_integer_extent(s, corners);
    }
}

void apply_vdc_extent(Session& s) {
    store_vdc_extent(s);
    compose_picture_extent(s);
}

void apply_default_vdc_extent(Session& s) {
    if (s.decoder.descriptor.vdc_type != 0) {
        const RealValue zero{false, 0, 0};
        const RealValue one{false, 1, 0x80000000u};
        const RealValue corners[4] = {zero, zero, one, one};
        apply_real_vdc_extent(s, corners);
    } else {
        const int32_t corners[4] = {0, 0, 32767, 32767};
        apply_integer_vdc_extent(s, corners);
    }
}
