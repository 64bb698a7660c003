#include "cgm/parameter_format.h"

#include <cstring>

#include "cgm/decoder.h"
#include "cgm/parameters.h"
#include "cgm/state_record_store.h"

namespace {

struct Cursor {
    uint8_t* record = nullptr;
    FieldList list;
    uint16_t next = 0;  // index of the next field to fill
};

Cursor cursor_at(Decoder& d, const ElementLayout& layout) {
    Cursor c;
    c.list = state_fields(layout.record);
    c.record = state_record_bytes(d, layout.record);
    c.next = field_index(c.list, layout.offset);
    return c;
}

bool room_for_number(const Cursor& c) { return c.next < c.list.count; }

bool room_for_colour(const Cursor& c) {
    return c.next < c.list.count && c.list.fields[c.next].kind == FieldKind::colour;
}

// A 16-bit value fills a number field, or a colour field's index.
void store_number(Cursor& c, int16_t value) {
    const StateField& f = c.list.fields[c.next++];
    uint8_t* at = c.record + f.offset;
    if (f.kind == FieldKind::number)
        store_in_number(at, value);
    else
        store_in_colour(at, value);
}

void store_colour(Cursor& c, const ColourSpec& colour) {
    const StateField& f = c.list.fields[c.next++];
    std::memcpy(c.record + f.offset, colour.value, sizeof colour.value);
}

int16_t read_plain_real(Decoder& d) { return real_to_short(d, read_real(d, false), false); }

// One letter; false when the record has no field left for it, which ends the walk.
bool apply_letter(Decoder& d, Cursor& c, char letter) {
    if (letter == 'O') letter = d.picture.colour_selection_mode == 0 ? 'C' : 'D';
    if (letter == 'D') {
        if (!room_for_colour(c)) return false;
        ColourSpec colour;
        for (uint32_t& component : colour.value) component = read_unsigned(d, d.descriptor.colour_precision, 32);
        store_colour(c, colour);
        return true;
    }
    if (letter == 'P') {
        for (int axis = 0; axis < 2; ++axis) {
            if (!room_for_number(c)) return false;
            store_number(c, read_vdc(d));
        }
        return true;
    }
    if (!room_for_number(c)) return false;
    int16_t value = 0;
    if (read_number_letter(d, letter, value)) store_number(c, value);
    return true;
}

// Integers and indices at their usual 16 bits inline.
int16_t read_integer(Decoder& d, int16_t precision) {
    return precision == 16 ? read_int16(d) : static_cast<int16_t>(read_signed(d, precision, 16));
}

// Colour indices are unsigned: at 8 bits, 128..255 are palette entries, not negative.
int16_t read_colour_index(Decoder& d) {
    const int16_t precision = d.descriptor.colour_index_precision;
    if (precision == 8)
        if (const uint8_t* p = bytes_at_hand(d, 1)) return p[0];
    return static_cast<int16_t>(read_unsigned(d, precision, 16));
}

// A one-letter layout whose field is of the letter's kind: the walk's result without the walk.
// A colour under direct colour selection is left to the walk (false).
bool store_single_letter(Decoder& d, const ElementLayout& layout) {
    uint8_t* at = state_record_bytes(d, layout.record) + layout.offset;
    switch (layout.single) {
        case 'O':
            if (d.picture.colour_selection_mode != 0) return false;
            [[fallthrough]];
        case 'C': store_in_colour(at, read_colour_index(d)); return true;
        // The letters of the usual attributes read here, without read_number_letter's second switch.
        case 'V': store_in_number(at, read_vdc(d)); return true;
        case 'E': store_in_number(at, read_int16(d)); return true;
        case 'I': store_in_number(at, read_integer(d, d.descriptor.integer_precision)); return true;
        case 'X': store_in_number(at, read_integer(d, d.descriptor.index_precision)); return true;
        default: {
            int16_t value = 0;
            read_number_letter(d, layout.single, value);
            store_in_number(at, value);
            return true;
        }
    }
}

}  // namespace

bool read_number_letter(Decoder& d, char letter, int16_t& value) {
    const DescriptorState& ds = d.descriptor;
    const PictureState& p = d.picture;
    switch (letter) {
        case 'E': value = read_int16(d); return true;
        case 'I': value = read_integer(d, ds.integer_precision); return true;
        case 'X': value = read_integer(d, ds.index_precision); return true;
        case 'C': value = read_colour_index(d); return true;
        case 'V': value = read_vdc(d); return true;
        case 'R': value = read_plain_real(d); return true;
        case 'L': value = p.line_width_mode == 0 ? read_vdc(d) : read_plain_real(d); return true;
        case 'M': value = p.marker_size_mode == 0 ? read_vdc(d) : read_plain_real(d); return true;
        case 'W': value = p.edge_width_mode == 0 ? read_vdc(d) : read_plain_real(d); return true;
        default: return false;
    }
}

void decode_parameters(Decoder& d, const ElementLayout& layout) {
    if (layout.single != '\0' && store_single_letter(d, layout)) return;
    if (layout.format == nullptr || layout.record == StateRecord::none) return;
    Cursor c = cursor_at(d, layout);
    for (const char* letter = layout.format; *letter != '\0'; ++letter)
        if (!apply_letter(d, c, *letter)) return;
}
