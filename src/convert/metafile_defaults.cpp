#include "convert/metafile_defaults.h"

#include "cgm/vdc_reduction.h"
#include "convert/attribute_elements.h"
#include "convert/session.h"
#include "convert/text_encoding_elements.h"

namespace {

enum : uint16_t { kPictureDescriptorClass = 2, kControlClass = 3, kAttributeClass = 5, kVdcExtentId = 6 };

// One contained element: only picture descriptor, control and attribute elements act. A VDC EXTENT
// sets the extent and its reduction; the transform is composed by each picture.
void run_contained(Session& s, void (*run_by_row)(Session&)) {
    const ElementHeader& h = s.decoder.header;
    if (h.element_class != kPictureDescriptorClass && h.element_class != kControlClass &&
        h.element_class != kAttributeClass)
        return;
    if (h.element_class == kPictureDescriptorClass && h.element_id == kVdcExtentId) {
        read_vdc_extent(s.decoder);
        s.defaults.holds_extent = true;
        return;
    }
    run_by_row(s);
}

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

void apply_metafile_defaults(Session& s, void (*run_by_row)(Session&)) {
    Decoder& d = s.decoder;
    MetafileDefaults& m = s.defaults;
    const uint32_t size = read_contents(d, m.contents);
    const ElementHeader replacement = d.header;
    lend_reader(d.reader, m.file, m.contents, size);
    d.picture = m.picture;
    // Framed as the file is. An element cut by the end of the contents runs as far as it goes and
    // ends them; one whose header is cut does not run.
    while (read_element(d) == 0) {
        run_contained(s, run_by_row);
        if (skip_rest_of_element(d) != 0) break;
    }
    m.picture = d.picture;
    // The picture state in force is now the new defaults, every group's pen with it.
    mark_line_changed(s);
    mark_marker_changed(s);
    mark_text_changed(s);
    mark_fill_changed(s);
    return_reader(d.reader, m.file);
    d.header = replacement;
}

void begin_metafile(Session& s) {
    reset_metafile_defaults(s.defaults);
    note_metafile_name(s);
}
