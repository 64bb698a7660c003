#include "cgm/decoder_state.h"

#include <cstring>

#include "fmt/attributes.h"
#include "fmt/object_records.h"
#include "geometry/frame_transform.h"
#include "session.h"

PictureState zero_picture_state() {
    // Before the first BEGIN PICTURE of a run every field is zero, the changed flags included.
    PictureState zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    return zero;
}

void reset_descriptor_state(Session& s) {
    s.descriptor = DescriptorState{};
    reset_colour_table(s);
}

void begin_picture(Session& s) {
    s.picture = PictureState{};
    set_line_colour(s, 0);
    s.picture.vdc_shift = 0;
    s.picture.vdc_exponent = 1;
    mark_line_changed(s);
    mark_marker_changed(s);
    mark_text_changed(s);
    mark_fill_changed(s);
    push_transform(s);
    // Until a VDC EXTENT says otherwise, the picture has the default extent of its VDC TYPE.
    apply_default_vdc_extent(s);
}

void end_picture(Session& s) { pop_transform(s); }

void mark_line_changed(Session& s) { s.picture.line_attributes_changed = -1; }
void mark_marker_changed(Session& s) { s.picture.marker_attributes_changed = -1; }
void mark_text_changed(Session& s) { s.picture.text_attributes_changed = -1; }
void mark_fill_changed(Session& s) { s.picture.fill_attributes_changed = -1; }
