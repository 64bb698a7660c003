// mul_div by a kept divisor: the quotient through the reciprocal is mul_div's for every divisor.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "geometry/divisor.h"

namespace {

// Every divisor, each with the operands where rounding and saturation turn (the extremes, one, the
// divisor and its neighbours, halves) and random ones.
TEST(GeometryDivisor, EveryDivisorGivesMulDivsQuotient) {
    std::mt19937 random(26);
    std::uniform_int_distribution<int> any(-32768, 32767);
    long long compared = 0, differing = 0;
    for (int c = -32768; c <= 32767; ++c) {
        const int16_t c16 = static_cast<int16_t>(c);
        const Divisor d = make_divisor(c16);
        ASSERT_EQ(d.value, c16);
        const int magnitude = c < 0 ? -c : c;
        const int edges[] = {0, 1, -1, 2, 32767, -32767, -32768, 181, 16384, magnitude / 2, magnitude / 2 + 1,
                             magnitude > 32767 ? 32767 : magnitude, (magnitude - 1) & 0x7FFF};
        auto check = [&](int a, int b) {
            const int16_t a16 = static_cast<int16_t>(a), b16 = static_cast<int16_t>(b);
            ++compared;
            if (mul_div(a16, b16, d) != mul_div(a16, b16, c16)) {
                ++differing;
                ADD_FAILURE() << a << " * " << b << " / " << c;
            }
        };
        for (int a : edges)
            for (int b : edges) check(a, b);
        for (int i = 0; i < 64; ++i) check(any(random), any(random));
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

// The reciprocal at its limits: divisors of one bit, powers of two and the largest.
TEST(GeometryDivisor, ReciprocalsAtTheirLimits) {
    EXPECT_EQ(make_divisor(1).reciprocal, 1u << 31);  // D = 2: 2^32 / 2
    EXPECT_EQ(make_divisor(1).shift, 32);
    EXPECT_EQ(make_divisor(-1024).reciprocal, 1u << 31);
    EXPECT_EQ(make_divisor(32767).shift, 47);
    EXPECT_EQ(make_divisor(0).reciprocal, 0u);
    EXPECT_EQ(make_divisor(INT16_MIN).reciprocal, 0u);
    EXPECT_EQ(mul_div(32767, 32767, make_divisor(1)), 32767);
    EXPECT_EQ(mul_div(-5, 7, make_divisor(0)), -32767);
    EXPECT_EQ(mul_div(5, 7, make_divisor(INT16_MIN)), -32767);
}

}  // namespace
