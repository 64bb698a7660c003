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

// The lanes of the transform's mapping words (frame_transform.h): x in the even lanes, y in the odd ones.
struct LaneTransform {
    __m128i low, high;          // the scales' low and high halves
    __m128i add_high;           // the addends' high halves
    __m128i carry_limit, flip;  // 65535 - the addends' low halves, and the sign bit, both flipped
};

inline __m128i word_lanes(uint32_t w) { return _mm_set1_epi32(static_cast<int32_t>(w)); }

inline LaneTransform lane_transform(const MappingWords& w) {
    return LaneTransform{word_lanes(w.low), word_lanes(w.high), word_lanes(w.add_high), word_lanes(w.carry_limit),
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
        const LaneTransform m = lane_transform(t.words);
        if (t.words.high == 0) {
            map_groups<false>(m, in, out, n);
        } else {
            map_groups<true>(m, in, out, n);
        }
        return;
    }
#endif
    map_points_one_by_one(t, in, out, n);
}
