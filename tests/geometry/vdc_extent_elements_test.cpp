// VDC EXTENT and the default extent through the whole conversion: the frame points of a POLYLINE.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;
using Points = std::vector<Point>;

// Converts small metafiles built in memory and compares the points of the resulting shape records,
// to pin how a picture's extent maps onto a frame of 0 to 4095. Each axis is stretched on its own
// and y is turned over, so the extent's first corner lands on (0, 4095) and its second on (4095,
// 0). Elements that set the coordinate type or precision must precede the coordinates they govern,
// since they decide how the bytes are read.
constexpr int kVdcType = 3;              // class 1
constexpr int kVdcIntegerPrecision = 1;  // class 3
constexpr int kVdcExtent = 6;            // class 2

// Each coordinate is whole + fraction / 65536, so (0, 0x8000) is 0.5.
Params real_point(int x_whole, unsigned x_fraction, int y_whole, unsigned y_fraction) {
    return Params().fixed16(x_whole, x_fraction).fixed16(y_whole, y_fraction);
}

Params concat(Params a, const Params& b) {
    a.bytes.insert(a.bytes.end(), b.bytes.begin(), b.bytes.end());
    return a;
}

// The frame points of every shape record of a document.
std::vector<Points> polylines(const Bytes& cgm) {
    std::vector<Points> out;
    for (const FmtRecord& r : object_records(convert(cgm)))
        if (is_shape(r)) out.push_back(shape_of(r).absolute);
    return out;
}

TEST(GeometryExtentElements, PictureWithoutExtentHasTheIntegerDefault) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P").begin_picture_body();
    // The default runs from 0 to 32767: 16384 * 4095 / 32767 is about 2047.56, hence x 2048 and,
    // counted from the other end, y 2047.
    b.element(4, kPolyline, points({{0, 0}, {32767, 32767}, {16384, 16384}}));
    b.end_picture().end_metafile();
    EXPECT_EQ(polylines(b.bytes()), (std::vector<Points>{{{0, 4095}, {4095, 0}, {2048, 2047}}}));
}

TEST(GeometryExtentElements, PictureWithoutExtentHasTheRealDefault) {
    CgmBuilder b;
    b.begin_metafile("T").element(1, kVdcType, Params().i16(1)).begin_picture("P").begin_picture_body();
    // The real default runs from 0 to 1. Half of 4095 is 2047.5, and 2048 is expected on both
    // axes.
    b.element(4, kPolyline, concat(real_point(0, 0x8000, 0, 0x8000), real_point(1, 0, 0, 0)));
    b.end_picture().end_metafile();
    EXPECT_EQ(polylines(b.bytes()), (std::vector<Points>{{{2048, 2048}, {4095, 4095}}}));
}

TEST(GeometryExtentElements, WideIntegerExtentReducesLaterCoordinates) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P");
    // Has to precede the extent: at the default 16 bits each 32-bit number would be read as two.
    b.element(3, kVdcIntegerPrecision, Params().i16(32));
    b.element(2, kVdcExtent, Params().i32(0).i32(0).i32(100000).i32(50000));
    b.begin_picture_body();
    // 60000 of 100000 gives 0.6 * 4095 = 2457. The extent is half as high as wide, yet its height
    // also fills the frame.
    b.element(4, kPolyline, Params().i32(60000).i32(0).i32(100000).i32(50000));
    b.end_picture().end_metafile();
    EXPECT_EQ(polylines(b.bytes()), (std::vector<Points>{{{2457, 4095}, {4095, 0}}}));
}

TEST(GeometryExtentElements, ExtentsWiderThan16BitsStillFillTheFrame) {
    CgmBuilder real;
    real.begin_metafile("T").element(1, kVdcType, Params().i16(1)).begin_picture("P");
    // From -1 to 1 is 131072 steps of 1/65536, more than 16 bits hold.
    real.element(2, kVdcExtent, concat(real_point(-1, 0, -1, 0), real_point(1, 0, 1, 0)));
    real.begin_picture_body();
    real.element(4, kPolyline, concat(real_point(-1, 0, -1, 0), real_point(1, 0, 1, 0)));
    real.end_picture().end_metafile();
    EXPECT_EQ(polylines(real.bytes()), (std::vector<Points>{{{0, 4095}, {4095, 0}}}));

    CgmBuilder integer;
    integer.begin_metafile("T").begin_picture("P").vdc_extent(-20000, -20000, 20000, 20000).begin_picture_body();
    // The extent is 40000 wide: its corners fit int16_t, their difference does not.
    integer.element(4, kPolyline, points({{-20000, -20000}, {20000, 20000}, {0, 0}}));
    integer.end_picture().end_metafile();
    EXPECT_EQ(polylines(integer.bytes()), (std::vector<Points>{{{0, 4095}, {4095, 0}, {2047, 2047}}}));
}

TEST(GeometryExtentElements, SecondExtentOfAPictureReplacesTheFirst) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("P").vdc_extent(0, 0, 32767, 32767).identity_extent().begin_picture_body();
    // The first extent would move x 10 to 1 and turn y over, so unchanged points prove the second
    // is in force.
    b.element(4, kPolyline, points({{10, 20}, {4000, 30}}));
    b.end_picture().end_metafile();
    EXPECT_EQ(polylines(b.bytes()), (std::vector<Points>{{{10, 20}, {4000, 30}}}));
}

// The default extent of one picture does not leak into the next one's VDC EXTENT.
TEST(GeometryExtentElements, ExtentAfterAPictureWithoutOne) {
    CgmBuilder b;
    b.begin_metafile("T").begin_picture("A").begin_picture_body();
    b.element(4, kPolyline, points({{0, 0}, {32767, 32767}}));
    b.end_picture();
    b.begin_picture("B").vdc_extent(100, 200, 300, 400).begin_picture_body();
    b.element(4, kPolyline, points({{100, 200}, {300, 400}, {200, 300}}));
    b.end_picture();
    // Checks the other direction: B's extent must end with B.
    b.begin_picture("C").begin_picture_body();
    b.element(4, kPolyline, points({{0, 0}, {32767, 32767}}));
    b.end_picture().end_metafile();
    EXPECT_EQ(polylines(b.bytes()), (std::vector<Points>{{{0, 4095}, {4095, 0}},
                                                         {{0, 4095}, {4095, 0}, {2047, 2047}},
                                                         {{0, 4095}, {4095, 0}}}));
}

}  // namespace
