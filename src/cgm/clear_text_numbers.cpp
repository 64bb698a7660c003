#include "cgm/clear_text_numbers.h"

namespace {

constexpr int64_t kIntegerLimit = int64_t{1} << 62;

// An unsigned number of up to 1536 bits, enough for a double's whole range scaled to an integer.
struct BigNumber {
    static constexpr int kLimbs = 48;
    uint32_t limb[kLimbs] = {};  // least significant first
    int used = 0;
};

BigNumber big_from(uint64_t v) {
    BigNumber b;
    b.limb[0] = static_cast<uint32_t>(v);
    b.limb[1] = static_cast<uint32_t>(v >> 32);
    b.used = b.limb[1] != 0 ? 2 : b.limb[0] != 0 ? 1 : 0;
    return b;
}

// Callers keep the numbers within kLimbs; a carry beyond it is dropped.
void big_multiply_small(BigNumber& b, uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < b.used; ++i) {
        uint64_t product = uint64_t{b.limb[i]} * factor + carry;
        b.limb[i] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && b.used < BigNumber::kLimbs) b.limb[b.used++] = static_cast<uint32_t>(carry);
}

void big_divide_small(BigNumber& b, uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = b.used - 1; i >= 0; --i) {
        uint64_t part = rest << 32 | b.limb[i];
        b.limb[i] = static_cast<uint32_t>(part / divisor);
        rest = part % divisor;
    }
    while (b.used > 0 && b.limb[b.used - 1] == 0) --b.used;
}

void big_shift_left(BigNumber& b, int bits) {
    const int limbs = bits / 32, rest = bits % 32;
    for (int i = BigNumber::kLimbs - 1; i >= 0; --i) {
        const int from = i - limbs;
        uint32_t v = from >= 0 ? b.limb[from] << rest : 0;
        if (rest != 0 && from - 1 >= 0) v |= b.limb[from - 1] >> (32 - rest);
        b.limb[i] = v;
    }
    int used = BigNumber::kLimbs;
    while (used > 0 && b.limb[used - 1] == 0) --used;
    b.used = used;
}

int big_bit_length(const BigNumber& b) {
    if (b.used == 0) return 0;
    int bits = 0;
    for (uint32_t top = b.limb[b.used - 1]; top != 0; top >>= 1) ++bits;
    return (b.used - 1) * 32 + bits;
}

bool big_bit(const BigNumber& b, int index) {
    if (index < 0 || index / 32 >= b.used) return false;
    return (b.limb[index / 32] >> (index % 32)) & 1u;
}

// floor(b / 2^from) for a result of at most 64 bits; a negative `from` shifts left.
uint64_t big_bits_from(const BigNumber& b, int from) {
    uint64_t v = 0;
    for (int i = 63; i >= 0; --i) {
        const int index = from + i;
        if (index >= 0 && big_bit(b, index)) v |= uint64_t{1} << i;
    }
    return v;
}

int decimal_digit_count(uint64_t v) {
    int n = 0;
    for (; v != 0; v /= 10) ++n;
    return n;
}

// The value times 2^scale as a big integer floor, and the power of two it still carries:
// value = result * 2^-shift. Used where the exponent is within the double's range.
BigNumber scaled_decimal(const DecimalNumber& d, int& shift) {
    BigNumber b = big_from(d.digits);
    shift = 0;
    if (d.exponent >= 0) {
        for (int32_t i = 0; i < d.exponent; ++i) big_multiply_small(b, 10);
    } else {
        // Enough bits that the quotient keeps 55 significant ones, and at least 1076 so that the
        // smallest subnormal's half is a bit of it.
        const int divisions = -d.exponent;
        shift = 4 * divisions + 64;
        if (shift < 1076) shift = 1076;
        big_shift_left(b, shift);
        for (int i = 0; i < divisions; ++i) big_divide_small(b, 10);
    }
    return b;
}

uint64_t ieee_from_big(const BigNumber& b, int shift, bool negative) {
    const uint64_t sign = negative ? uint64_t{1} << 63 : 0;
    const int length = big_bit_length(b);
    if (length == 0) return sign;
    const int leading = length - 1 - shift;  // the power of two of the leading bit
    constexpr uint64_t kInfinity = uint64_t{0x7FF} << 52;
    if (leading > 1023) return sign | kInfinity;
    // Bit 0 of the significand weighs 2^(leading - 52), or 2^-1074 for subnormals.
    const int lowest = leading >= -1022 ? length - 53 : shift - 1074;
    uint64_t significand = big_bits_from(b, lowest);
    if (big_bit(b, lowest - 1)) ++significand;  // halves away from zero
    if (leading < -1022) return sign | significand;  // a carry into bit 52 makes it the smallest normal
    int exponent = leading;
    if (significand >> 53) {
        significand >>= 1;
        ++exponent;
    }
    if (exponent > 1023) return sign | kInfinity;
    return sign | uint64_t(exponent + 1023) << 52 | (significand & ((uint64_t{1} << 52) - 1));
}

int64_t saturate(uint64_t magnitude, bool negative, uint64_t limit) {
    if (magnitude > limit) magnitude = limit;
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace

int64_t decimal_to_integer(const DecimalNumber& d) {
    const int64_t v = decimal_to_fixed(d, 0);
    return v > kIntegerLimit ? kIntegerLimit : v < -kIntegerLimit ? -kIntegerLimit : v;
}

int64_t decimal_to_fixed(const DecimalNumber& d, int fraction_bits) {
    constexpr uint64_t kLimit = uint64_t{INT64_MAX};
    if (d.digits == 0) return 0;
    const int digits = decimal_digit_count(d.digits);
    if (d.exponent + digits > 20) return saturate(kLimit, d.negative, kLimit);
    if (d.exponent + digits < -40) return 0;
    // floor(value * 2^(fraction_bits + 1)); its last bit is the half that rounds away from zero.
    // Dividing by 10 one step at a time gives the same floor as one division by 10^n.
    BigNumber b = big_from(d.digits);
    big_shift_left(b, fraction_bits + 1);
    for (int32_t i = 0; i < d.exponent; ++i) big_multiply_small(b, 10);
    for (int32_t i = 0; i < -d.exponent; ++i) big_divide_small(b, 10);
    if (big_bit_length(b) > 64) return saturate(kLimit, d.negative, kLimit);
    const uint64_t doubled = big_bits_from(b, 0);
    return saturate((doubled >> 1) + (doubled & 1), d.negative, kLimit);
}

uint64_t decimal_to_ieee64(const DecimalNumber& d) {
    const uint64_t sign = d.negative ? uint64_t{1} << 63 : 0;
    if (d.digits == 0) return sign;
    const int digits = decimal_digit_count(d.digits);
    if (d.exponent + digits > 310) return sign | uint64_t{0x7FF} << 52;
    if (d.exponent + digits < -325) return sign;
    int shift = 0;
    BigNumber b = scaled_decimal(d, shift);
    return ieee_from_big(b, shift, d.negative);
}

uint64_t fixed_to_ieee64(int64_t value, int fraction_bits) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return ieee_from_big(big_from(magnitude), fraction_bits, negative);
}

bool decimal_magnitude_at_most(const DecimalNumber& d, uint64_t bound) {
    if (d.digits == 0) return true;
    // digits * 10^exponent <= bound, compared as digits * 10^a <= bound * 10^b with a, b >= 0.
    BigNumber left = big_from(d.digits), right = big_from(bound);
    if (d.exponent > 40) return false;
    if (d.exponent < -40) return true;
    for (int32_t i = 0; i < d.exponent; ++i) big_multiply_small(left, 10);
    for (int32_t i = 0; i < -d.exponent; ++i) big_multiply_small(right, 10);
    for (int i = BigNumber::kLimbs - 1; i >= 0; --i)
        if (left.limb[i] != right.limb[i]) return left.limb[i] < right.limb[i];
    return true;
}

int16_t signed_precision_for(int64_t minimum, int64_t maximum) {
    for (int16_t bits = 8; bits < 32; bits = static_cast<int16_t>(bits + 8)) {
        const int64_t top = (int64_t{1} << (bits - 1)) - 1;
        if (minimum >= -top - 1 && maximum <= top) return bits;
    }
    return 32;
}

int16_t unsigned_precision_for(int64_t maximum) {
    for (int16_t bits = 8; bits < 32; bits = static_cast<int16_t>(bits + 8))
        if (maximum <= (int64_t{1} << bits) - 1) return bits;
    return 32;
}

int64_t clamp_signed(int64_t value, int bits) {
    const int64_t top = (int64_t{1} << (bits - 1)) - 1;
    return value > top ? top : value < -top - 1 ? -top - 1 : value;
}

int64_t clamp_unsigned(int64_t value, int bits) {
    const int64_t top = (int64_t{1} << bits) - 1;
    return value > top ? top : value < 0 ? 0 : value;
}
