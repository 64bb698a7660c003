#include "cgm/decoder_state.h"

#include <cstring>

PictureState zero_picture_state() {
    // Before the first BEGIN PICTURE of a run every field is zero, the changed flags included.
    PictureState zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    return zero;
}

void mark_line_changed(PictureState& p) { p.line_attributes_changed = -1; }
void mark_marker_changed(PictureState& p) { p.marker_attributes_changed = -1; }
void mark_text_changed(PictureState& p) { p.text_attributes_changed = -1; }
void mark_fill_changed(PictureState& p) { p.fill_attributes_changed = -1; }
