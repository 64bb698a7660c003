// One field of a decoder state record that a format letter fills, and lists of them.
#pragma once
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
