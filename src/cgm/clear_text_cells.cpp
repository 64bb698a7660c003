/*
 * Rewrites the parameters of a clear text CELL ARRAY as binary ones, with the colours as a packed
 * list. put_cell_array writes the leading parameters, then reads the list token by token:
 * take_cell puts a colour into CellWriter::last, put_cell packs it into held bits, and whole bytes
 * go to the element's output. Each row must be closed by end_cell_row before the next begins,
 * since that pads it and restarts the bit count.
 */
#include "cgm/clear_text_cells.h"

#include "cgm/clear_text_numbers.h"

namespace {

// Cells of a CELL ARRAY as a packed list: `bits` per value, each row from a 16-bit boundary.
struct CellWriter {
    BinaryOutput& w;
    int bits;
    int components;
    uint64_t held = 0;
    int held_bits = 0;
    uint32_t row_bits = 0;
    // The last colour read, which complete_row repeats. It outlives the row, so an empty
    // parenthesised row repeats the colour read before it, or zeros when there was none.
    int64_t last[3] = {0, 0, 0};
};

ParameterOutcome put_cell_bits(CellWriter& c, int64_t value) {
    const uint64_t v = static_cast<uint64_t>(clamp_unsigned(value, c.bits)) & ((uint64_t{1} << c.bits) - 1);
    c.held = c.held << c.bits | v;
    c.held_bits += c.bits;
    c.row_bits += static_cast<uint32_t>(c.bits);
    while (c.held_bits >= 8) {
        c.held_bits -= 8;
        if (!put_byte(c.w, static_cast<uint8_t>(c.held >> c.held_bits))) return ParameterOutcome::overflow;
    }
    c.held &= (uint64_t{1} << c.held_bits) - 1;
    return ParameterOutcome::ok;
}

ParameterOutcome put_cell(CellWriter& c) {
    for (int i = 0; i < c.components; ++i) {
        const ParameterOutcome o = put_cell_bits(c, c.last[i]);
        if (o != ParameterOutcome::ok) return o;
    }
    return ParameterOutcome::ok;
}

ParameterOutcome end_cell_row(CellWriter& c) {
    const int saved = c.bits;
    // Pads with zeros, first to a byte and then to 16 bits: a row of 5 bits gets 3, then 8.
    // put_cell_bits advances row_bits, and its width is borrowed through c.bits.
    while (c.row_bits % 16 != 0) {
        c.bits = c.row_bits % 8 != 0 ? 8 - static_cast<int>(c.row_bits % 8) : 8;
        const ParameterOutcome o = put_cell_bits(c, 0);
        if (o != ParameterOutcome::ok) return o;
    }
    c.bits = saved;
    c.row_bits = 0;
    return ParameterOutcome::ok;
}

ParameterOutcome take_cell(ElementEncoding& e, CellWriter& c) {
    for (int i = 0; i < c.components; ++i) {
        const ParameterOutcome o = take_integer(e, c.last[i]);
        // The list may end before a colour but not inside one, so a direct colour lacking
        // components is a mismatch.
        if (o == ParameterOutcome::done && i > 0) return ParameterOutcome::mismatch;
        if (o != ParameterOutcome::ok) return o;
    }
    return ParameterOutcome::ok;
}

// Fills the row up to nx cells with copies of its last one.
ParameterOutcome complete_row(CellWriter& c, int64_t& cells, int64_t nx) {
    for (; cells < nx; ++cells) {
        const ParameterOutcome o = put_cell(c);
        if (o != ParameterOutcome::ok) return o;
    }
    cells = 0;
    return end_cell_row(c);
}

}  // namespace

ParameterOutcome put_cell_array(ElementEncoding& e) {
    const ClearTextPrecisions& p = e.now;
    ParameterOutcome o = put_letters(e, "PPP");
    int64_t nx = 0, ny = 0, maximum = 0;
    if (o == ParameterOutcome::ok) o = take_integer(e, nx);
    if (o == ParameterOutcome::ok) o = put_signed(e.w, nx, p.integer_precision);
    if (o == ParameterOutcome::ok) o = take_integer(e, ny);
    if (o == ParameterOutcome::ok) o = put_signed(e.w, ny, p.integer_precision);
    if (o == ParameterOutcome::ok) o = take_integer(e, maximum);
    if (o != ParameterOutcome::ok) return o;
    const bool direct = p.colour_selection_mode != 0;
    int bits = 0;
    if (maximum > 0) {
        // Index widths step through 1, 2, 4, 8, 16, 24 and 32 until the maximum fits: 100 needs 8
        // bits, 300 needs 16.
        bits = direct ? unsigned_precision_for(maximum) : 1;
        while (!direct && bits < 32 && maximum > (int64_t{1} << bits) - 1) bits = bits < 8 ? bits * 2 : bits + 8;
    }
    o = put_signed(e.w, bits, p.integer_precision);
    if (o == ParameterOutcome::ok) o = put_signed(e.w, 1, 16);  // packed list
    if (o != ParameterOutcome::ok) return o;
    // A written precision of 0 means the picture's own, so the cells must be packed at that width.
    CellWriter c{e.w, bits != 0 ? bits : direct ? p.colour_precision : p.colour_index_precision, direct ? 3 : 1};
    if (nx <= 0) return ParameterOutcome::mismatch;  // no cells to place: the list is read over
    int64_t cells = 0;
    for (;;) {
        Token t;
        o = parameter_token(e, t);
        if (o == ParameterOutcome::done) break;
        if (o != ParameterOutcome::ok) return o;
        if (t == Token::open) {
            take_token_character(e.input);
            for (;;) {
                o = parameter_token(e, t);
                if (o != ParameterOutcome::ok) return o == ParameterOutcome::done ? ParameterOutcome::mismatch : o;
                if (t == Token::close) {
                    take_token_character(e.input);
                    break;
                }
                o = take_cell(e, c);
                // Cells beyond nx are read but not written, and a short row is filled after the
                // closing parenthesis: with nx = 4, a row of 7 and 9 becomes 7 9 9 9.
                if (o == ParameterOutcome::ok && cells < nx) {
                    o = put_cell(c);
                    ++cells;
                }
                if (o != ParameterOutcome::ok) return o;
            }
            o = complete_row(c, cells, nx);
            if (o != ParameterOutcome::ok) return o;
            continue;
        }
        o = take_cell(e, c);
        if (o == ParameterOutcome::ok) o = put_cell(c);
        if (o != ParameterOutcome::ok) return o;
        // Without parentheses a row ends after nx cells. A last row left partly filled is
        // completed once the list ends.
        if (++cells == nx) {
            cells = 0;
            o = end_cell_row(c);
            if (o != ParameterOutcome::ok) return o;
        }
    }
    return cells > 0 ? complete_row(c, cells, nx) : ParameterOutcome::ok;
}
