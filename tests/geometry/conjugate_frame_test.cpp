// Ellipses given by conjugate diameters: the classification, the change into the frame of the radii
// and back, and ELLIPSE and ELLIPTICAL ARC drawn through the whole conversion under the one-to-one
// extent, measured against the true curve c + cos t U + sin t V.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fmt/primitives_picture.h"
#include "geometry/conjugate_frame.h"

namespace {

using namespace picture;
using Point = std::pair<int16_t, int16_t>;

enum : int { kEllipse = 17, kEllipticalArc = 18, kEllipticalArcClose = 19 };

ConjugateFrame frame_of(int cx, int cy, int ux, int uy, int vx, int vy) {
    return {int16_t(cx), int16_t(cy), int16_t(ux), int16_t(uy), int16_t(vx), int16_t(vy)};
}

TEST(ConjugateFrame, ClassifiesTheRadii) {
    struct Case {
        int ux, uy, vx, vy;
        ConjugateKind kind;
    };
    using K = ConjugateKind;
    const Case cases[] = {
        {300, 0, 0, 200, K::on_axes_counter_clockwise},
        {300, 0, 0, -200, K::on_axes_clockwise},
        {0, 300, 200, 0, K::on_axes_clockwise},
        {0, -300, 200, 0, K::on_axes_counter_clockwise},
        {300, 0, 600, 0, K::on_axes_counter_clockwise},  // along one axis: drawn as today, flat
        {0, 0, 0, 0, K::on_axes_counter_clockwise},
        {-32768, 0, 0, -32768, K::on_axes_counter_clockwise},  // the product 2^30 still fits
        {-32768, 0, 0, 32767, K::on_axes_clockwise},
        {30, 40, -40, 30, K::tilted},
        {30, 40, 40, -30, K::tilted},
        {300, 0, 5, 200, K::tilted},  // one radius off the axes is enough
        {30, 40, 60, 80, K::parallel},
        {0, 0, 5, 7, K::parallel},
        {-32768, -32768, 32767, 32767, K::parallel},
        {32767, -32768, -32768, 32767, K::tilted},   // cross product -65535
        {-32768, -32768, 32767, -32768, K::tilted},  // cross product 2^31 - 2^15
    };
    for (const Case& c : cases)
        EXPECT_EQ(classify_conjugates(frame_of(0, 0, c.ux, c.uy, c.vx, c.vy)), c.kind)
            << c.ux << ", " << c.uy << " / " << c.vx << ", " << c.vy;
    // The radii are 16-bit differences that wrap.
    ConjugateFrame f = conjugate_frame(-32768, 10, 32767, 10, -32768, 20);
    EXPECT_EQ(Point(f.ux, f.uy), Point(-1, 0));
    EXPECT_EQ(Point(f.vx, f.vy), Point(0, 10));
}

TEST(ConjugateFrame, VectorsBecomePointsOfTheCircleOnTheSameRay) {
    struct Case {
        int ux, uy, vx, vy, x, y, fx, fy;
    };
    const Case cases[] = {
        // A circle of radius 50 on tilted radii: U and V become the frame's axes.
        {30, 40, -40, 30, 30, 40, 16384, 0},
        {30, 40, -40, 30, -40, 30, 0, 16384},
        {30, 40, -40, 30, -3, -4, -16384, 0},
        // Radii running clockwise: V still becomes (0, r), so the arc in the frame runs from U to V.
        {30, 40, 40, -30, 40, -30, 0, 16384},
        {30, 40, 40, -30, 30, 40, 16384, 0},
        // The unit vector (1, 0) lies on the ray of (3, -4) in the frame of the first: scaled up exactly.
        {30, 40, -40, 30, 1, 0, 9830, -13107},
        // Long vectors and products beyond 32 bits are shifted down.
        {30, 40, -40, 30, 32767, -32768, -2318, -16219},
        {-32768, -32768, 32767, -32768, -32768, 32767, 0, -16384},  // (65535, -2^31 + 2^15)
    };
    for (const Case& c : cases) {
        int16_t x = int16_t(c.x), y = int16_t(c.y);
        ASSERT_TRUE(vector_onto_frame_circle(frame_of(0, 0, c.ux, c.uy, c.vx, c.vy), x, y)) << c.x << ", " << c.y;
        EXPECT_EQ(Point(x, y), Point(int16_t(c.fx), int16_t(c.fy))) << c.x << ", " << c.y;
    }
    int16_t x = 0, y = 0;
    EXPECT_FALSE(vector_onto_frame_circle(frame_of(0, 0, 30, 40, -40, 30), x, y));
    x = 5;
    y = 7;
    EXPECT_FALSE(vector_onto_frame_circle(frame_of(0, 0, 30, 40, 60, 80), x, y));
    EXPECT_EQ(Point(x, y), Point(5, 7));
}

// Every combination of extreme components: defined (under the sanitizers), and each vector that is
// not 0 lands on the circle on its own ray.
TEST(ConjugateFrame, ExtremeRadiiAndVectorsStayDefined) {
    const int values[] = {-32768, -32767, -16384, -1, 0, 1, 3, 16383, 32767};
    for (int ux : values)
        for (int uy : values)
            for (int vx : values)
                for (int vy : values) {
                    ConjugateFrame f = frame_of(0, 0, ux, uy, vx, vy);
                    if (classify_conjugates(f) != ConjugateKind::tilted) continue;
                    const double cross = double(ux) * vy - double(uy) * vx;
                    for (int sx : values)
                        for (int sy : values) {
                            int16_t x = int16_t(sx), y = int16_t(sy);
                            bool ok = vector_onto_frame_circle(f, x, y);
                            ASSERT_EQ(ok, sx != 0 || sy != 0);
                            if (!ok) continue;
                            // The ray in the frame: s solved for s = a U + b V.
                            double a = (double(sx) * vy - double(sy) * vx) / cross;
                            double b = (double(ux) * sy - double(uy) * sx) / cross;
                            double t = std::atan2(b, a);
                            ASSERT_NEAR(x, 16384 * std::cos(t), 3.0) << ux << " " << uy << " " << vx << " " << vy;
                            ASSERT_NEAR(y, 16384 * std::sin(t), 3.0) << ux << " " << uy << " " << vx << " " << vy;
                        }
                    int16_t x = 16384, y = 0;
                    map_from_frame(f, x, y);
                    int16_t mx = -16384, my = 16384;
                    map_from_frame(f, mx, my);
                }
}

TEST(ConjugateFrame, MapsCirclePointsBackOntoTheRadii) {
    struct Case {
        int cx, cy, ux, uy, vx, vy, x, y, mx, my;
    };
    const Case cases[] = {
        {1000, 1000, 30, 40, -40, 30, 16384, 0, 1030, 1040},
        {1000, 1000, 30, 40, -40, 30, 0, 16384, 960, 1030},
        {1000, 1000, 30, 40, -40, 30, -16384, 0, 970, 960},
        {0, 0, 1, 1, -1, 1, 8192, 8192, 0, 2},  // each term rounds its half away from zero
        {0, 0, 1, 1, -1, 1, -8192, 8192, -2, 0},
        {0, 0, -32768, 0, 0, 1, 16384, 0, -32767, 0},           // mul_div saturates an operand of -32768
        {32767, 32767, 32767, 32767, 1, 1, 16384, 0, -2, -2},   // the sums wrap in 16 bits
    };
    for (const Case& c : cases) {
        int16_t x = int16_t(c.x), y = int16_t(c.y);
        map_from_frame(frame_of(c.cx, c.cy, c.ux, c.uy, c.vx, c.vy), x, y);
        EXPECT_EQ(Point(x, y), Point(int16_t(c.mx), int16_t(c.my))) << c.x << ", " << c.y;
    }
}

std::vector<ShapeView> shapes_of(Picture& p) {
    std::vector<ShapeView> out;
    for (const FmtRecord& r : objects(p))
        if (is_shape(r)) out.push_back(shape_of(r));
    return out;
}

ShapeView only_shape(int id, const Params& params) {
    Picture p;
    p.begin().el(4, id, params);
    auto v = shapes_of(p);
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? ShapeView{} : v[0];
}

struct Conjugates {
    int cx, cy, ux, uy, vx, vy;
    Params params() const { return Params().point(cx, cy).point(cx + ux, cy + uy).point(cx + vx, cy + vy); }
};

// The distance of p from the curve c + cos t U + sin t V, found by sampling t and refining.
double distance_from_curve(const Conjugates& e, Point p) {
    auto distance = [&](double t) {
        double x = e.cx + std::cos(t) * e.ux + std::sin(t) * e.vx;
        double y = e.cy + std::cos(t) * e.uy + std::sin(t) * e.vy;
        return std::hypot(p.first - x, p.second - y);
    };
    const int samples = 4096;
    const double step = 2 * std::numbers::pi / samples;
    double best_t = 0, best = distance(0);
    for (int i = 1; i < samples; ++i)
        if (double d = distance(i * step); d < best) best = d, best_t = i * step;
    double lo = best_t - step, hi = best_t + step;
    for (int i = 0; i < 60; ++i) {
        double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        (distance(m1) < distance(m2) ? hi : lo) = (distance(m1) < distance(m2) ? m2 : m1);
    }
    return std::min(best, distance((lo + hi) / 2));
}

const Conjugates kTilted[] = {
    {2048, 2048, 1200, 500, -300, 900},   // counter-clockwise
    {2048, 2048, 1200, 500, 300, -900},   // the same radii running clockwise
    {2048, 2048, 1000, 577, -1000, 577},  // an isometric circle
    {2048, 2048, 1500, 1400, -20, 20},    // long and thin
    {2048, 2048, 1800, 100, 1700, 300},   // nearly parallel radii
    {2048, 2048, 30, 40, -40, 30},
    {2048, 2048, 3, 4, -4, 3},
};

TEST(ConjugateFrameConversion, TiltedEllipsesLieOnTheTrueCurve) {
    for (const Conjugates& e : kTilted) {
        ShapeView v = only_shape(kEllipse, e.params());
        ASSERT_GE(v.absolute.size(), 6u) << e.ux << ", " << e.uy;
        // Begun at the first diameter's end, the quarters ending on the diameters' ends.
        EXPECT_EQ(v.absolute.front(), Point(int16_t(e.cx + e.ux), int16_t(e.cy + e.uy)));
        EXPECT_EQ(v.absolute.back(), v.absolute.front());
        if (v.absolute.size() == 66u) {
            EXPECT_EQ(v.absolute[16], Point(int16_t(e.cx + e.vx), int16_t(e.cy + e.vy)));
            EXPECT_EQ(v.absolute[32], Point(int16_t(e.cx - e.ux), int16_t(e.cy - e.uy)));
            EXPECT_EQ(v.absolute[48], Point(int16_t(e.cx - e.vx), int16_t(e.cy - e.vy)));
        }
        for (Point p : v.absolute) ASSERT_LE(distance_from_curve(e, p), 2.0) << e.ux << ", " << e.uy;
    }
}

// The angle of p about the centre, unwrapped step by step: the sweep of the drawn arc.
std::vector<double> unwrapped_angles(const std::vector<Point>& pts, int cx, int cy) {
    std::vector<double> out;
    for (Point p : pts) {
        double a = std::atan2(p.second - cy, p.first - cx);
        if (!out.empty()) {
            while (a - out.back() > std::numbers::pi) a -= 2 * std::numbers::pi;
            while (a - out.back() < -std::numbers::pi) a += 2 * std::numbers::pi;
        }
        out.push_back(a);
    }
    return out;
}

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// From the ray of s to the ray of e, turning from U toward V: counter-clockwise in VDC when the
// radii run counter-clockwise, clockwise when they run clockwise.
TEST(ConjugateFrameConversion, TiltedArcsRunFromTheStartRayToTheEndRayTheWayTheRadiiTurn) {
    struct Case {
        Conjugates e;
        int sx, sy, ex, ey;
        double sweep;  // degrees in VDC, positive counter-clockwise
    };
    const Case cases[] = {
        {kTilted[0], 1, 0, 0, 1, 90},
        {kTilted[1], 1, 0, 0, 1, -270},
        {kTilted[0], 0, 1, 1, 0, 270},
        {kTilted[1], 0, 1, 1, 0, -90},
        {kTilted[2], -1, -1, 1, -1, 90},
        {kTilted[3], 1, 1, -1, -1, 180},
        {kTilted[4], 7, 1, -7, -1, 180},
        {kTilted[4], 7, 1, 7, 1000, 0},  // almost parallel to the radii: the short way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e.ux << ", " << c.e.uy << " / " << c.e.vx << ", " << c.e.vy << ": "
                                        << c.sx << ", " << c.sy << " to " << c.ex << ", " << c.ey);
        ShapeView v = only_shape(kEllipticalArc, c.e.params().point(c.sx, c.sy).point(c.ex, c.ey));
        ASSERT_GE(v.absolute.size(), 2u);
        for (Point p : v.absolute) ASSERT_LE(distance_from_curve(c.e, p), 2.0) << p.first << ", " << p.second;
        std::vector<double> a = unwrapped_angles(v.absolute, c.e.cx, c.e.cy);
        for (size_t i = 1; i < a.size(); ++i) {
            if (c.sweep > 0) {
                ASSERT_GE(a[i], a[i - 1]) << i;
            } else if (c.sweep < 0) {
                ASSERT_LE(a[i], a[i - 1]) << i;
            }
        }
        // The ends lie on the rays of s and e, up to the rounding of points near the centre.
        const double tolerance = 1.5;
        EXPECT_NEAR(degrees(std::remainder(a.front() - std::atan2(c.sy, c.sx), 2 * std::numbers::pi)), 0, tolerance);
        EXPECT_NEAR(degrees(std::remainder(a.back() - std::atan2(c.ey, c.ex), 2 * std::numbers::pi)), 0, tolerance);
        if (c.sweep != 0) {
            EXPECT_NEAR(degrees(a.back() - a.front()), c.sweep, 2 * tolerance);
        }
    }
}

TEST(ConjugateFrameConversion, TiltedPieClosesThroughTheCentre) {
    const Conjugates& e = kTilted[0];
    ShapeView open = only_shape(kEllipticalArc, e.params().point(1, 0).point(0, 1));
    ShapeView pie = only_shape(kEllipticalArcClose, e.params().point(1, 0).point(0, 1).i16(0));
    ASSERT_EQ(pie.absolute.size(), open.absolute.size() + 2);
    EXPECT_EQ(std::vector<Point>(pie.absolute.begin(), pie.absolute.end() - 2), open.absolute);
    EXPECT_EQ(pie.absolute[open.absolute.size()], Point(2048, 2048));
    EXPECT_EQ(pie.absolute.back(), open.absolute.front());
    ShapeView chord = only_shape(kEllipticalArcClose, e.params().point(1, 0).point(0, 1).i16(1));
    ASSERT_EQ(chord.absolute.size(), open.absolute.size() + 1);
    EXPECT_EQ(chord.absolute.back(), open.absolute.front());
}

// On the axes a clockwise pair of radii draws today's counter-clockwise arc from e to s.
TEST(ConjugateFrameConversion, ClockwiseArcOnTheAxesIsTheCounterClockwiseArcReversed) {
    const int vectors[][4] = {{1000, 0, 0, 1000}, {0, 1000, 1000, 0}, {-3, 5, 7, -1}, {1000, 0, 2000, 0}};
    for (int close : {-1, 0, 1}) {
        for (const auto& v : vectors) {
            SCOPED_TRACE(testing::Message() << v[0] << ", " << v[1] << " to " << v[2] << ", " << v[3] << " close " << close);
            auto arc = [&](int vy, int sx, int sy, int ex, int ey) {
                Params p = Params().point(1000, 1000).point(1300, 1000).point(1000, 1000 + vy).point(sx, sy).point(ex, ey);
                if (close >= 0) p.i16(close);
                return only_shape(close >= 0 ? kEllipticalArcClose : kEllipticalArc, p).absolute;
            };
            EXPECT_EQ(arc(-200, v[0], v[1], v[2], v[3]), arc(200, v[2], v[3], v[0], v[1]))
                << v[0] << ", " << v[1] << " to " << v[2] << ", " << v[3] << " close " << close;
        }
    }
    // The whole ellipse is the same figure either way round.
    EXPECT_EQ(only_shape(kEllipse, Params().point(1000, 1000).point(1300, 1000).point(1000, 800)).absolute,
              only_shape(kEllipse, Params().point(1000, 1000).point(1300, 1000).point(1000, 1200)).absolute);
}

TEST(ConjugateFrameConversion, DegenerateTiltedConjugatesDrawNothing) {
    auto count = [](int id, const Params& p) {
        Picture pic;
        pic.begin().el(4, id, p);
        return shapes_of(pic).size();
    };
    const Params parallel = Conjugates{2048, 2048, 300, 400, -600, -800}.params();
    EXPECT_EQ(count(kEllipse, parallel), 0u);
    EXPECT_EQ(count(kEllipticalArc, Params(parallel).point(1, 0).point(0, 1)), 0u);
    const Params tilted = kTilted[0].params();
    EXPECT_EQ(count(kEllipticalArc, Params(tilted).point(0, 0).point(0, 1)), 0u);  // a zero vector
    EXPECT_EQ(count(kEllipticalArc, Params(tilted).point(1, 0).point(0, 0)), 0u);
    EXPECT_EQ(count(kEllipticalArc, Params(tilted).point(1, 0).point(1, 0)), 0u);  // identical vectors
    EXPECT_EQ(count(kEllipticalArc, Params(tilted).point(1, 0).point(2, 0)), 1u);  // the same ray: a full turn
    // Radius sums that wrap to 0 in 16 bits draw nothing, tilted or not.
    const Params wrapped = Params().point(0, 0).point(-32768, 5).point(-32768, -7).point(1, 0).point(0, 1);
    EXPECT_EQ(count(kEllipticalArc, wrapped), 0u);
}

// ELLIPSE and ELLIPTICAL ARC on conjugate radii of extreme components: the conversion finishes, and
// every shape stays within the point buffer.
TEST(ConjugateFrameConversion, ExtremeConjugatesStayDefined) {
    const int values[] = {-32768, -32767, -1, 0, 1, 32767};
    Picture p;
    p.begin();
    for (int ux : values)
        for (int uy : values)
            for (int vx : values)
                for (int vy : values) {
                    Params ends = Params().point(0, 0).point(ux, uy).point(vx, vy);
                    p.el(4, kEllipse, ends);
                    p.el(4, kEllipticalArc, Params(ends).point(vy, -32768).point(ux, 1));
                    p.el(4, kEllipticalArcClose, Params(ends).point(-1, 0).point(32767, vx).i16(0));
                }
    auto drawn = shapes_of(p);
    EXPECT_GT(drawn.size(), 1000u);
    for (const ShapeView& v : drawn) EXPECT_LE(v.count, 1024u);
}

}  // namespace
