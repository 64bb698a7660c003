#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/point_mapping.h"

namespace {

struct Point {
    int16_t x, y;
};

FrameTransform transform(uint32_t sx, uint32_t sy, uint32_t ox, uint32_t oy) {
    FrameTransform t;
    t.scale_xx = static_cast<Fixed>(sx);
    t.scale_yy = static_cast<Fixed>(sy);
    t.offset_x = static_cast<Fixed>(ox);
    t.offset_y = static_cast<Fixed>(oy);
    refresh_mapping_words(t);
    return t;
}

// Runs of every length up to a record's, mapped at once, against map_point on each point: scales
// whose halves carry and wrap, offsets at the wrap, every 16-bit coordinate.
TEST(GeometryPointMapping, RunsMapAsEachPointAlone) {
    std::mt19937 rng(26);
    auto next = [&] { return static_cast<uint32_t>(rng()); };
    std::vector<FrameTransform> transforms = {
        transform(0x10000, 0x10000, 0, 0),                   // identity
        transform(0x8000, 0x7FFF, 0x8000, 0xFFFF7FFFu),       // low halves with their sign bit set and not
        transform(0x18000, 0xFFFF8000u, 0x7FFF8000u, 0x80000000u),
        transform(0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 1),  // the largest magnitudes: every product wraps
        transform(0, 0xFFFFFFFFu, 0x12345678, 0x9ABCDEF0u),
    };
    for (int i = 0; i < 60; ++i) transforms.push_back(transform(next(), next() % 0x40000, next(), next()));
    // Scales within +-0.5, without high halves (the loop that leaves their product out), and one
    // just outside on either axis.
    auto small_scale = [&] { return static_cast<uint32_t>(static_cast<int32_t>(next() % 65536u) - 32768); };
    transforms.push_back(transform(0x2000, 0x2000, 0, 0x7FFF8000u));
    transforms.push_back(transform(0x7FFF, 0xFFFF8000u, 0xFFFFFFFFu, 0x8000));
    transforms.push_back(transform(0x8000, 0x7FFF, 0x1234, 0x5678));
    transforms.push_back(transform(0x7FFF, 0xFFFF7FFFu, 0x1234, 0x5678));
    for (int i = 0; i < 30; ++i) transforms.push_back(transform(small_scale(), small_scale(), next(), next()));

    std::vector<Point> in(65536);
    for (uint32_t v = 0; v < in.size(); ++v)  // x takes every value in order, y every value in another
        in[v] = Point{static_cast<int16_t>(v), static_cast<int16_t>(v * 40503u)};
    std::vector<Point> out(in.size()), expected(in.size());
    for (const FrameTransform& t : transforms) {
        for (size_t i = 0; i < in.size(); ++i) {
            int16_t x = in[i].x, y = in[i].y;
            map_point(t, x, y);
            expected[i] = Point{x, y};
        }
        for (size_t at = 0; at < in.size(); at += 1024) map_points(t, &in[at], &out[at], 1024);
        for (size_t i = 0; i < in.size(); ++i) {
            ASSERT_EQ(out[i].x, expected[i].x) << i << " scale " << t.scale_xx << " offset " << t.offset_x;
            ASSERT_EQ(out[i].y, expected[i].y) << i << " scale " << t.scale_yy << " offset " << t.offset_y;
        }
        // Short runs, whole groups of four and ends that overlap the group before: nothing beyond
        // the run is written.
        for (uint16_t n = 0; n <= 13; ++n) {
            const size_t from = 977u * n;
            Point shorter[14];
            for (Point& p : shorter) p = Point{-1, -1};
            map_points(t, &in[from], shorter, n);
            for (uint16_t i = 0; i < n; ++i) {
                ASSERT_EQ(shorter[i].x, expected[from + i].x) << n;
                ASSERT_EQ(shorter[i].y, expected[from + i].y) << n;
            }
            EXPECT_EQ(shorter[n].x, -1) << n;
            EXPECT_EQ(shorter[n].y, -1) << n;
        }
    }
}

// The transforms the operations make keep their mapping words with them: runs mapped under them
// agree with map_point, through compositions, pushes, pops and a reset.
TEST(GeometryPointMapping, ComposedTransformsKeepTheirMappingWords) {
    auto expect_words = [](const FrameTransform& t) {
        EXPECT_EQ(t.words, mapping_words(t.scale_xx, t.scale_yy, t.offset_x, t.offset_y));
        Point in[9], out[9];
        for (int i = 0; i < 9; ++i) in[i] = Point{static_cast<int16_t>(i * 7919 - 32768), static_cast<int16_t>(32767 - i * 6007)};
        map_points(t, in, out, 9);
        for (const Point& p : in) {
            int16_t x = p.x, y = p.y;
            map_point(t, x, y);
            EXPECT_EQ(out[&p - in].x, x);
            EXPECT_EQ(out[&p - in].y, y);
        }
    };
    FrameTransform t;
    TransformStack stack;
    expect_words(t);
    compose_scale(t, kFrameMax, kFrameMax, 32767, -32767);  // within +-0.5: no high halves
    compose_translation(t, 0, 32767);
    expect_words(t);
    push_transform(stack, t);
    compose_scale(t, kFrameMax, kFrameMax, 100, -300);  // above 1
    compose_translation(t, -50, 300);
    expect_words(t);
    pop_transform(stack, t);
    expect_words(t);
    reset_transform(t, stack);
    expect_words(t);
    EXPECT_EQ(t.words, FrameTransform{}.words);
}

}  // namespace
