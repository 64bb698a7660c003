#include "cgm/element_table.h"

const ElementDescriptor* find_element(uint16_t, uint16_t) { return nullptr; }
