#include "convert/attribute_elements.h"

#include "cgm/element_state.h"
#include "convert/attribute_pens.h"
#include "convert/session.h"

void mark_line_changed(Session& s) { s.resolved_pens.line_changed = true; }
void mark_marker_changed(Session& s) { s.resolved_pens.marker_changed = true; }
void mark_text_changed(Session& s) { s.resolved_pens.text_changed = true; }
void mark_fill_changed(Session& s) { s.resolved_pens.fill_changed = true; }

// The groups are not marked changed: a new flag takes effect at the group's next resolution.
void apply_aspect_source_flags(Session& s) { store_aspect_source_flags(s.decoder); }

void apply_text_alignment(Session& s) {
    store_text_alignment(s.decoder);
    const PictureState& p = s.decoder.picture;
    s.resolved_pens.horizontal_alignment = horizontal_code(p.text_alignment[0], p.text_path);
}
