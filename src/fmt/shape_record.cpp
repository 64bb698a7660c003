#include "fmt/shape_record.h"

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fmt/fmt_writer.h"

namespace {

constexpr uint16_t kPointsPerBlock = 128;

int16_t wrap16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

// The centre of a box, rounded up: the sum wraps in 16 bits and is shifted with its sign.
int16_t centre_of(int16_t low, int16_t high) { return static_cast<int16_t>(wrap16(low + high + 1) >> 1); }

// The box accumulators start at the frame's far edges, not at the first point.
constexpr int16_t kBoxStartLow = 4096, kBoxStartHigh = 0;

void box_centre_one_by_one(const FramePoint* points, uint16_t n, int16_t& cx, int16_t& cy) {
    int16_t min_x = kBoxStartLow, max_x = kBoxStartHigh, min_y = kBoxStartLow, max_y = kBoxStartHigh;
    for (uint16_t i = 0; i < n; ++i) {
        const FramePoint& q = points[i];
        min_x = q.x < min_x ? q.x : min_x;
        max_x = q.x > max_x ? q.x : max_x;
        min_y = q.y < min_y ? q.y : min_y;
        max_y = q.y > max_y ? q.y : max_y;
    }
    cx = centre_of(min_x, max_x);
    cy = centre_of(min_y, max_y);
}

// The points relative to (cx, cy) written to `out` as the document holds them.
void store_relative_one_by_one(const FramePoint* points, uint16_t n, int16_t cx, int16_t cy, uint8_t* out) {
    for (uint16_t i = 0; i < n; ++i, out += 4) {
        const uint16_t x = static_cast<uint16_t>(wrap16(points[i].x - cx));
        const uint16_t y = static_cast<uint16_t>(wrap16(points[i].y - cy));
        out[0] = static_cast<uint8_t>(x);
        out[1] = static_cast<uint8_t>(x >> 8);
        out[2] = static_cast<uint8_t>(y);
        out[3] = static_cast<uint8_t>(y >> 8);
    }
}

#if defined(__SSE2__)

// Four points at a time as eight 16-bit lanes, x in the even ones, y in the odd ones. A shape of
// four points or more ends in a group that overlaps the one before it: the box takes its points
// twice alike, and its relative points are written twice alike.
__m128i load_four(const FramePoint* points) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(points)); }
void store_four(void* at, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(at), v); }

void box_centre(const FramePoint* points, uint16_t n, int16_t& cx, int16_t& cy) {
    if (n < 4) return box_centre_one_by_one(points, n, cx, cy);
    __m128i low = _mm_set1_epi16(kBoxStartLow), high = _mm_set1_epi16(kBoxStartHigh);
    // Two groups at a time, their own box first: eight points, or the first and last four of
    // fewer than eight.
    auto widen = [&](const FramePoint* first, const FramePoint* second) {
        const __m128i a = load_four(first), b = load_four(second);
        low = _mm_min_epi16(low, _mm_min_epi16(a, b));
        high = _mm_max_epi16(high, _mm_max_epi16(a, b));
    };
    if (n < 8) {
        widen(points, points + (n - 4u));
    } else {
        const FramePoint* last = points + (n - 8u);
        for (const FramePoint* q = points; q < last; q += 8) widen(q, q + 4);
        widen(last, last + 4);
    }
    // The four x lanes and the four y lanes folded into lanes 0 and 1.
    low = _mm_min_epi16(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(1, 0, 3, 2)));
    low = _mm_min_epi16(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(2, 3, 0, 1)));
    high = _mm_max_epi16(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(1, 0, 3, 2)));
    high = _mm_max_epi16(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(2, 3, 0, 1)));
    cx = centre_of(static_cast<int16_t>(_mm_extract_epi16(low, 0)), static_cast<int16_t>(_mm_extract_epi16(high, 0)));
    cy = centre_of(static_cast<int16_t>(_mm_extract_epi16(low, 1)), static_cast<int16_t>(_mm_extract_epi16(high, 1)));
}

// The record's bytes are the little-endian 16-bit lanes themselves.
[[gnu::always_inline]] inline void store_relative(const FramePoint* points, uint16_t n, int16_t cx, int16_t cy,
                                                   uint8_t* out) {
    if (n < 4) return store_relative_one_by_one(points, n, cx, cy, out);
    const __m128i centre = _mm_setr_epi16(cx, cy, cx, cy, cx, cy, cx, cy);
    const uint16_t last = static_cast<uint16_t>(n - 4);
    for (uint16_t i = 0; i < last; i = static_cast<uint16_t>(i + 4)) {
        store_four(out + 4u * i, _mm_sub_epi16(load_four(points + i), centre));
    }
    store_four(out + 4u * last, _mm_sub_epi16(load_four(points + last), centre));
}

#else

void box_centre(const FramePoint* points, uint16_t n, int16_t& cx, int16_t& cy) {
    box_centre_one_by_one(points, n, cx, cy);
}
[[gnu::always_inline]] inline void store_relative(const FramePoint* points, uint16_t n, int16_t cx, int16_t cy,
                                                   uint8_t* out) {
    store_relative_one_by_one(points, n, cx, cy, out);
}

#endif

// The fields that every shape record has alike.
constexpr FmtShapeRecord shape_record_template() {
    FmtShapeRecord head{};
    head.frame.type.set(kFmtObject);
    head.object.kind.set(kFmtShape);
    head.object.matrix[0].set(0x10000);  // identity: 1, 0, 0, 1
    head.object.matrix[3].set(0x10000);
    head.object.form[0] = 1;
    return head;
}

constexpr FmtShapeRecord kShapeRecordTemplate = shape_record_template();

// The fields of one shape centred at (cx, cy), into a record that holds the template's.
void fill_shape_record(FmtShapeRecord& head, const PendingObject& p, const PenState& pen, int16_t cx, int16_t cy) {
    head.frame.length.set(static_cast<uint16_t>(kFmtShapeFixedLength + 4u * p.count));
    head.object.x.set(static_cast<uint16_t>(cx));
    head.object.y.set(static_cast<uint16_t>(cy));
    head.object.outline_colour = static_cast<uint8_t>(p.outline_colour);
    head.object.fill.set(static_cast<uint16_t>(p.fill_colour));
    head.point_count.set(p.count);
    head.line_style = static_cast<uint8_t>(pen.line_style);
    head.line_width = static_cast<uint8_t>(pen.line_width);
}

}  // namespace

void set_line_colour(PenState& pen, int16_t colour) {
    pen.line_colour = colour;
    pen.line_style = 0;
    pen.line_width = 0;
}

void set_pen(PenState& pen, int16_t colour, int16_t style, int16_t width) {
    pen.line_colour = colour;
    pen.line_style = style;
    pen.line_width = width;
}

void begin_object(PendingObject& p, const PenState& pen) {
    p.outline_colour = pen.line_colour;
    p.fill_colour = -1;
    p.count = 0;
}

namespace {

// The head in place in the buffer (a record built aside and then copied would be read back in wide
// loads right after its narrow stores, which the processor cannot forward).
void put_head(uint8_t* at, const PendingObject& p, const PenState& pen, int16_t cx, int16_t cy) {
    std::memcpy(at, &kShapeRecordTemplate, sizeof(FmtShapeRecord));
    fill_shape_record(*std::launder(reinterpret_cast<FmtShapeRecord*>(at)), p, pen, cx, cy);
}

// A record that does not fit in the buffer's room: its head and points, each in place where it
// fits, else through the writer's blocks. Apart, so that the common record's function stays small.
[[gnu::noinline]] void write_through_blocks(FmtWriter& w, PendingObject& p, const PenState& pen, int16_t cx,
                                            int16_t cy) {
    const uint16_t n = p.count;
    if (uint8_t* at = writer_space(w, sizeof(FmtShapeRecord))) {
        put_head(at, p, pen, cx, cy);
        commit_space(w, sizeof(FmtShapeRecord));
    } else {
        FmtShapeRecord head = kShapeRecordTemplate;
        fill_shape_record(head, p, pen, cx, cy);
        write_block(w, &head, sizeof head);
    }
    if (uint8_t* out = writer_space(w, 4u * n)) {
        store_relative(p.points, n, cx, cy, out);
        commit_space(w, 4u * n);
        return;
    }
    FmtShapePoint block[kPointsPerBlock];
    uint16_t filled = 0;
    for (uint16_t i = 0; i < n; ++i) {
        const FramePoint& q = p.points[i];
        block[filled].x.set(static_cast<uint16_t>(wrap16(q.x - cx)));
        block[filled].y.set(static_cast<uint16_t>(wrap16(q.y - cy)));
        if (++filled == kPointsPerBlock) {
            write_block(w, block, sizeof block);
            filled = 0;
        }
    }
    write_block(w, block, filled * sizeof block[0]);
}

}  // namespace

int emit_object(FmtWriter& w, PendingObject& p, const PenState& pen) {
    const uint16_t n = p.count;
    if (n < 2) return 1;

    int16_t cx = 0, cy = 0;
    box_centre(p.points, n, cx, cy);

    // The head and the points relative to the centre straight into the writer's buffer where the
    // whole record fits there.
    const uint32_t points_size = 4u * n;
    if (uint8_t* at = writer_space(w, sizeof(FmtShapeRecord) + points_size)) {
        put_head(at, p, pen, cx, cy);
        store_relative(p.points, n, cx, cy, at + sizeof(FmtShapeRecord));
        commit_space(w, sizeof(FmtShapeRecord) + points_size);
        return 0;
    }
    write_through_blocks(w, p, pen, cx, cy);
    return 0;
}

void write_background_rectangle(FmtWriter& w, PendingObject& p, const PenState& pen, int16_t fill_colour) {
    begin_object(p, pen);
    p.fill_colour = fill_colour;
    add_point(p, 0, 0);
    add_point(p, 0, 4095);
    add_point(p, 4095, 4095);
    add_point(p, 4095, 0);
    add_point(p, 0, 0);
    emit_object(w, p, pen);
}
