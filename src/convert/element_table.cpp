#include "convert/element_table.h"

#include <cstddef>

#include "convert/attribute_elements.h"
#include "convert/bezier_elements.h"
#include "convert/cell_array_elements.h"
#include "convert/circle_elements.h"
#include "convert/circular_arc_elements.h"
#include "convert/colour_table.h"
#include "convert/figure_elements.h"
#include "convert/line_elements.h"
#include "convert/metafile_defaults.h"
#include "convert/picture_elements.h"
#include "convert/polygon_elements.h"
#include "convert/session.h"
#include "convert/text_elements.h"
#include "convert/text_encoding_elements.h"
#include "convert/vdc_extent.h"

namespace {

// An element framed inside a METAFILE DEFAULTS REPLACEMENT, decoded and run by its row.
void run_by_row(Session& s) {
    const ElementRow* row = find_element(s.decoder.header.element_class, s.decoder.header.element_id);
    if (row == nullptr) return;
    decode_parameters(s.decoder, row->layout);
    if (row->handler != nullptr) row->handler(s);
}

void replace_metafile_defaults(Session& s) { apply_metafile_defaults(s, run_by_row); }

// An element the converter passes over; its letters describe its parameters for the tools ("K":
// shown as raw bytes).
constexpr ElementRow skip(const char* name, const char* letters = "K") {
    return {name, {name != nullptr ? letters : nullptr, StateRecord::none, 0}, nullptr};
}

// An element whose handler reads its own parameters (or has none).
constexpr ElementRow run(const char* name, const char* letters, ElementHandler handler) {
    return {name, {letters, StateRecord::none, 0}, handler};
}

// An element whose letters store its values from the field at `offset` on, then its handler runs.
constexpr ElementRow to_descriptor(const char* name, const char* letters, size_t offset) {
    return {name, {letters, StateRecord::descriptor, static_cast<uint16_t>(offset)}, nullptr};
}

constexpr ElementRow to_picture(const char* name, const char* letters, size_t offset,
                                ElementHandler handler = nullptr) {
    return {name, {letters, StateRecord::picture, static_cast<uint16_t>(offset)}, handler};
}

#define DESCRIPTOR(field) offsetof(DescriptorState, field)
#define PICTURE(field) offsetof(PictureState, field)

const ElementRow kDelimiters[] = {
    skip("NO-OP", "K"),
    run("BEGIN METAFILE", "S", begin_metafile),  // the fixed defaults; its name may hold escape sequences
    skip("END METAFILE", ""),
    run("BEGIN PICTURE", "S", begin_picture),
    skip("BEGIN PICTURE BODY", ""),
    run("END PICTURE", "", end_picture),
    skip("BEGIN SEGMENT"),
    skip("END SEGMENT", ""),
    run("BEGIN FIGURE", "", begin_figure),
    run("END FIGURE", "", end_figure),
    skip(nullptr),
    skip(nullptr),
    skip(nullptr),
    skip("BEGIN PROTECTION REGION"),
    skip("END PROTECTION REGION", ""),
    skip("BEGIN COMPOUND LINE", ""),
    skip("END COMPOUND LINE", ""),
    skip("BEGIN COMPOUND TEXT PATH", ""),
    skip("END COMPOUND TEXT PATH", ""),
    skip("BEGIN TILE ARRAY"),
    skip("END TILE ARRAY", ""),
    skip("BEGIN APPLICATION STRUCTURE"),
    skip("BEGIN APPLICATION STRUCTURE BODY", ""),
    skip("END APPLICATION STRUCTURE", ""),
};

const ElementRow kMetafileDescriptors[] = {
    skip(nullptr),
    skip("METAFILE VERSION", "I"),
    skip("METAFILE DESCRIPTION", "S"),
    to_descriptor("VDC TYPE", "E", DESCRIPTOR(vdc_type)),
    to_descriptor("INTEGER PRECISION", "I", DESCRIPTOR(integer_precision)),
    to_descriptor("REAL PRECISION", "EII", DESCRIPTOR(real_precision)),
    to_descriptor("INDEX PRECISION", "I", DESCRIPTOR(index_precision)),
    to_descriptor("COLOUR PRECISION", "I", DESCRIPTOR(colour_precision)),
    to_descriptor("COLOUR INDEX PRECISION", "I", DESCRIPTOR(colour_index_precision)),
    skip("MAXIMUM COLOUR INDEX", "C"),
    to_descriptor("COLOUR VALUE EXTENT", "DD", DESCRIPTOR(colour_value_extent)),
    skip("METAFILE ELEMENT LIST", "I+XX*"),
    run("METAFILE DEFAULTS REPLACEMENT", "K", replace_metafile_defaults),  // elements, framed as the file is
    skip("FONT LIST", "S*"),
    run("CHARACTER SET LIST", "ES*", apply_character_set_list),
    skip("CHARACTER CODING ANNOUNCER", "E"),
    skip("NAME PRECISION", "I"),
    skip("MAXIMUM VDC EXTENT", "PP"),
    skip("SEGMENT PRIORITY EXTENT", "II"),
    skip("COLOUR MODEL", "X"),
    skip("COLOUR CALIBRATION"),
    skip("FONT PROPERTIES"),
    skip("GLYPH MAPPING"),
    skip("SYMBOL LIBRARY LIST", "S*"),
    skip("PICTURE DIRECTORY"),
};

const ElementRow kPictureDescriptors[] = {
    skip(nullptr),
    skip("SCALING MODE", "ER"),
    to_picture("COLOUR SELECTION MODE", "E", PICTURE(colour_selection_mode)),
    to_picture("LINE WIDTH SPECIFICATION MODE", "E", PICTURE(line_width_mode)),
    to_picture("MARKER SIZE SPECIFICATION MODE", "E", PICTURE(marker_size_mode)),
    to_picture("EDGE WIDTH SPECIFICATION MODE", "E", PICTURE(edge_width_mode)),
    run("VDC EXTENT", "PP", apply_vdc_extent),
    to_picture("BACKGROUND COLOUR", "D", PICTURE(background_colour), apply_background_colour),
    skip("DEVICE VIEWPORT"),  // points in the viewport's own units
    skip("DEVICE VIEWPORT SPECIFICATION MODE", "ER"),
    skip("DEVICE VIEWPORT MAPPING", "EEE"),
    skip("LINE REPRESENTATION"),
    skip("MARKER REPRESENTATION"),
    skip("TEXT REPRESENTATION"),
    skip("FILL REPRESENTATION"),
    skip("EDGE REPRESENTATION"),
    skip("INTERIOR STYLE SPECIFICATION MODE", "E"),
    skip("LINE AND EDGE TYPE DEFINITION"),
    skip("HATCH STYLE DEFINITION"),
    skip("GEOMETRIC PATTERN DEFINITION"),
    skip("APPLICATION STRUCTURE DIRECTORY"),
};

const ElementRow kControls[] = {
    skip(nullptr),
    to_picture("VDC INTEGER PRECISION", "I", PICTURE(vdc_integer_precision)),
    to_picture("VDC REAL PRECISION", "EII", PICTURE(vdc_real_precision)),
    skip("AUXILIARY COLOUR", "O"),
    skip("TRANSPARENCY", "E"),
    skip("CLIP RECTANGLE", "PP"),
    skip("CLIP INDICATOR", "E"),
    skip("LINE CLIPPING MODE", "E"),
    skip("MARKER CLIPPING MODE", "E"),
    skip("EDGE CLIPPING MODE", "E"),
    run("NEW REGION", "", new_region),
    skip("SAVE PRIMITIVE CONTEXT"),
    skip("RESTORE PRIMITIVE CONTEXT"),
    skip(nullptr),
    skip(nullptr),
    skip(nullptr),
    skip(nullptr),
    skip("PROTECTION REGION INDICATOR"),
    skip("GENERALIZED TEXT PATH MODE", "E"),
    skip("MITRE LIMIT", "R"),
    skip("TRANSPARENT CELL COLOUR", "EO"),  // indicator, colour
};

// Graphical primitives: each handler reads its own parameters.
const ElementRow kPrimitives[] = {
    skip(nullptr),
    run("POLYLINE", "P*", convert_polyline),
    run("DISJOINT POLYLINE", "P*", convert_disjoint_polyline),
    run("POLYMARKER", "P*", convert_polymarker),
    run("TEXT", "PES", convert_text),  // position, final flag, string
    run("RESTRICTED TEXT", "PPES", convert_restricted_text),  // delta width and height, then as TEXT
    run("APPEND TEXT", "ES", convert_append_text),
    run("POLYGON", "P*", convert_polygon),
    run("POLYGON SET", "PE*", convert_polygon_set),  // point and edge flag
    run("CELL ARRAY", "PPPIIIEK", convert_cell_array),  // corners, counts, local colour precision, mode, cells
    skip("GENERALIZED DRAWING PRIMITIVE", "IK"),
    run("RECTANGLE", "PP", convert_rectangle),
    run("CIRCLE", "PV", convert_circle),  // centre, radius
    run("CIRCULAR ARC 3 POINT", "PPP", convert_circular_arc_3_point_open),
    run("CIRCULAR ARC 3 POINT CLOSE", "PPPE", convert_circular_arc_3_point_closed),
    run("CIRCULAR ARC CENTRE", "PPPV", convert_circular_arc_centre_open),  // centre, start, end, radius
    run("CIRCULAR ARC CENTRE CLOSE", "PPPVE", convert_circular_arc_centre_closed),
    run("ELLIPSE", "PPP", convert_ellipse),  // centre, two conjugate diameter ends
    run("ELLIPTICAL ARC", "PPPPP", convert_elliptical_arc_open),  // as ELLIPSE, start and end vectors
    run("ELLIPTICAL ARC CLOSE", "PPPPPE", convert_elliptical_arc_closed),
    run("CIRCULAR ARC CENTRE REVERSED", "PPPV", convert_circular_arc_centre_reversed),  // as CIRCULAR ARC CENTRE
    skip("CONNECTING EDGE", ""),
    skip("HYPERBOLIC ARC", "PPPPP"),  // centre, transverse and conjugate radius ends, start and end
    skip("PARABOLIC ARC", "PPP"),     // tangent intersection, start, end
    skip("NON-UNIFORM B-SPLINE"),
    skip("NON-UNIFORM RATIONAL B-SPLINE"),
    run("POLYBEZIER", "X+P*", convert_polybezier),  // continuity indicator, points
    skip("POLYSYMBOL"),
    skip("BITONAL TILE"),
    skip("TILE"),
};

// Attribute elements: the value is stored first, then its group is marked changed.
const ElementRow kAttributes[] = {
    skip(nullptr),
    to_picture("LINE BUNDLE INDEX", "X", PICTURE(line_bundle_index), mark_line_changed),
    to_picture("LINE TYPE", "X", PICTURE(line_type), mark_line_changed),
    to_picture("LINE WIDTH", "L", PICTURE(line_width), mark_line_changed),
    to_picture("LINE COLOUR", "O", PICTURE(line_colour), mark_line_changed),
    to_picture("MARKER BUNDLE INDEX", "X", PICTURE(marker_bundle_index), mark_marker_changed),
    to_picture("MARKER TYPE", "X", PICTURE(marker_type), mark_marker_changed),
    to_picture("MARKER SIZE", "M", PICTURE(marker_size), mark_marker_changed),
    to_picture("MARKER COLOUR", "O", PICTURE(marker_colour), mark_marker_changed),
    to_picture("TEXT BUNDLE INDEX", "X", PICTURE(text_bundle_index), mark_text_changed),
    run("TEXT FONT INDEX", "X", mark_text_changed),
    run("TEXT PRECISION", "E", mark_text_changed),
    to_picture("CHARACTER EXPANSION FACTOR", "R", PICTURE(character_expansion), mark_text_changed),
    run("CHARACTER SPACING", "R", mark_text_changed),
    to_picture("TEXT COLOUR", "O", PICTURE(text_colour), mark_text_changed),
    to_picture("CHARACTER HEIGHT", "V", PICTURE(character_height), mark_text_changed),
    to_picture("CHARACTER ORIENTATION", "PP", PICTURE(character_orientation), mark_text_changed),
    to_picture("TEXT PATH", "E", PICTURE(text_path), mark_text_changed),
    run("TEXT ALIGNMENT", "EERR", apply_text_alignment),  // horizontal, vertical, continuous ones
    skip("CHARACTER SET INDEX", "X"),
    skip("ALTERNATE CHARACTER SET INDEX", "X"),
    to_picture("FILL BUNDLE INDEX", "X", PICTURE(fill_bundle_index), mark_fill_changed),
    to_picture("INTERIOR STYLE", "E", PICTURE(interior_style), mark_fill_changed),
    to_picture("FILL COLOUR", "O", PICTURE(fill_colour), mark_fill_changed),
    run("HATCH INDEX", "X", mark_fill_changed),
    run("PATTERN INDEX", "X", mark_fill_changed),
    to_picture("EDGE BUNDLE INDEX", "X", PICTURE(edge_bundle_index), mark_fill_changed),
    to_picture("EDGE TYPE", "X", PICTURE(edge_type), mark_fill_changed),
    to_picture("EDGE WIDTH", "W", PICTURE(edge_width), mark_fill_changed),
    to_picture("EDGE COLOUR", "O", PICTURE(edge_colour), mark_fill_changed),
    to_picture("EDGE VISIBILITY", "E", PICTURE(edge_visibility), mark_fill_changed),
    skip("FILL REFERENCE POINT", "P"),
    skip("PATTERN TABLE", "XIIIK"),
    skip("PATTERN SIZE", "PP"),
    run("COLOUR TABLE", "U+D*", apply_colour_table),  // starting index, colours
    run("ASPECT SOURCE FLAGS", "EE*", apply_aspect_source_flags),  // flag number and value
    skip("PICK IDENTIFIER"),  // a name, of NAME PRECISION
    skip("LINE CAP", "XX"),   // cap, dash cap
    skip("LINE JOIN", "X"),
    skip("LINE TYPE CONTINUATION", "X"),
    skip("LINE TYPE INITIAL OFFSET", "R"),
    skip("TEXT SCORE TYPE"),
    skip("RESTRICTED TEXT TYPE", "X"),
    skip("INTERPOLATED INTERIOR"),
    skip("EDGE CAP", "XX"),
    skip("EDGE JOIN", "X"),
    skip("EDGE TYPE CONTINUATION", "X"),
    skip("EDGE TYPE INITIAL OFFSET", "R"),
    skip("SYMBOL LIBRARY INDEX", "X"),
    skip("SYMBOL COLOUR", "O"),
    skip("SYMBOL SIZE"),
    skip("SYMBOL ORIENTATION"),
};

// Escape, external, segment and application structure elements have no effect.
const ElementRow kEscapes[] = {skip(nullptr), skip("ESCAPE", "IK")};
const ElementRow kExternals[] = {skip(nullptr), skip("MESSAGE", "ES"), skip("APPLICATION DATA", "IK")};
const ElementRow kSegments[] = {
    skip(nullptr),
    skip("COPY SEGMENT"),
    skip("INHERITANCE FILTER"),
    skip("CLIP INHERITANCE", "E"),
    skip("SEGMENT TRANSFORMATION"),
    skip("SEGMENT HIGHLIGHTING"),
    skip("SEGMENT DISPLAY PRIORITY"),
    skip("SEGMENT PICK PRIORITY"),
};
const ElementRow kApplicationStructureDescriptors[] = {skip(nullptr), skip("APPLICATION STRUCTURE ATTRIBUTE")};

#undef DESCRIPTOR
#undef PICTURE

template <size_t n>
constexpr ElementClass class_of(const char* name, const ElementRow (&rows)[n]) {
    return {name, rows, static_cast<uint16_t>(n)};
}

constexpr ElementClass kElementTable[] = {
    class_of("Delimiter", kDelimiters),
    class_of("Metafile descriptor", kMetafileDescriptors),
    class_of("Picture descriptor", kPictureDescriptors),
    class_of("Control", kControls),
    class_of("Graphical primitive", kPrimitives),
    class_of("Attribute", kAttributes),
    class_of("Escape", kEscapes),
    class_of("External", kExternals),
    class_of("Segment", kSegments),
    class_of("Application structure descriptor", kApplicationStructureDescriptors),
};

static_assert(sizeof kElementTable / sizeof kElementTable[0] == kElementClasses, "one entry per class");

constexpr bool holds_every_element() {
    for (size_t i = 0; i < kElementClasses; ++i)
        if (kElementTable[i].count != kElementCounts[i]) return false;
    for (size_t i = 0; i < 8; ++i)
        if (kElementTable[i].count < kVersion1ElementCounts[i]) return false;
    return true;
}
static_assert(holds_every_element(), "every element of versions 1 to 4 has a row");

}  // namespace

const ElementClass* find_element_class(uint16_t element_class) {
    return element_class < sizeof kElementTable / sizeof kElementTable[0] ? &kElementTable[element_class] : nullptr;
}

const ElementRow* find_element(uint16_t element_class, uint16_t element_id) {
    const ElementClass* c = find_element_class(element_class);
    if (c == nullptr || element_id >= c->count) return nullptr;
    return &c->rows[element_id];
}
