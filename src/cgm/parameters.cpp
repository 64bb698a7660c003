#include "cgm/parameters.h"

#include "cgm/decoder.h"
#include "cgm/element_framing.h"

namespace {

// A missing byte (-1 at the end of the element) enters a number as 0xFF.
uint32_t parameter_byte(Decoder& d) { return static_cast<uint32_t>(next_parameter_byte(d)) & 0xFFu; }

int32_t as_signed(uint32_t v) { return static_cast<int32_t>(v); }

int16_t low_16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// A big-endian two's-complement number of `count` bytes (1..4) that lie whole at p.
inline uint32_t signed_bytes(const uint8_t* p, int count) {
    uint32_t v = (p[0] & 0x80) ? (0xFFFFFF00u | p[0]) : p[0];
    for (int i = 1; i < count; ++i) v = v << 8 | p[i];
    return v;
}

// A VDC integer reduced to 16 bits by the picture's shift (arithmetic: copies of the sign enter).
inline int16_t reduced_vdc(int32_t value, int16_t shift) {
    if (shift > 0) value >>= shift < 31 ? shift : 31;
    return low_16(static_cast<uint32_t>(value));
}

RealValue read_fixed(Decoder& d, const RealPrecision& p) {
    uint32_t whole = static_cast<uint32_t>(read_signed(d, p.whole_width, 32));
    uint32_t fraction = read_unsigned(d, p.fraction_width, 32);
    // The fraction's top bit weighs one half: its bits go to the top of the lower word.
    uint32_t lower = 0;
    if (p.fraction_width >= 8 && p.fraction_width <= 32) {
        lower = fraction << (32 - p.fraction_width);
    } else if (p.fraction_width > 32 && p.fraction_width < 64) {
        lower = fraction >> (p.fraction_width - 32);
    }
    uint64_t number = static_cast<uint64_t>(whole) << 32 | lower;
    RealValue v;
    v.negative = (number >> 63) != 0;
    uint64_t magnitude = v.negative ? 0 - number : number;
    uint32_t integer_part = static_cast<uint32_t>(magnitude >> 32);
    int16_t bits = 0;
    for (uint32_t i = integer_part; i != 0; i >>= 1) ++bits;
    v.exponent = bits;
    // The integer part's bits lead, the fraction follows: the low word of magnitude >> bits.
    v.mantissa = static_cast<uint32_t>(magnitude >> bits);
    return v;
}

RealValue read_ieee(Decoder& d, int width) {
    uint8_t bytes[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    read_parameter_bytes(d, bytes, static_cast<uint16_t>(width));
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i) bits = bits << 8 | bytes[i];
    RealValue v;
    if (width == 4) {
        v.negative = (bits >> 31) != 0;
        uint32_t e = static_cast<uint32_t>(bits >> 23) & 0xFF;
        uint32_t f = static_cast<uint32_t>(bits) & 0x7FFFFF;
        if (e == 255) {
            v.exponent = 127;
            v.mantissa = 0xFFFFFFFF;
        } else if (e == 0) {
            v.exponent = -125;
            v.mantissa = f << 8;
        } else {
            v.exponent = static_cast<int16_t>(e - 126);
            v.mantissa = 0x80000000u | f << 8;
        }
    } else {
        v.negative = (bits >> 63) != 0;
        uint32_t e = static_cast<uint32_t>(bits >> 52) & 0x7FF;
        uint32_t top = static_cast<uint32_t>((bits & 0xFFFFFFFFFFFFFull) >> 21);
        if (e == 2047) {
            v.exponent = 1023;
            v.mantissa = 0xFFFFFFFF;
        } else if (e == 0) {
            v.exponent = -1021;
            v.mantissa = top;
        } else {
            v.exponent = static_cast<int16_t>(e - 1022);
            v.mantissa = 0x80000000u | top;
        }
    }
    if (v.mantissa == 0) v.exponent = 0;
    return v;
}

}  // namespace

int32_t read_signed(Decoder& d, int16_t precision, int result_width) {
    int count = precision >= 8 ? precision / 8 : 1;
    // The usual case, taken straight from the reader's buffer: the whole number lies in the current
    // partition and in the block read. The same bytes as below, without a call per byte.
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    if (count <= 4 && h.remaining >= count && r.end_of_data - r.read_position >= static_cast<uint32_t>(count)) {
        const uint32_t v = signed_bytes(r.buffer + r.read_position, count);
        r.read_position += static_cast<uint32_t>(count);
        h.remaining = static_cast<uint16_t>(h.remaining - count);
        return result_width == 16 ? low_16(v) : as_signed(v);
    }
    uint32_t first = parameter_byte(d);
    uint32_t value = (first & 0x80) ? (0xFFFFFF00u | first) : first;
    for (int i = 1; i < count; ++i) value = value << 8 | parameter_byte(d);
    return result_width == 16 ? low_16(value) : as_signed(value);
}

uint32_t read_unsigned(Decoder& d, int16_t precision, int result_width) {
    int count = precision >= 8 ? precision / 8 : 0;
    uint32_t value = 0;
    // As read_signed: a number that lies whole in the partition and the block is taken from it.
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    if (count <= 4 && h.remaining >= count && r.end_of_data - r.read_position >= static_cast<uint32_t>(count)) {
        const uint8_t* p = r.buffer + r.read_position;
        for (int i = 0; i < count; ++i) value = value << 8 | p[i];
        r.read_position += static_cast<uint32_t>(count);
        h.remaining = static_cast<uint16_t>(h.remaining - count);
    } else {
        for (int i = 0; i < count; ++i) value = value << 8 | parameter_byte(d);
    }
    return result_width == 16 ? (value & 0xFFFFu) : value;
}

// Kept out of line: merged into read_vdc, it would make every value pay its register saves.
[[gnu::noinline]] int16_t read_any_vdc(Decoder& d) {
    if (d.descriptor.vdc_type != 0) return real_to_short(d, read_real(d, true), true);
    return reduced_vdc(read_signed(d, d.picture.vdc_integer_precision, 32), d.picture.vdc_shift);
}

namespace {

// A coordinate of `kBytes` bytes at p, as read_vdc reads it.
template <int kBytes>
inline int16_t vdc_at(const uint8_t* p, int16_t shift) {
    return reduced_vdc(as_signed(signed_bytes(p, kBytes)), shift);
}

template <int kBytes>
void decode_points(const uint8_t* p, VdcPoint* out, uint16_t n, int16_t shift) {
    for (uint16_t i = 0; i < n; ++i, p += 2 * kBytes) out[i] = VdcPoint{vdc_at<kBytes>(p, shift), vdc_at<kBytes>(p + kBytes, shift)};
}

// Two-byte coordinates without a shift, the usual VDC, are their own 16 bits: a loop without a
// branch, which the compiler turns into vector byte swaps.
void decode_points_16(const uint8_t* p, VdcPoint* out, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i, p += 4) out[i] = VdcPoint{big_endian_16(p), big_endian_16(p + 2)};
}

}  // namespace

namespace {

// As many whole points of `kBytes`-byte coordinates as the partition and the block hold, at most
// `max`: the point's size a constant, so that counting them takes no division.
template <int kBytes>
uint16_t take_points(Decoder& d, VdcPoint* out, uint16_t max) {
    constexpr uint32_t kPointBytes = 2 * kBytes;
    ElementHeader& h = d.header;
    MetafileReader& r = d.reader;
    uint32_t n = h.remaining / kPointBytes;
    const uint32_t in_block = (r.end_of_data - r.read_position) / kPointBytes;
    if (in_block < n) n = in_block;
    if (max < n) n = max;
    const uint8_t* p = r.buffer + r.read_position;
    const int16_t shift = d.picture.vdc_shift;
    const uint16_t count = static_cast<uint16_t>(n);
    if (kBytes == 2 && shift <= 0)
        decode_points_16(p, out, count);
    else
        decode_points<kBytes>(p, out, count, shift);
    r.read_position += n * kPointBytes;
    h.remaining = static_cast<uint16_t>(h.remaining - n * kPointBytes);
    return count;
}

}  // namespace

uint16_t read_points(Decoder& d, VdcPoint* out, uint16_t max) {
    if (d.descriptor.vdc_type != 0) return 0;
    const int16_t precision = d.picture.vdc_integer_precision;
    switch (precision >= 8 ? precision / 8 : 1) {
        case 1: return take_points<1>(d, out, max);
        case 2: return take_points<2>(d, out, max);
        case 3: return take_points<3>(d, out, max);
        case 4: return take_points<4>(d, out, max);
        default: return 0;
    }
}

void read_vdc_list(Decoder& d, int16_t* out, uint16_t n) {
    const int16_t precision = d.picture.vdc_integer_precision;
    // Two bytes a value (precisions 16 to 23); a list too long for a partition is read value by value.
    if (d.descriptor.vdc_type == 0 && precision >= 16 && precision < 24 && d.picture.vdc_shift <= 0 && n < 0x8000u)
        if (const uint8_t* p = bytes_at_hand(d, static_cast<uint16_t>(2u * n))) {
            for (uint16_t i = 0; i < n; ++i) out[i] = big_endian_16(p + 2 * i);
            return;
        }
    for (uint16_t i = 0; i < n; ++i) out[i] = read_vdc(d);
}

RealValue read_real(Decoder& d, bool vdc) {
    const RealPrecision& p = vdc ? d.picture.vdc_real_precision : d.descriptor.real_precision;
    if (p.form == 1) return read_fixed(d, p);
    int sum = p.whole_width + p.fraction_width;
    if (p.form == 0 && (sum == 32 || sum == 64)) return read_ieee(d, sum / 8);
    // No layout to read it by: the value is zero and the element's remaining parameters are
    // unusable, so they are used up and every loop over them ends.
    discard_parameters(d);
    return RealValue{};
}

int16_t real_to_short(const Decoder& d, const RealValue& value, bool vdc) {
    if (vdc) {
        int drop = d.picture.vdc_exponent - value.exponent;
        uint32_t m = value.mantissa;
        if (drop > 0) m = drop < 32 ? m >> drop : 0;
        int32_t upper = static_cast<int32_t>(m >> 16);
        return low_16(static_cast<uint32_t>(value.negative ? -upper : upper));
    }
    // Plain reals are kept as the value times 128, from the mantissa's leading eight bits.
    int32_t t = static_cast<int32_t>(value.mantissa >> 24);
    int k = value.exponent - 1;
    int32_t result;
    if (k > 7) {
        result = 32767;
    } else if (k <= -7) {
        result = 0;
    } else {
        result = k < 0 ? t >> -k : t << k;
    }
    return static_cast<int16_t>(value.negative ? -result : result);
}
