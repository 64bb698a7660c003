#include "fmt/object_records.h"

#include "session.h"

void set_line_colour(Session&, int16_t) {}
void set_line_style(Session&, int16_t) {}
void set_line_width(Session&, int16_t) {}
void set_pen(Session&, int16_t, int16_t, int16_t) {}
void set_fill_colour(Session&, int16_t) {}
void begin_object(Session&) {}
void add_point(Session&, int16_t, int16_t) {}
int emit_object(Session&) { return 1; }
void write_background_rectangle(Session&, int16_t) {}
