#include "cgm/clear_text_source.h"

#include <cstring>

#include "cgm/clear_text_elements.h"

namespace {

// Partitions of a long element hold this many bytes, an even number, so that only the last one
// can need a pad byte.
constexpr uint32_t kPartitionChunk = 32766;
constexpr uint32_t kStringPiece = 32767;

enum class Outcome : uint8_t {
    ok,
    done,      // the terminator came before the parameter
    mismatch,  // a token the parameter cannot take: the rest of the element is read over
    damage,    // the end of the file, an unterminated comment or string, a number too long
    overflow,  // the binary element would not fit the block
};

struct Writer {
    uint8_t* out = nullptr;
    uint32_t position = 0;
    uint32_t limit = 0;
};

bool put_byte(Writer& w, uint8_t b) {
    if (w.position >= w.limit) return false;
    w.out[w.position++] = b;
    return true;
}

// The low `bytes` bytes of v, most significant first.
Outcome put_big_endian(Writer& w, uint64_t v, int bytes) {
    if (w.limit - w.position < static_cast<uint32_t>(bytes)) return Outcome::overflow;
    for (int i = bytes - 1; i >= 0; --i) w.out[w.position++] = static_cast<uint8_t>(v >> (8 * i));
    return Outcome::ok;
}

Outcome put_signed(Writer& w, int64_t v, int bits) {
    return put_big_endian(w, static_cast<uint64_t>(clamp_signed(v, bits)), bits / 8);
}

Outcome put_unsigned(Writer& w, int64_t v, int bits) {
    return put_big_endian(w, static_cast<uint64_t>(clamp_unsigned(v, bits)), bits / 8);
}

void put_word_at(uint8_t* at, uint16_t word) {
    at[0] = static_cast<uint8_t>(word >> 8);
    at[1] = static_cast<uint8_t>(word);
}

// The parameters in out[start + 4, end) framed as one element: the short form up to 30 bytes, else
// the long form in partitions of kPartitionChunk bytes. A cut element's last partition says that
// another follows, as in a file that ends inside the element. Gives the element's end.
uint32_t frame_element(uint8_t* out, uint32_t start, uint32_t end, int element_class, int element_id, bool cut) {
    const uint32_t length = end - start - 4;
    const uint16_t command = static_cast<uint16_t>(element_class << 12 | element_id << 5);
    if (!cut && length <= 30) {
        put_word_at(out + start, static_cast<uint16_t>(command | length));
        std::memmove(out + start + 2, out + start + 4, length);
        end = start + 2 + length;
        if (length & 1) out[end++] = 0;
        return end;
    }
    const uint32_t chunks = length == 0 ? 1 : (length + kPartitionChunk - 1) / kPartitionChunk;
    for (uint32_t k = chunks - 1; k >= 1; --k) {
        const uint32_t from = start + 4 + k * kPartitionChunk;
        const uint32_t n = length - k * kPartitionChunk < kPartitionChunk ? length - k * kPartitionChunk : kPartitionChunk;
        const uint32_t to = from + 2 * k;
        std::memmove(out + to, out + from, n);
        const bool more = k + 1 < chunks || cut;
        put_word_at(out + to - 2, static_cast<uint16_t>((more ? 0x8000 : 0) | n));
    }
    const uint32_t first = length < kPartitionChunk ? length : kPartitionChunk;
    put_word_at(out + start, static_cast<uint16_t>(command | 31));
    put_word_at(out + start + 2, static_cast<uint16_t>((chunks > 1 || cut ? 0x8000 : 0) | first));
    end = start + 4 + length + 2 * (chunks - 1);
    const uint32_t last = length - (chunks - 1) * kPartitionChunk;
    if (!cut && (last & 1)) out[end++] = 0;
    return end;
}

// One element being encoded.
struct Encoding {
    ClearTextSource& s;
    Writer& w;
    const ClearTextElement& row;
    bool have_point = false;  // incremental forms: the points after the first are offsets
    int64_t point[2] = {0, 0};
    int16_t enumeration = 0;  // the last enumeration written
};

// The token for the next parameter: ok, done at the terminator, damage at the end of the file.
Outcome parameter_token(Encoding& e, Token& t) {
    t = next_token(e.s.input);
    if (t == Token::terminator) return Outcome::done;
    if (t == Token::end || t == Token::damage) return Outcome::damage;
    return Outcome::ok;
}

Outcome take_decimal(Encoding& e, DecimalNumber& d) {
    Token t;
    Outcome o = parameter_token(e, t);
    if (o != Outcome::ok) return o;
    if (t != Token::number) return Outcome::mismatch;
    bool integer_form = false;
    switch (read_number(e.s.input, d, integer_form)) {
        case NumberRead::ok: return Outcome::ok;
        case NumberRead::too_long: return Outcome::damage;
        case NumberRead::malformed: return Outcome::mismatch;
    }
    return Outcome::mismatch;
}

Outcome take_integer(Encoding& e, int64_t& v) {
    DecimalNumber d;
    Outcome o = take_decimal(e, d);
    if (o == Outcome::ok) v = decimal_to_integer(d);
    return o;
}

int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

Outcome put_real_bits(Writer& w, const DecimalNumber& d, const RealPrecision& p) {
    if (p.form == 0) return put_big_endian(w, decimal_to_ieee64(d), 8);
    if (p.whole_width == 32) return put_big_endian(w, static_cast<uint64_t>(decimal_to_fixed(d, 32)), 8);
    return put_signed(w, decimal_to_fixed(d, 16), 32);
}

// A real kept in units of 2^-32 (an incremental coordinate), in the form of `p`.
Outcome put_real_units(Writer& w, int64_t units, const RealPrecision& p) {
    if (p.form == 0) return put_big_endian(w, fixed_to_ieee64(units, 32), 8);
    if (p.whole_width == 32) return put_big_endian(w, static_cast<uint64_t>(units), 8);
    const bool negative = units < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    const int64_t rounded = static_cast<int64_t>((magnitude + 0x8000) >> 16);
    return put_signed(w, negative ? -rounded : rounded, 32);
}

Outcome put_real(Encoding& e, const DecimalNumber& d) { return put_real_bits(e.w, d, e.s.now.real_precision); }

bool real_vdc(const Encoding& e) { return e.s.now.vdc_type != 0; }

// One coordinate: absolute, or an offset from the previous point's in the incremental forms.
Outcome put_coordinate(Encoding& e, const DecimalNumber& d, int axis, bool offset) {
    const ClearTextPrecisions& p = e.s.now;
    const int64_t units = real_vdc(e) ? decimal_to_fixed(d, 32) : decimal_to_integer(d);
    if (!offset) {
        e.point[axis] = units;
        if (real_vdc(e)) return put_real_bits(e.w, d, p.vdc_real_precision);
        return put_signed(e.w, units, p.vdc_integer_precision);
    }
    e.point[axis] = saturating_add(e.point[axis], units);
    if (real_vdc(e)) return put_real_units(e.w, e.point[axis], p.vdc_real_precision);
    return put_signed(e.w, e.point[axis], p.vdc_integer_precision);
}

Outcome put_vdc(Encoding& e) {
    DecimalNumber d;
    Outcome o = take_decimal(e, d);
    return o != Outcome::ok ? o : put_coordinate(e, d, 0, false);
}

Outcome put_point(Encoding& e) {
    Token t;
    Outcome o = parameter_token(e, t);
    if (o != Outcome::ok) return o;
    const bool parenthesised = t == Token::open;
    if (parenthesised) take_token_character(e.s.input);
    const bool offset = e.row.role == ClearTextRole::incremental && e.have_point;
    for (int axis = 0; axis < 2; ++axis) {
        DecimalNumber d;
        o = take_decimal(e, d);
        if (o == Outcome::done) return Outcome::mismatch;  // half a point
        if (o != Outcome::ok) return o;
        o = put_coordinate(e, d, axis, offset);
        if (o != Outcome::ok) return o;
    }
    e.have_point = true;
    if (parenthesised) {
        o = parameter_token(e, t);
        if (o == Outcome::ok && t == Token::close) take_token_character(e.s.input);
    }
    return Outcome::ok;
}

Outcome put_direct_colour(Encoding& e) {
    for (int i = 0; i < 3; ++i) {
        int64_t v = 0;
        Outcome o = take_integer(e, v);
        if (o == Outcome::done && i > 0) return Outcome::mismatch;
        if (o != Outcome::ok) return o;
        o = put_unsigned(e.w, v, e.s.now.colour_precision);
        if (o != Outcome::ok) return o;
    }
    return Outcome::ok;
}

// An enumeration: a keyword of list `list`, or its number.
Outcome take_enumeration(Encoding& e, char list, int64_t& value) {
    Token t;
    Outcome o = parameter_token(e, t);
    if (o != Outcome::ok) return o;
    if (t != Token::keyword) return take_integer(e, value);
    char name[kMaxKeyword + 1];
    read_keyword(e.s.input, name);
    value = clear_text_enumeration(list, name);
    return value < 0 ? Outcome::mismatch : Outcome::ok;
}

Outcome put_enumeration(Encoding& e, char list) {
    int64_t value = 0;
    const Outcome o = take_enumeration(e, list, value);
    if (o != Outcome::ok) return o;
    e.enumeration = static_cast<int16_t>(clamp_signed(value, 16));
    return put_signed(e.w, value, 16);
}

// Pieces after the first of a string longer than kStringPiece get a length word of their own.
Outcome put_string(Encoding& e) {
    Token t;
    Outcome o = parameter_token(e, t);
    if (o != Outcome::ok) return o;
    if (t != Token::string) return Outcome::mismatch;
    Writer& w = e.w;
    const uint32_t start = w.position;
    if (w.limit - w.position < 3) return Outcome::overflow;
    const uint32_t room = w.limit - w.position - 3;
    uint32_t length = 0;
    if (!read_string(e.s.input, w.out + start + 3, room, length)) return Outcome::damage;
    if (length > room) return Outcome::overflow;
    if (length < 255) {
        w.out[start] = static_cast<uint8_t>(length);
        std::memmove(w.out + start + 1, w.out + start + 3, length);
        w.position = start + 1 + length;
        return Outcome::ok;
    }
    const uint32_t pieces = (length + kStringPiece - 1) / kStringPiece;
    if (room - length < 2 * (pieces - 1)) return Outcome::overflow;
    for (uint32_t k = pieces - 1; k >= 1; --k) {
        const uint32_t from = start + 3 + k * kStringPiece;
        const uint32_t n = length - k * kStringPiece < kStringPiece ? length - k * kStringPiece : kStringPiece;
        const uint32_t to = from + 2 * k;
        std::memmove(w.out + to, w.out + from, n);
        put_word_at(w.out + to - 2, static_cast<uint16_t>((k + 1 < pieces ? 0x8000 : 0) | n));
    }
    w.out[start] = 255;
    const uint32_t first = length < kStringPiece ? length : kStringPiece;
    put_word_at(w.out + start + 1, static_cast<uint16_t>((pieces > 1 ? 0x8000 : 0) | first));
    w.position = start + 3 + length + 2 * (pieces - 1);
    return Outcome::ok;
}

Outcome put_number_letter(Encoding& e, char letter) {
    const ClearTextPrecisions& p = e.s.now;
    if (letter == 'V') return put_vdc(e);
    DecimalNumber d;
    Outcome o = take_decimal(e, d);
    if (o != Outcome::ok) return o;
    switch (letter) {
        case 'I': return put_signed(e.w, decimal_to_integer(d), p.integer_precision);
        case 'X': return put_signed(e.w, decimal_to_integer(d), p.index_precision);
        case 'C': return put_unsigned(e.w, decimal_to_integer(d), p.colour_index_precision);
        default: return put_real(e, d);
    }
}

// One parameter by its letter; `letter` moves past it (and past an enumeration's list).
Outcome put_letter(Encoding& e, const char*& letter) {
    const ClearTextPrecisions& p = e.s.now;
    char c = *letter++;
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
            if (list != '\0') ++letter;
            return put_enumeration(e, list);
        }
        default: return put_number_letter(e, c);
    }
}

Outcome put_letters(Encoding& e, const char* letters) {
    const char* group = letters;
    const char* letter = letters;
    for (;;) {
        if (*letter == '\0') return Outcome::ok;
        if (*letter == '+') {
            group = ++letter;
            continue;
        }
        if (*letter == '*') {
            const Token t = next_token(e.s.input);
            if (t == Token::terminator || t == Token::end || t == Token::damage) return Outcome::ok;
            letter = group;
            continue;
        }
        const Outcome o = put_letter(e, letter);
        if (o != Outcome::ok) return o;
    }
}

// Passes over tokens up to and with the terminator; false when the file ends or is damaged first.
bool skip_to_terminator(ClearTextInput& in) {
    for (;;) {
        switch (next_token(in)) {
            case Token::terminator: take_token_character(in); return true;
            case Token::end:
            case Token::damage: return false;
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

// INTEGER, INDEX and VDC INTEGER PRECISION give a range; the binary form the bits that hold it.
Outcome put_integer_range(Encoding& e, int16_t& bits) {
    int64_t minimum = 0, maximum = 0;
    Outcome o = take_integer(e, minimum);
    if (o == Outcome::ok) o = take_integer(e, maximum);
    if (o == Outcome::done) return Outcome::mismatch;
    if (o != Outcome::ok) return o;
    bits = signed_precision_for(minimum, maximum);
    return put_signed(e.w, bits, e.s.now.integer_precision);
}

Outcome put_maximum(Encoding& e, int16_t& bits) {
    int64_t maximum = 0;
    Outcome o = take_integer(e, maximum);
    if (o == Outcome::done) return Outcome::mismatch;
    if (o != Outcome::ok) return o;
    bits = unsigned_precision_for(maximum);
    return put_signed(e.w, bits, e.s.now.integer_precision);
}

// A real precision in range and digits: fixed point 16 + 16 within +-32767 and 4 digits, 32 + 32
// within +-2^31 and 9 digits, IEEE double otherwise.
Outcome put_real_range(Encoding& e, RealPrecision& p) {
    DecimalNumber minimum, maximum;
    int64_t digits = 0;
    Outcome o = take_decimal(e, minimum);
    if (o == Outcome::ok) o = take_decimal(e, maximum);
    if (o == Outcome::ok) o = take_integer(e, digits);
    if (o == Outcome::done) return Outcome::mismatch;
    if (o != Outcome::ok) return o;
    const auto within = [&](uint64_t bound) {
        return decimal_magnitude_at_most(minimum, bound) && decimal_magnitude_at_most(maximum, bound);
    };
    if (within(32767) && digits <= 4) {
        p = RealPrecision{1, 16, 16};
    } else if (within(uint64_t{1} << 31) && digits <= 9) {
        p = RealPrecision{1, 32, 32};
    } else {
        p = RealPrecision{0, 12, 52};
    }
    const int16_t bits = e.s.now.integer_precision;
    o = put_signed(e.w, p.form, 16);
    if (o == Outcome::ok) o = put_signed(e.w, p.whole_width, bits);
    if (o == Outcome::ok) o = put_signed(e.w, p.fraction_width, bits);
    return o;
}

Outcome put_asf_pairs(Encoding& e) {
    for (;;) {
        Token t;
        Outcome o = parameter_token(e, t);
        if (o != Outcome::ok) return o;
        int16_t first = 0;
        int count = 1;
        if (t == Token::keyword) {
            char name[kMaxKeyword + 1];
            read_keyword(e.s.input, name);
            count = asf_types(name, first);
            if (count == 0) return Outcome::mismatch;
        } else {
            int64_t v = 0;
            o = take_integer(e, v);
            if (o != Outcome::ok) return o;
            first = static_cast<int16_t>(clamp_signed(v, 16));
        }
        int64_t value = 0;
        o = take_enumeration(e, 'n', value);
        if (o == Outcome::done) return Outcome::mismatch;
        if (o != Outcome::ok) return o;
        // A group's types all take the value.
        for (int i = 0; i < count; ++i) {
            o = put_signed(e.w, first + i, 16);
            if (o == Outcome::ok) o = put_signed(e.w, value, 16);
            if (o != Outcome::ok) return o;
        }
    }
}

// Cells of a CELL ARRAY as a packed list: `bits` per value, each row from a 16-bit boundary.
struct CellWriter {
    Writer& w;
    int bits;
    int components;
    uint64_t held = 0;
    int held_bits = 0;
    uint32_t row_bits = 0;
    int64_t last[3] = {0, 0, 0};
};

Outcome put_cell_bits(CellWriter& c, int64_t value) {
    const uint64_t v = static_cast<uint64_t>(clamp_unsigned(value, c.bits)) & ((uint64_t{1} << c.bits) - 1);
    c.held = c.held << c.bits | v;
    c.held_bits += c.bits;
    c.row_bits += static_cast<uint32_t>(c.bits);
    while (c.held_bits >= 8) {
        c.held_bits -= 8;
        if (!put_byte(c.w, static_cast<uint8_t>(c.held >> c.held_bits))) return Outcome::overflow;
    }
    c.held &= (uint64_t{1} << c.held_bits) - 1;
    return Outcome::ok;
}

Outcome put_cell(CellWriter& c) {
    for (int i = 0; i < c.components; ++i) {
        const Outcome o = put_cell_bits(c, c.last[i]);
        if (o != Outcome::ok) return o;
    }
    return Outcome::ok;
}

Outcome end_cell_row(CellWriter& c) {
    const int saved = c.bits;
    while (c.row_bits % 16 != 0) {
        c.bits = c.row_bits % 8 != 0 ? 8 - static_cast<int>(c.row_bits % 8) : 8;
        const Outcome o = put_cell_bits(c, 0);
        if (o != Outcome::ok) return o;
    }
    c.bits = saved;
    c.row_bits = 0;
    return Outcome::ok;
}

Outcome take_cell(Encoding& e, CellWriter& c) {
    for (int i = 0; i < c.components; ++i) {
        const Outcome o = take_integer(e, c.last[i]);
        if (o == Outcome::done && i > 0) return Outcome::mismatch;
        if (o != Outcome::ok) return o;
    }
    return Outcome::ok;
}

// Fills the row up to nx cells with copies of its last one.
Outcome complete_row(CellWriter& c, int64_t& cells, int64_t nx) {
    for (; cells < nx; ++cells) {
        const Outcome o = put_cell(c);
        if (o != Outcome::ok) return o;
    }
    cells = 0;
    return end_cell_row(c);
}

Outcome put_cell_array(Encoding& e) {
    const ClearTextPrecisions& p = e.s.now;
    Outcome o = put_letters(e, "PPP");
    int64_t nx = 0, ny = 0, maximum = 0;
    if (o == Outcome::ok) o = take_integer(e, nx);
    if (o == Outcome::ok) o = put_signed(e.w, nx, p.integer_precision);
    if (o == Outcome::ok) o = take_integer(e, ny);
    if (o == Outcome::ok) o = put_signed(e.w, ny, p.integer_precision);
    if (o == Outcome::ok) o = take_integer(e, maximum);
    if (o != Outcome::ok) return o;
    const bool direct = p.colour_selection_mode != 0;
    int bits = 0;
    if (maximum > 0) {
        bits = direct ? unsigned_precision_for(maximum) : 1;
        while (!direct && bits < 32 && maximum > (int64_t{1} << bits) - 1) bits = bits < 8 ? bits * 2 : bits + 8;
    }
    o = put_signed(e.w, bits, p.integer_precision);
    if (o == Outcome::ok) o = put_signed(e.w, 1, 16);  // packed list
    if (o != Outcome::ok) return o;
    CellWriter c{e.w, bits != 0 ? bits : direct ? p.colour_precision : p.colour_index_precision, direct ? 3 : 1};
    if (nx <= 0) return Outcome::mismatch;  // no cells to place: the list is read over
    int64_t cells = 0;
    for (;;) {
        Token t;
        o = parameter_token(e, t);
        if (o == Outcome::done) break;
        if (o != Outcome::ok) return o;
        if (t == Token::open) {
            take_token_character(e.s.input);
            for (;;) {
                o = parameter_token(e, t);
                if (o != Outcome::ok) return o == Outcome::done ? Outcome::mismatch : o;
                if (t == Token::close) {
                    take_token_character(e.s.input);
                    break;
                }
                o = take_cell(e, c);
                if (o == Outcome::ok && cells < nx) {
                    o = put_cell(c);
                    ++cells;
                }
                if (o != Outcome::ok) return o;
            }
            o = complete_row(c, cells, nx);
            if (o != Outcome::ok) return o;
            continue;
        }
        o = take_cell(e, c);
        if (o == Outcome::ok) o = put_cell(c);
        if (o != Outcome::ok) return o;
        if (++cells == nx) {
            cells = 0;
            o = end_cell_row(c);
            if (o != Outcome::ok) return o;
        }
    }
    return cells > 0 ? complete_row(c, cells, nx) : Outcome::ok;
}

// The picture's values change in the picture at hand and, inside the defaults replacement, in
// what every later BEGIN PICTURE restores.
template <typename Field, typename Value>
void set_picture_value(ClearTextSource& s, Field ClearTextPrecisions::*field, Value value) {
    s.now.*field = value;
    if (s.in_defaults) s.picture_defaults.*field = value;
}

void restore_picture(ClearTextPrecisions& now, const ClearTextPrecisions& defaults) {
    now.colour_selection_mode = defaults.colour_selection_mode;
    now.line_width_mode = defaults.line_width_mode;
    now.marker_size_mode = defaults.marker_size_mode;
    now.edge_width_mode = defaults.edge_width_mode;
    now.vdc_integer_precision = defaults.vdc_integer_precision;
    now.vdc_real_precision = defaults.vdc_real_precision;
}

// The parameters of one element, and what it changes once it is whole.
Outcome put_parameters(Encoding& e, bool& whole_effect) {
    ClearTextSource& s = e.s;
    using R = ClearTextRole;
    int16_t bits = 0;
    RealPrecision real;
    Outcome o = Outcome::ok;
    whole_effect = false;
    switch (e.row.role) {
        case R::read_over: return Outcome::mismatch;
        case R::integer_precision:
        case R::index_precision:
        case R::vdc_integer_precision: o = put_integer_range(e, bits); break;
        case R::colour_precision:
        case R::colour_index_precision: o = put_maximum(e, bits); break;
        case R::real_precision:
        case R::vdc_real_precision: o = put_real_range(e, real); break;
        case R::aspect_source_flags: return put_asf_pairs(e);
        case R::cell_array: return put_cell_array(e);
        default: return put_letters(e, e.row.letters);
    }
    if (o != Outcome::ok) return o;
    switch (e.row.role) {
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
void apply_role(ClearTextSource& s, const Encoding& e) {
    using R = ClearTextRole;
    const int16_t v = e.enumeration;
    switch (e.row.role) {
        case R::vdc_type: s.now.vdc_type = v; break;
        case R::colour_mode: set_picture_value(s, &ClearTextPrecisions::colour_selection_mode, v); break;
        case R::line_width_mode: set_picture_value(s, &ClearTextPrecisions::line_width_mode, v); break;
        case R::marker_size_mode: set_picture_value(s, &ClearTextPrecisions::marker_size_mode, v); break;
        case R::edge_width_mode: set_picture_value(s, &ClearTextPrecisions::edge_width_mode, v); break;
        case R::begin_metafile: s.picture_defaults = ClearTextPrecisions{}; break;
        case R::begin_picture: restore_picture(s.now, s.picture_defaults); break;
        default: break;
    }
}

// Encodes the element whose name was read; false when it is cut (damage or overflow).
bool encode_element(ClearTextSource& s, Writer& w, const ClearTextElement& row) {
    const uint32_t start = w.position;
    if (w.limit - w.position < 4) return false;
    w.position += 4;
    Encoding e{s, w, row};
    bool effect = false;
    Outcome o = put_parameters(e, effect);
    bool whole = false;
    if (o == Outcome::ok || o == Outcome::done || o == Outcome::mismatch) whole = skip_to_terminator(s.input);
    w.position = frame_element(w.out, start, w.position, row.element_class, row.element_id, !whole);
    if (whole && (o == Outcome::ok || o == Outcome::done)) apply_role(s, e);
    return whole;
}

void close_defaults(ClearTextSource& s, Writer& w, bool cut) {
    w.position = frame_element(w.out, s.defaults_start, w.position, 1, 12, cut);
    s.in_defaults = false;
}

// The text ends or is damaged outside any element: a cut defaults replacement, or one byte of a
// header, so that the reader finds the file cut there as a binary one would be.
uint32_t end_of_text(ClearTextSource& s, Writer& w, bool damaged) {
    s.finished = true;
    if (s.in_defaults) {
        close_defaults(s, w, true);
    } else if (damaged && w.position < w.limit) {
        w.out[w.position++] = 0;
    }
    return w.position;
}

}  // namespace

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
    Writer w{out, 0, capacity > kFramingReserve ? capacity - kFramingReserve : 0};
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
            s.finished = true;
            if (s.in_defaults) close_defaults(s, w, true);
            return w.position;
        }
        if (!s.in_defaults) return w.position;
    }
}
