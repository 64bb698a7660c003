#include "geometry/frame_transform.h"

#include "session.h"

void reset_transform(Session&) {}
void push_transform(Session&) {}
void pop_transform(Session&) {}
void compose_scale(Session&, int16_t, int16_t, int16_t, int16_t) {}
void compose_translation(Session&, int16_t, int16_t) {}
void map_point(const Session&, int16_t&, int16_t&) {}
void apply_vdc_extent(Session&) {}
void apply_default_vdc_extent(Session&) {}
void move_to(Session&, int16_t, int16_t) {}
void line_to(Session&, int16_t, int16_t) {}
void close_path(Session&) {}
void close_and_fill(Session&, int16_t) {}
void add_rectangle_path(Session&, int16_t, int16_t, int16_t, int16_t) {}
