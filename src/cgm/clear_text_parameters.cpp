/*
 * Turns the text of one element's parameters into binary, token by token, under the precisions in
 * e.now. put_letters walks a row's letters and put_letter picks the writer for each; the range,
 * maximum and flag elements have functions of their own. Each writer looks at the next token
 * through parameter_token, reads it with a take_ function or the lexer, and writes to e.w. An
 * outcome other than ok stops the element at once and leaves its terminator unread, for
 * skip_to_terminator to take afterwards.
 */
#include "cgm/clear_text_parameters.h"

#include "cgm/clear_text_elements.h"
#include "cgm/clear_text_numbers.h"

namespace {

// A sum can overflow only when both terms have the same sign, so the sign of b alone tells which
// end to saturate to.
int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// Form 0 is a 64-bit IEEE double. Otherwise the number is fixed point, with 32 fraction bits in 8
// bytes or 16 in 4: 1.5 in the smaller form is 98304, written 00 01 80 00. put_real_range chooses
// among just these three.
ParameterOutcome put_real_bits(BinaryOutput& w, const DecimalNumber& d, const RealPrecision& p) {
    if (p.form == 0) return put_big_endian(w, decimal_to_ieee64(d), 8);
    if (p.whole_width == 32) return put_big_endian(w, static_cast<uint64_t>(decimal_to_fixed(d, 32)), 8);
    return put_signed(w, decimal_to_fixed(d, 16), 32);
}

// A real kept in units of 2^-32 (an incremental coordinate), in the form of `p`.
ParameterOutcome put_real_units(BinaryOutput& w, int64_t units, const RealPrecision& p) {
    if (p.form == 0) return put_big_endian(w, fixed_to_ieee64(units, 32), 8);
    if (p.whole_width == 32) return put_big_endian(w, static_cast<uint64_t>(units), 8);
    // Rounding works on the magnitude so that halves go away from zero, as for numbers read from
    // text; shifting a negative value would round it down. Units of -0x18000 have the magnitude
    // 0x18000, which becomes 0x20000 >> 16 = 2 and is written as -2. The unsigned negation also
    // holds for INT64_MIN.
    const bool negative = units < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    const int64_t rounded = static_cast<int64_t>((magnitude + 0x8000) >> 16);
    return put_signed(w, negative ? -rounded : rounded, 32);
}

ParameterOutcome put_real(ElementEncoding& e, const DecimalNumber& d) { return put_real_bits(e.w, d, e.now.real_precision); }

bool real_vdc(const ElementEncoding& e) { return e.now.vdc_type != 0; }

// One coordinate: absolute, or an offset from the previous point's in the incremental forms.
ParameterOutcome put_coordinate(ElementEncoding& e, const DecimalNumber& d, int axis, bool offset) {
    const ClearTextPrecisions& p = e.now;
    // e.point is kept in units of 2^-32 for real coordinates and in whole units for integer ones.
    // It is not clamped to the output precision, so a clamped point does not shift the ones after
    // it: at 16 bits, 30000 plus 5000 is written as 32767 but kept as 35000, and a following -5000
    // gives 30000 again.
    const int64_t units = real_vdc(e) ? decimal_to_fixed(d, 32) : decimal_to_integer(d);
    if (!offset) {
        e.point[axis] = units;
        // An absolute real is written from its decimal digits, not from `units`, which would lose
        // small values: 1e-12 is 0 in units of 2^-32 but not as an IEEE double.
        if (real_vdc(e)) return put_real_bits(e.w, d, p.vdc_real_precision);
        return put_signed(e.w, units, p.vdc_integer_precision);
    }
    e.point[axis] = saturating_add(e.point[axis], units);
    if (real_vdc(e)) return put_real_units(e.w, e.point[axis], p.vdc_real_precision);
    return put_signed(e.w, e.point[axis], p.vdc_integer_precision);
}

// A single distance is written as an absolute coordinate on axis 0. It therefore replaces
// e.point[0], but leaves have_point as it was.
ParameterOutcome put_vdc(ElementEncoding& e) {
    DecimalNumber d;
    ParameterOutcome o = take_decimal(e, d);
    return o != ParameterOutcome::ok ? o : put_coordinate(e, d, 0, false);
}

ParameterOutcome put_point(ElementEncoding& e) {
    Token t;
    ParameterOutcome o = parameter_token(e, t);
    if (o != ParameterOutcome::ok) return o;
    const bool parenthesised = t == Token::open;
    if (parenthesised) take_token_character(e.input);
    // Decided once for both axes. have_point is set only after the second coordinate, so the first
    // point of an incremental element is absolute in x and in y.
    const bool offset = e.incremental && e.have_point;
    for (int axis = 0; axis < 2; ++axis) {
        DecimalNumber d;
        o = take_decimal(e, d);
        if (o == ParameterOutcome::done) return ParameterOutcome::mismatch;  // half a point
        if (o != ParameterOutcome::ok) return o;
        o = put_coordinate(e, d, axis, offset);
        if (o != ParameterOutcome::ok) return o;
    }
    e.have_point = true;
    if (parenthesised) {
        // The closing parenthesis may be missing. The point is already written, so a terminator or
        // damage found here is left for the next read to report.
        o = parameter_token(e, t);
        if (o == ParameterOutcome::ok && t == Token::close) take_token_character(e.input);
    }
    return ParameterOutcome::ok;
}

ParameterOutcome put_direct_colour(ElementEncoding& e) {
    for (int i = 0; i < 3; ++i) {
        int64_t v = 0;
        ParameterOutcome o = take_integer(e, v);
        // A terminator before the first component merely ends the list of colours; after one or
        // two components it leaves a broken colour.
        if (o == ParameterOutcome::done && i > 0) return ParameterOutcome::mismatch;
        if (o != ParameterOutcome::ok) return o;
        o = put_unsigned(e.w, v, e.now.colour_precision);
        if (o != ParameterOutcome::ok) return o;
    }
    return ParameterOutcome::ok;
}

ParameterOutcome put_enumeration(ElementEncoding& e, char list) {
    int64_t value = 0;
    const ParameterOutcome o = take_enumeration(e, list, value);
    if (o != ParameterOutcome::ok) return o;
    // Kept because apply_role reads it after the element to set the mode or type; it is clamped to
    // the same 16 bits that are written.
    e.enumeration = static_cast<int16_t>(clamp_signed(value, 16));
    return put_signed(e.w, value, 16);
}

ParameterOutcome put_string(ElementEncoding& e) {
    Token t;
    ParameterOutcome o = parameter_token(e, t);
    if (o != ParameterOutcome::ok) return o;
    if (t != Token::string) return ParameterOutcome::mismatch;
    BinaryOutput& w = e.w;
    const uint32_t start = w.position;
    if (w.limit - w.position < 3) return ParameterOutcome::overflow;
    // The string is read straight into the output, 3 bytes on, which is the longest prefix
    // frame_string may put before it. A length beyond `room` means that the text did not fit.
    const uint32_t room = w.limit - w.position - 3;
    uint32_t length = 0;
    if (!read_string(e.input, w.out + start + 3, room, length)) return ParameterOutcome::damage;
    if (length > room) return ParameterOutcome::overflow;
    return frame_string(w, start, length);
}

ParameterOutcome put_number_letter(ElementEncoding& e, char letter) {
    const ClearTextPrecisions& p = e.now;
    // put_vdc reads its own number, so it has to be called before take_decimal uses up the token.
    if (letter == 'V') return put_vdc(e);
    DecimalNumber d;
    ParameterOutcome o = take_decimal(e, d);
    if (o != ParameterOutcome::ok) return o;
    switch (letter) {
        case 'I': return put_signed(e.w, decimal_to_integer(d), p.integer_precision);
        case 'X': return put_signed(e.w, decimal_to_integer(d), p.index_precision);
        case 'C': return put_unsigned(e.w, decimal_to_integer(d), p.colour_index_precision);
        default: return put_real(e, d);
    }
}

// One parameter by its letter; `letter` moves past it (and past an enumeration's list).
ParameterOutcome put_letter(ElementEncoding& e, const char*& letter) {
    const ClearTextPrecisions& p = e.now;
    char c = *letter++;
    // These letters depend on a mode and are first turned into a plain one: with line_width_mode 0
    // an L is read as a V, otherwise as an R. The mode is the one in force when the parameter is
    // reached.
    if (c == 'K') c = p.colour_selection_mode == 0 ? 'C' : 'D';
    if (c == 'L') c = p.line_width_mode == 0 ? 'V' : 'R';
    if (c == 'M') c = p.marker_size_mode == 0 ? 'V' : 'R';
    if (c == 'W') c = p.edge_width_mode == 0 ? 'V' : 'R';
    switch (c) {
        case 'P': return put_point(e);
        case 'D': return put_direct_colour(e);
        case 'S': return put_string(e);
        case 'E': {
            const char list = *letter;
            // The letter after E names the keyword list. The test keeps `letter` from stepping
            // past the end of the string when E is the last letter.
            if (list != '\0') ++letter;
            return put_enumeration(e, list);
        }
        default: return put_number_letter(e, c);
    }
}

}  // namespace

// Only looks at the token: the caller has to read it, and calling again before that gives the same
// one. put_point relies on this to test for a parenthesis before take_decimal.
ParameterOutcome parameter_token(ElementEncoding& e, Token& t) {
    t = next_token(e.input);
    if (t == Token::terminator) return ParameterOutcome::done;
    if (t == Token::end || t == Token::damage) return ParameterOutcome::damage;
    return ParameterOutcome::ok;
}

ParameterOutcome take_decimal(ElementEncoding& e, DecimalNumber& d) {
    Token t;
    ParameterOutcome o = parameter_token(e, t);
    if (o != ParameterOutcome::ok) return o;
    if (t != Token::number) return ParameterOutcome::mismatch;
    bool integer_form = false;
    // A number too long counts as damage, which ends the encoding of the whole text, while a
    // malformed one only has the rest of its element read over.
    switch (read_number(e.input, d, integer_form)) {
        case NumberRead::ok: return ParameterOutcome::ok;
        case NumberRead::too_long: return ParameterOutcome::damage;
        case NumberRead::malformed: return ParameterOutcome::mismatch;
    }
    return ParameterOutcome::mismatch;
}

// A number with a fraction is accepted and rounded, so 2.5 gives 3. On failure v keeps its value.
ParameterOutcome take_integer(ElementEncoding& e, int64_t& v) {
    DecimalNumber d;
    ParameterOutcome o = take_decimal(e, d);
    if (o == ParameterOutcome::ok) v = decimal_to_integer(d);
    return o;
}

ParameterOutcome take_enumeration(ElementEncoding& e, char list, int64_t& value) {
    Token t;
    ParameterOutcome o = parameter_token(e, t);
    if (o != ParameterOutcome::ok) return o;
    // A number is passed on without a check against the list; only an unknown keyword is a
    // mismatch.
    if (t != Token::keyword) return take_integer(e, value);
    char name[kMaxKeyword + 1];
    read_keyword(e.input, name);
    value = clear_text_enumeration(list, name);
    return value < 0 ? ParameterOutcome::mismatch : ParameterOutcome::ok;
}

// A '+' marks the start of a group, and '*' goes back to it as long as another parameter follows;
// without a '+' the group is the whole string. "I+P*" would take one integer and then points up to
// the terminator. A group must hold a letter that reads a token, or the loop would not end.
ParameterOutcome put_letters(ElementEncoding& e, const char* letters) {
    const char* group = letters;
    const char* letter = letters;
    for (;;) {
        if (*letter == '\0') return ParameterOutcome::ok;
        if (*letter == '+') {
            group = ++letter;
            continue;
        }
        if (*letter == '*') {
            const Token t = next_token(e.input);
            // The end of the file and damage also give ok here, because encode_element then calls
            // skip_to_terminator, which meets them and marks the element as cut.
            if (t == Token::terminator || t == Token::end || t == Token::damage) return ParameterOutcome::ok;
            letter = group;
            continue;
        }
        const ParameterOutcome o = put_letter(e, letter);
        if (o != ParameterOutcome::ok) return o;
    }
}

bool skip_to_terminator(ClearTextInput& in) {
    for (;;) {
        switch (next_token(in)) {
            case Token::terminator: take_token_character(in); return true;
            case Token::end:
            case Token::damage: return false;
            // Strings are read as a whole, so that a terminator character inside one does not end
            // the element. Without a buffer only the length comes back.
            case Token::string: {
                uint32_t length = 0;
                if (!read_string(in, nullptr, 0, length)) return false;
                break;
            }
            case Token::number: {
                DecimalNumber d;
                bool integer_form = false;
                if (read_number(in, d, integer_form) == NumberRead::too_long) return false;
                break;
            }
            case Token::keyword: {
                char name[kMaxKeyword + 1];
                read_keyword(in, name);
                break;
            }
            default: take_token_character(in); break;
        }
    }
}

ParameterOutcome put_integer_range(ElementEncoding& e, int16_t& bits) {
    int64_t minimum = 0, maximum = 0;
    ParameterOutcome o = take_integer(e, minimum);
    if (o == ParameterOutcome::ok) o = take_integer(e, maximum);
    // A terminator before both ends of the range is a mismatch, so that put_parameters leaves the
    // old precision in force.
    if (o == ParameterOutcome::done) return ParameterOutcome::mismatch;
    if (o != ParameterOutcome::ok) return o;
    bits = signed_precision_for(minimum, maximum);
    // Written at the integer precision in force before this element, even when the element changes
    // that very precision. A range of 0 to 40000 gives 24 bits, as 16 signed bits end at 32767.
    return put_signed(e.w, bits, e.now.integer_precision);
}

ParameterOutcome put_maximum(ElementEncoding& e, int16_t& bits) {
    int64_t maximum = 0;
    ParameterOutcome o = take_integer(e, maximum);
    if (o == ParameterOutcome::done) return ParameterOutcome::mismatch;
    if (o != ParameterOutcome::ok) return o;
    // The range is unsigned here: 255 still gives 8 bits, 256 gives 16.
    bits = unsigned_precision_for(maximum);
    return put_signed(e.w, bits, e.now.integer_precision);
}

ParameterOutcome put_real_range(ElementEncoding& e, RealPrecision& p) {
    DecimalNumber minimum, maximum;
    int64_t digits = 0;
    ParameterOutcome o = take_decimal(e, minimum);
    if (o == ParameterOutcome::ok) o = take_decimal(e, maximum);
    if (o == ParameterOutcome::ok) o = take_integer(e, digits);
    if (o == ParameterOutcome::done) return ParameterOutcome::mismatch;
    if (o != ParameterOutcome::ok) return o;
    const auto within = [&](uint64_t bound) {
        return decimal_magnitude_at_most(minimum, bound) && decimal_magnitude_at_most(maximum, bound);
    };
    // The smallest form that covers both range and digits wins. A step of 2^-16 is about 0.000015,
    // fine enough for 4 decimals; 2^-32 is about 2.3e-10, fine enough for 9. A range of 0 to
    // 100000 with 6 digits gets the 64-bit fixed form, and 10 digits give the double whatever the
    // range.
    if (within(32767) && digits <= 4) {
        p = RealPrecision{1, 16, 16};
    } else if (within(uint64_t{1} << 31) && digits <= 9) {
        p = RealPrecision{1, 32, 32};
    } else {
        p = RealPrecision{0, 12, 52};
    }
    const int16_t bits = e.now.integer_precision;
    // The form is written as a 16-bit enumeration, the two widths as integers at the integer
    // precision.
    o = put_signed(e.w, p.form, 16);
    if (o == ParameterOutcome::ok) o = put_signed(e.w, p.whole_width, bits);
    if (o == ParameterOutcome::ok) o = put_signed(e.w, p.fraction_width, bits);
    return o;
}

// Reads pairs of type and value until the terminator, so success comes back as done, not ok. A
// keyword may stand for several consecutive types: one with 3 types and the value 1 writes first,
// 1, first + 1, 1, first + 2, 1.
ParameterOutcome put_asf_pairs(ElementEncoding& e) {
    for (;;) {
        Token t;
        ParameterOutcome o = parameter_token(e, t);
        if (o != ParameterOutcome::ok) return o;
        int16_t first = 0;
        int count = 1;
        if (t == Token::keyword) {
            char name[kMaxKeyword + 1];
            read_keyword(e.input, name);
            count = asf_types(name, first);
            if (count == 0) return ParameterOutcome::mismatch;
        } else {
            int64_t v = 0;
            o = take_integer(e, v);
            if (o != ParameterOutcome::ok) return o;
            first = static_cast<int16_t>(clamp_signed(v, 16));
        }
        int64_t value = 0;
        o = take_enumeration(e, 'n', value);
        if (o == ParameterOutcome::done) return ParameterOutcome::mismatch;
        if (o != ParameterOutcome::ok) return o;
        // A group's types all take the value.
        for (int i = 0; i < count; ++i) {
            o = put_signed(e.w, first + i, 16);
            if (o == ParameterOutcome::ok) o = put_signed(e.w, value, 16);
            if (o != ParameterOutcome::ok) return o;
        }
    }
}
