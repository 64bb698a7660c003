/*
 * Follows coordinates from a picture's extent to device points: the extent's corners are reduced
 * to 16 bits by a shift or an exponent, a transform is built that stretches them over a 0..4095
 * frame, and points are mapped through it. The first corner lands at (0, 4095) and the second at
 * (4095, 0), so y is flipped for an upright extent. The reduction must run before the framing,
 * which reads the reduced corners from the picture state. Other tests cover the stack that saves
 * transforms around pictures, and paths that store mapped points while remembering the unmapped
 * ones.
 */
#include <gtest/gtest.h>

#include <utility>

#include "cgm/decoder_state.h"
#include "cgm/vdc_reduction.h"
#include "geometry/frame_transform.h"
#include "convert/session.h"
#include "support/convert.h"

namespace {

using Point = std::pair<int, int>;

// Puts each test in the state of a picture just begun: identity transform, cleared picture state
// and one saved base on the stack. The extent helpers reduce and frame in one call, so a test can
// set several extents in turn.
class GeometryTransform : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_session();
        // The reset comes before the push below, so that the saved base is the identity, which
        // later extents and pops return to.
        reset_transform(s->transform, s->transform_stack);
        s->decoder.picture = PictureState{};
        push_transform(s->transform_stack, s->transform);  // as BEGIN PICTURE does
    }
    // Takes the corners unreduced in 32 bits; the shift chosen for them is left in vdc_shift.
    void integer_extent(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int32_t corners[4] = {x1, y1, x2, y2};
        reduce_integer_vdc_extent(s->decoder.picture, corners);
        frame_vdc_extent(s->transform, s->transform_stack, s->decoder.picture.vdc_extent);
    }
    void default_extent() {
        reduce_default_vdc_extent(s->decoder);
        frame_vdc_extent(s->transform, s->transform_stack, s->decoder.picture.vdc_extent);
    }
    // The reduction leaves its common scale in vdc_exponent: a value v becomes v * 65536 /
    // 2^exponent, so 1.0 is 16384 at exponent 2.
    void real_extent(const RealValue corners[4]) {
        reduce_real_vdc_extent(s->decoder, corners);
        frame_vdc_extent(s->transform, s->transform_stack, s->decoder.picture.vdc_extent);
    }
    // Maps a point given in reduced units, not in those of the original extent. The copies are
    // needed because map_point overwrites its arguments.
    Point mapped(int x, int y) const {
        int16_t mx = static_cast<int16_t>(x), my = static_cast<int16_t>(y);
        map_point(s->transform, mx, my);
        return {mx, my};
    }
    void expect_extent(int x1, int y1, int x2, int y2) const {
        const int16_t* e = s->decoder.picture.vdc_extent;
        EXPECT_EQ(e[0], x1);
        EXPECT_EQ(e[1], y1);
        EXPECT_EQ(e[2], x2);
        EXPECT_EQ(e[3], y2);
    }
    std::unique_ptr<Session> s;
};

// The value is mantissa / 2^32 * 2^exponent, negated if asked: exponent 1 with mantissa 0x80000000
// is 0.5 * 2 = 1.
RealValue real(bool negative, int exponent, uint32_t mantissa) {
    return RealValue{negative, static_cast<int16_t>(exponent), mantissa};
}
const RealValue kZero = real(false, 0, 0);
const RealValue kOne = real(false, 1, 0x80000000u);

TEST_F(GeometryTransform, FullPositiveIntegerExtent) {
    integer_extent(0, 0, 32767, 32767);
    EXPECT_EQ(s->decoder.picture.vdc_shift, 0);
    expect_extent(0, 0, 32767, 32767);
    EXPECT_EQ(s->transform.scale_xx, 8190);
    EXPECT_EQ(s->transform.scale_yy, -8190);
    EXPECT_EQ(s->transform.offset_x, 0);
    // 8190 * 32767, which is 4094.875 in 16.16 and so maps y = 0 to 4095.
    EXPECT_EQ(s->transform.offset_y, 268361730);
    EXPECT_EQ(mapped(0, 0), Point(0, 4095));
    EXPECT_EQ(mapped(32767, 32767), Point(4095, 0));
    // x is 16384 * 8190 / 65536 = 2047.5 and rounds up to 2048; y is 4094.875 - 2047.5 = 2047.375
    // and gives 2047.
    EXPECT_EQ(mapped(16384, 16384), Point(2048, 2047));
    EXPECT_EQ(mapped(8, 8), Point(1, 4094));
    EXPECT_EQ(mapped(32767, 0), Point(4095, 4095));
    // Framing an extent leaves the saved base in place and adds no second entry.
    EXPECT_EQ(s->transform_stack.depth, 1);
}

TEST_F(GeometryTransform, WholeSixteenBitRangeIsTakenAsThePositiveQuadrant) {
    integer_extent(0, 0, 32767, 32767);
    // A copy, since the next extent overwrites the session's transform.
    const FrameTransform expected = s->transform;
    integer_extent(-32768, -32768, 32767, 32767);
    expect_extent(0, 0, 32767, 32767);
    EXPECT_EQ(s->decoder.picture.vdc_shift, 0);
    EXPECT_EQ(s->transform.scale_xx, expected.scale_xx);
    EXPECT_EQ(s->transform.scale_yy, expected.scale_yy);
    EXPECT_EQ(s->transform.offset_x, expected.offset_x);
    EXPECT_EQ(s->transform.offset_y, expected.offset_y);
}

TEST_F(GeometryTransform, WideIntegerExtentIsShiftedDown) {
    integer_extent(0, 0, 100000, 50000);
    // 100000 >> 1 is 50000, still above 32767, so two shifts are needed. The same shift applies to
    // both axes, which takes 50000 to 12500 although one would have been enough for it.
    EXPECT_EQ(s->decoder.picture.vdc_shift, 2);
    expect_extent(0, 0, 25000, 12500);
    EXPECT_EQ(mapped(25000, 0), Point(4095, 4095));
    EXPECT_EQ(mapped(0, 12500), Point(0, 0));
}

TEST_F(GeometryTransform, OffsetIntegerExtent) {
    integer_extent(100, 200, 300, 400);
    EXPECT_EQ(mapped(100, 200), Point(0, 4095));
    EXPECT_EQ(mapped(300, 400), Point(4095, 0));
    // The exact scale 4095 * 65536 / 200 is 1341849.6; with its fraction cut off, the middle falls
    // at 2047.499 and rounds to 2047 on both axes.
    EXPECT_EQ(mapped(200, 300), Point(2047, 2047));
}

TEST_F(GeometryTransform, ReversedExtentMirrors) {
    // With y running from 4095 down to 0 the extent already matches the frame's direction, so both
    // scales are 1.0 and nothing is flipped.
    integer_extent(0, 4095, 4095, 0);  // the identity
    EXPECT_EQ(s->transform.scale_xx, 65536);
    EXPECT_EQ(s->transform.scale_yy, 65536);
    EXPECT_EQ(s->transform.offset_x, 0);
    EXPECT_EQ(s->transform.offset_y, 0);
    integer_extent(1000, 0, 0, 1000);
    EXPECT_EQ(mapped(1000, 1000), Point(0, 0));
    EXPECT_EQ(mapped(0, 0), Point(4095, 4095));
}

TEST_F(GeometryTransform, UnitRealExtent) {
    const RealValue corners[4] = {kZero, kZero, kOne, kOne};
    real_extent(corners);
    // Exponent 1 would turn 1.0 into 32768, one more than 16 bits hold.
    EXPECT_EQ(s->decoder.picture.vdc_exponent, 2);
    EXPECT_EQ(s->decoder.picture.vdc_shift, 0);
    expect_extent(0, 0, 16384, 16384);
    EXPECT_EQ(mapped(8192, 8192), Point(2048, 2048));
    EXPECT_EQ(mapped(0, 0), Point(0, 4095));
    EXPECT_EQ(mapped(16384, 16384), Point(4095, 0));
}

TEST_F(GeometryTransform, RealExtentWithNegativeCorner) {
    const RealValue corners[4] = {real(true, 0, 0x40000000u), kZero, kOne, kOne};  // -0.25
    real_extent(corners);
    expect_extent(-4096, 0, 16384, 16384);
    EXPECT_EQ(mapped(-4096, 0), Point(0, 4095));
    EXPECT_EQ(mapped(16384, 16384), Point(4095, 0));
}

// Widths and heights that do not fit 16 bits take one more step of reduction, so that the extent
// still fills the frame instead of wrapping.
TEST_F(GeometryTransform, ExtentsWiderThan16BitsAreReducedOnceMore) {
    const RealValue minus_one = real(true, 1, 0x80000000u);
    const RealValue corners[4] = {minus_one, minus_one, kOne, kOne};
    real_extent(corners);
    // At exponent 2 the corners would be -16384 and 16384, which fit, but their distance 32768
    // does not; exponent 3 halves it.
    EXPECT_EQ(s->decoder.picture.vdc_exponent, 3);
    expect_extent(-8192, -8192, 8192, 8192);
    EXPECT_EQ(mapped(-8192, -8192), Point(0, 4095));
    EXPECT_EQ(mapped(8192, 8192), Point(4095, 0));

    integer_extent(-20000, -20000, 20000, 20000);
    // Each corner fits 16 bits unshifted, but the width 40000 does not.
    EXPECT_EQ(s->decoder.picture.vdc_shift, 1);
    expect_extent(-10000, -10000, 10000, 10000);
    EXPECT_EQ(mapped(-10000, -10000), Point(0, 4095));
    EXPECT_EQ(mapped(10000, 10000), Point(4095, 0));

    // A corner that the translation negates must not reduce to -32768, whose negation wraps.
    integer_extent(-65535, 0, -40000, 100);
    // -65535 >> 1 rounds down to -32768, so a second shift is taken: -16384, with -40000 and 100
    // becoming -10000 and 25.
    EXPECT_EQ(s->decoder.picture.vdc_shift, 2);
    expect_extent(-16384, 0, -10000, 25);
    EXPECT_EQ(mapped(-16384, 0), Point(0, 4095));
    EXPECT_EQ(mapped(-10000, 25), Point(4095, 0));
    integer_extent(0, -1, 100, -32768);  // a 16-bit extent whose height fits
    EXPECT_EQ(s->decoder.picture.vdc_shift, 1);
    // The shift rounds down, so -1 stays -1 while 100 and -32768 are halved.
    expect_extent(0, -1, 50, -16384);
    EXPECT_EQ(mapped(0, -1), Point(0, 4095));
    EXPECT_EQ(mapped(50, -16384), Point(4095, 0));

    // The most extreme corners still end with a fitting extent.
    integer_extent(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
    // A shift of 16 leaves -32768 and 32767, a width of 65535; at 17 the width is 32767 and just
    // fits.
    EXPECT_EQ(s->decoder.picture.vdc_shift, 17);
    expect_extent(-16384, 16383, 16383, -16384);
    EXPECT_EQ(mapped(-16384, 16383), Point(0, 4095));
    EXPECT_EQ(mapped(16383, -16384), Point(4095, 0));
}

TEST_F(GeometryTransform, DegenerateExtentMapsTheAxisToItsOffset) {
    integer_extent(100, 100, 100, 500);
    // A width of zero gives scale 0 instead of a division by zero, so x no longer has an effect:
    // 12345 lands on 0.
    EXPECT_EQ(s->transform.scale_xx, 0);
    EXPECT_EQ(mapped(12345, 100).first, 0);
}

TEST_F(GeometryTransform, SecondExtentReplacesTheFirst) {
    integer_extent(100, 200, 300, 400);
    integer_extent(0, 0, 32767, 32767);
    // The scale is that of a first extent, so the second is composed on the saved base and not on
    // top of the transform before it.
    EXPECT_EQ(s->transform.scale_xx, 8190);
    EXPECT_EQ(s->transform.offset_y, 268361730);
    EXPECT_EQ(s->transform_stack.depth, 1);
    pop_transform(s->transform_stack, s->transform);  // END PICTURE gets the base back
    EXPECT_EQ(s->transform.scale_xx, 65536);
    EXPECT_EQ(s->transform.offset_y, 0);
}

TEST_F(GeometryTransform, DefaultExtentFollowsTheVdcType) {
    default_extent();
    expect_extent(0, 0, 32767, 32767);
    EXPECT_EQ(s->decoder.picture.vdc_shift, 0);
    EXPECT_EQ(s->transform.scale_xx, 8190);
    EXPECT_EQ(s->transform.offset_y, 268361730);

    // Ends the first picture before the next push; otherwise the depth checked at the end would be
    // 2.
    pop_transform(s->transform_stack, s->transform);
    // Type 1 selects the real default, which reduces like the unit extent from 0 to 1.
    s->decoder.descriptor.vdc_type = 1;
    s->decoder.picture = PictureState{};
    push_transform(s->transform_stack, s->transform);
    default_extent();
    EXPECT_EQ(s->decoder.picture.vdc_exponent, 2);
    expect_extent(0, 0, 16384, 16384);
    EXPECT_EQ(mapped(8192, 8192), Point(2048, 2048));
    EXPECT_EQ(s->transform_stack.depth, 1);
}

TEST_F(GeometryTransform, ExtentWithEmptyStackSavesTheCurrentTransformAsBase) {
    pop_transform(s->transform_stack, s->transform);
    ASSERT_EQ(s->transform_stack.depth, 0);
    integer_extent(100, 200, 300, 400);
    EXPECT_EQ(s->transform_stack.depth, 1);
    // With nothing saved, framing stores the current identity itself, so a later extent or pop
    // still finds a base.
    EXPECT_EQ(s->transform_stack.saved[0].scale_xx, 65536);
    EXPECT_EQ(mapped(300, 400), Point(4095, 0));
}

// Nine pictures without END PICTURE, and text output at that depth: the ninth save is only counted.
TEST_F(GeometryTransform, PushesBeyondTheStackAreCountedNotStored) {
    // SetUp has filled slot 0 with offset 0. Each further slot gets its own index as offset, so
    // the pops below show which entry came back.
    for (int i = 1; i < kTransformStackSize; ++i) {
        s->transform.offset_x = i;
        push_transform(s->transform_stack, s->transform);
    }
    ASSERT_EQ(s->transform_stack.depth, 8);
    s->transform.offset_x = 8;
    push_transform(s->transform_stack, s->transform);
    push_transform(s->transform_stack, s->transform);
    EXPECT_EQ(s->transform_stack.depth, 8);
    EXPECT_EQ(s->transform_stack.overflow, 2u);
    // A value that was never pushed: the two pops that follow must only count the overflow down
    // and leave it alone, or pushes and pops would lose their pairing.
    s->transform.offset_x = 99;
    pop_transform(s->transform_stack, s->transform);
    EXPECT_EQ(s->transform.offset_x, 99);
    pop_transform(s->transform_stack, s->transform);
    EXPECT_EQ(s->transform.offset_x, 99);
    EXPECT_EQ(s->transform_stack.overflow, 0u);
    for (int i = kTransformStackSize - 1; i >= 0; --i) {
        pop_transform(s->transform_stack, s->transform);
        EXPECT_EQ(s->transform.offset_x, i);
    }
    EXPECT_EQ(s->transform_stack.depth, 0);
    // A pop from the empty stack changes nothing.
    pop_transform(s->transform_stack, s->transform);
    EXPECT_EQ(s->transform.offset_x, 0);
    reset_transform(s->transform, s->transform_stack);
    EXPECT_EQ(s->transform_stack.overflow, 0u);
}

// Starts an object with the identity transform, so stored points equal the coordinates given
// unless a test frames an extent itself.
class GeometryPath : public ::testing::Test {
protected:
    void SetUp() override {
        s = fresh_session();
        reset_transform(s->transform, s->transform_stack);
        // The two colours differ so that a mix-up of line and fill would show.
        s->shape_pen.line_colour = 3;
        s->shape_pen.fill_colour = 5;
        begin_object(s->pending, s->shape_pen);
    }
    std::vector<Point> points() const {
        std::vector<Point> out;
        for (uint16_t i = 0; i < s->pending.count; ++i) out.emplace_back(s->pending.points[i].x, s->pending.points[i].y);
        return out;
    }
    std::unique_ptr<Session> s;
};

TEST_F(GeometryPath, PointsAreMappedAndTheUnmappedOnesRemembered) {
    push_transform(s->transform_stack, s->transform);
    const int32_t corners[4] = {0, 0, 32767, 32767};
    reduce_integer_vdc_extent(s->decoder.picture, corners);
    frame_vdc_extent(s->transform, s->transform_stack, s->decoder.picture.vdc_extent);
    move_to(path_target(*s), 0, 0);
    line_to(path_target(*s), 32767, 32767);
    EXPECT_EQ(points(), (std::vector<Point>{{0, 4095}, {4095, 0}}));
    // The path keeps its current and start points in unmapped units, while the pending object
    // holds (4095, 0) for the same point.
    EXPECT_EQ(s->path.current_x, 32767);
    EXPECT_EQ(s->path.current_y, 32767);
    EXPECT_EQ(s->path.start_x, 0);
    EXPECT_EQ(s->path.start_y, 0);
    close_path(path_target(*s));
    // Closing maps the remembered start again and appends it, then makes it the current point.
    EXPECT_EQ(points().back(), Point(0, 4095));
    EXPECT_EQ(s->path.current_x, 0);
}

TEST_F(GeometryPath, CloseRightAfterMoveRepeatsTheStart) {
    move_to(path_target(*s), 7, -9);
    close_path(path_target(*s));
    // The start is appended even though the current point is already there, so a lone move still
    // yields two points.
    EXPECT_EQ(points(), (std::vector<Point>{{7, -9}, {7, -9}}));
}

TEST_F(GeometryPath, RectangleTakesThePenColours) {
    add_rectangle_path(path_target(*s), s->shape_pen, 10, 20, 30, 40);
    // The outline is closed by repeating the first corner, hence five points for four corners.
    EXPECT_EQ(points(), (std::vector<Point>{{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}));
    EXPECT_EQ(s->pending.fill_colour, 5);
    EXPECT_EQ(s->pending.outline_colour, 3);
}

TEST_F(GeometryPath, CloseAndFillOutlinesOnlyWithTheEdgeBit) {
    move_to(path_target(*s), 1, 2);
    line_to(path_target(*s), 3, 4);
    // Flags 1 and 5 differ only in the bit of value 4, which is what asks for the outline; without
    // it the outline colour is -1.
    close_and_fill(path_target(*s), s->shape_pen, 1);
    EXPECT_EQ(points().size(), 3u);
    EXPECT_EQ(s->pending.fill_colour, 5);
    EXPECT_EQ(s->pending.outline_colour, -1);
    close_and_fill(path_target(*s), s->shape_pen, 5);
    EXPECT_EQ(s->pending.outline_colour, 3);
    // The call before set outline 3, so this one shows that a missing edge bit clears an earlier
    // outline colour.
    close_and_fill(path_target(*s), s->shape_pen, 2);
    EXPECT_EQ(s->pending.outline_colour, -1);
}

}  // namespace
