// Handlers of the attribute elements that do more than store their value.
#pragma once

struct Session;

void mark_line_changed(Session& s);
void mark_marker_changed(Session& s);
void mark_text_changed(Session& s);
void mark_fill_changed(Session& s);
void apply_aspect_source_flags(Session& s);
void apply_text_alignment(Session& s);
