#include "cgm/decoder_state.h"

#include <cstring>

#include "session.h"

PictureState zero_picture_state() {
    // Before the first BEGIN PICTURE of a run every field is zero, the changed flags included.
    PictureState zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    return zero;
}

void reset_descriptor_state(Session&) {}
void begin_picture(Session&) {}
void end_picture(Session&) {}
void mark_line_changed(Session&) {}
void mark_marker_changed(Session&) {}
void mark_text_changed(Session&) {}
void mark_fill_changed(Session&) {}
