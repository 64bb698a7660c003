#include "cgm/state_fields.h"

#include "cgm/decoder_state.h"

namespace {

constexpr FieldKind N = FieldKind::number;
constexpr FieldKind C = FieldKind::colour;

constexpr uint16_t at(size_t offset, size_t element = 0) {
    return static_cast<uint16_t>(offset + element * sizeof(int16_t));
}

#define D_FIELD(name) at(offsetof(DescriptorState, name))
#define P_FIELD(name) at(offsetof(PictureState, name))

// Arrays appear once per element; a ColourSpec is one field of three components. The aspect
// source flags are bytes, not fields that a letter fills, so the list passes over them.
constexpr StateField kDescriptorFields[] = {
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

constexpr StateField kPictureFields[] = {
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

// Every element that stores values looks up its first field: by its offset in a table built at
// compile time, one entry a byte of the record (the field's index, or the count where none starts).
template <size_t size>
struct FieldsByOffset {
    uint8_t index[size];
};

template <size_t size, size_t n>
constexpr FieldsByOffset<size> fields_by_offset(const StateField (&fields)[n]) {
    static_assert(n < 256, "an index fits a byte");
    FieldsByOffset<size> t{};
    for (size_t at = 0; at < size; ++at) t.index[at] = static_cast<uint8_t>(n);
    for (size_t i = 0; i < n; ++i) t.index[fields[i].offset] = static_cast<uint8_t>(i);
    return t;
}

constexpr auto kDescriptorFieldAt = fields_by_offset<sizeof(DescriptorState)>(kDescriptorFields);
constexpr auto kPictureFieldAt = fields_by_offset<sizeof(PictureState)>(kPictureFields);

template <size_t size>
uint16_t indexed_field(const FieldsByOffset<size>& t, FieldList list, uint16_t offset) {
    return offset < size ? t.index[offset] : list.count;
}

}  // namespace

FieldList state_fields(StateRecord record) {
    switch (record) {
        case StateRecord::descriptor:
            return list_of(kDescriptorFields);
        case StateRecord::picture:
            return list_of(kPictureFields);
        case StateRecord::none:
            break;
    }
    return FieldList{};
}

uint16_t field_index(FieldList list, uint16_t offset) {
    if (list.fields == kPictureFields) return indexed_field(kPictureFieldAt, list, offset);
    if (list.fields == kDescriptorFields) return indexed_field(kDescriptorFieldAt, list, offset);
    // The fields lie in the order of their offsets.
    uint16_t low = 0, high = list.count;
    while (low < high) {
        const uint16_t middle = static_cast<uint16_t>(low + (high - low) / 2);
        if (list.fields[middle].offset < offset) {
            low = static_cast<uint16_t>(middle + 1);
        } else {
            high = middle;
        }
    }
    return low < list.count && list.fields[low].offset == offset ? low : list.count;
}
