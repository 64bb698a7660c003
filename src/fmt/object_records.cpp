/*
 * Turns a list of frame points into one shape record in the output. begin_object starts an empty
 * shape, add_point collects points in s.pending, and emit_object writes a fixed head followed by
 * the points relative to the centre of their box. The outline colour is copied from the pen at
 * begin_object, but line style and width are read only at emit_object, so a pen change in between
 * can still alter those two.
 */
#include "fmt/object_records.h"

#include "fmt/fmt_writer.h"
#include "geometry/fixed_arith.h"
#include "session.h"

void set_line_colour(Session& s, int16_t colour) {
    s.pen.line_colour = colour;
    s.pen.line_style = 0;
    s.pen.line_width = 0;
}

void set_line_style(Session& s, int16_t style) { s.pen.line_style = style; }

void set_line_width(Session& s, int16_t width) { s.pen.line_width = width; }

void set_pen(Session& s, int16_t colour, int16_t style, int16_t width) {
    // The colour goes first because set_line_colour zeroes style and width.
    set_line_colour(s, colour);
    set_line_style(s, style);
    set_line_width(s, width);
}

void set_fill_colour(Session& s, int16_t colour) { s.pen.fill_colour = colour; }

void begin_object(Session& s) {
    s.pending.outline_colour = s.pen.line_colour;
    s.pending.fill_colour = -1;
    s.pending.count = 0;
}

void add_point(Session& s, int16_t x, int16_t y) {
    if (s.pending.count >= kMaxPoints) return;
    s.pending.points[s.pending.count++] = FramePoint{x, y};
}

namespace {

constexpr uint16_t kObjectRecordType = 0xBF;
constexpr uint16_t kShapeKind = 2;
constexpr size_t kShapeFixedSize = 48;
constexpr uint16_t kPointsPerBlock = 128;

// The centre of a box, rounded up: the sum wraps in 16 bits and is shifted with its sign.
int16_t centre_of(int16_t low, int16_t high) { return static_cast<int16_t>(low16(low + high + 1) >> 1); }

}  // namespace

int emit_object(Session& s) {
    PendingObject& p = s.pending;
    const uint16_t n = p.count;
    // With fewer than two points nothing is written and the buffer keeps its coordinates.
    if (n < 2) return 1;

    // The box accumulators start at the frame's far edges, not at the first point.
    int16_t min_x = 4096, max_x = 0, min_y = 4096, max_y = 0;
    for (uint16_t i = 0; i < n; ++i) {
        const FramePoint& q = p.points[i];
        if (q.x < min_x) min_x = q.x;
        if (q.x > max_x) max_x = q.x;
        if (q.y < min_y) min_y = q.y;
        if (q.y > max_y) max_y = q.y;
    }
    // For x from 0 to 4095 the centre is (0 + 4095 + 1) >> 1 = 2048, so the stored offsets run
    // from -2048 to 2047.
    const int16_t cx = centre_of(min_x, max_x);
    const int16_t cy = centre_of(min_y, max_y);

    uint8_t head[kShapeFixedSize] = {};
    put_word(head + 0, kObjectRecordType);
    // Counts the bytes after the type and length words, 48 - 4, plus four per point: 5 points give
    // 64, the full 1024 give 4140.
    put_word(head + 2, static_cast<uint16_t>(44 + 4 * n));
    put_word(head + 4, kShapeKind);
    put_long(head + 6, 0x10000);  // identity matrix: 1, 0, 0, 1
    put_long(head + 18, 0x10000);
    put_word(head + 24, static_cast<uint16_t>(cx));
    put_word(head + 28, static_cast<uint16_t>(cy));
    head[34] = 1;
    // Only the low byte is kept, so -1 is stored as 255.
    head[38] = static_cast<uint8_t>(p.outline_colour);
    put_word(head + 40, static_cast<uint16_t>(p.fill_colour));
    put_word(head + 42, n);
    head[44] = static_cast<uint8_t>(s.pen.line_style);
    head[45] = static_cast<uint8_t>(s.pen.line_width);
    write_block(s, head, sizeof head);

    // The points relative to the centre, kept in the buffer as well, written in blocks.
    uint8_t block[4 * kPointsPerBlock];
    size_t filled = 0;
    for (uint16_t i = 0; i < n; ++i) {
        FramePoint& q = p.points[i];
        q.x = low16(q.x - cx);
        q.y = low16(q.y - cy);
        put_word(block + filled, static_cast<uint16_t>(q.x));
        put_word(block + filled + 2, static_cast<uint16_t>(q.y));
        filled += 4;
        if (filled == sizeof block) {
            write_block(s, block, filled);
            filled = 0;
        }
    }
    // Writes what is left after the last full block, zero bytes when n is a multiple of 128.
    write_block(s, block, filled);
    return 0;
}

void write_background_rectangle(Session& s, int16_t fill_colour) {
    begin_object(s);
    // Must follow begin_object, which resets the fill to -1.
    s.pending.fill_colour = fill_colour;
    // Frame corners as they are: the rectangle does not pass through the transform.
    add_point(s, 0, 0);
    add_point(s, 0, 4095);
    add_point(s, 4095, 4095);
    add_point(s, 4095, 0);
    add_point(s, 0, 0);
    emit_object(s);
}
