#include "fmt/text_record.h"

#include "session.h"

void reset_text_placement(Session&) {}
void set_text_placement(Session&, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed) {}
void write_text_object(Session&, int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*) {}
