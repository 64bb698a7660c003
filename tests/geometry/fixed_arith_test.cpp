/*
 * Checks 16-bit and 16.16 fixed-point arithmetic against hand-worked results, mostly where
 * rounding, saturation, wrapping or a zero divisor decides the outcome. The expected values pin
 * down conventions that differ between the routines: one saturates where another keeps the low
 * bits, and halves go away from zero in products but upwards in the conversion to an integer. The
 * pair scaling and the vector length are also compared with references computed in the tests over
 * many operands. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/fixed_arith.h"

namespace {

struct Case3 {
    int a, b, c;
    int expected;
};

TEST(GeometryArith, MulDivRoundsHalvesAwayFromZeroAndSaturates) {
    // A non-zero product over 0 saturates to 32767 with the product's sign, while a zero product
    // gives 0. In these cases -32768 as first factor or divisor saturates as well: -32768 * 1 / 2
    // is expected as -32767, not -16384, yet -5 * 0 / -32768 stays 0.
    const Case3 cases[] = {
        {1, 1, 2, 1},          {-1, 1, 2, -1},         {3, 1, 2, 2},         {1, 1, 3, 0},
        {2, 1, 3, 1},          {100, 200, 300, 67},    {32767, 32767, 1, 32767},
        {1, 1, 0, 32767},      {-1, 1, 0, -32767},     {0, 5, 0, 0},         {5, 0, 0, 0},
        {-32768, 1, 2, -32767}, {1, 1, -32768, -32767}, {-32768, -32768, -32768, -32767},
        {-3, -1, 2, 2},        {3, 1, -2, -2},         {-32767, 32767, 1, -32767},
        {32767, 32767, 32767, 32767},                  {-5, 0, -32768, 0},
    };
    for (const Case3& k : cases)
        EXPECT_EQ(mul_div(int16_t(k.a), int16_t(k.b), int16_t(k.c)), k.expected)
            << k.a << " * " << k.b << " / " << k.c;
}

// A vector scaled at once gives mul_div's values for both components, saturation and zeros included.
TEST(GeometryArith, MulDivBothIsMulDivTwice) {
    const int edges[] = {-32768, -32767, -16384, -1000, -2, -1, 0, 1, 2, 3, 999, 16383, 32766, 32767};
    // The fixed seed makes the operands the same on each run, so a failure can be repeated.
    uint32_t state = 12345;
    auto value = [&](int i) {
        state = state * 1664525u + 1013904223u;
        // The 14 must match the number of edges, or the index leaves the array or misses its last
        // entries.
        return i % 3 == 0 ? edges[(state >> 8) % 14] : int(int16_t(state >> 16));
    };
    for (int i = 0; i < 300000; ++i) {
        // Three consecutive indices put exactly one edge value among x, y and b. c reuses index i,
        // so it is an edge whenever x is, which pairs extreme factors with extreme divisors.
        const int16_t x = int16_t(value(i)), y = int16_t(value(i + 1)), b = int16_t(value(i + 2)), c = int16_t(value(i));
        // The pair is scaled in place, so x and y must stay untouched for the expected values
        // below.
        int16_t sx = x, sy = y;
        mul_div_both(sx, sy, b, c);
        ASSERT_EQ(sx, mul_div(x, b, c)) << x << " " << b << " " << c;
        ASSERT_EQ(sy, mul_div(y, b, c)) << y << " " << b << " " << c;
    }
}

TEST(GeometryArith, MulDivLongKeepsTheWholeQuotient) {
    EXPECT_EQ(mul_div_long(1, 1, 2), 1);
    EXPECT_EQ(mul_div_long(-1, 1, 2), -1);
    EXPECT_EQ(mul_div_long(1, 1, 3), 0);
    EXPECT_EQ(mul_div_long(5, 1, -2), -3);
    EXPECT_EQ(mul_div_long(32767, 32767, 1), 1073676289);
    // A zero divisor gives 0 here, where mul_div saturates.
    EXPECT_EQ(mul_div_long(1234, 5678, 0), 0);
    EXPECT_EQ(mul_div_long(-32768, 0, 0), 0);
    // -32768 is taken with its exact magnitude.
    EXPECT_EQ(mul_div_long(-32768, -32768, 1), 1073741824);
    EXPECT_EQ(mul_div_long(-32768, 32767, -32768), 32767);
    EXPECT_EQ(mul_div_long(-32768, 1, 3), -10923);
}

TEST(GeometryArith, DivRoundKeepsTheLow16Bits) {
    EXPECT_EQ(div_round(7, 2), 4);
    EXPECT_EQ(div_round(-7, 2), -4);
    EXPECT_EQ(div_round(7, -2), -4);
    EXPECT_EQ(div_round(-7, -2), 4);
    EXPECT_EQ(div_round(5, 10), 1);
    EXPECT_EQ(div_round(4, 10), 0);
    // 70000 - 65536 = 4464: the quotient wraps to 16 bits instead of saturating.
    EXPECT_EQ(div_round(70000, 1), 4464);
    EXPECT_EQ(div_round(123, 0), 0);
    EXPECT_EQ(div_round(INT32_MIN, 1), 0);
    EXPECT_EQ(div_round(INT32_MIN, INT32_MIN), 1);
    // The quotient is just above -1 and rounds to -1, so the magnitude 2^31 of the divisor has to
    // be handled exactly.
    EXPECT_EQ(div_round(INT32_MAX, INT32_MIN), -1);
    EXPECT_EQ(div_round(INT32_MIN, -1), 0);
}

TEST(GeometryArith, VectorLengthTakesFourNewtonSteps) {
    struct Case {
        int a, b;
        unsigned expected;
    };
    // For (-132, 60) the sum of squares is 21024, one below 145 * 145, and the steps end at 145
    // although the floor of the root is 144.
    const Case cases[] = {{3, 4, 5},          {0, 0, 0},           {1, 1, 1},           {2, 2, 2},
                          {-132, 60, 145},    {32767, 32767, 46339}, {-32768, 32767, 46340},
                          {-32768, -32768, 46340}, {-32768, 0, 32768}, {0, 1, 1},          {100, 0, 100}};
    for (const Case& k : cases)
        EXPECT_EQ(vector_length(int16_t(k.a), int16_t(k.b)), k.expected) << k.a << ", " << k.b;
}

// Over a spread of vectors the four steps land on floor(sqrt(S)), or on sqrt(S + 1) where S + 1 is a
// perfect square, and never above 46340.
TEST(GeometryArith, VectorLengthIsTheRootOrOneAbove) {
    for (int32_t a = -32768; a <= 32767; a += 97) {
        for (int32_t b = -32768; b <= 32767; b += 1031) {
            // Widened before multiplying, because two squares of -32768 add up to 2^31, beyond
            // int32_t.
            uint64_t sum = uint64_t(int64_t(a) * a) + uint64_t(int64_t(b) * b);
            uint64_t root = 0;
            // Builds the floor of the root from the top bit down, keeping a bit when the square
            // still fits. Starting at 2^16 is enough, since the largest root is 46340.
            for (uint64_t bit = uint64_t{1} << 16; bit != 0; bit >>= 1)
                if ((root + bit) * (root + bit) <= sum) root += bit;
            unsigned got = vector_length(int16_t(a), int16_t(b));
            // Where sum + 1 is a square, integer Newton steps do not settle but alternate between
            // root and root + 1: for 21024, 144 leads to 145 and 145 back to 144.
            bool near_square = (root + 1) * (root + 1) == sum + 1;
            EXPECT_TRUE(got == root || (near_square && got == root + 1)) << a << ", " << b << " -> " << got;
            EXPECT_LE(got, 46340u);
        }
    }
}

// The steps themselves, from their first estimate, as the reference for every vector: the length
// is computed another way and must end where they end, also where they stop one above the root.
TEST(GeometryArith, VectorLengthEndsWhereTheFourStepsEnd) {
    auto four_steps = [](uint32_t s) -> unsigned {
        // Without this return the estimate would be 0 and the first step would divide by it.
        if (s == 0) return 0;
        // Folding each bit pair of s into one bit gives an estimate with as many bits as the root.
        // For s = 21024 it is 212, and the steps go 155, 145, 144, 145.
        uint32_t e = (s | s >> 1) & 0x55555555u;  // one bit per pair of bits of s
        e = (e | e >> 1) & 0x33333333u;
        e = (e | e >> 2) & 0x0F0F0F0Fu;
        e = (e | e >> 4) & 0x00FF00FFu;
        uint32_t x = (e | e >> 8) & 0x0000FFFFu;
        for (int step = 0; step < 4; ++step) x = (x + s / x) / 2u;
        return static_cast<uint16_t>(x);
    };
    unsigned above_root = 0;
    auto check = [&](int32_t a, int32_t b) {
        // Each square is at most 2^30 and fits int32_t; the sum can reach 2^31 and is therefore
        // formed unsigned.
        const uint32_t s = uint32_t(a * a) + uint32_t(b * b);
        const unsigned expected = four_steps(s), got = vector_length(int16_t(a), int16_t(b));
        EXPECT_EQ(got, expected) << a << ", " << b;
        if (uint64_t{got} * got > s) ++above_root;
    };
    for (int32_t a = -32768; a <= 32767; a += 7)
        for (int32_t b = -32768; b <= 32767; b += 257) check(a, b);
    // Small vectors are taken without gaps, with b up to a because swapping the components leaves
    // s unchanged.
    for (int32_t a = 0; a <= 1500; ++a)
        for (int32_t b = 0; b <= a; ++b) check(a, b);
    // Guards the sweep itself: without such vectors, a plain floor of the root would pass too.
    EXPECT_GT(above_root, 0u) << "some vectors end one above the root";
}

TEST(GeometryArith, LongProductsAndQuotients) {
    EXPECT_EQ(mul_long(-32768, -32768), 1073741824);
    EXPECT_EQ(mul_long(-32768, 32767), -1073709056);
    EXPECT_EQ(div_long_int(7, 2), 3);
    EXPECT_EQ(div_long_int(-7, 2), -3);
    EXPECT_EQ(div_long_int(7, -2), -3);
    // A zero divisor returns the low 16 bits of the dividend: 70000 gives 4464.
    EXPECT_EQ(div_long_int(70000, 0), 4464);
    EXPECT_EQ(div_long_int(-1, 0), -1);
    // Quotients beyond 16 bits keep their low 16 bits, -2^31 / -1 included.
    EXPECT_EQ(div_long_int(200000, 2), int16_t(100000 & 0xFFFF));
    EXPECT_EQ(div_long_int(INT32_MIN, -1), 0);
    EXPECT_EQ(div_long_int(INT32_MAX, 1), -1);
}

TEST(GeometryArith, FixedMulRoundsAndWraps) {
    const Fixed one = 65536;
    for (Fixed v : {Fixed{0}, Fixed{1}, Fixed{-1}, Fixed{163840}, Fixed{-98304}, Fixed{INT32_MAX}, Fixed{INT32_MIN + 1}})
        EXPECT_EQ(fixed_mul(one, v), v) << v;
    // 32768 is one half, so the product is half a unit and rounds away from zero for either sign;
    // 32767 falls just short and gives 0.
    EXPECT_EQ(fixed_mul(1, 32768), 1);
    EXPECT_EQ(fixed_mul(-1, 32768), -1);
    EXPECT_EQ(fixed_mul(1, 32767), 0);
    EXPECT_EQ(fixed_mul(3 * one, -2 * one), -6 * one);
    EXPECT_EQ(fixed_mul(65536, 8190), 8190);
    EXPECT_EQ(fixed_mul(-65536, 8190), -8190);
    // 16384 * 4 = 2^16 does not fit the integer part and wraps to 0; -2^31 squared likewise.
    EXPECT_EQ(fixed_mul(16384 * one, 4 * one), 0);
    EXPECT_EQ(fixed_mul(INT32_MIN, INT32_MIN), 0);
    EXPECT_EQ(fixed_mul(INT32_MIN, one), INT32_MIN);
}

TEST(GeometryArith, FixedIntegerProductsAndRatios) {
    EXPECT_EQ(fixed_mul_int(8190, 32767), 268361730);
    EXPECT_EQ(fixed_mul_int(-8190, -32768), 268369920);
    EXPECT_EQ(fixed_mul_int(INT32_MAX, 2), -2);
    EXPECT_EQ(fixed_div_int(7, 2), 3);
    EXPECT_EQ(fixed_div_int(-7, 2), -3);
    EXPECT_EQ(fixed_div_int(0, 0), 0);
    EXPECT_EQ(fixed_div_int(5, 0), 0);
    EXPECT_EQ(fixed_div_int(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(fixed_div_int(INT32_MIN, -1), INT32_MIN);  // 2^31 wraps
    EXPECT_EQ(fixed_div_int(INT32_MIN, -32768), 65536);
    // The exact ratio is 4095 * 65536 / 32767 = 8190.25. This scale and the product 268361730
    // above are those a full 0..32767 extent gets in the frame transform tests.
    EXPECT_EQ(fixed_ratio(4095, 32767), 8190);
    EXPECT_EQ(fixed_ratio(4095, -32767), -8190);
    EXPECT_EQ(fixed_ratio(7, 0), 0);
    EXPECT_EQ(fixed_ratio(1, 3), 21845);
    EXPECT_EQ(fixed_ratio(-1, 3), -21845);
    EXPECT_EQ(fixed_ratio(4095, 4095), 65536);
    EXPECT_EQ(fixed_ratio(-32768, 1), INT32_MIN);
    // The true ratio 32768 * 65536 = 2^31 wraps to INT32_MIN, the same result as for the opposite
    // sign.
    EXPECT_EQ(fixed_ratio(-32768, -1), INT32_MIN);
}

TEST(GeometryArith, FixedToIntRoundsHalvesUp) {
    EXPECT_EQ(fixed_to_int(163840), 3);
    // -2.5 goes up to -2, whereas fixed_mul takes halves away from zero.
    EXPECT_EQ(fixed_to_int(-163840), -2);
    EXPECT_EQ(fixed_to_int(-180224), -3);  // -2.75
    EXPECT_EQ(fixed_to_int(32767), 0);
    EXPECT_EQ(fixed_to_int(32768), 1);
    EXPECT_EQ(fixed_to_int(-32768), 0);
    EXPECT_EQ(fixed_to_int(-32769), -1);
    EXPECT_EQ(fixed_to_int(INT32_MAX), -32768);  // the added half wraps
    EXPECT_EQ(fixed_to_int(INT32_MIN), -32768);
}

}  // namespace
