/*
 * Turns a CELL ARRAY's encoded colour list into merged spans for drawing, without holding the list
 * in memory. cell_array_layout settles the bit widths from the element's parameters, and
 * start_cell_array_walk pairs that layout with a byte source. Repeated calls of next_cell_band
 * then decode rows in file order, pass over those not sampled and merge the colours of the taken
 * one. Reading goes through fetch_byte, so the held bits, the pad parity and the end of data live
 * in one CellRowDecoder, which only moves forward.
 */
#include "cgm/cell_array.h"

namespace {

bool is_colour_precision(int32_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool is_integer_precision(int32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Once the source gives a negative value, or has no fetch function, `ended` stays set and the
// source is not asked again. read_bits fetches only while fewer than 32 bits are held, so 39 bits
// at most sit in `held`.
bool fetch_byte(CellRowDecoder& d) {
    if (d.ended) return false;
    const int16_t byte = d.source.fetch != nullptr ? d.source.fetch(d.source.context) : -1;
    if (byte < 0) {
        d.ended = true;
        return false;
    }
    d.held = d.held << 8 | static_cast<uint8_t>(byte);
    d.held_count = static_cast<uint8_t>(d.held_count + 8);
    ++d.row_bytes;
    return true;
}

// The next `bits` (1..32) bits, most significant first.
bool read_bits(CellRowDecoder& d, uint8_t bits, uint32_t& value) {
    while (d.held_count < bits)
        if (!fetch_byte(d)) return false;
    d.held_count = static_cast<uint8_t>(d.held_count - bits);
    value = static_cast<uint32_t>(d.held >> d.held_count) & static_cast<uint32_t>((uint64_t{1} << bits) - 1);
    d.held &= (uint64_t{1} << d.held_count) - 1;
    return true;
}

// Passes over `bits` bits without assembling them.
bool skip_bits(CellRowDecoder& d, uint64_t bits) {
    // With 3 bits held, skipping 21 uses those up, drops two whole bytes and reads 2 bits of a
    // third, which leaves 6 held.
    if (bits <= d.held_count) {
        d.held_count = static_cast<uint8_t>(d.held_count - bits);
        d.held &= (uint64_t{1} << d.held_count) - 1;
        return true;
    }
    bits -= d.held_count;
    d.held = 0;
    d.held_count = 0;
    // Dropped bytes still pass through fetch_byte, since row_bytes must count them for the pad
    // decision.
    for (; bits >= 8; bits -= 8) {
        if (!fetch_byte(d)) return false;
        d.held = 0;
        d.held_count = 0;
    }
    uint32_t ignored = 0;
    return bits == 0 || read_bits(d, static_cast<uint8_t>(bits), ignored);
}

bool read_colour(CellRowDecoder& d, ColourSpec& colour) {
    colour = ColourSpec{};
    for (uint8_t c = 0; c < d.layout.components; ++c)
        if (!read_bits(d, d.layout.colour_bits, colour.value[c])) return false;
    return true;
}

// The bits of one row's first cell begin on a 16-bit boundary: the rest of the previous row's
// last byte is dropped, and a pad byte follows a row of an odd byte count. The last row needs no
// pad, and may have one.
void begin_row(CellRowDecoder& d) {
    d.held = 0;
    d.held_count = 0;
    if (d.row_bytes % 2 != 0 && fetch_byte(d)) {
        d.held = 0;
        d.held_count = 0;
    }
    // Reset only after the pad is fetched, because fetch_byte counts the pad too and the new row's
    // parity must start from zero.
    d.row_bytes = 0;
}

// Taken cells come in ascending order, so the gaps between them can be skipped. With 512 columns
// in 256 bands, band k takes cell 2k + 1, so one cell is skipped before each one read. The final
// skip consumes the rest of the row, or all of it when there are no bands, so that the next row
// starts in the right place.
bool decode_packed_row(CellRowDecoder& d, const CellAxis& columns, ColourSpec* colours) {
    const uint64_t cell_bits = uint64_t{d.layout.colour_bits} * d.layout.components;
    int32_t x = 0;
    for (uint16_t k = 0; k < columns.bands; ++k) {
        const int32_t cell = taken_cell(columns, k);
        if (!skip_bits(d, static_cast<uint64_t>(cell - x) * cell_bits) || !read_colour(d, colours[k])) return false;
        x = cell + 1;
    }
    return skip_bits(d, static_cast<uint64_t>(d.layout.nx - x) * cell_bits);
}

// Runs of a count and a colour. A count below 1 covers no cell; one beyond the row's end is cut
// there, since every row starts afresh. Each run takes at least a byte, so damaged counts cost
// no more than the data holds.
bool decode_run_length_row(CellRowDecoder& d, const CellAxis& columns, ColourSpec* colours) {
    int32_t x = 0;
    uint16_t next = 0;
    int32_t target = columns.bands > 0 ? taken_cell(columns, 0) : d.layout.nx;
    ColourSpec colour;
    while (x < d.layout.nx) {
        uint32_t raw = 0;
        if (!read_bits(d, d.layout.count_bits, raw) || !read_colour(d, colour)) return false;
        // Sign-extend the count from its precision.
        const uint32_t sign = uint32_t{1} << (d.layout.count_bits - 1);
        // Flips the sign bit and subtracts its weight: an 8-bit 0xFF becomes 127 - 128 = -1, while
        // 5 becomes 133 - 128 = 5.
        const int64_t count = static_cast<int64_t>(raw ^ sign) - static_cast<int64_t>(sign);
        // The run's colour has already been read, so ignoring the run keeps the stream in step.
        if (count <= 0) continue;
        const int64_t room = d.layout.nx - x;
        const int32_t run_end = x + static_cast<int32_t>(count < room ? count : room);
        while (next < columns.bands && target < run_end) {
            colours[next] = colour;
            ++next;
            target = next < columns.bands ? taken_cell(columns, next) : d.layout.nx;
        }
        x = run_end;
    }
    return true;
}

// a * b / c rounded to the nearest integer, halves away from zero; c > 0.
int64_t scaled(int64_t a, int64_t b, int64_t c) {
    const int64_t n = a * b;
    // Integer division truncates toward zero, so a negative product is rounded by its magnitude:
    // -7 / 2 gives -((7 + 1) / 2) = -4.
    return n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
}

}  // namespace

CellArrayLayout cell_array_layout(const CellArrayParameters& p) {
    CellArrayLayout layout;
    layout.nx = p.nx;
    layout.ny = p.ny;
    layout.components = p.direct ? 3 : 1;
    const int32_t bits = p.local_colour_precision != 0 ? p.local_colour_precision
                         : p.direct                    ? p.colour_precision
                                                       : p.colour_index_precision;
    layout.run_length = p.representation_mode == 0;
    bool valid = p.nx > 0 && p.ny > 0 && is_colour_precision(bits) &&
                 (p.representation_mode == 0 || p.representation_mode == 1);
    if (layout.run_length) valid = valid && is_integer_precision(p.integer_precision);
    if (valid) {
        layout.colour_bits = static_cast<uint8_t>(bits);
        layout.count_bits = layout.run_length ? static_cast<uint8_t>(p.integer_precision) : 0;
    }
    layout.valid = valid;
    return layout;
}

CellAxis cell_axis(int32_t cells) {
    if (cells <= 0) return {0, 0};
    return {cells, static_cast<uint16_t>(cells < kMaxTakenCells ? cells : kMaxTakenCells)};
}

// The product is formed in 64 bits because 256 times a large cell count would overflow 32. For
// 1000 cells in 256 bands, band 1 starts at 1000 / 256 = 3 and band 2 at 7, so taken_cell gives (3
// + 7) / 2 = 5 for band 1.
int32_t band_start(const CellAxis& axis, uint16_t band) {
    if (axis.bands == 0) return 0;
    return static_cast<int32_t>(int64_t{band} * axis.cells / axis.bands);
}

int32_t taken_cell(const CellAxis& axis, uint16_t band) {
    const int64_t start = band_start(axis, band);
    const int64_t end = band_start(axis, static_cast<uint16_t>(band + 1));
    return static_cast<int32_t>((start + end) / 2);
}

void start_cell_rows(CellRowDecoder& d, const CellArrayLayout& layout, CellByteSource source) {
    d = CellRowDecoder{};
    d.layout = layout;
    d.source = source;
}

bool decode_cell_row(CellRowDecoder& d, const CellAxis& columns, ColourSpec* colours) {
    if (!d.layout.valid || d.ended || d.rows_done >= d.layout.ny) return false;
    if (columns.bands > 0 && columns.cells != d.layout.nx) return false;
    begin_row(d);
    const bool whole = d.layout.run_length ? decode_run_length_row(d, columns, colours)
                                           : decode_packed_row(d, columns, colours);
    // A row fails only when the source runs dry, which has set `ended`, so later calls refuse
    // instead of resuming in mid-row.
    if (!whole) return false;
    ++d.rows_done;
    return true;
}

void start_cell_array_walk(CellArrayWalk& w, const CellArrayLayout& layout, CellByteSource source) {
    start_cell_rows(w.decoder, layout, source);
    w.columns = layout.valid ? cell_axis(layout.nx) : CellAxis{};
    w.rows = layout.valid ? cell_axis(layout.ny) : CellAxis{};
    w.next_band = 0;
}

bool next_cell_band(CellArrayWalk& w, CellColourCode code, void* context, CellBandSpans& out) {
    if (w.next_band >= w.rows.bands) return false;
    const int32_t wanted = taken_cell(w.rows, w.next_band);
    const CellAxis pass_over = {w.columns.cells, 0};
    // rows_done is also the index of the next row to decode. With 1000 rows, band 0 takes row 1
    // and band 1 takes row 5, so rows 2 to 4 are passed over between them. The axis without bands
    // stores nothing, which permits the null colours.
    while (w.decoder.rows_done < wanted)
        if (!decode_cell_row(w.decoder, pass_over, nullptr)) return false;
    if (!decode_cell_row(w.decoder, w.columns, w.colours)) return false;

    out.first_row = band_start(w.rows, w.next_band);
    out.end_row = band_start(w.rows, static_cast<uint16_t>(w.next_band + 1));
    out.count = 0;
    for (uint16_t k = 0; k < w.columns.bands; ++k) {
        const int16_t c = code != nullptr ? code(context, w.colours[k]) : -1;
        // Spans merge on the code, not on the colour: codes 3, 3, 7 over one-cell bands give [0,
        // 2) and [2, 3). No band adds more than one span, so the array cannot overflow.
        if (out.count > 0 && out.spans[out.count - 1].code == c) {
            out.spans[out.count - 1].end_cell = band_start(w.columns, static_cast<uint16_t>(k + 1));
            continue;
        }
        out.spans[out.count++] = {band_start(w.columns, k), band_start(w.columns, static_cast<uint16_t>(k + 1)), c};
    }
    ++w.next_band;
    return true;
}

void cell_grid_point(const CellCorners& c, int32_t nx, int32_t ny, int32_t u, int32_t v, int32_t& x, int32_t& y) {
    if (nx <= 0 || ny <= 0) {
        x = c.p[0];
        y = c.p[1];
        return;
    }
    u = u < 0 ? 0 : u > nx ? nx : u;
    v = v < 0 ? 0 : v > ny ? ny : v;
    int32_t out[2];
    for (int axis = 0; axis < 2; ++axis) {
        // Each term lies within one 17-bit difference, so the sum fits 32 bits.
        const int64_t along = scaled(int32_t{c.r[axis]} - c.p[axis], u, nx);
        const int64_t across = scaled(int32_t{c.q[axis]} - c.r[axis], v, ny);
        // At u = nx and v = ny both terms are exact, so the result is Q itself. With P at 0, R at
        // 100 and nx = 3, u = 1 and u = 2 give 33 and 67.
        out[axis] = static_cast<int32_t>(c.p[axis] + along + across);
    }
    x = out[0];
    y = out[1];
}
