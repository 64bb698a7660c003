// CIRCULAR ARC CENTRE REVERSED through the whole conversion: the clockwise arc is the curve that
// CIRCULAR ARC CENTRE draws counter-clockwise between the exchanged vectors, with its degenerate
// cases taken from the exchanged vectors too.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;

enum : int { kArcCentre = 15, kArcCentreReversed = 20 };

std::vector<ShapeView> shapes_of(int id, const Params& params, int line_colour = 1) {
    Picture p;
    p.begin().el(5, kLineColour, colour_index(line_colour)).el(4, id, params);
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p)) out.push_back(shape_of(r));
    return out;
}

Params arc(int sx, int sy, int ex, int ey, int r) { return Params().point(1000, 1000).point(sx, sy).point(ex, ey).i16(r); }

TEST(GeometryReversedArc, DrawsTheCentreArcOfTheExchangedVectors) {
    struct Case {
        int sx, sy, ex, ey, r;
    } cases[] = {
        {0, 1, 1, 0, 100},          // a clockwise quarter from the top to the right
        {1, 0, 0, 1, 100},          // three quarters clockwise
        {-3, 4, 4, 3, 250},         // vectors scaled to the radius
        {1, 0, 2, 0, 100},          // equal directions: the whole circle
        {32767, 32767, -32768, 32767, 100},  // long vectors halved first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " " << c.ex << "," << c.ey);
        auto reversed = shapes_of(kArcCentreReversed, arc(c.sx, c.sy, c.ex, c.ey, c.r), 4);
        auto centre = shapes_of(kArcCentre, arc(c.ex, c.ey, c.sx, c.sy, c.r), 4);
        ASSERT_EQ(reversed.size(), 1u);
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_EQ(reversed[0].absolute, centre[0].absolute);
        EXPECT_EQ(reversed[0].outline, 4);  // the line pen: an open arc
        EXPECT_EQ(reversed[0].fill, 0xFFFF);
    }
    // The clockwise quarter from the top ends on the right.
    auto quarter = shapes_of(kArcCentreReversed, arc(0, 1, 1, 0, 100));
    ASSERT_EQ(quarter.size(), 1u);
    ASSERT_EQ(quarter[0].absolute.size(), 17u);
    EXPECT_EQ(quarter[0].absolute.front(), Point(1100, 1000));
    EXPECT_EQ(quarter[0].absolute.back(), Point(1000, 1100));
}

TEST(GeometryReversedArc, DegenerateVectorsFollowTheExchange) {
    // The element's end vector is the one whose zero draws nothing; a zero start vector is the
    // exchanged end vector, which stays (0, 0) as CIRCULAR ARC CENTRE keeps it.
    EXPECT_TRUE(shapes_of(kArcCentreReversed, arc(1, 0, 0, 0, 100)).empty());
    auto zero_start = shapes_of(kArcCentreReversed, arc(0, 0, 0, 1, 100));
    auto centre = shapes_of(kArcCentre, arc(0, 1, 0, 0, 100));
    ASSERT_EQ(zero_start.size(), 1u);
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(zero_start[0].absolute, centre[0].absolute);
    EXPECT_TRUE(shapes_of(kArcCentreReversed, arc(1, 0, 1, 0, 100)).empty());
    EXPECT_TRUE(shapes_of(kArcCentreReversed, arc(1, 0, 0, 1, 0)).empty());
    EXPECT_TRUE(shapes_of(kArcCentreReversed, arc(1, 0, 0, 1, -7)).empty());
    // Cut short: the missing bytes read 0xFF, and nothing is left out of step.
    Picture p;
    p.begin().el(4, kArcCentreReversed, Params().point(1000, 1000).point(1, 0).i16(0));
    p.el(4, kPolyline, points({{1, 2}, {3, 4}}));
    auto r = objects(p);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(shape_of(r.back()).absolute, pts16({{1, 2}, {3, 4}}));
}

}  // namespace
