// Numbers of the clear-text encoding and the binary forms they become: integers clamped to their
// precision, reals rounded to the nearest value of their fixed-point or IEEE form (halves away
// from zero). Integer arithmetic only.
#pragma once
#include <cstdint>

// A number as written: value = digits * 10^exponent. At most 19 significant digits are kept; the
// ones after them only move the exponent.
struct DecimalNumber {
    bool negative = false;
    uint64_t digits = 0;
    int32_t exponent = 0;
};

// The nearest integer, saturated to +-2^62.
int64_t decimal_to_integer(const DecimalNumber& d);
// The nearest multiple of 2^-fraction_bits, as that multiple, saturated to the int64 range.
int64_t decimal_to_fixed(const DecimalNumber& d, int fraction_bits);
// The bits of the nearest IEEE 754 double (an infinity beyond the largest).
uint64_t decimal_to_ieee64(const DecimalNumber& d);
// The bits of the nearest IEEE 754 double to value * 2^-fraction_bits.
uint64_t fixed_to_ieee64(int64_t value, int fraction_bits);
// |d| <= bound.
bool decimal_magnitude_at_most(const DecimalNumber& d, uint64_t bound);

// Smallest binary precision of 8, 16, 24 and 32 bits whose signed range holds [minimum, maximum].
int16_t signed_precision_for(int64_t minimum, int64_t maximum);
// Smallest of 8, 16, 24 and 32 bits whose unsigned range holds 0..maximum.
int16_t unsigned_precision_for(int64_t maximum);
// value clamped to the signed or unsigned range of `bits` (8..32).
int64_t clamp_signed(int64_t value, int bits);
int64_t clamp_unsigned(int64_t value, int bits);
