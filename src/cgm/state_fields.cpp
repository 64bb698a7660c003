#include "cgm/state_fields.h"

#include "cgm/decoder_state.h"
#include "cgm/state_field_lists.h"

namespace {

using state_field_list::kDescriptorFields;
using state_field_list::kPictureFields;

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

FieldList state_fields(StateRecord record) { return state_field_list::fields_of(record); }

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
