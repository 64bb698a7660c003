// The ElementTable: for each class and id the element's standard name, its parameter layout and
// what the converter does with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cgm/parameter_format.h"

struct Session;

using ElementHandler = void (*)(Session&);

struct ElementRow {
    const char* name = nullptr;  // the standard's name; null for an id no version assigns
    // The parameters as letters. A row with a state record stores them there; any other row's
    // handler reads its own, and the letters describe them for the tools. Null: not described.
    ElementLayout layout;
    ElementHandler handler = nullptr;  // none: the element is skipped
};

struct ElementClass {
    const char* name;  // "Delimiter", "Metafile descriptor", ...
    const ElementRow* rows;
    uint16_t count;
};

// Classes 0..7 of version-1 metafiles, with their element counts.
inline constexpr uint16_t kVersion1ElementCounts[8] = {6, 16, 8, 7, 20, 36, 2, 3};
// Classes 0..9 of versions 1 to 4 (8 segment, 9 application structure descriptor elements): one past
// the highest id of each. The table has a row for every id below, named unless no version assigns it.
inline constexpr uint16_t kElementClasses = 10;
inline constexpr uint16_t kElementCounts[kElementClasses] = {24, 25, 21, 21, 30, 52, 2, 3, 8, 2};

// The row of (class, id), or nullptr when the table has none.
const ElementRow* find_element(uint16_t element_class, uint16_t element_id);
// The class, or nullptr for a class the table does not hold.
const ElementClass* find_element_class(uint16_t element_class);
