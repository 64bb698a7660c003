// The fields of the decoder state records that format letters fill, as lists known at compile
// time: the element table decides from them which layouts are decoded without the letter walk.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cgm/decoder_state.h"
#include "cgm/state_field.h"

namespace state_field_list {

inline constexpr FieldKind N = FieldKind::number;
inline constexpr FieldKind C = FieldKind::colour;

constexpr uint16_t at(size_t offset, size_t element = 0) {
    return static_cast<uint16_t>(offset + element * sizeof(int16_t));
}

#define D_FIELD(name) at(offsetof(DescriptorState, name))
#define P_FIELD(name) at(offsetof(PictureState, name))

// Arrays appear once per element; a ColourSpec is one field of three components. The aspect
// source flags are bytes, not fields that a letter fills, so the list passes over them.
inline constexpr StateField kDescriptorFields[] = {
    {D_FIELD(vdc_type), N},
    {D_FIELD(integer_precision), N},
    {D_FIELD(real_precision.form), N},
    {D_FIELD(real_precision.whole_width), N},
    {D_FIELD(real_precision.fraction_width), N},
    {D_FIELD(index_precision), N},
    {D_FIELD(colour_precision), N},
    {D_FIELD(colour_index_precision), N},
    {D_FIELD(colour_value_extent), C},
    {static_cast<uint16_t>(offsetof(DescriptorState, colour_value_extent) + sizeof(ColourSpec)), C},
};

inline constexpr StateField kPictureFields[] = {
    {P_FIELD(colour_selection_mode), N},
    {P_FIELD(line_width_mode), N},
    {P_FIELD(marker_size_mode), N},
    {P_FIELD(edge_width_mode), N},
    {at(offsetof(PictureState, vdc_extent), 0), N},
    {at(offsetof(PictureState, vdc_extent), 1), N},
    {at(offsetof(PictureState, vdc_extent), 2), N},
    {at(offsetof(PictureState, vdc_extent), 3), N},
    {P_FIELD(background_colour), C},
    {P_FIELD(vdc_integer_precision), N},
    {P_FIELD(vdc_real_precision.form), N},
    {P_FIELD(vdc_real_precision.whole_width), N},
    {P_FIELD(vdc_real_precision.fraction_width), N},
    {P_FIELD(line_bundle_index), N},
    {P_FIELD(line_type), N},
    {P_FIELD(line_width), N},
    {P_FIELD(line_colour), C},
    {P_FIELD(marker_bundle_index), N},
    {P_FIELD(marker_type), N},
    {P_FIELD(marker_size), N},
    {P_FIELD(marker_colour), C},
    {P_FIELD(text_bundle_index), N},
    {P_FIELD(character_expansion), N},
    {P_FIELD(text_colour), C},
    {P_FIELD(character_height), N},
    {at(offsetof(PictureState, character_orientation), 0), N},
    {at(offsetof(PictureState, character_orientation), 1), N},
    {at(offsetof(PictureState, character_orientation), 2), N},
    {at(offsetof(PictureState, character_orientation), 3), N},
    {P_FIELD(text_path), N},
    {at(offsetof(PictureState, text_alignment), 0), N},
    {at(offsetof(PictureState, text_alignment), 1), N},
    {P_FIELD(fill_bundle_index), N},
    {P_FIELD(interior_style), N},
    {P_FIELD(fill_colour), C},
    {P_FIELD(edge_bundle_index), N},
    {P_FIELD(edge_type), N},
    {P_FIELD(edge_width), N},
    {P_FIELD(edge_colour), C},
    {P_FIELD(edge_visibility), N},
    {P_FIELD(vdc_shift), N},
    {P_FIELD(vdc_exponent), N},
};

#undef D_FIELD
#undef P_FIELD

template <size_t n>
constexpr FieldList list_of(const StateField (&fields)[n]) {
    return FieldList{fields, static_cast<uint16_t>(n)};
}

// The fields of a record; empty for StateRecord::none.
constexpr FieldList fields_of(StateRecord record) {
    switch (record) {
        case StateRecord::descriptor: return list_of(kDescriptorFields);
        case StateRecord::picture: return list_of(kPictureFields);
        case StateRecord::none: break;
    }
    return FieldList{};
}

// The one letter of a format that reads a single number into its record, where the field at
// `offset` is of the kind that letter fills (a colour index or colour into a colour field, any
// other number into a number field): such a layout is decoded without the letter walk. 0 for
// every other format.
constexpr char single_letter(const char* letters, StateRecord record, uint16_t offset) {
    if (letters == nullptr || letters[0] == '\0' || letters[1] != '\0') return 0;
    const FieldList list = fields_of(record);
    for (uint16_t i = 0; i < list.count; ++i) {
        if (list.fields[i].offset != offset) continue;
        const bool colour = list.fields[i].kind == FieldKind::colour;
        switch (letters[0]) {
            case 'C':
            case 'O': return colour ? letters[0] : 0;
            case 'E':
            case 'I':
            case 'X':
            case 'V':
            case 'R':
            case 'L':
            case 'M':
            case 'W': return colour ? 0 : letters[0];
            default: return 0;
        }
    }
    return 0;
}

// The VDC values of a format of P and V letters alone (a point two of them) where they fill number
// fields that lie one after the other in the record from `offset` on: such a layout is stored
// straight from its bytes where they are 16-bit integers. 0 for every other format.
constexpr uint8_t vdc_values(const char* letters, StateRecord record, uint16_t offset) {
    if (letters == nullptr) return 0;
    uint16_t count = 0;
    for (const char* l = letters; *l != '\0'; ++l) {
        if (*l != 'P' && *l != 'V') return 0;
        count = static_cast<uint16_t>(count + (*l == 'P' ? 2 : 1));
    }
    const FieldList list = fields_of(record);
    for (uint16_t i = 0; i < list.count; ++i) {
        if (list.fields[i].offset != offset) continue;
        if (count == 0 || i + count > list.count) return 0;
        for (uint16_t k = 0; k < count; ++k) {
            const StateField& f = list.fields[i + k];
            if (f.kind != FieldKind::number || f.offset != offset + k * sizeof(int16_t)) return 0;
        }
        return static_cast<uint8_t>(count);
    }
    return 0;
}

}  // namespace state_field_list
