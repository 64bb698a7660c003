// POLYGON SET and figures of several regions: a filled set is one area whose inner rings are holes
// by the even-odd rule, outlined after it; edges that the set's flags hide are not drawn.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;
using Point = std::pair<int, int>;
using Ring = std::vector<Point>;
using Points16 = std::vector<std::pair<int16_t, int16_t>>;

// A sub-polygon with the flag after each point: bit 1 draws the edge leaving it, bit 2 (added
// to the last point here) closes the sub-polygon.
struct FlaggedRing {
    Ring points;
    std::vector<int> visible;  // one per point; empty: every edge drawn
};

Params set_params(const std::vector<FlaggedRing>& rings) {
    Params p;
    for (const FlaggedRing& r : rings) {
        for (size_t i = 0; i < r.points.size(); ++i) {
            const int flag = (r.visible.empty() ? 1 : r.visible[i]) | (i + 1 == r.points.size() ? 2 : 0);
            p.point(r.points[i].first, r.points[i].second).i16(flag);
        }
    }
    return p;
}

Ring square(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

Ring with_first(Ring r, int times = 1) {
    const Point first = r.front();
    for (int i = 0; i < times; ++i) r.push_back(first);
    return r;
}

// The tests' own reading of an area record: a point is inside when a ray from it to the right
// crosses the closed outline of all its points an odd number of times.
bool inside_even_odd(const Points16& area, Point q) {
    bool inside = false;
    for (size_t i = 0, j = area.size() - 1; i < area.size(); j = i++) {
        const int xi = area[i].first, yi = area[i].second, xj = area[j].first, yj = area[j].second;
        if ((yi > q.second) == (yj > q.second)) continue;
        // x of the edge at the ray's height, compared without division
        const long long lhs = static_cast<long long>(q.first - xi) * (yj - yi);
        const long long rhs = static_cast<long long>(xj - xi) * (q.second - yi);
        if ((yj > yi) ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

std::vector<ShapeView> shapes(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p))
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

void expect_area(const ShapeView& v) {
    EXPECT_EQ(v.fill, 4);
    EXPECT_EQ(v.outline, 0xFF) << "the area has no outline of its own";
    EXPECT_EQ(v.line_style, 0);
    EXPECT_EQ(v.line_width, 0);
}

// Outlines of a filled set: the edge colour, a plain thin line, no fill.
void expect_thin_outline(const ShapeView& v, const Ring& points) {
    EXPECT_EQ(v.absolute, pts16(points));
    EXPECT_EQ(v.fill, 0xFFFF);
    EXPECT_EQ(v.outline, 1);
    EXPECT_EQ(v.line_style, 0);
    EXPECT_EQ(v.line_width, 0);
}

struct AreaCase {
    const char* what;
    std::vector<Ring> rings;
    std::vector<Point> in, out;
};

const AreaCase kAreaCases[] = {
    {"a ring with a hole",
     {square(0, 0, 1000, 1000), square(300, 300, 700, 700)},
     {{100, 100}, {900, 500}},
     {{500, 500}, {1500, 500}}},
    {"an island inside the hole, drawn the other way round",
     {square(0, 0, 1000, 1000), square(300, 300, 700, 700), {{450, 450}, {450, 550}, {550, 550}, {550, 450}}},
     {{100, 100}, {500, 500}},
     {{350, 350}, {650, 500}}},
    {"two rings side by side",
     {square(0, 0, 400, 400), square(600, 0, 1000, 400)},
     {{200, 200}, {800, 200}},
     {{500, 200}, {200, 600}}},
};

// The joined area: the first ring, each later ring reached from the first point and left at its own
// first point, then the first point twice.
Ring joined(const std::vector<Ring>& rings) {
    Ring out = rings[0];
    for (size_t k = 1; k < rings.size(); ++k) {
        out.push_back(rings[0].front());
        out.insert(out.end(), rings[k].begin(), rings[k].end());
        out.push_back(rings[k].front());
    }
    return with_first(out, 2);
}

TEST(FmtPrimPolygonSet, FilledRingsAreOneEvenOddAreaOutlinedAfterIt) {
    for (const AreaCase& c : kAreaCases) {
        for (int visible : {1, 0}) {
            SCOPED_TRACE(std::string(c.what) + (visible ? ", edge visible" : ", edge invisible"));
            std::vector<FlaggedRing> flagged;
            for (const Ring& r : c.rings) flagged.push_back({r, {}});
            Picture p;
            fill_attributes(p.begin(), 1, visible).el(4, kPolygonSet, set_params(flagged));
            auto v = shapes(p);
            ASSERT_EQ(v.size(), visible ? 1 + c.rings.size() : 1u);
            expect_area(v[0]);
            EXPECT_EQ(v[0].absolute, pts16(joined(c.rings)));
            for (Point q : c.in) EXPECT_TRUE(inside_even_odd(v[0].absolute, q)) << q.first << "," << q.second;
            for (Point q : c.out) EXPECT_FALSE(inside_even_odd(v[0].absolute, q)) << q.first << "," << q.second;
            for (size_t k = 1; k < v.size(); ++k) expect_thin_outline(v[k], with_first(c.rings[k - 1]));
        }
    }
}

TEST(FmtPrimPolygonSet, HollowSetsOutlineEachRingWithTheEdgePen) {
    for (int visible : {1, 0}) {
        Picture p;
        fill_attributes(p.begin(), 0, visible)
            .el(4, kPolygonSet, set_params({{square(0, 0, 100, 100), {}}, {square(500, 500, 600, 600), {}}}));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].absolute, pts16(with_first(square(0, 0, 100, 100))));
        EXPECT_EQ(v[1].absolute, pts16(with_first(square(500, 500, 600, 600))));
        for (const ShapeView& s : v) {
            EXPECT_EQ(s.fill, 0xFFFF);
            EXPECT_EQ(s.outline, 1) << "outlined whatever the edge visibility";
            EXPECT_EQ(s.line_style, 1);
            EXPECT_EQ(s.line_width, 2);
        }
    }
}

TEST(FmtPrimPolygonSet, OneRingDrawnAllRoundIsAPolygonsRecord) {
    for (int visible : {1, 0}) {
        Picture p;
        fill_attributes(p.begin(), 1, visible).el(4, kPolygonSet, set_params({{square(0, 0, 100, 100), {}}}));
        auto v = shapes(p);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].absolute, pts16(with_first(square(0, 0, 100, 100), 2)));
        EXPECT_EQ(v[0].fill, 4);
        EXPECT_EQ(v[0].outline, visible ? 1 : 0xFF);
    }
}

// A pentagon A..E; the flag after each point governs the edge leaving it, the last one the edge
// back to A. Runs of drawn edges are written in the order of their first edges, a run across A last.
const Ring kPentagon = {{0, 0}, {1000, 0}, {1500, 800}, {500, 1500}, {-500, 800}};
const Point A = kPentagon[0], B = kPentagon[1], C = kPentagon[2], D = kPentagon[3], E = kPentagon[4];

struct RunCase {
    const char* what;
    std::vector<int> visible;
    std::vector<Ring> runs;
};

const RunCase kRunCases[] = {
    {"first edge hidden", {0, 1, 1, 1, 1}, {{B, C, D, E, A}}},
    {"a middle edge hidden: the run goes round past A", {1, 1, 0, 1, 1}, {{D, E, A, B, C}}},
    {"closing edge hidden", {1, 1, 1, 1, 0}, {{A, B, C, D, E}}},
    {"two hidden edges, the second run across A", {1, 0, 1, 0, 1}, {{C, D}, {E, A, B}}},
    {"first and closing edges hidden", {0, 1, 0, 1, 0}, {{B, C}, {D, E}}},
    {"every edge hidden", {0, 0, 0, 0, 0}, {}},
};

TEST(FmtPrimPolygonSet, HiddenEdgesLeaveOneOpenLinePerRunOfDrawnEdges) {
    for (const RunCase& c : kRunCases) {
        for (int interior : {1, 0}) {
            SCOPED_TRACE(std::string(c.what) + (interior ? ", filled" : ", hollow"));
            Picture p;
            fill_attributes(p.begin(), interior, 1).el(4, kPolygonSet, set_params({{kPentagon, c.visible}}));
            auto v = shapes(p);
            const size_t areas = interior ? 1 : 0;
            ASSERT_EQ(v.size(), areas + c.runs.size());
            if (interior) {
                expect_area(v[0]);
                EXPECT_EQ(v[0].absolute, pts16(with_first(kPentagon, 2)));
            }
            for (size_t k = 0; k < c.runs.size(); ++k) {
                const ShapeView& s = v[areas + k];
                EXPECT_EQ(s.absolute, pts16(c.runs[k])) << "run " << k;
                EXPECT_EQ(s.fill, 0xFFFF);
                EXPECT_EQ(s.outline, 1);
                EXPECT_EQ(s.line_style, interior ? 0 : 1) << "hollow sets keep the edge style and width";
                EXPECT_EQ(s.line_width, interior ? 0 : 2);
            }
        }
    }
}

TEST(FmtPrimPolygonSet, HiddenEdgesWithoutAnEdgeLeaveTheAreaAlone) {
    Picture p;
    fill_attributes(p.begin(), 1, 0)
        .el(4, kPolygonSet, set_params({{kPentagon, {1, 0, 1, 0, 1}}, {square(100, 100, 200, 200), {}}}));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    expect_area(v[0]);
    EXPECT_EQ(v[0].absolute, pts16(joined({kPentagon, square(100, 100, 200, 200)})));
}

Ring zigzag(int n, int x0) {
    Ring r;
    for (int i = 0; i < n; ++i) r.emplace_back(x0 + i % 7, (i * 3) % 4000);
    return r;
}

TEST(FmtPrimPolygonSet, AreasPastOneRecordFallBackToARecordPerRing) {
    // 510 + 510 points and the four joining and closing points fill a record exactly; one more
    // point makes each ring an area of its own (its points and two closes).
    for (int first : {510, 511}) {
        SCOPED_TRACE(first);
        const Ring a = zigzag(first, 0), b = zigzag(510, 2000);
        Picture p;
        fill_attributes(p.begin(), 1, 1).el(4, kPolygonSet, set_params({{a, {}}, {b, {}}}));
        auto v = shapes(p);
        if (first == 510) {
            ASSERT_EQ(v.size(), 3u);
            EXPECT_EQ(v[0].count, 1024);
            EXPECT_EQ(v[0].absolute, pts16(joined({a, b})));
        } else {
            ASSERT_EQ(v.size(), 4u);
            EXPECT_EQ(v[0].absolute, pts16(with_first(a, 2)));
            EXPECT_EQ(v[1].absolute, pts16(with_first(b, 2)));
            expect_area(v[1]);
        }
        expect_area(v[0]);
        expect_thin_outline(v[v.size() - 2], with_first(a));
        expect_thin_outline(v[v.size() - 1], with_first(b));
    }

    // A ring longer than a record: its area, outline and runs keep their first 1024 points.
    const Ring big = zigzag(1500, 0);
    std::vector<int> visible(1500, 1);
    visible[1400] = 0;
    Picture p;
    fill_attributes(p.begin(), 1, 1).el(4, kPolygonSet, set_params({{big, visible}, {square(0, 0, 9, 9), {}}}));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].absolute, pts16(Ring(big.begin(), big.begin() + 1024)));
    // The run starts after the hidden edge and goes round past the first point.
    Ring run(big.begin() + 1401, big.end());
    run.insert(run.end(), big.begin(), big.begin() + (1024 - 99));
    expect_thin_outline(v[2], run);
    expect_thin_outline(v[3], with_first(square(0, 0, 9, 9)));
}

TEST(FmtPrimPolygonSet, SetsLargerThanTheStoreAreWrittenInPartsOfWholeRings) {
    // 20 rings of 1000 points: more than the store holds, so the rings are written in parts, each
    // part's areas before its outlines, every ring whole and in order.
    std::vector<FlaggedRing> rings;
    for (int k = 0; k < 20; ++k) rings.push_back({zigzag(1000, k * 100), {}});
    Picture p;
    fill_attributes(p.begin(), 1, 1).el(4, kPolygonSet, set_params(rings));
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 40u);
    size_t next = 0, parts = 0;
    for (size_t i = 0; i < v.size(); ++parts) {
        size_t areas = 0;
        while (i + areas < v.size() && v[i + areas].fill != 0xFFFF) ++areas;
        ASSERT_GT(areas, 0u);
        for (size_t k = 0; k < areas; ++k) {
            expect_area(v[i + k]);
            EXPECT_EQ(v[i + k].absolute, pts16(with_first(rings[next + k].points, 2))) << next + k;
            ASSERT_LT(i + areas + k, v.size());
            expect_thin_outline(v[i + areas + k], with_first(rings[next + k].points));
        }
        i += 2 * areas;
        next += areas;
    }
    EXPECT_EQ(next, rings.size());
    EXPECT_GT(parts, 1u);

    // One ring larger than the store keeps its first points and stays within records.
    Picture huge;
    fill_attributes(huge.begin(), 0, 1).el(4, kPolygonSet, set_params({{zigzag(20000, 0), {}}}));
    auto h = shapes(huge);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].absolute, pts16(Ring(zigzag(1024, 0))));
}

TEST(FmtPrimPolygonSet, AFlagCutOffReadsAsDrawn) {
    // Missing parameter bytes read with every bit set: the edge is drawn and the ring closes.
    Params cut = set_params({{square(0, 0, 100, 100), {0, 1, 1, 0}}});
    cut.bytes.resize(cut.bytes.size() - 2);
    Picture p;
    fill_attributes(p.begin(), 0, 1).el(4, kPolygonSet, cut);
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].absolute, pts16({{100, 0}, {100, 100}, {0, 100}, {0, 0}}));
}

// Figures of several regions filled: one area of all the regions, then each region outlined.
TEST(FmtPrimPolygonSet, FilledFiguresOfSeveralRegionsAreOneArea) {
    const Ring outer = square(0, 0, 1000, 1000), hole = square(300, 300, 700, 700);
    for (int visible : {1, 0}) {
        SCOPED_TRACE(visible);
        Picture p;
        fill_attributes(p.begin(), 1, visible).el(0, 8);  // BEGIN FIGURE
        p.el(4, kPolyline, points(outer)).el(3, 10);        // NEW REGION
        p.el(4, kPolygon, points(hole)).el(0, 9);
        auto v = shapes(p);
        ASSERT_EQ(v.size(), visible ? 3u : 1u);
        expect_area(v[0]);
        EXPECT_EQ(v[0].absolute, pts16(joined({outer, hole})));
        EXPECT_FALSE(inside_even_odd(v[0].absolute, {500, 500}));
        EXPECT_TRUE(inside_even_odd(v[0].absolute, {100, 500}));
        if (visible) {
            expect_thin_outline(v[1], with_first(outer));
            expect_thin_outline(v[2], with_first(hole));
        }
    }
    // Inside a figure a set's rings are regions of the figure.
    Picture p;
    fill_attributes(p.begin(), 1, 1).el(0, 8);
    p.el(4, kPolygonSet, set_params({{outer, {}}, {hole, {1, 0, 1, 1}}})).el(0, 9);
    auto v = shapes(p);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].absolute, pts16(joined({outer, hole})));
    expect_thin_outline(v[2], with_first(hole));
}

}  // namespace
