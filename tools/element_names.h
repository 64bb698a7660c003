// The standard names of the binary metafile's elements, by class and id.
#pragma once
#include <cstdint>

// "POLYLINE" for (4, 1); nullptr for an element this table does not know.
const char* element_name(uint16_t element_class, uint16_t element_id);
// "Delimiter", "Metafile descriptor", ...; nullptr for classes 8..15.
const char* element_class_name(uint16_t element_class);
