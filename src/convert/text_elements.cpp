#include "convert/text_elements.h"

#include <cstdint>

#include "cgm/element_framing.h"
#include "cgm/parameters.h"
#include "cgm/string_parameter.h"
#include "cgm/text_parameters.h"
#include "convert/session.h"
#include "convert/text_characters.h"
#include "convert/text_fonts.h"
#include "geometry/divisor.h"
#include "geometry/fixed_arith.h"

namespace {

constexpr uint8_t kMarkerCharacters[6] = {0, '.', '+', '*', 'O', 'X'};  // by marker type 1..5
constexpr int16_t kMarkerAlignment = 1;                                 // centred on the point

// Appends a string's bytes to the buffer in the graph's characters; what does not fit is dropped.
void append_string_bytes(Session& s, const uint8_t* raw, uint16_t got) {
    TextBuffer& t = s.text;
    const uint16_t room = static_cast<uint16_t>(kTextBufferSize - t.length);
    t.length = static_cast<uint16_t>(t.length + append_graph_text(s.encoding, raw, got, t.bytes + t.length, room));
    t.bytes[t.length] = 0;
}

// Appends one string to the buffer. The string is read and decoded whole, so that its escapes
// count to its end. A string that lies whole in the reader's block is decoded from there, else
// from its copy.
void append_string(Session& s) {
    uint16_t got = 0;
    const uint8_t* raw = string_at_hand(s.decoder, got);
    if (raw == nullptr) {
        got = read_string(s.decoder, s.string);
        raw = s.string.bytes;
    }
    append_string_bytes(s, raw, got);
}

// Shortens (x, y) and keeps it with the divisor of its length.
void shorten_anew(ShortenedVector& v, int16_t x, int16_t y) {
    v.x = x;
    v.y = y;
    v.length = shorten_vector(x, y);
    v.short_x = x;
    v.short_y = y;
    v.divisor = make_divisor(static_cast<int16_t>(v.length));
    const int32_t length = v.length;
    v.along_axis = length > 0 && ((x == 0 && (y == length || y == -length)) || (y == 0 && (x == length || x == -length)));
}

// The vector (x, y) shortened, from the last one where it is the same.
inline const ShortenedVector& shortened(ShortenedVector& v, int16_t x, int16_t y) {
    if (v.x != x || v.y != y) shorten_anew(v, x, y);
    return v;
}

// Scales a direction vector to the given length; vectors too long for a 16-bit divisor are halved
// first.
// mul_div(a, b, |v|) for a component a of v. Along an axis a is 0 or +-|v|, and mul_div gives 0
// or +-b: (2 |v| |b| + |v|) / (2 |v|) is |b| (b other than -32768), so no multiplication is needed.
int16_t scaled_component(const ShortenedVector& v, int16_t a, int16_t b) {
    if (v.along_axis && b != INT16_MIN) return a == 0 ? int16_t{0} : a > 0 ? b : static_cast<int16_t>(-b);
    return mul_div(a, b, v.divisor);
}

void scale_vector(const ShortenedVector& v, int16_t length, int16_t& out_x, int16_t& out_y) {
    out_x = scaled_component(v, v.short_x, length);
    out_y = scaled_component(v, v.short_y, length);
}

// A matrix coefficient: the 16-bit value divided by 256, as a 16.16 number.
Fixed coefficient(int32_t v) { return shl32(v, 8); }

bool same_shape_inputs(const TextShape& t, int16_t size, int16_t expansion, const int16_t* o) {
    return t.known && t.size == size && t.expansion == expansion && t.orientation[0] == o[0] &&
           t.orientation[1] == o[1] && t.orientation[2] == o[2] && t.orientation[3] == o[3];
}

// The font and the matrix of a text of the given type size, expansion and orientation.
const TextShape& text_shape(Session& s, int16_t size, int16_t expansion, const int16_t* o) {
    TextShape& t = s.text_shape;
    if (same_shape_inputs(t, size, expansion, o)) return t;
    const FontChoice font = choose_font(size);
    t.font = font.font;
    const int16_t height_scale = font.height_scale;
    // The usual expansion of 1 (128) leaves the scale as it is: (2 * 128 |w| + 128) / 256 is |w|.
    constexpr Divisor kExpansionUnit = make_divisor(128);
    const int16_t width_scale = expansion == 128 && font.width_scale != INT16_MIN
                                    ? font.width_scale
                                    : mul_div(font.width_scale, expansion, kExpansionUnit);
    int16_t ux = 0, uy = 0, bx = 0, by = 0;
    scale_vector(shortened(t.up, o[0], o[1]), height_scale, ux, uy);
    scale_vector(shortened(t.base, o[2], o[3]), width_scale, bx, by);
    t.m0 = coefficient(bx);
    t.m1 = coefficient(-int32_t{ux});
    t.m2 = coefficient(-int32_t{by});
    t.m3 = coefficient(uy);
    t.known = true;
    t.size = size;
    t.expansion = expansion;
    for (int i = 0; i < 4; ++i) t.orientation[i] = o[i];
    return t;
}

// -32768 turns into 32767: wrapped back to -32768, a vector along the axis would keep its direction.
int16_t negated_where(bool turned, int16_t v) {
    if (!turned) return v;
    return v == INT16_MIN ? int16_t{32767} : static_cast<int16_t>(-v);
}

// The orientation as the frame sees it. The matrix is built for an extent whose x runs to the right
// and y upward; an axis that runs the other way (the second corner left of or below the first, as
// screen-oriented producers write y) turns that axis's components, or the text comes out mirrored.
// `turned` holds it where an axis is turned; else it is the orientation as given.
const int16_t* frame_orientation(const PictureState& p, int16_t turned[4]) {
    const bool turned_x = p.vdc_extent[2] < p.vdc_extent[0];
    const bool turned_y = p.vdc_extent[3] < p.vdc_extent[1];
    if (!turned_x && !turned_y) return p.character_orientation;
    turned[0] = negated_where(turned_x, p.character_orientation[0]);
    turned[1] = negated_where(turned_y, p.character_orientation[1]);
    turned[2] = negated_where(turned_x, p.character_orientation[2]);
    turned[3] = negated_where(turned_y, p.character_orientation[3]);
    return turned;
}

// The vertical alignment as a fraction n / d of the character height by which the text position
// lies above the baseline: top and cap 1, half 1/2, bottom -1/4; normal, base, continuous and any
// other value 0.
int16_t alignment_height(int16_t vertical, int16_t height) {
    constexpr Divisor kWhole = make_divisor(1), kHalf = make_divisor(2), kQuarter = make_divisor(4);
    switch (vertical) {
        case 1:
        case 2: return mul_div(height, 1, kWhole);
        case 3: return mul_div(height, 1, kHalf);
        case 5: return mul_div(height, -1, kQuarter);
        default: return 0;
    }
}

// The anchor: the text position moved back along the up vector onto the baseline.
void baseline_anchor(TextShape& shape, const PictureState& p, int16_t& x, int16_t& y) {
    const int16_t h = alignment_height(p.text_alignment[1], p.character_height);
    if (h == 0) return;
    const ShortenedVector& up = shortened(shape.given_up, p.character_orientation[0], p.character_orientation[1]);
    if (up.length == 0) return;
    x = low16(int32_t{x} - int32_t{scaled_component(up, up.short_x, h)});
    y = low16(int32_t{y} - int32_t{scaled_component(up, up.short_y, h)});
}

void write_text(Session& s) {
    const PictureState& p = s.decoder.picture;
    int16_t turned[4];
    const int16_t* orientation = frame_orientation(p, turned);
    const TextShape& shape = text_shape(s, s.resolved_pens.character_size, p.character_expansion, orientation);
    const TextBuffer& t = s.text;
    int16_t x = t.position_x, y = t.position_y;  // the stored position stays for APPEND TEXT
    baseline_anchor(s.text_shape, p, x, y);
    s.text_placement = TextPlacement{shape.m0, shape.m1, shape.m2, shape.m3, shl32(x, 16), shl32(y, 16)};
    write_text_at(s, shape.font, x, y, s.resolved_pens.text_colour, s.resolved_pens.horizontal_alignment, t.bytes,
                  t.length);
}

}  // namespace

void write_text_at(Session& s, int16_t font, int16_t x, int16_t y, int16_t colour, int16_t alignment,
                   const uint8_t* text, uint16_t length) {
    const TextPlacement& p = s.text_placement;
    if (x == 0 && y == 0) {
        x = static_cast<int16_t>(static_cast<uint32_t>(p.x) >> 16);
        y = static_cast<int16_t>(static_cast<uint32_t>(p.y) >> 16);
    }
    map_point(s.transform, x, y);
    write_text_of_length(s.writer, p, font, x, y, colour, alignment, text, length);
}

namespace {

// TEXT's parameters read one by one, where they are not all at hand.
[[gnu::noinline]] void read_text_parameters(Session& s, TextParameters& p) {
    read_point(s.decoder, p.x, p.y);
    p.final_piece = read_int16(s.decoder);
    p.string = string_at_hand(s.decoder, p.length);
    if (p.string == nullptr) {
        p.length = read_string(s.decoder, s.string);
        p.string = s.string.bytes;
    }
}

// The text pen, and the text written where this piece is the final one.
void end_piece(Session& s, int16_t final_piece) {
    resolve_text_pen(s.resolved_pens, s.colours, s.decoder.descriptor, s.decoder.picture);
    if (final_piece != 1) return;  // kept for the next APPEND TEXT
    write_text(s);
}

}  // namespace

void convert_append_text(Session& s) {
    const int16_t final_piece = read_int16(s.decoder);
    append_string(s);
    end_piece(s, final_piece);
}

void convert_text(Session& s) {
    TextParameters p;
    if (!text_parameters_at_hand(s.decoder, p)) read_text_parameters(s, p);
    TextBuffer& t = s.text;
    t.position_x = p.x;
    t.position_y = p.y;
    t.length = 0;
    t.bytes[0] = 0;
    append_string_bytes(s, p.string, p.length);
    end_piece(s, p.final_piece);
}

void convert_restricted_text(Session& s) {
    int16_t delta_width = 0, delta_height = 0;  // the box is not drawn
    read_point(s.decoder, delta_width, delta_height);
    convert_text(s);
}

void convert_polymarker(Session& s) {
    resolve_marker_pen(s.resolved_pens, s.colours, s.decoder.descriptor, s.decoder.picture);
    ResolvedPens& r = s.resolved_pens;
    if (r.marker_type <= 0 || r.marker_type > 5) r.marker_type = 3;
    const uint8_t text[2] = {kMarkerCharacters[r.marker_type], 0};
    const int16_t font = choose_font(r.marker_size).font;
    while (parameters_remain(s.decoder)) {
        int16_t x = 0, y = 0;
        read_point(s.decoder, x, y);
        s.text_placement = TextPlacement{};
        write_text_at(s, font, x, y, r.marker_colour, kMarkerAlignment, text, 1);
    }
}
