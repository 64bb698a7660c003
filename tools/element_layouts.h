// How the parameters of each element are laid out, for a dump: a letter string like the
// converter's element formats, with a few more letters for the types the converter never stores.
#pragma once
#include <cstdint>

// Letters: E enumerated, I integer, X index, C colour index, U unsigned colour index, D direct
// colour, O colour by the selection mode, V VDC, P point, R real, L/M/W width or size by its
// specification mode, S string, K the rest as raw bytes; "+" starts a repeat group and "*" repeats
// it while parameters remain (from the start when no "+" came).
// nullptr when the element's parameters are shown only as raw bytes.
const char* element_layout(uint16_t element_class, uint16_t element_id);

