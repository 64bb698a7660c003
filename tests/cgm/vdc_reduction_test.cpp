// VDC EXTENT decoded by the decoder alone: the corners and every later VDC value of the picture
// reduced alike to 16 bits, without a conversion behind it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cgm/decoder.h"
#include "cgm/element_framing.h"
#include "cgm/metafile_reader.h"
#include "cgm/parameters.h"
#include "cgm/vdc_reduction.h"
#include "support/cgm_builder.h"

namespace {

struct Decoded {
    int16_t extent[4];
    int16_t shift, exponent;
    int16_t x, y;  // the point after the extent, as read_point gives it
};

// VDC EXTENT and then one POLYLINE point, read from a metafile in memory under the given VDC
// precision state.
Decoded decode(const Bytes& extent, const Bytes& point, int16_t vdc_type, int16_t integer_precision) {
    auto d = std::make_unique<Decoder>();
    d->picture = PictureState{};
    d->descriptor.vdc_type = vdc_type;
    d->picture.vdc_integer_precision = integer_precision;
    CgmBuilder b;
    b.element(2, 6, extent).element(4, 1, point);
    EXPECT_TRUE(open_metafile_memory(d->reader, b.bytes().data(), b.size()));
    EXPECT_EQ(read_element(*d), 0);
    read_vdc_extent(*d);
    EXPECT_EQ(read_element(*d), 0);
    Decoded out{};
    read_point(*d, out.x, out.y);
    for (int i = 0; i < 4; ++i) out.extent[i] = d->picture.vdc_extent[i];
    out.shift = d->picture.vdc_shift;
    out.exponent = d->picture.vdc_exponent;
    return out;
}

TEST(CgmVdcReduction, IntegerExtentSetsTheShiftOfEveryLaterValue) {
    // 32-bit corners up to 140000: a shift of 3 brings them below 2^15; a point beyond the extent
    // is reduced alike, its negative values with copies of the sign.
    const Decoded d = decode(Params().i32(-70000).i32(0).i32(70000).i32(140000).bytes, Params().i32(80000).i32(-8).bytes,
                             0, 32);
    EXPECT_EQ(d.shift, 3);
    EXPECT_EQ((std::vector<int>(d.extent, d.extent + 4)), (std::vector<int>{-8750, 0, 8750, 17500}));
    EXPECT_EQ(d.x, 10000);
    EXPECT_EQ(d.y, -1);

    // A width beyond 16 bits after the first reduction takes one more shift.
    const Decoded wide = decode(Params().i32(-30000).i32(0).i32(30000).i32(10).bytes, Params().i32(4).i32(-4).bytes, 0, 32);
    EXPECT_EQ(wide.shift, 1);
    EXPECT_EQ((std::vector<int>(wide.extent, wide.extent + 4)), (std::vector<int>{-15000, 0, 15000, 5}));
    EXPECT_EQ(wide.x, 2);
    EXPECT_EQ(wide.y, -2);

    // 16-bit corners that fit need no shift.
    const Decoded plain = decode(Params().point(0, 4095).point(4095, 0).bytes, Params().point(7, -7).bytes, 0, 16);
    EXPECT_EQ(plain.shift, 0);
    EXPECT_EQ(plain.x, 7);
    EXPECT_EQ(plain.y, -7);
}

TEST(CgmVdcReduction, RealExtentSetsTheExponentOfEveryLaterValue) {
    // Fixed-point 16.16 reals: the unit extent 0..1 puts 1.0 at 16384, and 0.5 at 8192.
    const Decoded d = decode(Params().fixed16(0, 0).fixed16(0, 0).fixed16(1, 0).fixed16(1, 0).bytes,
                             Params().fixed16(0, 0x8000).fixed16(-1, 0).bytes, 1, 16);
    EXPECT_EQ(d.exponent, 2);
    EXPECT_EQ(d.shift, 0);
    EXPECT_EQ((std::vector<int>(d.extent, d.extent + 4)), (std::vector<int>{0, 0, 16384, 16384}));
    EXPECT_EQ(d.x, 8192);
    EXPECT_EQ(d.y, -16384);
}

}  // namespace
