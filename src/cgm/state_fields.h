// The fields of the decoder state records that format letters fill, in their order in the record.
#pragma once
#include <cstdint>

#include "cgm/state_field.h"

// The fields of a record; empty for StateRecord::none.
FieldList state_fields(StateRecord record);
// Index of the field that starts at `offset`, or the list's count when no field does.
uint16_t field_index(FieldList list, uint16_t offset);
