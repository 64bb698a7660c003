// CELL ARRAY colour lists built byte by byte: both representation modes, bit-packed and wide
// indexes, direct colours, row padding, data that ends early, sampling of large arrays and
// damaged counts that must cost no more than the data holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cgm/cell_array.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A colour list's bytes in memory.
struct CellByteSpan {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
};

int16_t next_span_byte(void* context) {
    CellByteSpan& span = *static_cast<CellByteSpan*>(context);
    if (span.data == nullptr || span.position >= span.size) return -1;
    return span.data[span.position++];
}

CellByteSource span_source(CellByteSpan& span) { return {next_span_byte, &span}; }

CellArrayParameters indexed(int32_t nx, int32_t ny, int32_t precision, int32_t mode) {
    CellArrayParameters p;
    p.nx = nx;
    p.ny = ny;
    p.local_colour_precision = precision;
    p.representation_mode = mode;
    return p;
}

CellArrayParameters direct(int32_t nx, int32_t ny, int32_t precision, int32_t mode) {
    CellArrayParameters p = indexed(nx, ny, precision, mode);
    p.direct = true;
    return p;
}

// Counts fetches, to show that work stays within the data.
struct CountingSpan {
    CellByteSpan span;
    uint32_t fetches = 0;
};

int16_t counting_fetch(void* context) {
    CountingSpan& c = *static_cast<CountingSpan*>(context);
    ++c.fetches;
    CellByteSource inner = span_source(c.span);
    return inner.fetch(inner.context);
}

// Every cell of every row, decoded without sampling (arrays of at most 256 columns).
struct Decoded {
    std::vector<std::vector<uint32_t>> rows;  // per cell: the index, or r << 16 | g << 8 | b
    int32_t rows_done = 0;
};

Decoded decode_all(const CellArrayParameters& p, const Bytes& bytes) {
    CellArrayLayout layout = cell_array_layout(p);
    EXPECT_TRUE(layout.valid);
    CellByteSpan span{bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
    CellRowDecoder d;
    start_cell_rows(d, layout, span_source(span));
    CellAxis columns = cell_axis(layout.nx);
    ColourSpec colours[kMaxTakenCells];
    Decoded out;
    while (decode_cell_row(d, columns, colours)) {
        std::vector<uint32_t> row;
        for (uint16_t k = 0; k < columns.bands; ++k)
            row.push_back(p.direct ? colours[k].value[0] << 16 | colours[k].value[1] << 8 | colours[k].value[2]
                                   : colours[k].value[0]);
        out.rows.push_back(row);
    }
    out.rows_done = d.rows_done;
    return out;
}

using Rows = std::vector<std::vector<uint32_t>>;

TEST(CellArrayLayout, PrecisionsModesAndCounts) {
    struct Case {
        CellArrayParameters p;
        bool valid;
        uint8_t colour_bits;
    };
    CellArrayParameters odd_integers = indexed(2, 2, 8, 0);
    odd_integers.integer_precision = 12;
    CellArrayParameters packed_odd_integers = indexed(2, 2, 8, 1);
    packed_odd_integers.integer_precision = 12;  // counts are not read in packed mode
    CellArrayParameters declared_index_16 = indexed(2, 2, 0, 1);
    declared_index_16.colour_index_precision = 16;
    CellArrayParameters declared_direct_16 = direct(2, 2, 0, 1);
    declared_direct_16.colour_precision = 16;
    CellArrayParameters declared_odd = indexed(2, 2, 0, 1);
    declared_odd.colour_index_precision = 12;
    const Case cases[] = {
        {indexed(2, 2, 1, 1), true, 1},    {indexed(2, 2, 2, 0), true, 2},   {indexed(2, 2, 4, 1), true, 4},
        {indexed(2, 2, 24, 1), true, 24},  {indexed(2, 2, 32, 0), true, 32}, {direct(2, 2, 16, 1), true, 16},
        {declared_index_16, true, 16},     {declared_direct_16, true, 16},   {indexed(2, 2, 0, 1), true, 8},
        {indexed(2, 2, 3, 1), false, 0},   {indexed(2, 2, 64, 1), false, 0}, {indexed(2, 2, -8, 1), false, 0},
        {declared_odd, false, 0},          {indexed(2, 2, 8, 2), false, 0},  {indexed(2, 2, 8, -1), false, 0},
        {indexed(0, 2, 8, 1), false, 0},   {indexed(2, 0, 8, 1), false, 0},  {indexed(-5, 2, 8, 1), false, 0},
        {odd_integers, false, 0},          {packed_odd_integers, true, 8},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CellArrayLayout layout = cell_array_layout(cases[i].p);
        EXPECT_EQ(layout.valid, cases[i].valid) << "case " << i;
        if (cases[i].valid) {
            EXPECT_EQ(layout.colour_bits, cases[i].colour_bits) << "case " << i;
            EXPECT_EQ(layout.components, cases[i].p.direct ? 3 : 1) << "case " << i;
        }
    }
    // An invalid layout decodes nothing.
    const Bytes bytes(16, 0);
    CellByteSpan span{bytes.data(), 16, 0};
    CellRowDecoder d;
    start_cell_rows(d, cell_array_layout(indexed(2, 2, 3, 1)), span_source(span));
    ColourSpec colours[kMaxTakenCells];
    EXPECT_FALSE(decode_cell_row(d, cell_axis(2), colours));
    EXPECT_EQ(span.position, 0u);
}

TEST(CellArrayPacked, IndexesAtEachPrecisionWithRowPadding) {
    struct Case {
        const char* name;
        CellArrayParameters p;
        Bytes bytes;
        Rows rows;
    };
    const Case cases[] = {
        // 3 one-bit cells per row, each row padded to 16 bits; the last row short of its pad.
        {"1 bit", indexed(3, 3, 1, 1), {0xA0, 0x00, 0x7F, 0xFF, 0x20}, {{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}},
        // 17 one-bit cells: a row spills into a second word.
        {"1 bit, two words", indexed(17, 2, 1, 1), {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00},
         {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}},
        {"2 bits", indexed(3, 2, 2, 1), {0x1B, 0x00, 0xE4}, {{0, 1, 2}, {3, 2, 1}}},
        {"4 bits", indexed(3, 2, 4, 1), {0x12, 0x3F, 0xAB, 0xC0}, {{1, 2, 3}, {10, 11, 12}}},
        // Odd rows of bytes take a pad byte; the last row may have one too.
        {"8 bits", indexed(3, 2, 8, 1), {1, 2, 3, 0xEE, 4, 5, 6}, {{1, 2, 3}, {4, 5, 6}}},
        {"8 bits, padded last row", indexed(3, 2, 8, 1), {1, 2, 3, 0xEE, 4, 5, 6, 0xEE}, {{1, 2, 3}, {4, 5, 6}}},
        {"16 bits", indexed(2, 2, 16, 1), {0x00, 0x05, 0x01, 0x02, 0xFF, 0xFF, 0x80, 0x00},
         {{5, 258}, {65535, 32768}}},
        {"24 bits", indexed(1, 2, 24, 1), {0x01, 0x02, 0x03, 0x00, 0xFF, 0x00, 0x01}, {{0x010203}, {0xFF0001}}},
        {"32 bits", indexed(1, 1, 32, 1), {0xFF, 0xFF, 0xFF, 0xFE}, {{0xFFFFFFFE}}},
    };
    for (const Case& c : cases) {
        Decoded d = decode_all(c.p, c.bytes);
        EXPECT_EQ(d.rows, c.rows) << c.name;
        EXPECT_EQ(d.rows_done, c.p.ny) << c.name;
    }
}

TEST(CellArrayPacked, DirectColoursAtLocalAndDeclaredPrecision) {
    // Three 8-bit components per cell: one cell is 3 bytes, so each row is padded.
    Decoded eight = decode_all(direct(1, 2, 8, 1), {0xFF, 0x80, 0x00, 0xEE, 0x01, 0x02, 0x03});
    EXPECT_EQ(eight.rows, (Rows{{0xFF8000}, {0x010203}}));

    // Local precision 0 takes the declared colour precision, here 16 bits per component.
    CellArrayParameters p = direct(2, 1, 0, 1);
    p.colour_precision = 16;
    CellArrayLayout layout = cell_array_layout(p);
    const Bytes bytes = {0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0xFF, 0xFF, 0x00, 0x00, 0x12, 0x34};
    CellByteSpan span{bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
    CellRowDecoder d;
    start_cell_rows(d, layout, span_source(span));
    ColourSpec colours[kMaxTakenCells];
    ASSERT_TRUE(decode_cell_row(d, cell_axis(2), colours));
    EXPECT_EQ(colours[0].value[0], 1u);
    EXPECT_EQ(colours[0].value[1], 2u);
    EXPECT_EQ(colours[0].value[2], 3u);
    EXPECT_EQ(colours[1].value[0], 0xFFFFu);
    EXPECT_EQ(colours[1].value[1], 0u);
    EXPECT_EQ(colours[1].value[2], 0x1234u);
}

TEST(CellArrayRunLength, RunsOfEachPrecision) {
    struct Case {
        const char* name;
        CellArrayParameters p;
        Bytes bytes;
        Rows rows;
    };
    CellArrayParameters counts_of_8 = indexed(4, 1, 8, 0);
    counts_of_8.integer_precision = 8;
    const Case cases[] = {
        // 16-bit counts, 8-bit indexes: a run's count follows the previous colour unpadded; a row
        // of an odd byte count is padded.
        {"8 bits", indexed(3, 2, 8, 0), {0x00, 0x02, 0x07, 0x00, 0x01, 0x09, 0x00, 0x03, 0x05},
         {{7, 7, 9}, {5, 5, 5}}},
        {"8 bits, padded row", indexed(3, 2, 8, 0), {0x00, 0x03, 0x05, 0xEE, 0x00, 0x01, 0x01, 0x00, 0x02, 0x02},
         {{5, 5, 5}, {1, 2, 2}}},
        // One-bit colours: count, bit, count, bit is 34 bits, padded to 48.
        {"1 bit", indexed(5, 2, 1, 0),
         {0x00, 0x01, 0x80, 0x02, 0x00, 0x00,   // 1 x colour 1, 4 x colour 0
          0x00, 0x02, 0x00, 0x01, 0xC0, 0x00},  // 2 x colour 0, 3 x colour 1
         {{1, 0, 0, 0, 0}, {0, 0, 1, 1, 1}}},
        {"16 bits", indexed(3, 1, 16, 0), {0x00, 0x02, 0x01, 0x00, 0x00, 0x01, 0xFF, 0xFF}, {{256, 256, 65535}}},
        {"8-bit counts", counts_of_8, {0x03, 0x04, 0x01, 0x06}, {{4, 4, 4, 6}}},
        {"direct 8 bits", direct(3, 1, 8, 0), {0x00, 0x01, 0x10, 0x20, 0x30, 0x00, 0x02, 0xFF, 0x00, 0x00},
         {{0x102030, 0xFF0000, 0xFF0000}}},
    };
    for (const Case& c : cases) {
        Decoded d = decode_all(c.p, c.bytes);
        EXPECT_EQ(d.rows, c.rows) << c.name;
        EXPECT_EQ(d.rows_done, c.p.ny) << c.name;
    }
}

TEST(CellArrayRunLength, DamagedCountsCoverNoCellOrStopAtTheRowsEnd) {
    CellArrayParameters p = indexed(3, 2, 8, 0);
    p.integer_precision = 32;
    const Bytes bytes = {
        0x00, 0x00, 0x00, 0x00, 0x05,  // zero: no cell
        0xFF, 0xFF, 0xFF, 0xFE, 0x06,  // -2: no cell
        0x00, 0x00, 0x00, 0x01, 0x07,  // one cell
        0x7F, 0xFF, 0xFF, 0xFF, 0x08,  // far beyond the row: cut at its end
        0x80, 0x00, 0x00, 0x00, 0x09,  // the next row: the most negative count
        0x00, 0x00, 0x00, 0x03, 0x0A,
    };
    Decoded d = decode_all(p, bytes);
    EXPECT_EQ(d.rows, (Rows{{7, 8, 8}, {10, 10, 10}}));
}

// The data ends inside the third row: two rows are whole, in both modes, with and without the
// walk, and the walk gives the bands of the whole rows only.
TEST(CellArrayEarlyEnd, ReportsTheWholeRows) {
    struct Case {
        const char* name;
        CellArrayParameters p;
        Bytes bytes;
    };
    const Case cases[] = {
        {"packed", indexed(4, 5, 8, 1), {1, 1, 1, 1, 2, 2, 2, 2, 3, 3}},
        {"packed, cut in the pad", indexed(3, 5, 8, 1), {1, 1, 1, 0, 2, 2, 2}},
        {"run-length", indexed(4, 5, 8, 0), {0x00, 0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00, 0x02, 0x03}},
        {"run-length, count cut", indexed(4, 5, 8, 0), {0x00, 0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_all(c.p, c.bytes).rows_done, 2) << c.name;

        CellByteSpan span{c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 0};
        static CellArrayWalk walk;
        static CellBandSpans band;
        start_cell_array_walk(walk, cell_array_layout(c.p), span_source(span));
        int bands = 0;
        auto code = [](void*, const ColourSpec& colour) { return static_cast<int16_t>(colour.value[0]); };
        while (next_cell_band(walk, code, nullptr, band)) {
            ++bands;
            ASSERT_EQ(band.count, 1) << c.name;
            EXPECT_EQ(band.spans[0].code, bands) << c.name;
        }
        EXPECT_EQ(bands, 2) << c.name;
        EXPECT_EQ(walk.decoder.rows_done, 2) << c.name;
    }
}

TEST(CellArraySampling, EveryBandHoldsItsTakenCell) {
    for (int32_t n : {1, 2, 255, 256, 257, 300, 511, 1000, 4097, 32767, 2147483647}) {
        CellAxis axis = cell_axis(n);
        ASSERT_EQ(axis.bands, n < 256 ? n : 256) << n;
        EXPECT_EQ(band_start(axis, 0), 0) << n;
        EXPECT_EQ(band_start(axis, axis.bands), n) << n;
        for (uint16_t k = 0; k < axis.bands; ++k) {
            const int32_t start = band_start(axis, k), end = band_start(axis, static_cast<uint16_t>(k + 1));
            const int32_t taken = taken_cell(axis, k);
            ASSERT_LT(start, end) << n << " band " << k;
            ASSERT_LE(start, taken) << n << " band " << k;
            ASSERT_LT(taken, end) << n << " band " << k;
            if (n <= 256) {
                ASSERT_EQ(taken, k) << n;
            }
        }
    }
    EXPECT_EQ(cell_axis(0).bands, 0);
    EXPECT_EQ(cell_axis(-3).bands, 0);
}

// 1000 x 1000 packed 8-bit indexes: column x has colour x / 125 + 1 and row y adds 8 * (y / 500).
// The walk gives 256 row bands covering every row, each of eight spans that meet without gaps,
// split where the taken cells change colour.
TEST(CellArraySampling, ThousandByThousandArray) {
    const int32_t n = 1000;
    Bytes bytes(static_cast<size_t>(n) * n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) bytes[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] = static_cast<uint8_t>(x / 125 + 1 + 8 * (y / 500));
    CellByteSpan span{bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
    static CellArrayWalk walk;
    static CellBandSpans band;
    start_cell_array_walk(walk, cell_array_layout(indexed(n, n, 8, 1)), span_source(span));
    auto code = [](void*, const ColourSpec& colour) { return static_cast<int16_t>(colour.value[0]); };

    const CellAxis axis = cell_axis(n);
    int32_t next_row = 0;
    int bands = 0;
    while (next_cell_band(walk, code, nullptr, band)) {
        EXPECT_EQ(band.first_row, next_row);
        next_row = band.end_row;
        const int32_t taken_row = taken_cell(axis, static_cast<uint16_t>(bands));
        ASSERT_EQ(band.count, 8) << "band " << bands;
        int32_t next_cell = 0;
        for (uint16_t s = 0; s < band.count; ++s) {
            const CellSpan& sp = band.spans[s];
            EXPECT_EQ(sp.first_cell, next_cell);
            next_cell = sp.end_cell;
            EXPECT_EQ(sp.code, s + 1 + 8 * (taken_row / 500));
            // The span ends at the band whose taken cell is the first of the next colour.
            if (s + 1 < band.count) {
                uint16_t k = 0;
                while (taken_cell(axis, k) < 125 * (s + 1)) ++k;
                EXPECT_EQ(sp.end_cell, band_start(axis, k));
            }
        }
        EXPECT_EQ(next_cell, n);
        ++bands;
    }
    EXPECT_EQ(bands, 256);
    EXPECT_EQ(next_row, n);
    EXPECT_EQ(walk.decoder.rows_done, taken_cell(axis, 255) + 1);
}

TEST(CellArraySampling, SpansMergeCellsOfOneGraphColour) {
    // Indexes 1 and 9 share a code; 255 has none and still forms its own span.
    Bytes bytes = {1, 9, 9, 2, 255, 255, 1, 0};
    CellByteSpan span{bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
    static CellArrayWalk walk;
    static CellBandSpans band;
    start_cell_array_walk(walk, cell_array_layout(indexed(7, 1, 8, 1)), span_source(span));
    auto code = [](void*, const ColourSpec& colour) {
        return colour.value[0] == 255 ? int16_t{-1} : static_cast<int16_t>(colour.value[0] % 8);
    };
    ASSERT_TRUE(next_cell_band(walk, code, nullptr, band));
    ASSERT_EQ(band.count, 4);
    const CellSpan expected[] = {{0, 3, 1}, {3, 4, 2}, {4, 6, -1}, {6, 7, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(band.spans[i].first_cell, expected[i].first_cell) << i;
        EXPECT_EQ(band.spans[i].end_cell, expected[i].end_cell) << i;
        EXPECT_EQ(band.spans[i].code, expected[i].code) << i;
    }
    EXPECT_FALSE(next_cell_band(walk, code, nullptr, band));
}

// Huge counts with a few bytes, and long runs of empty counts: the decoder fetches each byte
// once, stops at the first missing one, and never asks again.
TEST(CellArrayDamage, WorkStaysWithinTheData) {
    struct Case {
        const char* name;
        CellArrayParameters p;
        Bytes bytes;
    };
    const Case cases[] = {
        {"packed 32767 x 32767, 1 bit", indexed(32767, 32767, 1, 1), Bytes(10, 0xAA)},
        {"packed 32767 x 32767, direct 32 bits", direct(32767, 32767, 32, 1), Bytes(10, 0xAA)},
        {"packed 2^31 - 1 square", indexed(2147483647, 2147483647, 8, 1), Bytes(100, 1)},
        {"run-length 32767 x 32767", indexed(32767, 32767, 8, 0), {0x00, 0x10, 0x01, 0x00, 0x10}},
        {"run-length, zero counts only", indexed(32767, 32767, 8, 0), Bytes(30000, 0)},
        {"run-length, negative counts only", indexed(3, 3, 8, 0), Bytes(30000, 0xFF)},
    };
    for (const Case& c : cases) {
        CountingSpan counting{{c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 0}};
        static CellArrayWalk walk;
        static CellBandSpans band;
        start_cell_array_walk(walk, cell_array_layout(c.p), {counting_fetch, &counting});
        auto code = [](void*, const ColourSpec&) { return int16_t{0}; };
        int bands = 0;
        while (next_cell_band(walk, code, nullptr, band)) ++bands;
        EXPECT_EQ(bands, 0) << c.name;
        EXPECT_EQ(walk.decoder.rows_done, 0) << c.name;
        EXPECT_TRUE(walk.decoder.ended) << c.name;
        EXPECT_EQ(counting.fetches, c.bytes.size() + 1) << c.name;
        EXPECT_FALSE(next_cell_band(walk, code, nullptr, band)) << c.name;
        EXPECT_EQ(counting.fetches, c.bytes.size() + 1) << c.name;
    }
}

TEST(CellArrayGeometry, GridPointsOfAlignedAndSkewedArrays) {
    // Axis-aligned, rows running down: P top left, R top right, Q bottom right.
    CellCorners aligned{{0, 100}, {30, 0}, {30, 100}};
    struct Case {
        const CellCorners* c;
        int32_t nx, ny, u, v, x, y;
    };
    CellCorners skewed{{0, 0}, {13, 10}, {10, 3}};
    CellCorners wide{{32767, -32768}, {32767, 32767}, {-32768, -32768}};
    const Case cases[] = {
        {&aligned, 3, 2, 0, 0, 0, 100},     {&aligned, 3, 2, 3, 0, 30, 100},  {&aligned, 3, 2, 3, 2, 30, 0},
        {&aligned, 3, 2, 1, 1, 10, 50},     {&aligned, 3, 2, 0, 2, 0, 0},
        {&skewed, 2, 2, 1, 1, 7, 6},  // (5, 1.5) + (1.5, 3.5): halves rounded away from zero
        {&skewed, 2, 2, 2, 2, 13, 10},      {&skewed, 2, 2, 0, 2, 3, 7},      // P + Q - R
        {&aligned, 3, 2, -5, 9, 0, 0},      // u and v limited to the grid
        {&wide, 1, 1, 0, 1, 98302, 32767},  // the fourth corner lies beyond 16 bits
        {&wide, 65535, 65535, 32768, 32768, 32767, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        int32_t x = 0, y = 0;
        cell_grid_point(*c.c, c.nx, c.ny, c.u, c.v, x, y);
        EXPECT_EQ(x, c.x) << "case " << i;
        EXPECT_EQ(y, c.y) << "case " << i;
    }
}

}  // namespace
