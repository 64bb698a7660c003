// Runs of points mapped into the frame, with the same result as map_point on each: four at a time
// as eight 16-bit lanes (x, y, x, y, ...) where the processor has SSE2, one by one elsewhere.
#pragma once
#include <cstdint>

#include "geometry/frame_transform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// `n` points of `in` mapped into `out`, one by one; both hold int16_t x, y.
template <typename In, typename Out>
void map_points_one_by_one(const FrameTransform& t, const In* in, Out* out, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) {
        int16_t x = in[i].x, y = in[i].y;
        map_point(t, x, y);
        out[i].x = x;
        out[i].y = y;
    }
}

#if defined(__SSE2__)

// map_point keeps bits 16..31 of scale * v + add (add = offset + 32768, all mod 2^32). Split
// scale = high * 65536 + low, low its low half taken with its sign: low * v is exact in 32 bits and
// high * v counts only mod 2^16, so 16-bit multiplies do it (SSE2 has no 32-bit one). The bits are
// the high half of low * v, plus add's high half, plus high * v, plus the carry out of the low
// halves' sum: there where low * v's low half exceeds 65535 - add's low half (an unsigned
// comparison, made a signed one by flipping both sign bits).
struct LaneTransform {
    __m128i low, high;          // x, y, x, y, ...: the scales' low and high halves
    __m128i add_high;           // the addends' high halves
    __m128i carry_limit, flip;  // 65535 - the addends' low halves, and the sign bit, both flipped
};

// The x value in the even lanes, the y value in the odd ones.
inline __m128i pair_lanes(uint32_t x, uint32_t y) {
    return _mm_set1_epi32(static_cast<int32_t>((x & 0xFFFFu) | (y << 16)));
}

// scale - low, with low taken with its sign, is high * 65536.
inline uint32_t high_half(uint32_t scale) { return (scale - static_cast<uint32_t>(int32_t{static_cast<int16_t>(scale)})) >> 16; }

inline LaneTransform lane_transform(const FrameTransform& t) {
    const uint32_t sx = static_cast<uint32_t>(t.scale_xx), sy = static_cast<uint32_t>(t.scale_yy);
    const uint32_t ax = static_cast<uint32_t>(t.offset_x) + 32768u, ay = static_cast<uint32_t>(t.offset_y) + 32768u;
    return LaneTransform{pair_lanes(sx, sy), pair_lanes(high_half(sx), high_half(sy)), pair_lanes(ax >> 16, ay >> 16),
                         pair_lanes((0xFFFFu - (ax & 0xFFFFu)) ^ 0x8000u, (0xFFFFu - (ay & 0xFFFFu)) ^ 0x8000u),
                         _mm_set1_epi16(INT16_MIN)};
}

// Four points (x, y, x, y, ...) mapped. Scales within +-0.5 (16.16 values of -32768..32767, as
// frames of extents above 8192 units have them) have no high halves, whose product is then left out.
template <bool kHigh>
inline __m128i map_lanes(const LaneTransform& m, __m128i v) {
    const __m128i product_low = _mm_mullo_epi16(v, m.low), product_high = _mm_mulhi_epi16(v, m.low);
    const __m128i carry = _mm_cmpgt_epi16(_mm_xor_si128(product_low, m.flip), m.carry_limit);  // -1 or 0
    const __m128i sum_high = _mm_sub_epi16(_mm_add_epi16(product_high, m.add_high), carry);
    return kHigh ? _mm_add_epi16(sum_high, _mm_mullo_epi16(v, m.high)) : sum_high;
}

template <bool kHigh, typename In, typename Out>
[[gnu::always_inline]] inline void map_groups(const LaneTransform& m, const In* in, Out* out, uint16_t n) {
    const uint16_t last = static_cast<uint16_t>(n - 4);
    for (uint16_t i = 0; i < last; i = static_cast<uint16_t>(i + 4)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), map_lanes<kHigh>(m, v));
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + last));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last), map_lanes<kHigh>(m, v));
}

#endif

// `n` points of `in` mapped into `out`, another buffer; both hold int16_t x, y. A run of four or
// more ends in a group of four that overlaps the one before it, whose points are mapped again alike.
template <typename In, typename Out>
[[gnu::always_inline]] inline void map_points(const FrameTransform& t, const In* in, Out* out, uint16_t n) {
    static_assert(sizeof(In) == 4 && sizeof(Out) == 4);
#if defined(__SSE2__)
    if (n >= 4) {
        const LaneTransform m = lane_transform(t);
        const uint32_t high = high_half(static_cast<uint32_t>(t.scale_xx)) | high_half(static_cast<uint32_t>(t.scale_yy));
        if (high == 0) {
            map_groups<false>(m, in, out, n);
        } else {
            map_groups<true>(m, in, out, n);
        }
        return;
    }
#endif
    map_points_one_by_one(t, in, out, n);
}
