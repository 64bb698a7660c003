// Handler of CELL ARRAY.
#pragma once

struct Session;

void convert_cell_array(Session& s);
