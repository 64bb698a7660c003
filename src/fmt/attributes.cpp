/*
 * Answers each query for a code, size or font with 0 and leaves the session, its pens and the text
 * bytes unchanged, so these calls depend on no order among themselves.
 */
#include "fmt/attributes.h"

#include "session.h"

void reset_colour_table(Session&) {}
int16_t direct_colour_code(const Session&, int32_t, int32_t, int32_t) { return 0; }
int16_t colour_code(Session&, const ColourSpec&) { return 0; }
int16_t line_width_code(const Session&, int16_t, bool) { return 0; }
int16_t type_size(const Session&, int16_t, bool) { return 0; }
int16_t choose_font(Session&, int16_t) { return 0; }
void resolve_line_pen(Session&) {}
void resolve_marker_pen(Session&) {}
void resolve_text_pen(Session&) {}
void resolve_fill_pen(Session&) {}
void translate_text(uint8_t*) {}
void apply_colour_table(Session&) {}
void apply_aspect_source_flags(Session&) {}
void apply_text_alignment(Session&) {}
void apply_background_colour(Session&) {}
