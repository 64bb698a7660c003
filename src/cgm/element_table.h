// What the converter does with each element it knows, by class and id.
#pragma once
#include <cstddef>
#include <cstdint>

struct Session;

using ElementHandler = void (*)(Session&);

// Which state record the letters of a format fill. The letters walk the record's fields in order
// from the destination on and stop at its last field.
enum class Destination : uint8_t { none, descriptor, picture };

struct ElementDescriptor {
    const char* format = nullptr;  // ParameterFormat letters, possibly empty
    ElementHandler handler = nullptr;
    Destination record = Destination::none;
    uint16_t offset = 0;  // byte offset of the first field within its record (see state_fields.h)
};

// Elements per class, 0..7, in version-1 metafiles.
inline constexpr uint16_t kVersion1ElementCounts[8] = {6, 16, 8, 7, 20, 36, 2, 3};

// Whether a table of eight classes, each with a `count`, holds every version-1 element id.
template <typename ClassTable, size_t n>
constexpr bool holds_version1_elements(const ClassTable (&classes)[n]) {
    if (n != 8) return false;
    for (size_t i = 0; i < n; ++i)
        if (classes[i].count != kVersion1ElementCounts[i]) return false;
    return true;
}

// The descriptor of (class, id), or nullptr when the element has none.
const ElementDescriptor* find_element(uint16_t element_class, uint16_t element_id);
