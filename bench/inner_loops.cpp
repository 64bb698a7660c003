// The inner loops of a conversion, one by one: framing and decoding of POLYLINE points through the
// whole pipeline into memory, writing shape records, and the integer arithmetic under them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "picture_generator.h"
#include "convert/conversion.h"
#include "fmt/fmt_writer.h"
#include "fmt/shape_record.h"
#include "geometry/bezier_flattening.h"
#include "geometry/bezier_reference.h"
#include "geometry/arc_segment.h"
#include "geometry/fixed_arith.h"
#include "convert/session.h"

namespace {

// A sink that only counts, so that the benchmark measures the converter and not a copy.
bool count_bytes(void* context, const uint8_t*, size_t size) {
    *static_cast<size_t*>(context) += size;
    return true;
}

std::unique_ptr<Session> fresh_session() {
    auto s = std::make_unique<Session>();
    reset_session(*s);
    return s;
}

// A metafile of `count` POLYLINEs of `points` points each.
std::vector<uint8_t> polylines(int count, int points) {
    bench::PictureGenerator g(bench::Picture::polyline, 42);
    g.begin("BENCH");
    for (int i = 0; i < count; ++i) g.polyline(points);
    g.end();
    return g.w.release();
}

// Whole conversion of POLYLINEs from memory into a counting sink; bytes/s are metafile bytes.
void BM_ConvertPolylines(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::vector<uint8_t> cgm = polylines((1 << 20) / (4 * points), points);
    auto s = fresh_session();
    size_t out = 0;
    for (auto _ : state) {
        convert_memory(*s, cgm.data(), cgm.size(), "BENCH.FMT", count_bytes, &out);
    }
    benchmark::DoNotOptimize(out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cgm.size()));
    state.counters["out/in"] = static_cast<double>(out) / static_cast<double>(state.iterations() * cgm.size());
}
BENCHMARK(BM_ConvertPolylines)->Arg(2)->Arg(16)->Arg(300)->Arg(1000);

// The same elements read with read_element while no document is open: framing, point decoding and
// mapping without the record output (writes to a closed writer are dropped).
void BM_ReadPolylineElements(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::vector<uint8_t> cgm = polylines((1 << 20) / (4 * points), points);
    auto s = fresh_session();
    size_t elements = 0;
    for (auto _ : state) {
        open_metafile_memory(s->decoder.reader, cgm.data(), cgm.size());
        while (convert_next_element(*s) == 0) ++elements;
        close_metafile(s->decoder.reader);
    }
    benchmark::DoNotOptimize(elements);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cgm.size()));
}
BENCHMARK(BM_ReadPolylineElements)->Arg(16)->Arg(300);

// Whole conversion of each benchmark picture (about 1 MB) from memory.
void BM_ConvertPicture(benchmark::State& state) {
    const auto kind = static_cast<bench::Picture>(state.range(0));
    const std::vector<uint8_t> cgm = bench::make_metafile(kind, 1 << 20, 7);
    auto s = fresh_session();
    size_t out = 0;
    for (auto _ : state) {
        convert_memory(*s, cgm.data(), cgm.size(), "BENCH.FMT", count_bytes, &out);
    }
    benchmark::DoNotOptimize(out);
    state.SetLabel(bench::picture_name(kind));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cgm.size()));
    state.counters["out/in"] = static_cast<double>(out) / static_cast<double>(state.iterations() * cgm.size());
}
BENCHMARK(BM_ConvertPicture)
    ->Arg(static_cast<int>(bench::Picture::polyline))
    ->Arg(static_cast<int>(bench::Picture::polygon))
    ->Arg(static_cast<int>(bench::Picture::text))
    ->Arg(static_cast<int>(bench::Picture::curve));

// A batch of small metafiles converted one after another with the same session.
void BM_ConvertSmallFiles(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    bench::Lcg sizes(0xB47C4u);
    for (unsigned i = 0; i < 64; ++i) files.push_back(bench::make_metafile(bench::Picture::mixed, 512 + sizes.below(4096), 1000 + i));
    auto s = fresh_session();
    size_t out = 0;
    for (auto _ : state) {
        for (const auto& f : files) convert_memory(*s, f.data(), f.size(), "SMALL.FMT", count_bytes, &out);
    }
    benchmark::DoNotOptimize(out);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * files.size()));
}
BENCHMARK(BM_ConvertSmallFiles);

// Filling the PointBuffer with 1024 points and writing them as one shape record.
void BM_EmitObject1024(benchmark::State& state) {
    auto s = fresh_session();
    size_t out = 0;
    open_writer(s->writer, count_bytes, &out);
    bench::Lcg rng(9);
    FramePoint points[kMaxPoints];
    for (auto& p : points) p = {static_cast<int16_t>(rng.below(4096)), static_cast<int16_t>(rng.below(4096))};
    for (auto _ : state) {
        begin_object(s->pending, s->shape_pen);
        for (const auto& p : points) add_point(s->pending, p.x, p.y);
        emit_object(s->writer, s->pending, s->shape_pen);
    }
    close_writer(s->writer);
    benchmark::DoNotOptimize(out);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kMaxPoints));
    state.SetBytesProcessed(static_cast<int64_t>(out));
}
BENCHMARK(BM_EmitObject1024);

// The same without the record: what the PointBuffer costs alone.
void BM_AddPoints1024(benchmark::State& state) {
    auto s = fresh_session();
    bench::Lcg rng(9);
    FramePoint points[kMaxPoints];
    for (auto& p : points) p = {static_cast<int16_t>(rng.below(4096)), static_cast<int16_t>(rng.below(4096))};
    for (auto _ : state) {
        begin_object(s->pending, s->shape_pen);
        for (const auto& p : points) add_point(s->pending, p.x, p.y);
        benchmark::DoNotOptimize(s->pending.count);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kMaxPoints));
}
BENCHMARK(BM_AddPoints1024);

struct Triple {
    int16_t a, b, c;
};

std::vector<Triple> arithmetic_inputs() {
    bench::Lcg rng(77);
    std::vector<Triple> v(1024);
    for (auto& t : v) {
        t.a = static_cast<int16_t>(rng.range(-32767, 32767));
        t.b = static_cast<int16_t>(rng.range(-32767, 32767));
        t.c = static_cast<int16_t>(rng.range(1, 32767) * (rng.below(2) ? 1 : -1));
    }
    return v;
}

void BM_MulDiv(benchmark::State& state) {
    const std::vector<Triple> in = arithmetic_inputs();
    for (auto _ : state) {
        int32_t sum = 0;
        for (const auto& t : in) sum += mul_div(t.a, t.b, t.c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_MulDiv);

void BM_VectorLength(benchmark::State& state) {
    const std::vector<Triple> in = arithmetic_inputs();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const auto& t : in) sum += vector_length(t.a, t.b);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_VectorLength);

struct Curve {
    CurvePoint p0, c1, c2, p3;
};

CurvePoint curve_point(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

// 4096 curves of one kind: 0 the quarter circles of the curve picture (radius 10..3000 around a
// random centre), 1 curves over the whole range, 2 curves a few units across.
std::vector<Curve> curves(int kind) {
    bench::Lcg rng(31 + static_cast<uint64_t>(kind));
    std::vector<Curve> v;
    while (v.size() < 4096) {
        if (kind == 0) {
            const int16_t r = static_cast<int16_t>(rng.range(10, 3000));
            const int cx = rng.range(3000, 29767), cy = rng.range(3000, 29767);
            const int16_t ends[5][2] = {{r, 0}, {0, r}, {low16(-r), 0}, {0, low16(-r)}, {r, 0}};
            for (int q = 0; q < 4; ++q) {
                int16_t c1x, c1y, c2x, c2y;
                if (!arc_segment_controls(r, r, ends[q][0], ends[q][1], ends[q + 1][0], ends[q + 1][1], c1x, c1y, c2x, c2y))
                    continue;
                v.push_back({curve_point(cx + ends[q][0], cy + ends[q][1]), curve_point(cx + c1x, cy + c1y),
                             curve_point(cx + c2x, cy + c2y), curve_point(cx + ends[q + 1][0], cy + ends[q + 1][1])});
            }
        } else {
            const int span = kind == 1 ? 32767 : 3;
            const int x = rng.range(-32768, 32767), y = rng.range(-32768, 32767);
            auto near = [&](int base) { return curve_point(base + rng.range(-span, span), 0).x; };
            v.push_back({{near(x), near(y)}, {near(x), near(y)}, {near(x), near(y)}, {near(x), near(y)}});
        }
    }
    return v;
}

const char* curve_kind(int kind) { return kind == 0 ? "quarter circles" : kind == 1 ? "whole range" : "tiny"; }

// The recursive flattening as the converter does it, the end points into an array.
void BM_FlattenBezierRecursive(benchmark::State& state) {
    const std::vector<Curve> in = curves(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int32_t sum = 0;
        for (const Curve& c : in) {
            CurvePoint out[kMaxBezierPoints];
            const int n = bezier_reference::flatten_bezier(c.p0, c.c1, c.c2, c.p3, out);
            sum += n + out[n - 1].x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(curve_kind(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_FlattenBezierRecursive)->Arg(0)->Arg(1)->Arg(2);

// The same points from the curve at j/16, with the subdivision only where a piece may stop early.
void BM_FlattenBezierDirect(benchmark::State& state) {
    const std::vector<Curve> in = curves(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int32_t sum = 0;
        for (const Curve& c : in) {
            CurvePoint out[kMaxBezierPoints];
            const int n = flatten_bezier(c.p0, c.c1, c.c2, c.p3, out);
            sum += n + out[n - 1].x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(curve_kind(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_FlattenBezierDirect)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
