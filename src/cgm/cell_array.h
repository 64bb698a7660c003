// CELL ARRAY colour lists: the layout of the cells, a row decoder that streams through the list,
// the sampling of large arrays onto at most 256 cells per side, and the merging of each taken row
// into spans of one graph colour. Nothing here reads the metafile itself: bytes come from a
// caller's source, colours become codes through a caller's function.
//
// The element's parameters, in file order: the corner points P, Q and R; nx and ny and the local
// colour precision (integers); the cell representation mode (enumerated: 0 run-length list,
// 1 packed list); then the colour list, row by row, each row starting on a 16-bit boundary
// counted from the start of the list. P is the outer corner of the first cell of the first row,
// R that of the last cell of the first row, Q that of the last cell of the last row.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"  // ColourSpec

constexpr uint16_t kMaxTakenCells = 256;

struct CellArrayParameters {
    int32_t nx = 0;
    int32_t ny = 0;
    int32_t local_colour_precision = 0;  // 0: the picture's colour (index) precision
    int32_t representation_mode = 1;     // 0 run-length list, 1 packed list
    bool direct = false;                 // COLOUR SELECTION MODE is direct
    int16_t colour_precision = 8;        // DescriptorState fields in force
    int16_t colour_index_precision = 8;
    int16_t integer_precision = 16;
};

// How the colour list is encoded. `valid` is false for counts below 1, a representation mode or
// precision the encoding does not define; such an array has no cells to draw.
struct CellArrayLayout {
    int32_t nx = 0;
    int32_t ny = 0;
    uint8_t colour_bits = 0;  // per index, or per direct component: 1, 2, 4, 8, 16, 24 or 32
    uint8_t components = 1;   // 1 for an index, 3 for red, green, blue
    uint8_t count_bits = 0;   // run-length counts are integers: 8, 16, 24 or 32
    bool run_length = false;
    bool valid = false;
};

CellArrayLayout cell_array_layout(const CellArrayParameters& p);

// Where the colour list's bytes come from: the next byte (0..255), or -1 once none remains.
using FetchCellByte = int16_t (*)(void* context);
struct CellByteSource {
    FetchCellByte fetch = nullptr;
    void* context = nullptr;
};

// One side of the array as drawn. With n cells and t = min(n, 256) bands, band k holds the cells
// from floor(k * n / t) up to floor((k + 1) * n / t), at least one each; its colour is that of its
// middle cell, the mean of its first cell and its end, rounded down. Up to 256 cells every cell
// is its own band.
struct CellAxis {
    int32_t cells = 0;
    uint16_t bands = 0;
};
CellAxis cell_axis(int32_t cells);
int32_t band_start(const CellAxis& axis, uint16_t band);  // band_start(axis, bands) == cells
int32_t taken_cell(const CellAxis& axis, uint16_t band);

// Streams through the colour list row by row. Only the bytes of one row's worth of bits are held.
struct CellRowDecoder {
    CellArrayLayout layout;
    CellByteSource source;
    uint64_t held = 0;         // bits fetched but not yet used, right-aligned
    uint8_t held_count = 0;
    uint32_t row_bytes = 0;    // bytes fetched since the row began; odd means a pad byte follows
    int32_t rows_done = 0;     // whole rows decoded so far
    bool ended = false;        // the source ran dry
};

void start_cell_rows(CellRowDecoder& d, const CellArrayLayout& layout, CellByteSource source);
// Decodes the next row and stores the colour of each band's taken cell of `columns` (an axis
// over nx cells, or one of no bands to pass over the row) into colours[0 .. columns.bands).
// False when the layout is not valid, every row is done, or the data ends inside the row.
bool decode_cell_row(CellRowDecoder& d, const CellAxis& columns, ColourSpec* colours);

// A run of bands of one graph colour within a row band, in cells: [first_cell, end_cell).
struct CellSpan {
    int32_t first_cell = 0;
    int32_t end_cell = 0;
    int16_t code = -1;  // as the colour function gave it; -1 (no colour) is kept as a span too
};

struct CellBandSpans {
    int32_t first_row = 0;  // the rows the band covers: [first_row, end_row)
    int32_t end_row = 0;
    uint16_t count = 0;
    CellSpan spans[kMaxTakenCells];
};

using CellColourCode = int16_t (*)(void* context, const ColourSpec& colour);

// The whole array: every row decoded in turn, each row band's taken row merged into spans.
struct CellArrayWalk {
    CellRowDecoder decoder;
    CellAxis columns;
    CellAxis rows;
    uint16_t next_band = 0;
    ColourSpec colours[kMaxTakenCells];
};

void start_cell_array_walk(CellArrayWalk& w, const CellArrayLayout& layout, CellByteSource source);
// Decodes up to and including the taken row of the next row band and gives that band's spans.
// False once every band is given, or when the data ends first: decoder.rows_done then says how
// many rows were whole. A band is given when its taken row is whole.
bool next_cell_band(CellArrayWalk& w, CellColourCode code, void* context, CellBandSpans& out);

// P, Q and R as read, in reduced VDC.
struct CellCorners {
    int16_t p[2] = {0, 0};
    int16_t q[2] = {0, 0};
    int16_t r[2] = {0, 0};
};
// The point u cells along the rows (from P toward R) and v rows on (from R toward Q), u and v
// limited to 0..nx and 0..ny: P + (R - P) * u / nx + (Q - R) * v / ny, each term rounded to the
// nearest integer, halves away from zero. Adjacent cells meet at the same points. The corner
// opposite R, P + Q - R, may lie outside 16 bits; the caller limits it.
void cell_grid_point(const CellCorners& c, int32_t nx, int32_t ny, int32_t u, int32_t v, int32_t& x, int32_t& y);
