// The ElementTable: for each class the elements by id, their letters, destinations and handlers.
#include "cgm/element_table.h"

#include <cstddef>

#include "cgm/decoder_state.h"
#include "fmt/attributes.h"
#include "fmt/primitives.h"
#include "geometry/conics.h"
#include "geometry/frame_transform.h"

namespace {

constexpr ElementDescriptor skipped() { return {}; }

constexpr ElementDescriptor run(ElementHandler handler) { return {"", handler, Destination::none, 0}; }

constexpr ElementDescriptor to_descriptor(const char* format, size_t offset) {
    return {format, nullptr, Destination::descriptor, static_cast<uint16_t>(offset)};
}

constexpr ElementDescriptor to_picture(const char* format, size_t offset, ElementHandler handler = nullptr) {
    return {format, handler, Destination::picture, static_cast<uint16_t>(offset)};
}

#define DESCRIPTOR(field) offsetof(DescriptorState, field)
#define PICTURE(field) offsetof(PictureState, field)

// Delimiters.
const ElementDescriptor kClass0[kVersion1ElementCounts[0]] = {
    skipped(),           // NO-OP
    skipped(),           // BEGIN METAFILE: the per-file conversion checks for it
    skipped(),           // END METAFILE
    run(begin_picture),  // BEGIN PICTURE
    skipped(),           // BEGIN PICTURE BODY
    run(end_picture),    // END PICTURE
};

// Metafile descriptor elements.
const ElementDescriptor kClass1[kVersion1ElementCounts[1]] = {
    skipped(),
    skipped(),                                             // METAFILE VERSION
    skipped(),                                             // METAFILE DESCRIPTION
    to_descriptor("E", DESCRIPTOR(vdc_type)),              // VDC TYPE
    to_descriptor("I", DESCRIPTOR(integer_precision)),     // INTEGER PRECISION
    to_descriptor("EII", DESCRIPTOR(real_precision)),      // REAL PRECISION
    to_descriptor("I", DESCRIPTOR(index_precision)),       // INDEX PRECISION
    to_descriptor("I", DESCRIPTOR(colour_precision)),      // COLOUR PRECISION
    to_descriptor("I", DESCRIPTOR(colour_index_precision)),  // COLOUR INDEX PRECISION
    skipped(),                                             // MAXIMUM COLOUR INDEX
    to_descriptor("DD", DESCRIPTOR(colour_value_extent)),  // COLOUR VALUE EXTENT
    skipped(),                                             // METAFILE ELEMENT LIST
    skipped(),                                             // METAFILE DEFAULTS REPLACEMENT: not applied
    skipped(),                                             // FONT LIST
    skipped(),                                             // CHARACTER SET LIST
    skipped(),                                             // CHARACTER CODING ANNOUNCER
};

// Picture descriptor elements.
const ElementDescriptor kClass2[kVersion1ElementCounts[2]] = {
    skipped(),
    skipped(),                                                          // SCALING MODE
    to_picture("E", PICTURE(colour_selection_mode)),                    // COLOUR SELECTION MODE
    to_picture("E", PICTURE(line_width_mode)),                          // LINE WIDTH SPECIFICATION MODE
    to_picture("E", PICTURE(marker_size_mode)),                         // MARKER SIZE SPECIFICATION MODE
    to_picture("E", PICTURE(edge_width_mode)),                          // EDGE WIDTH SPECIFICATION MODE
    run(apply_vdc_extent),                                              // VDC EXTENT
    to_picture("D", PICTURE(background_colour), apply_background_colour),  // BACKGROUND COLOUR
};

// Control elements.
const ElementDescriptor kClass3[kVersion1ElementCounts[3]] = {
    skipped(),
    to_picture("I", PICTURE(vdc_integer_precision)),  // VDC INTEGER PRECISION
    to_picture("EII", PICTURE(vdc_real_precision)),   // VDC REAL PRECISION
    skipped(),                                        // AUXILIARY COLOUR
    skipped(),                                        // TRANSPARENCY
    skipped(),                                        // CLIP RECTANGLE
    skipped(),                                        // CLIP INDICATOR
};

// Graphical primitives: each handler reads its own parameters.
const ElementDescriptor kClass4[kVersion1ElementCounts[4]] = {
    skipped(),
    run(convert_polyline),                      // POLYLINE
    run(convert_disjoint_polyline),             // DISJOINT POLYLINE
    run(convert_polymarker),                    // POLYMARKER
    run(convert_text),                          // TEXT
    run(convert_restricted_text),               // RESTRICTED TEXT
    run(convert_append_text),                   // APPEND TEXT
    run(convert_polygon),                       // POLYGON
    run(convert_polygon_set),                   // POLYGON SET
    skipped(),                                  // CELL ARRAY
    skipped(),                                  // GENERALIZED DRAWING PRIMITIVE
    run(convert_rectangle),                     // RECTANGLE
    run(convert_circle),                        // CIRCLE
    run(convert_circular_arc_3_point_open),     // CIRCULAR ARC 3 POINT
    run(convert_circular_arc_3_point_closed),   // CIRCULAR ARC 3 POINT CLOSE
    run(convert_circular_arc_centre_open),      // CIRCULAR ARC CENTRE
    run(convert_circular_arc_centre_closed),    // CIRCULAR ARC CENTRE CLOSE
    run(convert_ellipse),                       // ELLIPSE
    run(convert_elliptical_arc_open),           // ELLIPTICAL ARC
    run(convert_elliptical_arc_closed),         // ELLIPTICAL ARC CLOSE
};

// Attribute elements: the value is stored first, then its group is marked changed.
const ElementDescriptor kClass5[kVersion1ElementCounts[5]] = {
    skipped(),
    to_picture("X", PICTURE(line_bundle_index), mark_line_changed),        // LINE BUNDLE INDEX
    to_picture("X", PICTURE(line_type), mark_line_changed),                // LINE TYPE
    to_picture("L", PICTURE(line_width), mark_line_changed),               // LINE WIDTH
    to_picture("O", PICTURE(line_colour), mark_line_changed),              // LINE COLOUR
    to_picture("X", PICTURE(marker_bundle_index), mark_marker_changed),    // MARKER BUNDLE INDEX
    to_picture("X", PICTURE(marker_type), mark_marker_changed),            // MARKER TYPE
    to_picture("M", PICTURE(marker_size), mark_marker_changed),            // MARKER SIZE
    to_picture("O", PICTURE(marker_colour), mark_marker_changed),          // MARKER COLOUR
    to_picture("X", PICTURE(text_bundle_index), mark_text_changed),        // TEXT BUNDLE INDEX
    run(mark_text_changed),                                                // TEXT FONT INDEX
    run(mark_text_changed),                                                // TEXT PRECISION
    to_picture("R", PICTURE(character_expansion), mark_text_changed),      // CHARACTER EXPANSION FACTOR
    run(mark_text_changed),                                                // CHARACTER SPACING
    to_picture("O", PICTURE(text_colour), mark_text_changed),              // TEXT COLOUR
    to_picture("V", PICTURE(character_height), mark_text_changed),         // CHARACTER HEIGHT
    to_picture("PP", PICTURE(character_orientation), mark_text_changed),   // CHARACTER ORIENTATION
    to_picture("E", PICTURE(text_path), mark_text_changed),                // TEXT PATH
    run(apply_text_alignment),                                             // TEXT ALIGNMENT
    skipped(),                                                             // CHARACTER SET INDEX
    skipped(),                                                             // ALTERNATE CHARACTER SET INDEX
    to_picture("X", PICTURE(fill_bundle_index), mark_fill_changed),        // FILL BUNDLE INDEX
    to_picture("E", PICTURE(interior_style), mark_fill_changed),           // INTERIOR STYLE
    to_picture("O", PICTURE(fill_colour), mark_fill_changed),              // FILL COLOUR
    run(mark_fill_changed),                                                // HATCH INDEX
    run(mark_fill_changed),                                                // PATTERN INDEX
    to_picture("X", PICTURE(edge_bundle_index), mark_fill_changed),        // EDGE BUNDLE INDEX
    to_picture("X", PICTURE(edge_type), mark_fill_changed),                // EDGE TYPE
    to_picture("W", PICTURE(edge_width), mark_fill_changed),               // EDGE WIDTH
    to_picture("O", PICTURE(edge_colour), mark_fill_changed),              // EDGE COLOUR
    to_picture("E", PICTURE(edge_visibility), mark_fill_changed),          // EDGE VISIBILITY
    skipped(),                                                             // FILL REFERENCE POINT
    skipped(),                                                             // PATTERN TABLE
    skipped(),                                                             // PATTERN SIZE
    run(apply_colour_table),                                               // COLOUR TABLE
    run(apply_aspect_source_flags),                                        // ASPECT SOURCE FLAGS
};

// Escape and external elements have no effect.
const ElementDescriptor kClass6[kVersion1ElementCounts[6]] = {};
const ElementDescriptor kClass7[kVersion1ElementCounts[7]] = {};

#undef DESCRIPTOR
#undef PICTURE

struct ClassTable {
    const ElementDescriptor* entries;
    uint16_t count;
};

template <size_t n>
constexpr ClassTable table_of(const ElementDescriptor (&entries)[n]) {
    return {entries, static_cast<uint16_t>(n)};
}

const ClassTable kElementTable[] = {
    table_of(kClass0), table_of(kClass1), table_of(kClass2), table_of(kClass3),
    table_of(kClass4), table_of(kClass5), table_of(kClass6), table_of(kClass7),
};

}  // namespace

const ElementDescriptor* find_element(uint16_t element_class, uint16_t element_id) {
    if (element_class >= sizeof kElementTable / sizeof kElementTable[0]) return nullptr;
    const ClassTable& table = kElementTable[element_class];
    if (element_id >= table.count) return nullptr;
    return &table.entries[element_id];
}
