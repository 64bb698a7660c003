/*
 * Applies one framed element to the decoder's state. The table's layout is decoded first, then a
 * few elements get handling that a layout cannot express. Elements inside a defaults replacement
 * come back through the same function with null defaults, which keeps them from starting a picture
 * or another replacement.
 */
#include "cgm/element_state.h"

#include "cgm/decoder.h"
#include "cgm/element_framing.h"
#include "cgm/element_layouts.h"
#include "cgm/parameter_format.h"
#include "cgm/parameters.h"
#include "cgm/picture_defaults.h"
#include "cgm/vdc_reduction.h"

namespace {

enum : uint16_t {
    kDelimiterClass = 0, kMetafileDescriptorClass = 1, kPictureDescriptorClass = 2, kAttributeClass = 5,
    kBeginMetafileId = 1, kBeginPictureId = 3, kDefaultsReplacementId = 12, kVdcExtentId = 6,
    kTextAlignmentId = 18, kAspectSourceFlagsId = 35,
};

// The flags are single bytes, so the size in bytes is their number, 18.
constexpr int kAspectFlagCount = sizeof(PictureState::aspect_source_flags);

void follow(Decoder& d, MetafileDefaults* m);

void follow_contained(void* context) { follow(*static_cast<Decoder*>(context), nullptr); }

// `m` is null inside a defaults replacement, whose contents hold no delimiter or descriptor that acts.
void follow(Decoder& d, MetafileDefaults* m) {
    const uint16_t cls = d.header.element_class, id = d.header.element_id;
    // Returns before the layout is consulted, since read_vdc_extent takes the parameters itself.
    if (cls == kPictureDescriptorClass && id == kVdcExtentId) {
        read_vdc_extent(d);
        return;
    }
    if (const ElementDescription* row = find_element(cls, id)) decode_parameters(d, row->layout);
    // The rows of these two elements name no state record, so their values reach the picture here.
    if (cls == kAttributeClass && id == kTextAlignmentId) store_text_alignment(d);
    if (cls == kAttributeClass && id == kAspectSourceFlagsId) store_aspect_source_flags(d);
    if (m == nullptr) return;
    if (cls == kDelimiterClass && id == kBeginMetafileId) reset_metafile_defaults(*m);
    if (cls == kDelimiterClass && id == kBeginPictureId) begin_picture_state(d, *m);
    if (cls == kMetafileDescriptorClass && id == kDefaultsReplacementId)
        replace_metafile_defaults(d, *m, follow_contained, &d);
}

}  // namespace

void store_aspect_source_flags(Decoder& d) {
    while (parameters_remain(d)) {
        const int32_t flag = read_signed(d, 16, 16);
        const int32_t value = read_signed(d, 16, 16);
        // Both numbers are read before this test, so an unknown flag is dropped without putting
        // later pairs out of step.
        if (flag >= 0 && flag < kAspectFlagCount)
            d.picture.aspect_source_flags[flag] = static_cast<uint8_t>(static_cast<uint32_t>(value));
    }
}

void store_text_alignment(Decoder& d) {
    d.picture.text_alignment[0] = read_int16(d);
    d.picture.text_alignment[1] = read_int16(d);
}

void follow_element_state(Decoder& d, MetafileDefaults& m) { follow(d, &m); }
