// geometry: the integer and 16.16 fixed-point arithmetic whose rounding is part of the output
// format, the transform into the frame, and the flattening of curves into points. Knows nothing of
// metafiles or documents.
#pragma once
#include <cstdint>

using Fixed = int32_t;  // value = raw / 65536

int32_t mul_div_long(int16_t a, int16_t b, int16_t c);
int16_t div_round(int32_t a, int32_t b);
uint16_t vector_length(int16_t a, int16_t b);
int32_t mul_long(int16_t a, int16_t b);
int16_t div_long_int(int32_t a, int16_t n);
Fixed fixed_mul(Fixed a, Fixed b);
int32_t fixed_div_int(int32_t a, int16_t n);
Fixed fixed_ratio(int16_t p, int16_t q);

// Two's-complement wrapping without undefined behaviour.
constexpr int32_t wrap32(uint32_t v) { return static_cast<int32_t>(v); }
constexpr int16_t low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
constexpr int32_t add32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
constexpr int32_t sub32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
constexpr int32_t mul32(int32_t a, int32_t b) { return wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
constexpr int32_t shl32(int32_t a, int count) { return wrap32(static_cast<uint32_t>(a) << count); }

// Magnitudes as unsigned values, so that -32768 and -2^31 have theirs.
constexpr uint32_t magnitude16(int16_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }
constexpr uint32_t magnitude32(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }
constexpr int16_t abs16(int16_t v) { return low16(v < 0 ? -int32_t{v} : int32_t{v}); }

// a * b / c rounded to the nearest, halves away from zero, saturated to +-32767; the largest
// magnitude with the result's sign where c is 0 or an operand -32768. Inline, so that a constant
// divisor becomes a multiplication.
constexpr int16_t mul_div(int16_t a, int16_t b, int16_t c) {
    if (a == 0 || b == 0) return 0;
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    if (c == 0 || a == INT16_MIN || b == INT16_MIN || c == INT16_MIN) return negative ? -32767 : 32767;
    // 2|a||b| stays below 2^31, so the rounded quotient fits unsigned 32 bits.
    uint32_t q = (2u * magnitude16(a) * magnitude16(b) + magnitude16(c)) / (2u * magnitude16(c));
    if (q > 32767u) q = 32767u;
    return static_cast<int16_t>(negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q));
}
// mul_div(x, b, c) and mul_div(y, b, c): a vector scaled, the tests of b and c and the divisor shared.
constexpr void mul_div_both(int16_t& x, int16_t& y, int16_t b, int16_t c) {
    if (b == 0) {
        x = y = 0;
        return;
    }
    const bool saturated = c == 0 || b == INT16_MIN || c == INT16_MIN;
    const bool flip = (b < 0) != (c < 0);
    const uint32_t twice_b = 2u * magnitude16(b), mc = magnitude16(c);
    auto scaled = [&](int16_t a) -> int16_t {
        if (a == 0) return 0;
        const bool negative = (a < 0) != flip;
        if (saturated || a == INT16_MIN) return negative ? -32767 : 32767;
        uint32_t q = (twice_b * magnitude16(a) + mc) / (2u * mc);
        if (q > 32767u) q = 32767u;
        return static_cast<int16_t>(negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q));
    };
    x = scaled(x);
    y = scaled(y);
}
// A value that a 16-bit coordinate holds with its negation.
constexpr bool fits_16(int32_t v) { return v >= -32767 && v <= 32767; }

// Halves a vector until its length is a 16-bit value (below 32768), which also leaves no component
// of -32768; only its direction counts to the caller. Gives that length.
uint16_t shorten_vector(int16_t& x, int16_t& y);

// The operations of every mapped and flattened point, inline.
constexpr Fixed fixed_mul_int(Fixed a, int16_t n) { return mul32(a, n); }
constexpr int16_t fixed_to_int(Fixed v) { return low16(add32(v, 32768) >> 16); }
