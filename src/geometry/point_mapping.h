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

// map_point keeps bits 16..31 of scale * v + offset + 32768 (mod 2^32). With scale = high * 65536
// + low, low its signed low half, those are the bits of low * v + offset + 32768, whose product is
// exact in 32 bits, plus high * v (mod 2^16): 16-bit multiplies, which SSE2 has, in place of the
// 32-bit one it has not.
struct LaneTransform {
    __m128i low, high, add;  // x, y, x, y, ...: 16-bit low and high halves of the scales; 32-bit addends
};

inline int16_t low_half(Fixed scale) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(scale))); }
inline int16_t high_half(Fixed scale) {
    const uint32_t s = static_cast<uint32_t>(scale) - static_cast<uint32_t>(int32_t{low_half(scale)});
    return static_cast<int16_t>(static_cast<uint16_t>(s >> 16));
}

inline LaneTransform lane_transform(const FrameTransform& t) {
    const int16_t lx = low_half(t.scale_xx), ly = low_half(t.scale_yy);
    const int16_t hx = high_half(t.scale_xx), hy = high_half(t.scale_yy);
    const int32_t ax = add32(t.offset_x, 32768), ay = add32(t.offset_y, 32768);
    return LaneTransform{_mm_setr_epi16(lx, ly, lx, ly, lx, ly, lx, ly), _mm_setr_epi16(hx, hy, hx, hy, hx, hy, hx, hy),
                         _mm_setr_epi32(ax, ay, ax, ay)};
}

// Four points (x, y, x, y, ...) mapped.
inline __m128i map_lanes(const LaneTransform& m, __m128i v) {
    const __m128i product_low = _mm_mullo_epi16(v, m.low), product_high = _mm_mulhi_epi16(v, m.low);
    __m128i first = _mm_add_epi32(_mm_unpacklo_epi16(product_low, product_high), m.add);
    __m128i second = _mm_add_epi32(_mm_unpackhi_epi16(product_low, product_high), m.add);
    // Bits 16..31, shifted with the sign so that packing them to 16 bits never saturates.
    first = _mm_srai_epi32(first, 16);
    second = _mm_srai_epi32(second, 16);
    return _mm_add_epi16(_mm_packs_epi32(first, second), _mm_mullo_epi16(v, m.high));
}

#endif

// `n` points of `in` mapped into `out`, another buffer; both hold int16_t x, y. A run of four or
// more ends in a group of four that overlaps the one before it, whose points are mapped again alike.
template <typename In, typename Out>
void map_points(const FrameTransform& t, const In* in, Out* out, uint16_t n) {
    static_assert(sizeof(In) == 4 && sizeof(Out) == 4);
#if defined(__SSE2__)
    if (n >= 4) {
        const LaneTransform m = lane_transform(t);
        const uint16_t last = static_cast<uint16_t>(n - 4);
        for (uint16_t i = 0; i < last; i = static_cast<uint16_t>(i + 4)) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), map_lanes(m, v));
        }
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + last));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last), map_lanes(m, v));
        return;
    }
#endif
    map_points_one_by_one(t, in, out, n);
}
