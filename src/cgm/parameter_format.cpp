// decode_parameters: the letters of an element's format store its values into consecutive fields of
// the DescriptorState or the PictureState, then the element's handler runs.
#include <cstring>

#include "cgm/element_table.h"
#include "cgm/metafile_reader.h"
#include "cgm/parameters.h"
#include "cgm/state_fields.h"
#include "session.h"

namespace {

struct Cursor {
    uint8_t* record = nullptr;
    FieldList list;
    uint16_t next = 0;  // index of the next field to fill
};

Cursor cursor_at(Session& s, const ElementDescriptor& d) {
    Cursor c;
    c.list = state_fields(d.record);
    if (d.record == Destination::descriptor) c.record = reinterpret_cast<uint8_t*>(&s.descriptor);
    if (d.record == Destination::picture) c.record = reinterpret_cast<uint8_t*>(&s.picture);
    c.next = field_index(c.list, d.offset);
    return c;
}

bool room_for_number(const Cursor& c) { return c.next < c.list.count; }

bool room_for_colour(const Cursor& c) {
    return c.next < c.list.count && c.list.fields[c.next].kind == FieldKind::colour;
}

// A 16-bit value fills a number field, or the low 16 bits of the first component of a colour
// field (a colour index), which keeps the rest of that slot.
void store_number(Cursor& c, int16_t value) {
    const StateField& f = c.list.fields[c.next++];
    uint8_t* at = c.record + f.offset;
    if (f.kind == FieldKind::number) {
        std::memcpy(at, &value, sizeof value);
        return;
    }
    uint32_t first;
    std::memcpy(&first, at, sizeof first);
    first = (first & 0xFFFF0000u) | static_cast<uint16_t>(value);
    std::memcpy(at, &first, sizeof first);
}

void store_colour(Cursor& c, const ColourSpec& colour) {
    const StateField& f = c.list.fields[c.next++];
    std::memcpy(c.record + f.offset, colour.value, sizeof colour.value);
}

int16_t read_plain_real(Session& s) { return real_to_short(s, read_real(s, false), false); }

// Letters that read one 16-bit value; false for any other character.
bool read_number_letter(Session& s, char letter, int16_t& value) {
    const DescriptorState& d = s.descriptor;
    const PictureState& p = s.picture;
    switch (letter) {
        case 'E': value = static_cast<int16_t>(read_signed(s, 16, 16)); return true;
        case 'I': value = static_cast<int16_t>(read_signed(s, d.integer_precision, 16)); return true;
        case 'X': value = static_cast<int16_t>(read_signed(s, d.index_precision, 16)); return true;
        case 'C': value = static_cast<int16_t>(read_signed(s, d.colour_index_precision, 16)); return true;
        case 'V': value = read_vdc(s); return true;
        case 'R': value = read_plain_real(s); return true;
        case 'L': value = p.line_width_mode == 0 ? read_vdc(s) : read_plain_real(s); return true;
        case 'M': value = p.marker_size_mode == 0 ? read_vdc(s) : read_plain_real(s); return true;
        case 'W': value = p.edge_width_mode == 0 ? read_vdc(s) : read_plain_real(s); return true;
        default: return false;
    }
}

bool is_number_letter(char letter) { return letter != '\0' && std::strchr("EIXCVRLMW", letter) != nullptr; }

// One letter; false when the record has no field left for it, which ends the walk.
bool apply_letter(Session& s, Cursor& c, char letter) {
    if (letter == 'O') letter = s.picture.colour_selection_mode == 0 ? 'C' : 'D';
    if (letter == 'D') {
        if (!room_for_colour(c)) return false;
        ColourSpec colour;
        for (uint32_t& component : colour.value) component = read_unsigned(s, s.descriptor.colour_precision, 32);
        store_colour(c, colour);
        return true;
    }
    if (letter == 'P') {
        for (int axis = 0; axis < 2; ++axis) {
            if (!room_for_number(c)) return false;
            store_number(c, read_vdc(s));
        }
        return true;
    }
    if (is_number_letter(letter)) {
        if (!room_for_number(c)) return false;
        int16_t value = 0;
        read_number_letter(s, letter, value);
        store_number(c, value);
    }
    return true;  // any other character fills nothing
}

void walk_format(Session& s, const char* format, Cursor& c) {
    size_t resume = 0;             // where '*' goes on: behind the last '+', else the start
    uint16_t pass_start = c.next;  // a pass that filled nothing would repeat for ever
    size_t i = 0;
    while (format[i] != '\0') {
        char letter = format[i];
        if (letter == '+') {
            resume = i + 1;
            pass_start = c.next;
        } else if (letter == '*') {
            if (!parameters_remain(s) || c.next == pass_start) return;
            pass_start = c.next;
            i = resume;
            continue;
        } else if (!apply_letter(s, c, letter)) {
            return;
        }
        ++i;
    }
}

}  // namespace

void decode_parameters(Session& s, const ElementDescriptor& descriptor) {
    if (descriptor.format != nullptr) {
        Cursor c = cursor_at(s, descriptor);
        walk_format(s, descriptor.format, c);
    }
    if (descriptor.handler != nullptr) descriptor.handler(s);
}
