// Records the inputs of every arc segment and every Bezier a conversion flattens, for the curve
// kernels' measurements (bench/curve_kernels.cpp):
//
//   arc_trace OUT.trace FILE...    converts each metafile in memory and appends its records to OUT
//
// The calls are intercepted with the linker's --wrap, which sees only calls between object files:
// build it without interprocedural optimisation (any build type but Release and RelWithDebInfo).
// Record layout, native 16-bit values: 'A' rx ry x0 y0 x1 y1 (segment, relative to the centre) or
// 'B' x0 y0 c1x c1y c2x c2y x3 y3 (curve from the current point).
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "convert/conversion.h"
#include "convert/session.h"
#include "geometry/arc_segment.h"
#include "geometry/fixed_arith.h"
#include "geometry/point_run.h"

// The wrapped symbols are the mangled names, so the functions are named by assembler labels.
#define ADD_ARC_SEGMENT "_Z15add_arc_segmentR8PointRunssssssss"
#define FLATTEN_BEZIER "_Z14flatten_bezier10CurvePointS_S_S_PS_"
#define ELLIPSE_QUARTERS "_Z16ellipse_quartersss"
void real_add_arc_segment(PointRun& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0,
                          int16_t x1, int16_t y1) asm("__real_" ADD_ARC_SEGMENT);
int real_flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint* out) asm("__real_" FLATTEN_BEZIER);
EllipseQuarters real_ellipse_quarters(int16_t rx, int16_t ry) asm("__real_" ELLIPSE_QUARTERS);
void wrap_add_arc_segment(PointRun& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0,
                          int16_t x1, int16_t y1) asm("__wrap_" ADD_ARC_SEGMENT);
int wrap_flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint* out) asm("__wrap_" FLATTEN_BEZIER);
EllipseQuarters wrap_ellipse_quarters(int16_t rx, int16_t ry) asm("__wrap_" ELLIPSE_QUARTERS);

namespace {

std::FILE* trace = nullptr;

void record(char tag, std::initializer_list<int16_t> values) {
    std::fputc(tag, trace);
    for (int16_t v : values) std::fwrite(&v, sizeof v, 1, trace);
}

bool count_bytes(void* context, const uint8_t*, size_t size) {
    *static_cast<size_t*>(context) += size;
    return true;
}

}  // namespace

void wrap_add_arc_segment(PointRun& s, int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t x0, int16_t y0,
                          int16_t x1, int16_t y1) {
    record('A', {rx, ry, x0, y0, x1, y1});
    real_add_arc_segment(s, cx, cy, rx, ry, x0, y0, x1, y1);
}

// Every curve flattened, whether through add_bezier or straight into a run (whole ellipses).
int wrap_flatten_bezier(CurvePoint p0, CurvePoint c1, CurvePoint c2, CurvePoint p3, CurvePoint* out) {
    record('B', {p0.x, p0.y, c1.x, c1.y, c2.x, c2.y, p3.x, p3.y});
    return real_flatten_bezier(p0, c1, c2, p3, out);
}

// An ellipse's quarters are worked out together; all four are recorded as the segments they stand
// for (also where an arc takes only its whole quadrants of them).
EllipseQuarters wrap_ellipse_quarters(int16_t rx, int16_t ry) {
    const int16_t nx = low16(-int32_t{rx}), ny = low16(-int32_t{ry});
    const int16_t ends[5][2] = {{rx, 0}, {0, ry}, {nx, 0}, {0, ny}, {rx, 0}};
    for (int k = 0; k < 4; ++k) record('A', {rx, ry, ends[k][0], ends[k][1], ends[k + 1][0], ends[k + 1][1]});
    return real_ellipse_quarters(rx, ry);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: arc_trace OUT.trace FILE...\n");
        return 2;
    }
    trace = std::fopen(argv[1], "ab");
    if (!trace) {
        std::perror(argv[1]);
        return 1;
    }
    auto s = std::make_unique<Session>();
    reset_session(*s);
    for (int i = 2; i < argc; ++i) {
        std::FILE* f = std::fopen(argv[i], "rb");
        if (!f) {
            std::perror(argv[i]);
            continue;
        }
        std::vector<uint8_t> data;
        uint8_t block[1 << 16];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0) data.insert(data.end(), block, block + n);
        std::fclose(f);
        size_t out = 0;
        convert_memory(*s, data.data(), data.size(), "TRACE.FMT", count_bytes, &out);
    }
    return std::fclose(trace) == 0 ? 0 : 1;
}
