#include "convert/bezier_elements.h"

#include <cstring>

#include "cgm/parameters.h"
#include "cgm/element_framing.h"
#include "convert/pens.h"
#include "convert/session.h"
#include "convert/shape_endings.h"
#include "geometry/point_run.h"

namespace {

constexpr int32_t kContinuous = 2;  // every other continuity indicator is taken as discontinuous
constexpr uint16_t kPointBatch = 96;  // points decoded at once when they lie whole in the block

// The element's points, decoded a batch at a time where they lie whole in the block, else one by one.
struct PointFeed {
    VdcPoint batch[kPointBatch];
    uint16_t count = 0, next = 0;
};

// A point moved whole, as one word: stored by halves and read back whole, it would wait for both
// stores to drain.
// (memcpy: the web build's C++ library has no std::bit_cast.)
CurvePoint as_curve_point(VdcPoint p) {
    static_assert(sizeof(CurvePoint) == sizeof(VdcPoint));
    CurvePoint c;
    std::memcpy(&c, &p, sizeof c);
    return c;
}
bool same_point(CurvePoint a, CurvePoint b) {
    static_assert(sizeof(CurvePoint) == sizeof(uint32_t));
    uint32_t wa, wb;
    std::memcpy(&wa, &a, sizeof wa);
    std::memcpy(&wb, &b, sizeof wb);
    return wa == wb;
}

bool points_remain(Session& s, const PointFeed& f) { return f.next < f.count || parameters_remain(s.decoder); }

// The next point; false when the parameters end before it begins (a point cut inside is read, its
// missing bytes 0xFF).
bool next_point(Session& s, PointFeed& f, CurvePoint& p) {
    if (f.next == f.count) {
        if (!parameters_remain(s.decoder)) return false;
        f.next = 0;
        f.count = read_points(s.decoder, f.batch, kPointBatch);
        if (f.count == 0) {  // a point across a partition's or the block's end
            read_point(s.decoder, p.x, p.y);
            return true;
        }
    }
    p = as_curve_point(f.batch[f.next]);
    ++f.next;
    return true;
}

// Reads the next `n` points of a curve into `points`; false when the parameters end before the
// last of them begins.
bool read_curve_points(Session& s, PointFeed& f, CurvePoint* points, int n) {
    if (f.count - f.next >= n) {  // all of them in the batch
        for (int i = 0; i < n; ++i) points[i] = as_curve_point(f.batch[f.next + i]);
        f.next = static_cast<uint16_t>(f.next + n);
        return true;
    }
    for (int i = 0; i < n; ++i)
        if (!next_point(s, f, points[i])) return false;
    return true;
}

// One curve from `start`, the path's current point, its points continuing the open line: at once
// where the record has room for all of them. The start goes to the flattening as it is, not
// through the run, where its halves would be stored apart and read back whole. `target` is the
// session's, made once an element: made afresh for every call, its parts were stored right before
// the copy that passes them read them back whole.
void add_curve(Session& s, const PathTarget& target, CurvePoint start, CurvePoint c1, CurvePoint c2, CurvePoint end) {
    PointRun run;
    run.count = static_cast<uint16_t>(flatten_bezier(start, c1, c2, end, run.points));
    if (s.pending.count + run.count <= kMaxPoints) {
        line_through(target, run);
        return;
    }
    for (uint16_t i = 0; i < run.count; ++i) continue_open_line(s, run.points[i].x, run.points[i].y);
}

}  // namespace

void convert_polybezier(Session& s) {
    use_line_pen(s);
    const bool continuous = read_signed(s.decoder, s.decoder.descriptor.index_precision, 16) == kContinuous;
    bool drawing = false;
    CurvePoint end{};  // where the last curve ended
    CurvePoint p[4];
    PointFeed feed;
    const PathTarget target = path_target(s);
    while (points_remain(s, feed)) {
        // A continuous curve after the first starts where the last one ended.
        const bool joined = continuous && drawing;
        if (!read_curve_points(s, feed, joined ? p + 1 : p, joined ? 3 : 4)) break;
        if (joined) p[0] = end;
        if (!drawing || !same_point(p[0], end)) {
            if (drawing) finish_open_shape(s);
            begin_object(s.pending, s.shape_pen);
            move_to(target, p[0].x, p[0].y);
            drawing = true;
        }
        add_curve(s, target, p[0], p[1], p[2], p[3]);
        end = p[3];
    }
    if (drawing) finish_open_shape(s);
}
