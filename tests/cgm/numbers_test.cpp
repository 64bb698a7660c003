/*
 * Checks the readers that turn parameter bytes into integers, reals, VDC values and points. A
 * typical test writes the precisions straight into the decoder state, presents hand-made bytes as
 * an element's parameters with inside(), calls a reader, and compares both the value and what is
 * left of the parameters, because a reader that takes the wrong number of bytes spoils everything
 * after it. The precisions have to be in place before the read, since they decide how many bytes
 * it takes. The batch and list readers are held to the results of the single-value readers instead
 * of to fixed numbers.
 */
#include "decoder_fixture.h"

namespace {

// The value is mantissa / 2^32 * 2^exponent, with the sign kept apart. For 1.5 the mantissa
// 0xC0000000 stands for 0.75 and the exponent is 1, so 0.75 * 2. The top bit of the mantissa need
// not be set: fixed-point 0.25 has exponent 0 and mantissa 0x40000000.
struct RealCase {
    const char* name;
    RealPrecision precision;
    Bytes bytes;
    bool negative;
    int16_t exponent;
    uint32_t mantissa;
    int16_t plain;  // real_to_short in plain mode
};

class CgmNumbers : public DecoderTest {
protected:
    // The readers are called without a BEGIN PICTURE before them, which is what normally puts the
    // picture defaults in place. Without this line the VDC precision would still be zero in tests
    // that do not set one.
    void SetUp() override { s.decoder.picture = PictureState{}; }

    // Sets only the precision that the read will use and leaves the other as it was. The precision
    // is stored before the bytes are presented and read, so one table can mix formats from row to
    // row.
    RealValue real_from(const Bytes& bytes, RealPrecision precision, bool vdc = false) {
        (vdc ? s.decoder.picture.vdc_real_precision : s.decoder.descriptor.real_precision) = precision;
        inside(bytes);
        return read_real(s.decoder, vdc);
    }

    void check_reals(const RealCase* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const RealCase& c = cases[i];
            SCOPED_TRACE(c.name);
            RealValue v = real_from(c.bytes, c.precision);
            EXPECT_EQ(v.negative, c.negative);
            EXPECT_EQ(v.exponent, c.exponent);
            EXPECT_EQ(v.mantissa, c.mantissa) << std::hex << v.mantissa;
            // The tables expect the value times 128 with the fraction dropped, held within -32767
            // to 32767. 1.5 gives 192, 255 gives 32640, and 256 would give 32768, so it ends at
            // 32767.
            EXPECT_EQ(real_to_short(s.decoder, v, false), c.plain);
            // The value alone would not show a reader that stops early, as trailing zero bytes do
            // not change it. Each row therefore has to use up its bytes exactly.
            EXPECT_FALSE(parameters_remain(s.decoder));
        }
    }
};

// The precision decides how many bytes are taken, precision / 8 but at least one, and the width
// decides how many low bits of the result survive. With precision 32 and width 16 the bytes 00 01
// 00 02 are all consumed, yet only 2 is returned. A value narrower than the width is extended from
// its own top bit, so 80 00 00 at 24 bits becomes 0xFF800000.
TEST_F(CgmNumbers, SignedIntegers) {
    struct Case {
        int16_t precision;
        int width;
        Bytes bytes;
        int32_t expected;
        uint16_t left;  // parameter bytes not read
    };
    const Case cases[] = {
        {16, 16, {0xFF, 0xFE}, -2, 0},
        {8, 16, {0x80}, -128, 0},
        {24, 32, {0x80, 0x00, 0x00}, static_cast<int32_t>(0xFF800000u), 0},
        {32, 16, {0x00, 0x01, 0x00, 0x02}, 2, 0},
        {32, 32, {0x80, 0x00, 0x00, 0x01}, static_cast<int32_t>(0x80000001u), 0},
        {40, 32, {0x01, 0x02, 0x03, 0x04, 0x05}, 0x02030405, 0},  // the low 32 bits survive
        {12, 16, {0x7F, 0x11}, 127, 1},                            // whole bytes only
        {0, 16, {0x85, 0x11}, -123, 1},                            // the first byte in every case
        {-8, 16, {0x05, 0x11}, 5, 1},
        {16, 16, {0x12}, 0x12FF, 0},                               // a missing byte enters as 0xFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "precision " << c.precision << " width " << c.width);
        inside(c.bytes);
        EXPECT_EQ(read_signed(s.decoder, c.precision, c.width), c.expected);
        EXPECT_EQ(s.decoder.header.remaining, c.left);
    }
}

// Differs from the signed reader in two ways: the top bit is never extended, so 0xFF at 8 bits is
// 255, and a precision below 8 yields 0 and leaves the parameters untouched, where the signed
// reader still takes one byte.
TEST_F(CgmNumbers, UnsignedIntegers) {
    struct Case {
        int16_t precision;
        int width;
        Bytes bytes;
        uint32_t expected;
        uint16_t left;
    };
    const Case cases[] = {
        {16, 16, {0xFF, 0xFE}, 65534, 0},
        {8, 32, {0xFF}, 255, 0},
        {24, 32, {0x80, 0x00, 0x01}, 0x800001, 0},
        {32, 32, {0xFF, 0xFF, 0xFF, 0xFE}, 0xFFFFFFFE, 0},
        {32, 16, {0x12, 0x34, 0x56, 0x78}, 0x5678, 0},
        {7, 32, {0x12}, 0, 1},  // below 8 bits nothing is read
        {0, 32, {0x12}, 0, 1},
        {40, 32, {0x01, 0x02, 0x03, 0x04, 0x05}, 0x02030405, 0},  // the low 32 bits survive
        {16, 16, {0x12}, 0x12FF, 0},                               // a missing byte enters as 0xFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "precision " << c.precision << " width " << c.width);
        inside(c.bytes);
        EXPECT_EQ(read_unsigned(s.decoder, c.precision, c.width), c.expected);
        EXPECT_EQ(s.decoder.header.remaining, c.left);
    }
}

// The shift is applied to the full-precision value and the result is then cut to 16 bits, and that
// order matters. 100000 shifted by 2 gives 25000, which fits, whereas cutting first would have
// turned it into -31072. The shift keeps the sign, so -3 shifted by 1 is -2.
TEST_F(CgmNumbers, IntegerVdcWithShift) {
    struct Case {
        int16_t precision;
        int16_t shift;
        Bytes bytes;
        int16_t expected;
    };
    const Case cases[] = {
        {16, 0, {0xFC, 0x18}, -1000},
        {16, 2, {0xFC, 0x18}, -250},
        {16, 1, {0xFF, 0xFD}, -2},  // toward minus infinity
        {16, 1, {0x00, 0x03}, 1},
        {32, 2, {0x00, 0x01, 0x86, 0xA0}, 25000},
        {32, 0, {0x00, 0x01, 0x86, 0xA0}, -31072},  // 100000 wraps to 16 bits without a shift
        {24, 8, {0x80, 0x00, 0x00}, -32768},
        {16, 40, {0x80, 0x00}, -1},  // every bit shifted out leaves the sign
        {16, 40, {0x7F, 0xFF}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "precision " << c.precision << " shift " << c.shift);
        s.decoder.picture.vdc_integer_precision = c.precision;
        s.decoder.picture.vdc_shift = c.shift;
        inside(c.bytes);
        EXPECT_EQ(read_vdc(s.decoder), c.expected);
        EXPECT_FALSE(parameters_remain(s.decoder));
    }
}

// The two coordinates differ in sign and size, so exchanging them or losing a sign would show.
TEST_F(CgmNumbers, PointReadsXThenY) {
    inside(Params().point(-7, 300).bytes);
    int16_t x = 0, y = 0;
    read_point(s.decoder, x, y);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, 300);
}

// The batch reader gives what read_point gives, point by point, and stops before a point that the
// element's or the block's end cuts.
TEST_F(CgmNumbers, PointBatchesAgreeWithSinglePoints) {
    struct Case {
        int16_t precision;
        int16_t shift;
    };
    const Case cases[] = {{8, 0}, {16, 0}, {16, -2}, {16, 3}, {24, 8}, {32, 2}, {32, 40}, {12, 0}};
    Bytes bytes;
    for (int i = 0; i < 13 * 8; ++i) bytes.push_back(static_cast<uint8_t>(i * 97 + (i >> 3) * 31));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "precision " << c.precision << " shift " << c.shift);
        s.decoder.picture.vdc_integer_precision = c.precision;
        s.decoder.picture.vdc_shift = c.shift;
        // A point is two coordinates of precision / 8 bytes, at least one byte each. Precision 12
        // thus makes points of 2 bytes, the same as precision 8, and precision 24 makes points of
        // 6.
        const size_t point_bytes = 2u * static_cast<size_t>(c.precision >= 8 ? c.precision / 8 : 1);
        const Bytes params(bytes.begin(), bytes.begin() + static_cast<long>(13 * point_bytes + 1));  // and one byte
        inside(params);
        std::vector<VdcPoint> expected(13);
        for (VdcPoint& p : expected) read_point(s.decoder, p.x, p.y);
        // Presents the same bytes a second time, so that the batch reader starts from where the
        // single reads started.
        inside(params);
        VdcPoint got[20];
        EXPECT_EQ(read_points(s.decoder, got, 5), 0);  // nothing is in the block before the first read
        read_point(s.decoder, got[0].x, got[0].y);
        // The first point came from read_point, which also filled the block; four more are asked
        // for and given, and the next call asks for more than are left and gets the remaining
        // eight, 1 + 4 + 8 = 13. The ASSERTs stop here on a short batch, since the comparison
        // below would otherwise read points that were never written.
        ASSERT_EQ(read_points(s.decoder, got + 1, 4), 4);
        ASSERT_EQ(read_points(s.decoder, got + 5, 20), 8);
        EXPECT_EQ(read_points(s.decoder, got + 13, 7), 0);  // one byte is left: no whole point
        EXPECT_EQ(s.decoder.header.remaining, 1);
        for (size_t i = 0; i < 13; ++i) {
            EXPECT_EQ(got[i].x, expected[i].x) << i;
            EXPECT_EQ(got[i].y, expected[i].y) << i;
        }
    }
    s.decoder.descriptor.vdc_type = 1;  // real VDC are read one by one
    inside(Params().point(1, 2).bytes);
    VdcPoint got[1];
    EXPECT_EQ(read_points(s.decoder, got, 1), 0);
}

// A list of VDC values gives what read_vdc gives value by value, taken at once or not, also where
// the list runs past the element's end. (The block is filled by the first read.)
TEST_F(CgmNumbers, VdcListsAgreeWithSingleValues) {
    struct Case {
        int16_t precision;
        int16_t shift;
    };
    const Case cases[] = {{8, 0}, {16, 0}, {16, -2}, {16, 3}, {20, 0}, {24, 0}, {24, 8}, {32, 0}, {12, 0}};
    Bytes bytes;
    for (int i = 0; i < 8 * 4 + 3; ++i) bytes.push_back(static_cast<uint8_t>(i * 97 + (i >> 3) * 31));
    // The element's first `size` bytes, and bytes of the next element behind them in the block.
    auto agree = [&](size_t size) {
        // The 0x55 bytes stand directly behind the element. If the list reader ran on past the
        // element's end, they would turn up in its values, while the single reads define what a
        // value beyond the end has to be.
        const Bytes params(bytes.begin(), bytes.begin() + static_cast<long>(size)), next(16, 0x55);
        inside(params, next);
        int16_t expected[8];
        for (int16_t& v : expected) v = read_vdc(s.decoder);
        // The count left over is compared as well, because the list must leave the element where
        // eight single reads leave it, also when the parameters ran out on the way.
        const uint16_t remaining = s.decoder.header.remaining;
        inside(params, next);
        int16_t got[8];
        got[0] = read_vdc(s.decoder);
        read_vdc_list(s.decoder, got + 1, 7);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], expected[i]) << i;
        EXPECT_EQ(s.decoder.header.remaining, remaining);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "precision " << c.precision << " shift " << c.shift);
        s.decoder.picture.vdc_integer_precision = c.precision;
        s.decoder.picture.vdc_shift = c.shift;
        const size_t value_bytes = static_cast<size_t>(c.precision >= 8 ? c.precision / 8 : 1);
        agree(bytes.size());  // more bytes than the values take
        // At 16 bits this is 15 bytes, so the eighth value has its first byte only; at 32 bits it
        // is 29 bytes, again with one byte for the last value. With one-byte values it is 8 bytes,
        // just enough for all eight.
        agree(7 * value_bytes + 1);  // the last value cut
    }
    s.decoder.picture.vdc_integer_precision = 16;
    s.decoder.picture.vdc_shift = 0;
    s.decoder.descriptor.vdc_type = 1;  // real VDC are read one by one
    agree(bytes.size());
}

// Sixteen parameter bytes need a two-byte element header, so the points start 6 bytes before the
// end of the block. The first point takes 4 of them, and the second has its x before the end and
// its y behind it.
TEST_F(CgmNumbers, PointBatchStopsAtTheBlocksEnd) {
    CgmBuilder b;
    pad_to(b, kReaderBufferSize - 8);
    b.element(4, 1, Params().point(1, 2).point(3, 4).point(5, 6).point(7, 8));  // points from 6 bytes before the end
    open(b.bytes());
    while (read_element(s.decoder) == 0 && s.decoder.header.element_class != 4) skip_rest_of_element(s.decoder);
    VdcPoint got[4];
    ASSERT_EQ(read_points(s.decoder, got, 4), 1);
    EXPECT_EQ(read_points(s.decoder, got + 1, 3), 0);  // the second point straddles the block's end
    // The single read gets the straddling point across the boundary and brings in the next block.
    // Only after it can the batch reader go on, and it then takes the last two points at once.
    read_point(s.decoder, got[1].x, got[1].y);
    ASSERT_EQ(read_points(s.decoder, got + 2, 2), 2);
    const int16_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].x, expected[2 * i]);
        EXPECT_EQ(got[i].y, expected[2 * i + 1]);
    }
}

// The whole part is signed and the fraction is added to it, so -1.5 is stored as -2 and 0.5, the
// bytes FF FE 80 00. Only whole bytes of a fraction are read, yet they keep the scale of the
// declared width: 0x80 in a 12-bit fraction is 128 / 4096 = 0.03125, which makes 1.03125 and 132
// in plain mode.
TEST_F(CgmNumbers, FixedPointReals) {
    const RealPrecision p16{1, 16, 16}, p32{1, 32, 32};
    const RealCase cases[] = {
        {"1.5", p16, {0x00, 0x01, 0x80, 0x00}, false, 1, 0xC0000000, 192},
        {"-1.5", p16, {0xFF, 0xFE, 0x80, 0x00}, true, 1, 0xC0000000, -192},
        {"0.25", p16, {0x00, 0x00, 0x40, 0x00}, false, 0, 0x40000000, 32},
        {"0.01", p16, {0x00, 0x00, 0x02, 0x8F}, false, 0, 0x028F0000, 1},
        {"0", p16, {0x00, 0x00, 0x00, 0x00}, false, 0, 0, 0},
        {"2.75", p16, {0x00, 0x02, 0xC0, 0x00}, false, 2, 0xB0000000, 352},
        {"255", p16, {0x00, 0xFF, 0x00, 0x00}, false, 8, 0xFF000000, 32640},
        {"256 saturates", p16, {0x01, 0x00, 0x00, 0x00}, false, 9, 0x80000000, 32767},
        {"-32768", p16, {0x80, 0x00, 0x00, 0x00}, true, 16, 0x80000000, -32767},
        {"3.5 in 32+32", p32, {0, 0, 0, 3, 0x80, 0, 0, 0}, false, 2, 0xE0000000, 448},
        {"-2^31 in 32+32", p32, {0x80, 0, 0, 0, 0, 0, 0, 0}, true, 32, 0x80000000, -32767},
        {"no fraction", {1, 16, 0}, {0x00, 0x05}, false, 3, 0xA0000000, 640},
        {"fraction of 12 bits reads one byte", {1, 16, 12}, {0x00, 0x01, 0x80}, false, 1, 0x84000000, 132},
        {"fraction of 40 bits keeps its low 32", {1, 16, 40}, {0x00, 0x00, 0x00, 0x80, 0, 0, 0}, false, 0,
         0x00800000, 0},
    };
    check_reals(cases, std::size(cases));
}

// The IEEE form carries its own exponent, so 1.0 is 0.5 * 2^1. Plain mode does not agree with the
// fixed-point form at the small end: 0.01 is expected as 0 here and as 1 there. Infinity and NaN
// become the largest mantissa under exponent 127 for single and 1023 for double. Missing bytes
// count as 0xFF, so 3F 80 alone is decoded as 3F 80 FF FF.
TEST_F(CgmNumbers, IeeeReals) {
    const RealPrecision single{0, 8, 24}, dbl{0, 11, 53};
    const RealCase cases[] = {
        {"1.0", single, Params().f32(0x3F800000).bytes, false, 1, 0x80000000, 128},
        {"0.0", single, Params().f32(0x00000000).bytes, false, 0, 0, 0},
        {"-0.0", single, Params().f32(0x80000000).bytes, true, 0, 0, 0},
        {"1000.0", single, Params().f32(0x447A0000).bytes, false, 10, 0xFA000000, 32767},
        {"-1000.0", single, Params().f32(0xC47A0000).bytes, true, 10, 0xFA000000, -32767},
        {"0.01", single, Params().f32(0x3C23D70A).bytes, false, -6, 0xA3D70A00, 0},
        {"0.02", single, Params().f32(0x3CA3D70A).bytes, false, -5, 0xA3D70A00, 2},
        {"infinity", single, Params().f32(0x7F800000).bytes, false, 127, 0xFFFFFFFF, 32767},
        {"subnormal", single, Params().f32(0x00000001).bytes, false, -125, 0x100, 0},
        {"widths 16+16 are single too", {0, 16, 16}, Params().f32(0x3F800000).bytes, false, 1, 0x80000000, 128},
        {"double 1.0", dbl, Params().i32(0x3FF00000).i32(0).bytes, false, 1, 0x80000000, 128},
        {"double -2.5", dbl, Params().i32(0xC0040000).i32(0).bytes, true, 2, 0xA0000000, -320},
        {"double drops its low 21 bits", dbl, Params().i32(0x3FF00000).i32(0x001FFFFF).bytes, false, 1, 0x80000000,
         128},
        {"double NaN", dbl, Params().i32(0x7FF80000).i32(0).bytes, false, 1023, 0xFFFFFFFF, 32767},
        {"double subnormal", dbl, Params().i32(0x000FFFFF).i32(0xFFFFFFFF).bytes, false, -1021, 0x7FFFFFFF, 0},
        {"double smallest subnormal is zero", dbl, Params().i32(0).i32(1).bytes, false, 0, 0, 0},
        {"single cut after two bytes", single, {0x3F, 0x80}, false, 1, 0x80FFFF00, 128},
        {"single with no bytes at all", single, {}, true, 127, 0xFFFFFFFF, -32767},
    };
    check_reals(cases, std::size(cases));
}

// The size of a real in an unknown format cannot be told, so the reader returns zero and gives up
// the rest of the element, across its partitions, and the decoder stays in step with the next
// element.
TEST_F(CgmNumbers, UnsupportedRealPrecisionGivesZeroAndUsesUpTheElement) {
    const RealPrecision unsupported[] = {{2, 16, 16}, {0, 24, 24}, {0, 0, 0}, {-1, 16, 16}};
    for (const RealPrecision& p : unsupported) {
        SCOPED_TRACE(::testing::Message() << "form " << p.form << " widths " << p.whole_width << "+" << p.fraction_width);
        s.decoder.descriptor.real_precision = p;
        inside({}, {1, 2, 3, 0x80, 0x00, 0x00, 0x02, 4, 5, 0xEE, 0x00, 0x40});
        s.decoder.header = ElementHeader{5, 12, 3, true, 3, true};  // partitions of 3, 0 and 2 bytes
        RealValue v = read_real(s.decoder, false);
        EXPECT_FALSE(v.negative);
        EXPECT_EQ(v.exponent, 0);
        EXPECT_EQ(v.mantissa, 0u);
        EXPECT_FALSE(parameters_remain(s.decoder));
        EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
        // Three data bytes, two partition headers of 2 bytes each and two data bytes make 9. The
        // data total of 5 is odd, so the filler byte 0xEE follows and the next element starts at
        // 10.
        EXPECT_EQ(consumed(), 10u);  // at END METAFILE
    }
}

// A loop over points relies on each read making progress. Had the unsupported format consumed
// nothing, parameters would remain for ever. Here the first coordinate uses up all 16 bytes, so
// the loop runs once, and the limit of 100 only keeps a failing test from hanging.
TEST_F(CgmNumbers, LoopOverRealVdcPointsEndsUnderUnsupportedPrecision) {
    // Real VDC before any BEGIN PICTURE: the run's picture state has no VDC real precision.
    s.decoder.picture = zero_picture_state();
    s.decoder.descriptor.vdc_type = 1;
    inside(Params().i32(0x3F800000).i32(0x3F800000).i32(0x3F800000).i32(0x3F800000).bytes);
    int points = 0;
    while (parameters_remain(s.decoder) && points < 100) {
        // Starting from 1 shows that read_point really stores the zeros and does not just leave
        // the variables alone.
        int16_t x = 1, y = 1;
        read_point(s.decoder, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        ++points;
    }
    EXPECT_EQ(points, 1);
}

// A real VDC becomes value * 2^(16 - vdc_exponent), which fits 16 bits while the value stays below
// 2^(vdc_exponent - 1). Under exponent 1, 0.5 gives 16384; under exponent 11, 1000.0 gives 1000 *
// 32. For 5.0 under exponent 1 the expected result is 0xA000, the upper half of its mantissa
// 0xA0000000, read as -24576.
TEST_F(CgmNumbers, RealVdc) {
    struct Case {
        const char* name;
        RealPrecision precision;
        Bytes bytes;
        int16_t vdc_exponent;
        int16_t expected;
    };
    const Case cases[] = {
        {"0.5", {1, 16, 16}, {0x00, 0x00, 0x80, 0x00}, 1, 16384},
        {"-0.25", {1, 16, 16}, {0xFF, 0xFF, 0xC0, 0x00}, 1, -8192},
        {"0.5 under the exponent 2", {1, 16, 16}, {0x00, 0x00, 0x80, 0x00}, 2, 8192},
        {"single 0.5", {0, 8, 24}, Params().f32(0x3F000000).bytes, 1, 16384},
        {"single -0.75", {0, 8, 24}, Params().f32(0xBF400000).bytes, 1, -24576},
        {"1000.0 under the exponent 11", {0, 8, 24}, Params().f32(0x447A0000).bytes, 11, 1000 * 32},
        {"5.0 above the exponent wraps", {1, 16, 16}, {0x00, 0x05, 0x00, 0x00}, 1, -24576},
        {"shifted out entirely", {1, 16, 16}, {0x00, 0x01, 0x00, 0x00}, 40, 0},
    };
    s.decoder.descriptor.vdc_type = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.decoder.picture.vdc_real_precision = c.precision;
        s.decoder.picture.vdc_exponent = c.vdc_exponent;
        inside(c.bytes);
        EXPECT_EQ(read_vdc(s.decoder), c.expected);
        EXPECT_FALSE(parameters_remain(s.decoder));
    }
}

// The two precisions differ in form and in length. Read as a single, these bytes would give a tiny
// number and leave four of them over, so the value and the empty remainder both tell which
// precision was used.
TEST_F(CgmNumbers, VdcRealsUseTheirOwnPrecision) {
    s.decoder.descriptor.real_precision = {0, 8, 24};
    s.decoder.picture.vdc_real_precision = {1, 32, 32};
    inside({0, 0, 0, 1, 0x80, 0, 0, 0});
    RealValue v = read_real(s.decoder, true);
    EXPECT_EQ(v.exponent, 1);
    EXPECT_EQ(v.mantissa, 0xC0000000u);
    EXPECT_FALSE(parameters_remain(s.decoder));
}

}  // namespace
