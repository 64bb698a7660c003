// The elements of versions 1 to 4 as the decoder knows them: for each class and id the standard's
// name and the parameter layout. What the converter does with an element is its own table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cgm/parameter_format.h"

struct ElementDescription {
    const char* name = nullptr;  // the standard's name; null for an id no version assigns
    // The parameters as letters. A row with a state record stores them there; any other row's
    // letters describe them for the tools. Null: not described.
    ElementLayout layout;
};

struct ElementClass {
    const char* name;  // "Delimiter", "Metafile descriptor", ...
    const ElementDescription* rows;
    uint16_t count;
};

// Classes 0..7 of version-1 metafiles, with their element counts.
inline constexpr uint16_t kVersion1ElementCounts[8] = {6, 16, 8, 7, 20, 36, 2, 3};
// Classes 0..9 of versions 1 to 4 (8 segment, 9 application structure descriptor elements): one past
// the highest id of each. The table has a row for every id below, named unless no version assigns it.
inline constexpr uint16_t kElementClasses = 10;
inline constexpr uint16_t kElementCounts[kElementClasses] = {24, 25, 21, 21, 30, 52, 2, 3, 8, 2};
inline constexpr uint16_t kMostElementsOfAClass = 52;

// The row of (class, id), or nullptr when the table has none.
const ElementDescription* find_element(uint16_t element_class, uint16_t element_id);

// Class and id as the command word holds them, 4 and 7 bits: one index for tables by element.
inline constexpr uint16_t kElementCodes = 16 * 128;
constexpr uint16_t element_code(uint16_t element_class, uint16_t element_id) {
    return static_cast<uint16_t>(element_class << 7 | element_id);
}
// The row of an element code below kElementCodes, or nullptr: find_element by one look-up.
const ElementDescription* find_element_by_code(uint16_t code);
// The class, or nullptr for a class the table does not hold.
const ElementClass* find_element_class(uint16_t element_class);
