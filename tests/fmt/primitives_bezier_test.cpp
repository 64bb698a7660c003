// POLYBEZIER through the whole conversion: both continuities, paths that go on or start anew,
// lines longer than a record, the line pen, and lists cut short.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"
#include "geometry/bezier_flattening.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;
using Points = std::vector<std::pair<int16_t, int16_t>>;

enum : int { kPolybezier = 26, kBackgroundColour = 7 };
constexpr int kDiscontinuous = 1, kContinuous = 2;

Params bezier(int continuity, const std::vector<std::pair<int, int>>& pts) {
    Params p;
    p.i16(continuity);
    for (auto [x, y] : pts) p.point(x, y);
    return p;
}

// The flattened points of one cubic after its start.
Points flattened(std::pair<int, int> a, std::pair<int, int> b, std::pair<int, int> c, std::pair<int, int> d) {
    auto cp = [](std::pair<int, int> q) { return CurvePoint{static_cast<int16_t>(q.first), static_cast<int16_t>(q.second)}; };
    CurvePoint out[kMaxBezierPoints];
    const int n = flatten_bezier(cp(a), cp(b), cp(c), cp(d), out);
    Points pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(out[i].x, out[i].y);
    return pts;
}

Points path(std::pair<int, int> start, const std::vector<Points>& pieces) {
    Points pts{{static_cast<int16_t>(start.first), static_cast<int16_t>(start.second)}};
    for (const Points& piece : pieces) pts.insert(pts.end(), piece.begin(), piece.end());
    return pts;
}

std::vector<ShapeView> shapes(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p)) out.push_back(shape_of(r));
    return out;
}

TEST(FmtPrimPolybezier, DiscontinuousCurvesJoinOnlyWhereTheyMeet) {
    Picture p;
    p.begin().el(5, kLineColour, colour_index(4)).el(4, kPolybezier,
        bezier(kDiscontinuous, {{100, 100}, {200, 400}, {400, 400}, {500, 100},     // first curve
                                {500, 100}, {600, 0}, {700, 300}, {800, 200},       // starts on its end
                                {900, 900}, {1000, 1200}, {1200, 1000}, {1300, 900}}));  // elsewhere
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].absolute, path({100, 100}, {flattened({100, 100}, {200, 400}, {400, 400}, {500, 100}),
                                               flattened({500, 100}, {600, 0}, {700, 300}, {800, 200})}));
    EXPECT_EQ(v[1].absolute, path({900, 900}, {flattened({900, 900}, {1000, 1200}, {1200, 1000}, {1300, 900})}));
    for (const ShapeView& s : v) {
        EXPECT_EQ(s.outline, 4);  // the line pen, an open shape
        EXPECT_EQ(s.fill, 0xFFFF);
    }
}

TEST(FmtPrimPolybezier, ContinuousCurvesStartAtThePreviousEnd) {
    Picture p;
    p.begin().el(4, kPolybezier, bezier(kContinuous, {{100, 100}, {200, 400}, {400, 400}, {500, 100},
                                                      {600, 0}, {700, 300}, {800, 200},
                                                      {900, 900}, {1000, 1200}, {1300, 900}}));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].absolute, path({100, 100}, {flattened({100, 100}, {200, 400}, {400, 400}, {500, 100}),
                                               flattened({500, 100}, {600, 0}, {700, 300}, {800, 200}),
                                               flattened({800, 200}, {900, 900}, {1000, 1200}, {1300, 900})}));
}

TEST(FmtPrimPolybezier, EveryOtherContinuityIsDiscontinuous) {
    const std::vector<std::pair<int, int>> pts = {{100, 100}, {200, 400}, {400, 400}, {500, 100},
                                                  {600, 0}, {700, 300}, {800, 200}};
    for (int continuity : {0, 1, 3, -1}) {
        Picture p;
        p.begin().el(4, kPolybezier, bezier(continuity, pts));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u) << continuity;
        // The last three points are an incomplete group of four: read, not drawn.
        EXPECT_EQ(v[0].absolute, path({100, 100}, {flattened({100, 100}, {200, 400}, {400, 400}, {500, 100})}));
    }
}

TEST(FmtPrimPolybezier, LongPathsContinueInJoinedRecords) {
    // 100 continuous curves of 16 points each: 1601 points, in records of 1024 and 578.
    std::vector<std::pair<int, int>> pts = {{0, 0}};
    for (int i = 0; i < 100; ++i) {
        const int x = i * 40;
        pts.insert(pts.end(), {{x + 10, 300}, {x + 30, 300}, {x + 40, 0}});
    }
    Picture p;
    p.begin().el(4, kPolybezier, bezier(kContinuous, pts));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(v[0].count, 1024);
    ASSERT_EQ(v[1].count, 578);
    EXPECT_EQ(v[1].absolute.front(), v[0].absolute.back());
    EXPECT_EQ(v[1].absolute.back(), Point(4000, 0));
}

TEST(FmtPrimPolybezier, PartitionsCuttingPointsDrawTheSameCurves) {
    // 100 continuous curves (301 points, more than the decoder takes at once): in one partition, in
    // partitions of odd lengths that cut points and coordinates apart, and with empty ones between.
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < 301; ++i) pts.emplace_back((i * 7919) % 4000, (i * 104729) % 4000);
    const Bytes params = bezier(kContinuous, pts).bytes;
    Picture whole;
    whole.begin().el(4, kPolybezier, params);
    const std::vector<FmtRecord> expected = objects(whole);
    ASSERT_EQ(expected.size(), 2u) << "1601 points: two records";
    const int n = static_cast<int>(params.size());
    auto cut_into = [&](std::initializer_list<int> lengths) {
        Picture cut;
        cut.begin();
        cut.b.partitioned(4, kPolybezier, params, lengths);
        return objects(cut);
    };
    for (const std::vector<FmtRecord>& got : {cut_into({333, n - 333}), cut_into({3, 333, 1, 5, 0, 400, n - 742})}) {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].data, expected[i].data) << "record " << i;
    }
}

TEST(FmtPrimPolybezier, SetsTheLinePenAlsoWhenNothingIsDrawn) {
    // A background rectangle is outlined in the pen that the last primitive set.
    for (bool with_bezier : {false, true}) {
        Picture p;
        p.begin().el(5, kLineColour, colour_index(4));
        if (with_bezier) p.el(4, kPolybezier, bezier(kContinuous, {{1, 1}, {2, 2}}));
        p.el(2, kBackgroundColour, rgb(0, 0, 0));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].outline, with_bezier ? 4 : 0);
    }
}

TEST(FmtPrimPolybezier, CutListsDrawTheGroupsWhoseLastPointBegins) {
    // The last point has only its x: its y reads 0xFFFF, and the curve is drawn.
    Picture cut_inside;
    cut_inside.begin().el(4, kPolybezier, bezier(kDiscontinuous, {{100, 100}, {200, 400}, {400, 400}}).i16(500));
    auto v = shapes(cut_inside);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].absolute, path({100, 100}, {flattened({100, 100}, {200, 400}, {400, 400}, {500, -1})}));

    // The parameters end before the last point: nothing; an indicator alone, or nothing at all,
    // draws nothing either, and the next element is read in step.
    for (const Params& params : {bezier(kContinuous, {{100, 100}, {200, 400}, {400, 400}}), bezier(kContinuous, {}),
                                 Params()}) {
        Picture p;
        p.begin().el(4, kPolybezier, params).el(4, kPolyline, points({{1, 2}, {3, 4}}));
        auto r = shapes(p);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].absolute, pts16({{1, 2}, {3, 4}}));
    }
}

}  // namespace
