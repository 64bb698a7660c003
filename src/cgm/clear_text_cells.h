// CELL ARRAY from clear text: its corners, counts and local colour precision, then the cells as a
// packed list, each row from a 16-bit boundary; a short row is filled with its last cell.
#pragma once

#include "cgm/clear_text_parameters.h"

ParameterOutcome put_cell_array(ElementEncoding& e);
