// Midpoint subdivision of integer control points in 16.16 is exact: four levels of splits halve a
// value at most twelve times, so every value is a multiple of 2^-12 and neither midpoint form
// rounds. The pieces' ends are then the curve itself at j/16, and a sum of integer weights over
// 4096 gives them directly. Work here is in units of 2^-12: a 16.16 value v is v / 16, its integer
// part v >> 16 is u >> 12, and its rounding to the nearest integer (v + 32768) >> 16 is
// (u + 2048) >> 12. Every such value stays below 2^27 in magnitude.
//
// The curve is a convex combination of its control points, so every value rounds into 16 bits:
// packing with saturation never saturates.
#include "geometry/bezier_flattening.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kPieces = 16;

struct UnitPoint {
    int32_t x, y;
};

constexpr int16_t nearest(int32_t u) { return static_cast<int16_t>((u + 2048) >> 12); }

// Keeps, in order, those of the sixteen points out[0..15] (at j = 1..16) whose bit j - 1 is clear in
// `inside`; gives their count.
int keep_points_outside(uint32_t inside, CurvePoint out[kMaxBezierPoints]) {
    if (inside == 0) return kPieces;
    int count = 0;
    for (int j = 0; j < kPieces; ++j) {  // without a branch a point: which ones stay is hard to foresee
        out[count] = out[j];
        count += static_cast<int>((inside >> j & 1) ^ 1);
    }
    return count;
}

// The pieces of the subdivision without subdividing. The subdivision tests the pieces of 16, 8, 4
// and 2 sixteenths and keeps one whose four control points lie within one unit square; pieces of
// one sixteenth are always kept. A piece from j to j + n has the control points f(j),
// f(j) + n d(j), f(j + n) - n d(j + n), f(j + n), where f is the curve and
// d(j) = (16 - j)^2 (P1 - P0) + 2 j (16 - j) (P2 - P1) + j^2 (P3 - P2) the derivative's share:
// exactly what the midpoints give, since both are the same exact values. Only even j occur; d(j)
// stays below 2^24 in magnitude, so n d(j) with n up to 16 stays within 32 bits.
//
// Of the sixteen points, those inside a kept piece of two or more sixteenths drop out: the pieces
// are nested or apart, so a point lies strictly inside a piece that is kept exactly when it lies
// strictly inside some piece that passes the test.
class StoppingPieces {
public:
    // even[i] = f(2i), i = 0..8, and square[i] its integer parts as one 32-bit (x, y) pair.
    StoppingPieces(const UnitPoint even[kPieces / 2 + 1], const uint32_t square[kPieces / 2 + 1], CurvePoint p0,
                   CurvePoint c1, CurvePoint c2, CurvePoint p3)
        : f_(even), square_(square) {
        shares(int32_t{c1.x} - p0.x, int32_t{c2.x} - c1.x, int32_t{p3.x} - c2.x, &UnitPoint::x);
        shares(int32_t{c1.y} - p0.y, int32_t{c2.y} - c1.y, int32_t{p3.y} - c2.y, &UnitPoint::y);
    }

    // Keeps, in order, those of the sixteen points out[0..15] (at j = 1..16) that end a kept
    // piece; gives their count.
    int keep_ends(CurvePoint out[kMaxBezierPoints]) const {
        uint32_t inside = 0;  // bit j - 1: the point at j lies inside a kept piece
        test_pieces<16>(inside);
        test_pieces<8>(inside);
        test_pieces<4>(inside);
        test_pieces<2>(inside);
        return keep_points_outside(inside, out);
    }

private:
    // d(2i) = 4 ((8 - i)^2 D0 + 2 i (8 - i) D1 + i^2 D2), a quadratic in i, by two running sums.
    void shares(int32_t d0, int32_t d1, int32_t d2, int32_t UnitPoint::*coordinate) {
        const int32_t curvature = d0 - 2 * d1 + d2;
        int32_t value = 256 * d0, first = 4 * (curvature + 16 * (d1 - d0));
        const int32_t second = 8 * curvature;
        for (UnitPoint& d : d_) {
            d.*coordinate = value;
            value += first;
            first += second;
        }
    }

    // The pieces of n sixteenths, each unless it lies inside one kept already.
    template <int n>
    void test_pieces(uint32_t& inside) const {
        for (int j = 0; j < kPieces; j += n)
            if ((inside >> j & 1) == 0 && within_one_square(j >> 1, n)) inside |= ((1u << (n - 1)) - 1) << j;
    }

    // The piece of n sixteenths from f(2i).
    bool within_one_square(int i, int n) const {
        if (square_[i] != square_[i + n / 2]) return false;
        const UnitPoint a = f_[i], b = f_[i + n / 2], da = d_[i], db = d_[i + n / 2];
        const int32_t ax = a.x >> 12, ay = a.y >> 12;
        return ((a.x + n * da.x) >> 12) == ax && ((a.y + n * da.y) >> 12) == ay && ((b.x - n * db.x) >> 12) == ax &&
               ((b.y - n * db.y) >> 12) == ay;
    }

    const UnitPoint* f_;
    const uint32_t* square_;
    UnitPoint d_[kPieces / 2 + 1];  // d(2i)
};

// The integer parts of a point as the 16-bit pair (x, y) in one word, as the vector form packs them.
uint32_t square_of(UnitPoint u) {
    return static_cast<uint16_t>(u.x >> 12) | static_cast<uint32_t>(static_cast<uint16_t>(u.y >> 12)) << 16;
}

// 4096 B(j/16) = (16-j)^3 P0 + 3j(16-j)^2 P1 + 3j^2(16-j) P2 + j^3 P3 is the cubic
// a j^3 + b j^2 + c j + d in j with the integer coefficients
//   a = P3 - 3 P2 + 3 P1 - P0,  b = 48 (P0 - 2 P1 + P2),  c = 768 (P1 - P0),  d = 4096 P0,
// so its values at j = 1..16 follow from P0's by three running sums (forward differences): exact,
// every intermediate within 32 bits, and three additions a value instead of four products.
struct Differences {
    uint32_t value, first, second, third;
};

constexpr Differences differences(int32_t p0, int32_t p1, int32_t p2, int32_t p3) {
    const int32_t a = p3 - 3 * p2 + 3 * p1 - p0, b = 48 * (p0 - 2 * p1 + p2), c = 768 * (p1 - p0);
    return Differences{static_cast<uint32_t>(4096 * p0), static_cast<uint32_t>(a + b + c),
                       static_cast<uint32_t>(6 * a + 2 * b), static_cast<uint32_t>(6 * a)};
}

// The sixteen values 4096 B(j/16), j = 1..16, of one coordinate.
void curve_values(Differences f, int32_t out[kPieces]) {
    for (int i = 0; i < kPieces; ++i) {
        f.value += f.first;
        f.first += f.second;
        f.second += f.third;
        out[i] = static_cast<int32_t>(f.value);
    }
}

#if defined(__SSE2__)

// The vector form keeps the values of two neighbouring sixteenths in one register, (x, y) of an
// odd j and of the even j after it. Each register is the sum of the control points' integer
// weights 4096 B_i(j/16), two pmaddwd and an addition, none waiting for another: the weights are
// at most 4096, so every product and every sum of two fits 32 bits.
constexpr int32_t bernstein(int i, int j) {
    const int32_t k = 16 - j;
    return i == 0 ? k * k * k : i == 1 ? 3 * j * k * k : i == 2 ? 3 * j * j * k : j * j * j;
}

struct alignas(16) WeightRow {
    int16_t w[8];
};

// A weight of control point i at n (a sixteenth, or a share's index).
using WeightOf = int32_t (*)(int i, int n);

// For n and n + 1 and the control points (i, i + 1): the pmaddwd weights against
// (x_i, x_i+1, y_i, y_i+1) twice, the first half for n, the second for n + 1.
template <WeightOf weight>
constexpr WeightRow weight_row(int n, int i) {
    WeightRow r{};
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 4; ++k) r.w[4 * half + k] = static_cast<int16_t>(weight(i + (k & 1), n + half));
    return r;
}

// Row k: n = first + stride k and n + 1, for the control points (0, 1) and (2, 3).
struct WeightTable {
    WeightRow at[kPieces / 2][2];
};

template <WeightOf weight>
constexpr WeightTable weight_table(int first, int stride) {
    WeightTable t{};
    for (int k = 0; k < kPieces / 2; ++k) {
        const int n = first + stride * k;
        t.at[k][0] = weight_row<weight>(n, 0);
        t.at[k][1] = weight_row<weight>(n, 2);
    }
    return t;
}

// Row k: the sixteenths 2k + 1 and 2k + 2.
constexpr WeightTable kValueWeights = weight_table<bernstein>(1, 2);
static_assert(bernstein(3, 16) == 4096 && bernstein(0, 0) == 4096, "the largest weight fits 16 bits");

int32_t bits_of(CurvePoint p) {
    int32_t v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}

// The control points as pmaddwd takes them: (x0, x1, y0, y1) and (x2, x3, y2, y3), each twice.
struct ControlPairs {
    __m128i points01, points23;

    ControlPairs(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3) {
        const __m128i all = _mm_setr_epi32(bits_of(p0), bits_of(c1), bits_of(c2), bits_of(p3));
        const __m128i paired = _mm_shufflehi_epi16(_mm_shufflelo_epi16(all, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
        points01 = _mm_shuffle_epi32(paired, _MM_SHUFFLE(1, 0, 1, 0));
        points23 = _mm_shuffle_epi32(paired, _MM_SHUFFLE(3, 2, 3, 2));
    }

    // The weighted sums of one table row: (x, y) at n, then at n + 1.
    __m128i weighted(const WeightRow (&row)[2]) const {
        const __m128i w01 = _mm_load_si128(reinterpret_cast<const __m128i*>(row[0].w));
        const __m128i w23 = _mm_load_si128(reinterpret_cast<const __m128i*>(row[1].w));
        return _mm_add_epi32(_mm_madd_epi16(points01, w01), _mm_madd_epi16(points23, w23));
    }

    // (x, y) at 2k + 1, then at 2k + 2.
    __m128i values(int k) const { return weighted(kValueWeights.at[k]); }
};

// The even sixteenths' (x, y) of two value registers: lanes 2 and 3 of each.
__m128i even_lanes(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 2, 3, 2)));
}

__m128i floors(__m128i v) { return _mm_srai_epi32(v, 12); }

__m128i rounded(__m128i v) { return _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32(2048)), 12); }

// The integer parts at the even sixteenths 0, 2, ..., 16 as 32-bit (x, y) pairs: `low` holds 2..8,
// `high` 10..16, `before_low` and `before_high` the ones before each (0..6, 8..14).
struct EvenSquares {
    __m128i low, high, before_low, before_high;

    // From the floors of the even lanes, four registers of two sixteenths each.
    EvenSquares(const __m128i floors_of_evens[kPieces / 4], CurvePoint p0)
        : low(_mm_packs_epi32(floors_of_evens[0], floors_of_evens[1])),
          high(_mm_packs_epi32(floors_of_evens[2], floors_of_evens[3])),
          before_low(_mm_or_si128(_mm_slli_si128(low, 4), _mm_cvtsi32_si128(bits_of(p0)))),
          before_high(_mm_or_si128(_mm_slli_si128(high, 4), _mm_srli_si128(low, 12))) {}
};

// The derivative's shares d(2i) (see StoppingPieces) as weighted sums of the control points like
// the values: d(2i) = 4 (-(8 - i)^2 P0 + ((8 - i)^2 - 2 i (8 - i)) P1 + (2 i (8 - i) - i^2) P2 + i^2 P3),
// weights of at most 256.
constexpr int32_t share_weight(int p, int i) {
    const int32_t k = 8 - i;
    return p == 0 ? -4 * k * k : p == 1 ? 4 * (k * k - 2 * i * k) : p == 2 ? 4 * (2 * i * k - i * i) : 4 * i * i;
}

// Row m: the shares at m and m + 1, m = 0..7.
constexpr WeightTable kShareWeights = weight_table<share_weight>(0, 1);

__m128i shares(const ControlPairs& c, int m) { return c.weighted(kShareWeights.at[m]); }

// Two registers of (x, y) integer parts as four 32-bit pairs.
__m128i packed_floors(__m128i a, __m128i b) { return _mm_packs_epi32(floors(a), floors(b)); }

// Lanes of the pieces that lie within one unit square: start, end and both inner control points in
// the square of the start (see StoppingPieces).
__m128i within_one_square(__m128i start, __m128i end, __m128i inner_start, __m128i inner_end) {
    return _mm_and_si128(_mm_cmpeq_epi32(start, end),
                         _mm_and_si128(_mm_cmpeq_epi32(start, inner_start), _mm_cmpeq_epi32(start, inner_end)));
}

__m128i low_halves(__m128i a, __m128i b) { return _mm_unpacklo_epi64(a, b); }
__m128i high_halves(__m128i a, __m128i b) { return _mm_unpackhi_epi64(a, b); }

// The curve where some piece may stop early: StoppingPieces with every piece tested at once, four
// a register, each piece's lane holding the points strictly inside it (bit j - 1 for the point at
// j) where it passes. Apart, so that the common path keeps its registers.
[[gnu::noinline]] int keep_ends(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    const ControlPairs control(p0, c1, c2, p3);
    // Indices count the even sixteenths: point i lies at j = 2i. after[r]: f at the points 2r + 1
    // and 2r + 2, d_after[r] the shares there; from[r] and d_from[r]: at 2r and 2r + 1.
    __m128i after[kPieces / 4], from[kPieces / 4], d_after[kPieces / 4], d_from[kPieces / 4], floors_of_evens[kPieces / 4];
    for (int r = 0; r < kPieces / 4; ++r) {
        after[r] = even_lanes(control.values(2 * r), control.values(2 * r + 1));
        floors_of_evens[r] = floors(after[r]);
        d_from[r] = shares(control, 2 * r);
        d_after[r] = shares(control, 2 * r + 1);
    }
    // f(0) = 4096 P0: the 16-bit pair into the high halves of two lanes, shifted down by 4.
    const __m128i f0 = _mm_srai_epi32(_mm_unpacklo_epi16(_mm_setzero_si128(), _mm_cvtsi32_si128(bits_of(p0))), 4);
    from[0] = low_halves(f0, after[0]);
    for (int r = 1; r < kPieces / 4; ++r)
        from[r] = _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(after[r - 1]), _mm_castsi128_pd(after[r]), 1));
    const EvenSquares squares(floors_of_evens, p0);

    // Pieces of two sixteenths, from the points 0..3 and 4..7.
    __m128i inner_start[kPieces / 4], inner_end[kPieces / 4];
    for (int r = 0; r < kPieces / 4; ++r) {
        inner_start[r] = _mm_add_epi32(from[r], _mm_slli_epi32(d_from[r], 1));
        inner_end[r] = _mm_sub_epi32(after[r], _mm_slli_epi32(d_after[r], 1));
    }
    const __m128i twos_low = within_one_square(squares.before_low, squares.low, packed_floors(inner_start[0], inner_start[1]),
                                               packed_floors(inner_end[0], inner_end[1]));
    const __m128i twos_high = within_one_square(squares.before_high, squares.high, packed_floors(inner_start[2], inner_start[3]),
                                                packed_floors(inner_end[2], inner_end[3]));
    // Pieces of four sixteenths, from the points 0, 2, 4, 6: the first halves of from, the second of
    // after.
    for (int r = 0; r < kPieces / 4; ++r) {
        inner_start[r] = _mm_add_epi32(from[r], _mm_slli_epi32(d_from[r], 2));
        inner_end[r] = _mm_sub_epi32(after[r], _mm_slli_epi32(d_after[r], 2));
    }
    const __m128i fours = within_one_square(
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(squares.before_low), _mm_castsi128_ps(squares.before_high), _MM_SHUFFLE(2, 0, 2, 0))),
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(squares.low), _mm_castsi128_ps(squares.high), _MM_SHUFFLE(3, 1, 3, 1))),
        packed_floors(low_halves(inner_start[0], inner_start[1]), low_halves(inner_start[2], inner_start[3])),
        packed_floors(high_halves(inner_end[0], inner_end[1]), high_halves(inner_end[2], inner_end[3])));
    // Pieces of eight sixteenths, from the points 0 and 4, and the whole curve; the fourth lane
    // repeats the third.
    const __m128i eights_start = _mm_add_epi32(low_halves(from[0], from[2]), _mm_slli_epi32(low_halves(d_from[0], d_from[2]), 3));
    const __m128i eights_end = _mm_sub_epi32(high_halves(after[1], after[3]), _mm_slli_epi32(high_halves(d_after[1], d_after[3]), 3));
    const __m128i whole_start = _mm_add_epi32(from[0], _mm_slli_epi32(d_from[0], 4));
    const __m128i whole_end = _mm_sub_epi32(after[3], _mm_slli_epi32(d_after[3], 4));
    const __m128i firsts = _mm_unpacklo_epi32(squares.before_low, squares.before_high);  // points 0, 4, 1, 5
    const __m128i lasts = _mm_unpackhi_epi32(squares.low, squares.high);                // points 3, 7, 4, 8
    const __m128i longest = within_one_square(_mm_shuffle_epi32(firsts, _MM_SHUFFLE(0, 0, 1, 0)),
                                              _mm_shuffle_epi32(lasts, _MM_SHUFFLE(3, 3, 3, 2)),
                                              packed_floors(eights_start, whole_start),
                                              packed_floors(eights_end, high_halves(whole_end, whole_end)));
    // Each piece's inside, bit j - 1 for the point at j: pieces of n from j hold bits j .. j + n - 2.
    const __m128i inside = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(twos_low, _mm_setr_epi32(0x1, 0x4, 0x10, 0x40)),
                     _mm_and_si128(twos_high, _mm_setr_epi32(0x100, 0x400, 0x1000, 0x4000))),
        _mm_or_si128(_mm_and_si128(fours, _mm_setr_epi32(0x7, 0x70, 0x700, 0x7000)),
                     _mm_and_si128(longest, _mm_setr_epi32(0x7F, 0x7F00, 0x7FFF, 0))));
    const __m128i two = _mm_or_si128(inside, _mm_shuffle_epi32(inside, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128i one = _mm_or_si128(two, _mm_shuffle_epi32(two, _MM_SHUFFLE(2, 3, 0, 1)));
    return keep_points_outside(static_cast<uint32_t>(_mm_cvtsi128_si32(one)), out);
}

#endif

}  // namespace

int flatten_bezier_scalar(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    int32_t x[kPieces], y[kPieces];
    curve_values(differences(p0.x, c1.x, c2.x, p3.x), x);
    curve_values(differences(p0.y, c1.y, c2.y, p3.y), y);
    // A piece of two or more sixteenths that stops early lies within one unit square, and so do the
    // ends of every eighth inside it. Where no eighth has its ends in one square, nothing stops.
    bool may_stop = ((int32_t{p0.x} * 4096) >> 12 == x[1] >> 12) & ((int32_t{p0.y} * 4096) >> 12 == y[1] >> 12);
    for (int e = 1; e < kPieces / 2; ++e)
        may_stop |= ((x[2 * e - 1] >> 12) == (x[2 * e + 1] >> 12)) & ((y[2 * e - 1] >> 12) == (y[2 * e + 1] >> 12));
    for (int i = 0; i < kPieces; ++i) out[i] = {nearest(x[i]), nearest(y[i])};
    if (may_stop) {
        UnitPoint even[kPieces / 2 + 1];
        even[0] = {int32_t{p0.x} * 4096, int32_t{p0.y} * 4096};
        uint32_t square[kPieces / 2 + 1];
        for (int i = 1; i <= kPieces / 2; ++i) even[i] = {x[2 * i - 1], y[2 * i - 1]};
        for (int i = 0; i <= kPieces / 2; ++i) square[i] = square_of(even[i]);
        return StoppingPieces(even, square, p0, c1, c2, p3).keep_ends(out);
    }
    return kPieces;
}

#if defined(__SSE2__)

int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    // Four points a round, and the integer parts at the even sixteenths among them.
    const ControlPairs control(p0, c1, c2, p3);
    __m128i evens[kPieces / 4];
    for (int r = 0; r < kPieces / 4; ++r) {
        const __m128i a = control.values(2 * r), b = control.values(2 * r + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * r), _mm_packs_epi32(rounded(a), rounded(b)));
        evens[r] = floors(even_lanes(a, b));
    }
    // Some piece may stop early only where an eighth has both ends in one unit square: the integer
    // parts at 0, 2, ..., 16 as 32-bit (x, y) pairs, each compared with the one before.
    const __m128i even_low = _mm_packs_epi32(evens[0], evens[1]);   // 2, 4, 6, 8
    const __m128i even_high = _mm_packs_epi32(evens[2], evens[3]);  // 10 .. 16
    const __m128i before_low = _mm_or_si128(_mm_slli_si128(even_low, 4), _mm_cvtsi32_si128(bits_of(p0)));
    const __m128i before_high = _mm_or_si128(_mm_slli_si128(even_high, 4), _mm_srli_si128(even_low, 12));
    const __m128i same = _mm_or_si128(_mm_cmpeq_epi32(even_low, before_low), _mm_cmpeq_epi32(even_high, before_high));
    if (_mm_movemask_epi8(same) != 0) return keep_ends(p0, c1, c2, p3, out);
    return kPieces;
}

#else

int flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint out[kMaxBezierPoints]) {
    return flatten_bezier_scalar(p0, c1, c2, p3, out);
}

#endif
