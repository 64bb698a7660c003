// A divisor of mul_div kept with a reciprocal, for divisors that stay while many values are divided
// by them (a picture's extent height, an orientation vector's length, a font's nominal width): the
// quotient then takes a multiplication and a shift instead of a division, with the same result.
#pragma once
#include <bit>
#include <cstdint>

#include "geometry/fixed_arith.h"

struct Divisor {
    int16_t value = 0;
    // For 2|value| = D, with l the bits D needs (D <= 2^l < 2D): m = ceil(2^(31 + l) / D), below
    // 2^32. Every n below 2^31 then has floor(n / D) = floor(n * m / 2^(31 + l)): n * m / 2^(31 + l)
    // exceeds n / D by n * (m * D - 2^(31 + l)) / (D * 2^(31 + l)) < 2^31 * D / (D * 2^(31 + l)) =
    // 2^-l <= 1 / D, too little to reach the next multiple of 1 / D.
    uint32_t reciprocal = 0;  // 0 for the divisors mul_div saturates by: 0 and -32768
    uint8_t shift = 0;        // 31 + l
    bool negative = false;    // value < 0
    uint16_t magnitude = 0;   // |value|
};

constexpr Divisor make_divisor(int16_t value) {
    Divisor d;
    d.value = value;
    d.negative = value < 0;
    if (value == 0 || value == INT16_MIN) return d;  // mul_div does not divide by these
    d.magnitude = static_cast<uint16_t>(magnitude16(value));
    const uint32_t doubled = 2u * magnitude16(value);
    const int bits = static_cast<int>(std::bit_width(doubled - 1));  // the least with 2^bits >= doubled (doubled >= 2)
    const uint64_t power = uint64_t{1} << (31 + bits);
    d.reciprocal = static_cast<uint32_t>((power + doubled - 1) / doubled);
    d.shift = static_cast<uint8_t>(31 + bits);
    return d;
}

// mul_div(a, b, c.value) for every a and b, by the reciprocal: the numerator 2|a||b| + |c| stays
// below 2^31 (|a|, |b| and |c| below 2^15), as the reciprocal requires. The product a * b is exact
// in 32 bits, 0 where a or b is (the quotient of |c| by 2|c| is 0 then), and its sign is theirs
// together. Only the rare saturating operands branch: signs and zeros of the data do not.
constexpr int16_t mul_div(int16_t a, int16_t b, const Divisor& c) {
    const int32_t product = int32_t{a} * int32_t{b};
    const bool negative = (product < 0) != c.negative;
    if (c.reciprocal == 0 || a == INT16_MIN || b == INT16_MIN) return product == 0 ? 0 : negative ? -32767 : 32767;
    const uint32_t n = 2u * magnitude32(product) + c.magnitude;
    uint32_t q = static_cast<uint32_t>((uint64_t{n} * c.reciprocal) >> c.shift);
    if (q > 32767u) q = 32767u;
    return static_cast<int16_t>(negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q));
}
