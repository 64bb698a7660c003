// The fields of the decoder state records that format letters fill, in their order in the record.
#pragma once
#include <cstddef>
#include <cstdint>

enum class StateRecord : uint8_t { none, descriptor, picture };  // DescriptorState, PictureState

enum class FieldKind : uint8_t { number, colour };  // an int16_t, or a ColourSpec

struct StateField {
    uint16_t offset;  // within its record
    FieldKind kind;
};

struct FieldList {
    const StateField* fields = nullptr;
    uint16_t count = 0;
};

// The fields of a record; empty for StateRecord::none.
FieldList state_fields(StateRecord record);
// Index of the field that starts at `offset`, or the list's count when no field does.
uint16_t field_index(FieldList list, uint16_t offset);
