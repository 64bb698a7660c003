#include "convert/attribute_elements.h"

#include "cgm/parameters.h"
#include "convert/session.h"
#include "geometry/fixed_arith.h"

namespace {

constexpr int kAspectFlagCount = sizeof(PictureState::aspect_source_flags);

}  // namespace

void mark_line_changed(Session& s) { s.resolved_pens.line_changed = true; }
void mark_marker_changed(Session& s) { s.resolved_pens.marker_changed = true; }
void mark_text_changed(Session& s) { s.resolved_pens.text_changed = true; }
void mark_fill_changed(Session& s) { s.resolved_pens.fill_changed = true; }

void apply_aspect_source_flags(Session& s) {
    // The groups are not marked changed: a new flag takes effect at the group's next resolution.
    while (parameters_remain(s.decoder)) {
        const int32_t flag = read_signed(s.decoder, 16, 16);
        const int32_t value = read_signed(s.decoder, 16, 16);
        if (flag >= 0 && flag < kAspectFlagCount)
            s.decoder.picture.aspect_source_flags[flag] = static_cast<uint8_t>(static_cast<uint32_t>(value));
    }
}

void apply_text_alignment(Session& s) {
    PictureState& p = s.decoder.picture;
    p.text_alignment[0] = low16(read_signed(s.decoder, 16, 16));
    p.text_alignment[1] = low16(read_signed(s.decoder, 16, 16));
    s.resolved_pens.horizontal_alignment = horizontal_code(p.text_alignment[0], p.text_path);
}
