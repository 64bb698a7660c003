// The converter's element table: for each class and id what the converter does with the element,
// beside the decoder's names and parameter layouts (cgm/element_layouts.h).
#pragma once
#include <cstdint>

struct Session;

using ElementHandler = void (*)(Session&);

// The handler of (class, id), or nullptr when the converter passes the element over.
ElementHandler element_handler(uint16_t element_class, uint16_t element_id);
// The element just framed: its parameters stored as its layout says, then its handler run.
void run_element_row(Session& s);
// Runs the elements from the reader's position on that only store one value and mark a pen
// changed, as run_element_row would, while their bytes lie whole in the block; stops before the
// first other one, which the caller frames.
void run_plain_attributes(Session& s);
