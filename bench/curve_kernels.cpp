// Times the curve kernels on the inputs a conversion gave them (a trace written by bench/arc_trace):
// the arc segments' control points, alone and behind direct-mapped caches of several sizes, and
// the Bezier flattening, recursive against direct.
//
//   curve_kernels FILE.trace
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "geometry/bezier_flattening.h"
#include "geometry/bezier_reference.h"
#include "geometry/arc_segment.h"

namespace {

// Field order follows the values of an 'A' record, as read_trace fills it by position. The centre
// is not in the trace, so equal arcs drawn at different places give equal keys.
struct Segment {
    int16_t rx, ry, x0, y0, x1, y1;
};
struct Curve {
    CurvePoint p0, c1, c2, p3;
};
// Control points relative to the ellipse's centre, like the segment's end points; drawn keeps the
// return value of arc_segment_controls.
struct Controls {
    int16_t c1x, c1y, c2x, c2y;
    bool drawn;
};

// Appends to both vectors in trace order. False means only that the file could not be opened: a
// last record cut short is dropped and the records before it are kept.
bool read_trace(const char* path, std::vector<Segment>& segments, std::vector<Curve>& curves) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::perror(path);
        return false;
    }
    int tag;
    while ((tag = std::fgetc(f)) != EOF) {
        int16_t v[8];
        // Records carry no length, so the tag alone keeps the reader in step: 12 bytes follow an
        // 'A', 16 a 'B'.
        const size_t n = tag == 'A' ? 6 : 8;
        if (std::fread(v, sizeof v[0], n, f) != n) break;
        if (tag == 'A') segments.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        else curves.push_back({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}});
    }
    std::fclose(f);
    return true;
}

// Nanoseconds per item of `body` over `items` items, repeated for at least a quarter second.
template <typename Body>
double time_per_item(size_t items, Body body) {
    using clock = std::chrono::steady_clock;
    // Without items the division at the end would be by zero.
    if (items == 0) return 0;
    body();  // warm
    size_t rounds = 0;
    const auto start = clock::now();
    auto now = start;
    // At least one round is run, so rounds is never 0 below. The clock is read once a round, which
    // spreads its cost over all items.
    do {
        body();
        ++rounds;
        now = clock::now();
    } while (now - start < std::chrono::milliseconds(250));
    return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(rounds * items);
}

uint32_t key_hash(const Segment& s) {
    // The casts to uint16_t stop sign extension: an rx of -1 must give 0xFFFF, not set all the
    // bits above it as well.
    uint64_t a = static_cast<uint16_t>(s.rx) | uint64_t{static_cast<uint16_t>(s.ry)} << 16 |
                 uint64_t{static_cast<uint16_t>(s.x0)} << 32 | uint64_t{static_cast<uint16_t>(s.y0)} << 48;
    uint32_t b = static_cast<uint16_t>(s.x1) | uint32_t{static_cast<uint16_t>(s.y1)} << 16;
    uint64_t h = (a ^ (uint64_t{b} * 0x9E3779B97F4A7C15ULL)) * 0xFF51AFD7ED558CCDULL;
    // Carries in a multiplication move only upwards, so the low bits of h depend on little more
    // than rx and x1. The callers mask low bits of the result, hence the upper half is returned.
    return static_cast<uint32_t>(h >> 32);
}

bool same(const Segment& a, const Segment& b) {
    return a.rx == b.rx && a.ry == b.ry && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

struct Entry {
    Segment key;
    Controls value;
    bool used;
};

// Zeroed first, so that the sums in main read defined values even if no control points are
// written.
Controls compute(const Segment& s) {
    Controls c{};
    c.drawn = arc_segment_controls(s.rx, s.ry, s.x0, s.y0, s.x1, s.y1, c.c1x, c.c1y, c.c2x, c.c2y);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: curve_kernels FILE.trace\n");
        return 2;
    }
    std::vector<Segment> segments;
    std::vector<Curve> curves;
    if (!read_trace(argv[1], segments, curves)) return 1;
    std::printf("%s: %zu arc segments, %zu curves\n", argv[1], segments.size(), curves.size());

    // Stores to a volatile must be carried out, so the compiler cannot drop the timed loops as
    // unused.
    volatile int32_t sink = 0;
    const double plain = time_per_item(segments.size(), [&] {
        int32_t sum = 0;
        for (const Segment& s : segments) {
            const Controls c = compute(s);
            sum += c.c1x + c.c1y + c.c2x + c.c2y;
        }
        sink = sum;
    });
    std::printf("arc_segment_controls: %.1f ns a segment\n", plain);
    // Powers of two, so that size - 1 works as a mask: 64 gives 63, the low six bits. With size 1
    // only an immediate repeat hits.
    for (size_t size : {1u, 4u, 16u, 64u, 256u, 1024u, 4096u}) {
        std::vector<Entry> cache(size);
        size_t hits = 0;
        // Hits are counted in an untimed pass that starts empty, as each timed round does, so the
        // rate holds for those rounds too.
        for (const Segment& s : segments) {
            Entry& e = cache[key_hash(s) & (size - 1)];
            if (e.used && same(e.key, s)) {
                ++hits;
            } else {
                e = {s, compute(s), true};
            }
        }
        const double cached = time_per_item(segments.size(), [&] {
            // Without this a round would hit entries left by the round before. The clearing is
            // part of the time shown.
            for (Entry& e : cache) e.used = false;
            int32_t sum = 0;
            for (const Segment& s : segments) {
                Entry& e = cache[key_hash(s) & (size - 1)];
                if (!e.used || !same(e.key, s)) e = {s, compute(s), true};
                sum += e.value.c1x + e.value.c1y + e.value.c2x + e.value.c2y;
            }
            sink = sum;
        });
        std::printf("  direct-mapped cache of %4zu: %5.1f %% hits, %.1f ns a segment\n", size,
                    segments.empty() ? 0.0 : 100.0 * static_cast<double>(hits) / static_cast<double>(segments.size()),
                    cached);
    }

    size_t short_ones = 0, mismatches = 0;
    for (const Curve& c : curves) {
        CurvePoint a[kMaxBezierPoints], b[kMaxBezierPoints];
        const int n = bezier_reference::flatten_bezier(c.p0, c.c1, c.c2, c.p3, a);
        const int m = flatten_bezier(c.p0, c.c1, c.c2, c.p3, b);
        if (n < kMaxBezierPoints) ++short_ones;
        bool equal = n == m;
        // Points are compared only when the counts agree, so neither array is read past what was
        // written.
        for (int i = 0; equal && i < n; ++i) equal = a[i].x == b[i].x && a[i].y == b[i].y;
        if (!equal) ++mismatches;
    }
    const double recursive = time_per_item(curves.size(), [&] {
        int32_t sum = 0;
        for (const Curve& c : curves) {
            CurvePoint out[kMaxBezierPoints];
            const int n = bezier_reference::flatten_bezier(c.p0, c.c1, c.c2, c.p3, out);
            sum += n + out[n - 1].x;
        }
        sink = sum;
    });
    const double direct = time_per_item(curves.size(), [&] {
        int32_t sum = 0;
        for (const Curve& c : curves) {
            CurvePoint out[kMaxBezierPoints];
            const int n = flatten_bezier(c.p0, c.c1, c.c2, c.p3, out);
            // Uses the count and the last point, which relies on at least one point per curve.
            sum += n + out[n - 1].x;
        }
        sink = sum;
    });
    std::printf("Bezier flattening: recursive %.1f ns, direct %.1f ns a curve (%.2fx); %zu of %zu curves stop early, "
                "%zu differ\n",
                recursive, direct, direct > 0 ? recursive / direct : 0.0, short_ones, curves.size(), mismatches);
    // A run also serves as a check: one differing curve is enough for status 1.
    return mismatches == 0 ? 0 : 1;
}
