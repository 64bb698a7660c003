#include "geometry/fixed_arith.h"

#include <bit>

namespace {

int32_t with_sign(uint32_t magnitude, bool negative) { return wrap32(negative ? 0u - magnitude : magnitude); }

}  // namespace

int32_t mul_div_long(int16_t a, int16_t b, int16_t c) {
    if (c == 0) return 0;
    bool negative = ((a < 0) != (b < 0)) != (c < 0);
    uint32_t mc = magnitude16(c);
    // At most 32768 * 32768 + 16384: no wrap even for -32768 operands.
    uint32_t q = (magnitude16(a) * magnitude16(b) + mc / 2u) / mc;
    return with_sign(q, negative);
}

int16_t div_round(int32_t a, int32_t b) {
    if (b == 0) return 0;
    uint32_t mb = magnitude32(b);
    // |a| <= 2^31 and |b|/2 <= 2^30: the sum fits unsigned 32 bits.
    uint32_t q = (magnitude32(a) + mb / 2u) / mb;
    return low16(with_sign(q, (a < 0) != (b < 0)));
}

namespace {

// The root as four Newton steps from a first estimate give it: one bit per pair of bits of s,
// within a factor of two of the root. Bit i is set when bit 2i or 2i+1 of s is; the even bits are
// then gathered into the low sixteen. For s = 2^31 the first quotient is 65536; it is kept whole.
uint32_t newton_root(uint32_t s) {
    uint32_t x = (s | s >> 1) & 0x55555555u;
    x = (x | x >> 1) & 0x33333333u;
    x = (x | x >> 2) & 0x0F0F0F0Fu;
    x = (x | x >> 4) & 0x00FF00FFu;
    x = (x | x >> 8) & 0x0000FFFFu;
    for (int step = 0; step < 4; ++step) x = (x + s / x) / 2u;
    return x;
}

// 16 sqrt(v + 1), rounded up, for the top bits v of a number.
struct RootTable {
    uint8_t root[256];
};

constexpr RootTable root_table() {
    RootTable t{};
    for (uint32_t v = 0; v < 256; ++v) {
        uint32_t r = 0;
        while (r * r < 256u * (v + 1u)) ++r;  // the least r with r^2 >= 256 (v + 1)
        t.root[v] = static_cast<uint8_t>(r > 255 ? 255 : r);
    }
    return t;
}

constexpr RootTable kRootTable = root_table();

// floor(sqrt(s)) for s > 0: an estimate from the top eight bits, one Newton step, which never
// lands below the root and here at most two above it, then down to it.
uint32_t floor_root(uint32_t s) {
    const int width = static_cast<int>(std::bit_width(s));
    const int shift = width > 8 ? (width - 7) & ~1 : 0;  // even, so that the root shifts by half
    uint32_t x = (uint32_t{kRootTable.root[s >> shift]} << (shift / 2)) >> 4;
    if (x == 0) x = 1;
    x = (x + s / x) / 2u;
    while (uint64_t{x} * x > s) --x;
    return x;
}

}  // namespace

// Four Newton steps from newton_root's estimate end on floor(sqrt(s)), except for some s one below
// a square, where they stop one above it (checked for every s up to 2^31): only those take the
// steps themselves.
uint16_t vector_length(int16_t a, int16_t b) {
    uint32_t s = static_cast<uint32_t>(mul_long(a, a)) + static_cast<uint32_t>(mul_long(b, b));
    if (s == 0) return 0;
    const uint32_t root = floor_root(s);
    if ((root + 1u) * (root + 1u) == s + 1u) return static_cast<uint16_t>(newton_root(s));
    return static_cast<uint16_t>(root);
}

int32_t mul_long(int16_t a, int16_t b) { return int32_t{a} * int32_t{b}; }

int16_t div_long_int(int32_t a, int16_t n) {
    if (n == 0) return low16(a);
    // 64 bits so that -2^31 / -1 is defined; the quotient keeps its low 16 bits.
    int64_t q = int64_t{a} / int64_t{n};
    return low16(wrap32(static_cast<uint32_t>(q)));
}

Fixed fixed_mul(Fixed a, Fixed b) {
    if (a == 0 || b == 0) return 0;
    uint64_t p = uint64_t{magnitude32(a)} * uint64_t{magnitude32(b)};
    uint32_t q = static_cast<uint32_t>((p + 32768u) >> 16);
    return with_sign(q, (a < 0) != (b < 0));
}

int32_t fixed_div_int(int32_t a, int16_t n) {
    if (a == 0 || n == 0) return 0;
    return with_sign(magnitude32(a) / magnitude16(n), (a < 0) != (n < 0));
}

Fixed fixed_ratio(int16_t p, int16_t q) { return fixed_div_int(shl32(p, 16), q); }

uint16_t shorten_vector(int16_t& x, int16_t& y) {
    uint16_t length = vector_length(x, y);
    while (length > 32767) {
        x = static_cast<int16_t>(x >> 1);
        y = static_cast<int16_t>(y >> 1);
        length = vector_length(x, y);
    }
    return length;
}
