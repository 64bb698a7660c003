#include "cgm/picture_defaults.h"

#include "cgm/decoder.h"
#include "cgm/element_framing.h"
#include "cgm/vdc_reduction.h"

namespace {

enum : uint16_t { kPictureDescriptorClass = 2, kControlClass = 3, kAttributeClass = 5, kVdcExtentId = 6 };

// The first 64 KiB of the element's parameters; a count of up to 65536.
uint32_t read_contents(Decoder& d, uint8_t* contents) {
    constexpr uint16_t kHalf = kDefaultsContentsSize / 2;
    uint32_t size = read_parameter_bytes(d, contents, kHalf);
    if (size == kHalf) size += read_parameter_bytes(d, contents + kHalf, kHalf);
    return size;
}

}  // namespace

void reset_metafile_defaults(MetafileDefaults& m) {
    m.picture = PictureState{};
    m.holds_extent = false;
}

void replace_metafile_defaults(Decoder& d, MetafileDefaults& m, void (*run)(void* context), void* context) {
    const uint32_t size = read_contents(d, m.contents);
    const ElementHeader replacement = d.header;
    lend_reader(d.reader, m.file, m.contents, size);
    d.picture = m.picture;
    // Framed as the file is. An element cut by the end of the contents runs as far as it goes and
    // ends them; one whose header is cut does not run.
    while (read_element(d) == 0) {
        const ElementHeader& h = d.header;
        if (h.element_class == kPictureDescriptorClass && h.element_id == kVdcExtentId) {
            read_vdc_extent(d);
            m.holds_extent = true;
        } else if (h.element_class == kPictureDescriptorClass || h.element_class == kControlClass ||
                   h.element_class == kAttributeClass) {
            run(context);
        }
        if (skip_rest_of_element(d) != 0) break;
    }
    m.picture = d.picture;
    return_reader(d.reader, m.file);
    d.header = replacement;
}

void begin_picture_state(Decoder& d, const MetafileDefaults& m) {
    d.picture = m.picture;
    if (!m.holds_extent) reduce_default_vdc_extent(d);
}
