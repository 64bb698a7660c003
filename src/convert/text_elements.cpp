#include "convert/text_elements.h"

#include <cstring>

#include "cgm/element_framing.h"
#include "cgm/parameters.h"
#include "convert/session.h"
#include "convert/text_fonts.h"
#include "fmt/character_table.h"
#include "geometry/fixed_arith.h"

namespace {

constexpr uint8_t kMarkerCharacters[6] = {0, '.', '+', '*', 'O', 'X'};  // by marker type 1..5
constexpr int16_t kMarkerAlignment = 1;                                 // centred on the point

// Length of one string piece. A continued long-form string (top bit set) gives the length of
// the piece at hand; a length that cannot be read is 0.
uint16_t read_string_length(Session& s) {
    const int16_t first = next_parameter_byte(s.decoder);
    if (first < 0) return 0;
    if (first != 255) return static_cast<uint16_t>(first);
    return static_cast<uint16_t>(static_cast<uint16_t>(low16(read_signed(s.decoder, 16, 16))) & 0x7FFF);
}

// Appends one string piece to the buffer, translated; pieces never run past its 256 bytes, and
// what does not fit is left for the element's framing to skip.
void append_string(Session& s) {
    TextBuffer& t = s.text;
    uint16_t n = read_string_length(s);
    if (n > kTextBufferSize) n = kTextBufferSize;
    const uint16_t start = t.length;
    if (n > kTextBufferSize - start) n = static_cast<uint16_t>(kTextBufferSize - start);
    const uint16_t got = read_parameter_bytes(s.decoder, t.bytes + start, n);
    t.bytes[start + got] = 0;
    translate_text(t.bytes + start);
    // A NUL inside the string ends the text there, as it will in the record.
    t.length = static_cast<uint16_t>(start + std::strlen(reinterpret_cast<const char*>(t.bytes + start)));
}

// Scales a direction vector to the given length; vectors too long for a 16-bit divisor are halved
// first.
void scale_vector(int16_t x, int16_t y, int16_t length, int16_t& out_x, int16_t& out_y) {
    const uint16_t l = shorten_vector(x, y);
    out_x = mul_div(x, length, static_cast<int16_t>(l));
    out_y = mul_div(y, length, static_cast<int16_t>(l));
}

// A matrix coefficient: the 16-bit value divided by 256, as a 16.16 number.
Fixed coefficient(int32_t v) { return shl32(v, 8); }

void write_text(Session& s) {
    ResolvedPens& r = s.resolved_pens;
    const int16_t font = choose_font(s, r.character_size);
    const int16_t height_scale = r.height_scale;
    const int16_t width_scale = mul_div(r.width_scale, s.decoder.picture.character_expansion, 128);
    const int16_t* o = s.decoder.picture.character_orientation;
    int16_t ux = 0, uy = 0, bx = 0, by = 0;
    scale_vector(o[0], o[1], height_scale, ux, uy);
    scale_vector(o[2], o[3], width_scale, bx, by);
    const TextBuffer& t = s.text;
    s.text_placement = TextPlacement{coefficient(bx),        coefficient(-int32_t{ux}), coefficient(-int32_t{by}),
                                     coefficient(uy),        shl32(t.position_x, 16),   shl32(t.position_y, 16)};
    write_text_at(s, font, t.position_x, t.position_y, r.text_colour, r.horizontal_alignment, t.bytes);
}

}  // namespace

void write_text_at(Session& s, int16_t font, int16_t x, int16_t y, int16_t colour, int16_t alignment,
                   const uint8_t* text) {
    const TextPlacement& p = s.text_placement;
    if (x == 0 && y == 0) {
        x = static_cast<int16_t>(static_cast<uint32_t>(p.x) >> 16);
        y = static_cast<int16_t>(static_cast<uint32_t>(p.y) >> 16);
    }
    map_point(s.transform, x, y);
    write_text_object(s.writer, p, font, x, y, colour, alignment, text);
}

void convert_append_text(Session& s) {
    const int32_t final_piece = read_signed(s.decoder, 16, 16);
    append_string(s);
    resolve_text_pen(s);
    if (final_piece != 1) return;  // kept for the next APPEND TEXT
    write_text(s);
}

void convert_text(Session& s) {
    read_point(s.decoder, s.text.position_x, s.text.position_y);
    s.text.length = 0;
    s.text.bytes[0] = 0;
    convert_append_text(s);
}

void convert_restricted_text(Session& s) {
    int16_t delta_width = 0, delta_height = 0;  // the box is not drawn
    read_point(s.decoder, delta_width, delta_height);
    convert_text(s);
}

void convert_polymarker(Session& s) {
    resolve_marker_pen(s);
    ResolvedPens& r = s.resolved_pens;
    if (r.marker_type <= 0 || r.marker_type > 5) r.marker_type = 3;
    const uint8_t text[2] = {kMarkerCharacters[r.marker_type], 0};
    const int16_t font = choose_font(s, r.marker_size);
    while (parameters_remain(s.decoder)) {
        int16_t x = 0, y = 0;
        read_point(s.decoder, x, y);
        s.text_placement = TextPlacement{};
        write_text_at(s, font, x, y, r.marker_colour, kMarkerAlignment, text);
    }
}
