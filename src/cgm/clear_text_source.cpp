/*
 * Pulls clear text and hands it out as binary, one element for each call of encode_clear_text, or
 * a whole defaults replacement with the elements inside it. After start_clear_text, each name is
 * looked up, its parameters are written behind four reserved bytes, the text is read to the
 * terminator, and the element is framed. s.now holds the precisions and modes that each element is
 * written with, and elements change it for those that follow. Once s.finished is set, further
 * calls give 0.
 */
#include "cgm/clear_text_source.h"

#include "cgm/clear_text_cells.h"
#include "cgm/clear_text_elements.h"
#include "cgm/clear_text_parameters.h"

namespace {

// The picture's values change in the picture at hand and, inside the defaults replacement, in
// what every later BEGIN PICTURE restores.
template <typename Field, typename Value>
void set_picture_value(ClearTextSource& s, Field ClearTextPrecisions::*field, Value value) {
    s.now.*field = value;
    if (s.in_defaults) s.picture_defaults.*field = value;
}

// Copies just the six values that belong to a picture; the VDC type and the other precisions stay
// as they are for the whole file. A new picture value has to be copied here and set through
// set_picture_value, or it would carry over from one picture to the next.
void restore_picture(ClearTextPrecisions& now, const ClearTextPrecisions& defaults) {
    now.colour_selection_mode = defaults.colour_selection_mode;
    now.line_width_mode = defaults.line_width_mode;
    now.marker_size_mode = defaults.marker_size_mode;
    now.edge_width_mode = defaults.edge_width_mode;
    now.vdc_integer_precision = defaults.vdc_integer_precision;
    now.vdc_real_precision = defaults.vdc_real_precision;
}

// The parameters of one element, and what it changes once it is whole.
ParameterOutcome put_parameters(ClearTextSource& s, ElementEncoding& e, const ClearTextElement& row, bool& whole_effect) {
    using R = ClearTextRole;
    int16_t bits = 0;
    RealPrecision real;
    ParameterOutcome o = ParameterOutcome::ok;
    whole_effect = false;
    switch (row.role) {
        // Giving a mismatch without reading anything makes encode_element skip the parameters and
        // frame the element empty.
        case R::read_over: return ParameterOutcome::mismatch;
        case R::integer_precision:
        case R::index_precision:
        case R::vdc_integer_precision: o = put_integer_range(e, bits); break;
        case R::colour_precision:
        case R::colour_index_precision: o = put_maximum(e, bits); break;
        case R::real_precision:
        case R::vdc_real_precision: o = put_real_range(e, real); break;
        case R::aspect_source_flags: return put_asf_pairs(e);
        case R::cell_array: return put_cell_array(e);
        default: return put_letters(e, row.letters);
    }
    if (o != ParameterOutcome::ok) return o;
    // The new precision is stored only after the element's own parameters have been written, so
    // these still use the old one. On a failure above, nothing is stored.
    switch (row.role) {
        case R::integer_precision: s.now.integer_precision = bits; break;
        case R::index_precision: s.now.index_precision = bits; break;
        case R::colour_precision: s.now.colour_precision = bits; break;
        case R::colour_index_precision: s.now.colour_index_precision = bits; break;
        case R::real_precision: s.now.real_precision = real; break;
        case R::vdc_integer_precision: set_picture_value(s, &ClearTextPrecisions::vdc_integer_precision, bits); break;
        case R::vdc_real_precision: set_picture_value(s, &ClearTextPrecisions::vdc_real_precision, real); break;
        default: break;
    }
    whole_effect = true;
    return o;
}

// What an element of mode or type changes, once it is whole.
void apply_role(ClearTextSource& s, const ClearTextElement& row, const ElementEncoding& e) {
    using R = ClearTextRole;
    const int16_t v = e.enumeration;
    switch (row.role) {
        case R::vdc_type: s.now.vdc_type = v; break;
        case R::colour_mode: set_picture_value(s, &ClearTextPrecisions::colour_selection_mode, v); break;
        case R::line_width_mode: set_picture_value(s, &ClearTextPrecisions::line_width_mode, v); break;
        case R::marker_size_mode: set_picture_value(s, &ClearTextPrecisions::marker_size_mode, v); break;
        case R::edge_width_mode: set_picture_value(s, &ClearTextPrecisions::edge_width_mode, v); break;
        // Drops what an earlier defaults replacement set. s.now is not touched here and takes the
        // fresh values at the next BEGIN PICTURE.
        case R::begin_metafile: s.picture_defaults = ClearTextPrecisions{}; break;
        case R::begin_picture: restore_picture(s.now, s.picture_defaults); break;
        default: break;
    }
}

// Encodes the element whose name was read; false when it is cut (damage or overflow).
bool encode_element(ClearTextSource& s, BinaryOutput& w, const ClearTextElement& row) {
    // The four bytes are the room that frame_element expects before the parameters; it gives two
    // of them back when the short form will do.
    const uint32_t start = w.position;
    if (w.limit - w.position < 4) return false;
    w.position += 4;
    ElementEncoding e{s.input, s.now, w};
    e.incremental = row.role == ClearTextRole::incremental;
    bool effect = false;
    ParameterOutcome o = put_parameters(s, e, row, effect);
    bool whole = false;
    // After damage or overflow no more is read and the element counts as cut. After a mismatch the
    // text is still in step, so the element ends normally with the parameters written so far.
    if (o == ParameterOutcome::ok || o == ParameterOutcome::done || o == ParameterOutcome::mismatch) whole = skip_to_terminator(s.input);
    w.position = frame_element(w.out, start, w.position, row.element_class, row.element_id, !whole);
    // A mismatch keeps its parameters in the output but changes no mode. done counts as success,
    // since a list of parameters may end at the terminator.
    if (whole && (o == ParameterOutcome::ok || o == ParameterOutcome::done)) apply_role(s, row, e);
    return whole;
}

// The elements written since defaults_start lie one after another behind their four reserved
// bytes, and together they become the parameters of the one element of class 1, number 12.
void close_defaults(ClearTextSource& s, BinaryOutput& w, bool cut) {
    w.position = frame_element(w.out, s.defaults_start, w.position, 1, 12, cut);
    s.in_defaults = false;
}

// The text ends or is damaged outside any element: a cut defaults replacement, or one byte of a
// header, so that the reader finds the file cut there as a binary one would be.
uint32_t end_of_text(ClearTextSource& s, BinaryOutput& w, bool damaged) {
    s.finished = true;
    if (s.in_defaults) {
        close_defaults(s, w, true);
    } else if (damaged && w.position < w.limit) {
        w.out[w.position++] = 0;
    }
    return w.position;
}

}  // namespace

// Must run before the first encode_clear_text, and again before the same source is used for
// another text, as it clears what the last one left in the precisions and the flags.
void start_clear_text(ClearTextSource& s, PullText pull, void* context) {
    start_input(s.input, pull, context);
    s.now = ClearTextPrecisions{};
    s.picture_defaults = ClearTextPrecisions{};
    s.finished = false;
    s.in_defaults = false;
    s.defaults_start = 0;
}

uint32_t encode_clear_text(ClearTextSource& s, uint8_t* out, uint32_t capacity) {
    if (s.finished) return 0;
    // Framing adds words and pad bytes after the parameters without checking the limit, so the
    // limit stays kFramingReserve bytes below the real end of the buffer. A capacity no larger
    // than that gives a limit of 0, and the first element then ends the text.
    BinaryOutput w{out, 0, capacity > kFramingReserve ? capacity - kFramingReserve : 0};
    ClearTextInput& in = s.input;
    for (;;) {
        const Token t = next_token(in);
        if (t == Token::end) return end_of_text(s, w, false);
        if (t == Token::damage) return end_of_text(s, w, true);
        if (t == Token::terminator) {
            take_token_character(in);
            continue;
        }
        const ClearTextElement* row = nullptr;
        if (t == Token::keyword) {
            char name[kMaxKeyword + 1];
            read_keyword(in, name);
            row = find_clear_text_element(name);
        }
        // Unknown names, and text that is no name, are read over as unknown binary elements are.
        if (row == nullptr || row->role == ClearTextRole::end_defaults || row->role == ClearTextRole::begin_defaults) {
            const bool whole = skip_to_terminator(in);
            if (row != nullptr && whole) {
                // A second BEGIN inside an open replacement is ignored, so that defaults_start
                // keeps pointing at the outer one.
                if (row->role == ClearTextRole::begin_defaults && !s.in_defaults && w.limit - w.position >= 4) {
                    // Its elements are read from the defaults in force, and change them.
                    restore_picture(s.now, s.picture_defaults);
                    s.in_defaults = true;
                    s.defaults_start = w.position;
                    w.position += 4;
                } else if (row->role == ClearTextRole::end_defaults && s.in_defaults) {
                    close_defaults(s, w, false);
                    return w.position;
                }
            }
            if (!whole) return end_of_text(s, w, true);
            continue;
        }
        if (!encode_element(s, w, *row)) {
            // The cut element is still returned, with its last partition marked as continued.
            // Inside a defaults replacement the enclosing element is closed as cut as well, so
            // both levels say that more should follow.
            s.finished = true;
            if (s.in_defaults) close_defaults(s, w, true);
            return w.position;
        }
        // Inside a defaults replacement the loop goes on, because its elements have to share one
        // block with the header that close_defaults writes at the end.
        if (!s.in_defaults) return w.position;
    }
}
