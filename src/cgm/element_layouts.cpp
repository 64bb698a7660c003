/*
 * Holds constant tables that give a class and an element id their name, their parameter letters
 * and, for some elements, the field of the decoder's state where the values go. A row's position
 * in its table is its element id, and a table's position in the class table is its class number,
 * so the order of rows carries meaning. Small builders fill the rows, compile-time checks compare
 * the row counts with those in the header, and a second table indexed by the combined class and id
 * code is derived from the first. Look-ups go by class and id or by that code, and return null
 * outside the tables.
 */
#include "cgm/element_layouts.h"

#include <cstddef>

#include "cgm/decoder_state.h"
#include "cgm/state_field_lists.h"

namespace {

// An element whose letters only describe its parameters, for the tools ("K": raw bytes); the
// converter's handler, if any, reads them itself. A row without a name has no letters.
constexpr ElementDescription described(const char* name, const char* letters = "K") {
    // A null name makes the letters null as well, so the default "K" does not make an unassigned
    // id look described. The record is none, so the offset 0 points at no field.
    return {name, {name != nullptr ? letters : nullptr, StateRecord::none, 0}};
}

// An element whose letters store its values from the field at `offset` on.
constexpr ElementDescription to_record(const char* name, const char* letters, StateRecord record, size_t offset) {
    // The layout keeps its offset in 16 bits. The cast is explicit because braces reject a
    // narrowing conversion, and it loses nothing while both state records stay far below 65536
    // bytes.
    const uint16_t at = static_cast<uint16_t>(offset);
    // The last two members are worked out from the same letters, record and offset, so a row
    // states those three once and cannot contradict itself. The order of the values must follow
    // the order of the members of ElementLayout.
    return {name,
            {letters, record, at, state_field_list::single_letter(letters, record, at),
             state_field_list::vdc_values(letters, record, at)}};
}

// The offset must come from DESCRIPTOR. Offsets are plain numbers, so the compiler would accept
// one taken from PictureState and the values would land in the wrong field.
constexpr ElementDescription to_descriptor(const char* name, const char* letters, size_t offset) {
    return to_record(name, letters, StateRecord::descriptor, offset);
}

// The counterpart for PictureState, with offsets from PICTURE. Letters after the first go to what
// follows in memory: "EII" at vdc_real_precision covers form, whole_width and fraction_width, so
// reordering those members changes what the element sets.
constexpr ElementDescription to_picture(const char* name, const char* letters, size_t offset) {
    return to_record(name, letters, StateRecord::picture, offset);
}

// Macros, since a member's name cannot be passed to a function. The result is a byte offset:
// vdc_type gives 0, integer_precision 2 and real_precision 4.
#define DESCRIPTOR(field) offsetof(DescriptorState, field)
// For example, background_colour gives 16: four 16-bit modes take 8 bytes and the four values of
// vdc_extent take 8 more.
#define PICTURE(field) offsetof(PictureState, field)

// The nameless rows hold the places of ids 10 to 12. Without them BEGIN PROTECTION REGION would
// move from 13 to 10, and every later delimiter with it.
const ElementDescription kDelimiters[] = {
    described("NO-OP", "K"),
    described("BEGIN METAFILE", "S"),
    described("END METAFILE", ""),
    described("BEGIN PICTURE", "S"),
    described("BEGIN PICTURE BODY", ""),
    described("END PICTURE", ""),
    described("BEGIN SEGMENT"),
    described("END SEGMENT", ""),
    described("BEGIN FIGURE", ""),
    described("END FIGURE", ""),
    described(nullptr),
    described(nullptr),
    described(nullptr),
    described("BEGIN PROTECTION REGION"),
    described("END PROTECTION REGION", ""),
    described("BEGIN COMPOUND LINE", ""),
    described("END COMPOUND LINE", ""),
    described("BEGIN COMPOUND TEXT PATH", ""),
    described("END COMPOUND TEXT PATH", ""),
    described("BEGIN TILE ARRAY"),
    described("END TILE ARRAY", ""),
    described("BEGIN APPLICATION STRUCTURE"),
    described("BEGIN APPLICATION STRUCTURE BODY", ""),
    described("END APPLICATION STRUCTURE", ""),
};

// Id 0 is unassigned here, so the first row is empty and METAFILE VERSION falls on 1. The rows
// built by to_descriptor change how later parameters are decoded. "DD" at colour_value_extent
// fills both of its colours, one after the other. METAFILE DEFAULTS REPLACEMENT must stay at 12,
// the id by which the element state code recognises it.
const ElementDescription kMetafileDescriptors[] = {
    described(nullptr),
    described("METAFILE VERSION", "I"),
    described("METAFILE DESCRIPTION", "S"),
    to_descriptor("VDC TYPE", "E", DESCRIPTOR(vdc_type)),
    to_descriptor("INTEGER PRECISION", "I", DESCRIPTOR(integer_precision)),
    to_descriptor("REAL PRECISION", "EII", DESCRIPTOR(real_precision)),
    to_descriptor("INDEX PRECISION", "I", DESCRIPTOR(index_precision)),
    to_descriptor("COLOUR PRECISION", "I", DESCRIPTOR(colour_precision)),
    to_descriptor("COLOUR INDEX PRECISION", "I", DESCRIPTOR(colour_index_precision)),
    described("MAXIMUM COLOUR INDEX", "C"),
    to_descriptor("COLOUR VALUE EXTENT", "DD", DESCRIPTOR(colour_value_extent)),
    described("METAFILE ELEMENT LIST", "I+XX*"),
    described("METAFILE DEFAULTS REPLACEMENT", "K"),  // elements, framed as the file is
    described("FONT LIST", "S*"),
    described("CHARACTER SET LIST", "ES*"),
    described("CHARACTER CODING ANNOUNCER", "E"),
    described("NAME PRECISION", "I"),
    described("MAXIMUM VDC EXTENT", "PP"),
    described("SEGMENT PRIORITY EXTENT", "II"),
    described("COLOUR MODEL", "X"),
    described("COLOUR CALIBRATION"),
    described("FONT PROPERTIES"),
    described("GLYPH MAPPING"),
    described("SYMBOL LIBRARY LIST", "S*"),
    described("PICTURE DIRECTORY"),
};

// VDC EXTENT has no state record although PictureState has a vdc_extent field: the element state
// code catches id 6 before it consults the layout and reads the extent with a function of its own.
const ElementDescription kPictureDescriptors[] = {
    described(nullptr),
    described("SCALING MODE", "ER"),
    to_picture("COLOUR SELECTION MODE", "E", PICTURE(colour_selection_mode)),
    to_picture("LINE WIDTH SPECIFICATION MODE", "E", PICTURE(line_width_mode)),
    to_picture("MARKER SIZE SPECIFICATION MODE", "E", PICTURE(marker_size_mode)),
    to_picture("EDGE WIDTH SPECIFICATION MODE", "E", PICTURE(edge_width_mode)),
    described("VDC EXTENT", "PP"),
    to_picture("BACKGROUND COLOUR", "D", PICTURE(background_colour)),
    described("DEVICE VIEWPORT"),  // points in the viewport's own units
    described("DEVICE VIEWPORT SPECIFICATION MODE", "ER"),
    described("DEVICE VIEWPORT MAPPING", "EEE"),
    described("LINE REPRESENTATION"),
    described("MARKER REPRESENTATION"),
    described("TEXT REPRESENTATION"),
    described("FILL REPRESENTATION"),
    described("EDGE REPRESENTATION"),
    described("INTERIOR STYLE SPECIFICATION MODE", "E"),
    described("LINE AND EDGE TYPE DEFINITION"),
    described("HATCH STYLE DEFINITION"),
    described("GEOMETRIC PATTERN DEFINITION"),
    described("APPLICATION STRUCTURE DIRECTORY"),
};

// The two VDC precisions go to PictureState, unlike the other precisions, which belong to the
// metafile and lie in DescriptorState. The remaining controls store nothing through their rows.
// Ids 13 to 16 are unassigned and keep PROTECTION REGION INDICATOR at 17.
const ElementDescription kControls[] = {
    described(nullptr),
    to_picture("VDC INTEGER PRECISION", "I", PICTURE(vdc_integer_precision)),
    to_picture("VDC REAL PRECISION", "EII", PICTURE(vdc_real_precision)),
    described("AUXILIARY COLOUR", "O"),
    described("TRANSPARENCY", "E"),
    described("CLIP RECTANGLE", "PP"),
    described("CLIP INDICATOR", "E"),
    described("LINE CLIPPING MODE", "E"),
    described("MARKER CLIPPING MODE", "E"),
    described("EDGE CLIPPING MODE", "E"),
    described("NEW REGION", ""),
    described("SAVE PRIMITIVE CONTEXT"),
    described("RESTORE PRIMITIVE CONTEXT"),
    described(nullptr),
    described(nullptr),
    described(nullptr),
    described(nullptr),
    described("PROTECTION REGION INDICATOR"),
    described("GENERALIZED TEXT PATH MODE", "E"),
    described("MITRE LIMIT", "R"),
    described("TRANSPARENT CELL COLOUR", "EO"),  // indicator, colour
};

// Graphical primitives: the converter reads their parameters itself.
const ElementDescription kPrimitives[] = {
    described(nullptr),
    described("POLYLINE", "P*"),
    described("DISJOINT POLYLINE", "P*"),
    described("POLYMARKER", "P*"),
    described("TEXT", "PES"),  // position, final flag, string
    described("RESTRICTED TEXT", "PPES"),  // delta width and height, then as TEXT
    described("APPEND TEXT", "ES"),
    described("POLYGON", "P*"),
    described("POLYGON SET", "PE*"),  // point and edge flag
    described("CELL ARRAY", "PPPIIIEK"),  // corners, counts, local colour precision, mode, cells
    described("GENERALIZED DRAWING PRIMITIVE", "IK"),
    described("RECTANGLE", "PP"),
    described("CIRCLE", "PV"),  // centre, radius
    described("CIRCULAR ARC 3 POINT", "PPP"),
    described("CIRCULAR ARC 3 POINT CLOSE", "PPPE"),
    described("CIRCULAR ARC CENTRE", "PPPV"),  // centre, start, end, radius
    described("CIRCULAR ARC CENTRE CLOSE", "PPPVE"),
    described("ELLIPSE", "PPP"),  // centre, two conjugate diameter ends
    described("ELLIPTICAL ARC", "PPPPP"),  // as ELLIPSE, start and end vectors
    described("ELLIPTICAL ARC CLOSE", "PPPPPE"),
    described("CIRCULAR ARC CENTRE REVERSED", "PPPV"),  // as CIRCULAR ARC CENTRE
    described("CONNECTING EDGE", ""),
    described("HYPERBOLIC ARC", "PPPPP"),  // centre, transverse and conjugate radius ends, start and end
    described("PARABOLIC ARC", "PPP"),     // tangent intersection, start, end
    described("NON-UNIFORM B-SPLINE"),
    described("NON-UNIFORM RATIONAL B-SPLINE"),
    described("POLYBEZIER", "X+P*"),  // continuity indicator, points
    described("POLYSYMBOL"),
    described("BITONAL TILE"),
    described("TILE"),
};

// Attribute elements.
const ElementDescription kAttributes[] = {
    described(nullptr),
    to_picture("LINE BUNDLE INDEX", "X", PICTURE(line_bundle_index)),
    to_picture("LINE TYPE", "X", PICTURE(line_type)),
    to_picture("LINE WIDTH", "L", PICTURE(line_width)),
    to_picture("LINE COLOUR", "O", PICTURE(line_colour)),
    to_picture("MARKER BUNDLE INDEX", "X", PICTURE(marker_bundle_index)),
    to_picture("MARKER TYPE", "X", PICTURE(marker_type)),
    to_picture("MARKER SIZE", "M", PICTURE(marker_size)),
    to_picture("MARKER COLOUR", "O", PICTURE(marker_colour)),
    to_picture("TEXT BUNDLE INDEX", "X", PICTURE(text_bundle_index)),
    described("TEXT FONT INDEX", "X"),
    described("TEXT PRECISION", "E"),
    to_picture("CHARACTER EXPANSION FACTOR", "R", PICTURE(character_expansion)),
    described("CHARACTER SPACING", "R"),
    to_picture("TEXT COLOUR", "O", PICTURE(text_colour)),
    to_picture("CHARACTER HEIGHT", "V", PICTURE(character_height)),
    to_picture("CHARACTER ORIENTATION", "PP", PICTURE(character_orientation)),
    to_picture("TEXT PATH", "E", PICTURE(text_path)),
    described("TEXT ALIGNMENT", "EERR"),  // horizontal, vertical, continuous ones
    described("CHARACTER SET INDEX", "X"),
    described("ALTERNATE CHARACTER SET INDEX", "X"),
    to_picture("FILL BUNDLE INDEX", "X", PICTURE(fill_bundle_index)),
    to_picture("INTERIOR STYLE", "E", PICTURE(interior_style)),
    to_picture("FILL COLOUR", "O", PICTURE(fill_colour)),
    described("HATCH INDEX", "X"),
    described("PATTERN INDEX", "X"),
    to_picture("EDGE BUNDLE INDEX", "X", PICTURE(edge_bundle_index)),
    to_picture("EDGE TYPE", "X", PICTURE(edge_type)),
    to_picture("EDGE WIDTH", "W", PICTURE(edge_width)),
    to_picture("EDGE COLOUR", "O", PICTURE(edge_colour)),
    to_picture("EDGE VISIBILITY", "E", PICTURE(edge_visibility)),
    described("FILL REFERENCE POINT", "P"),
    described("PATTERN TABLE", "XIIIK"),
    described("PATTERN SIZE", "PP"),
    described("COLOUR TABLE", "U+D*"),  // starting index, colours
    described("ASPECT SOURCE FLAGS", "EE*"),  // flag number and value
    described("PICK IDENTIFIER"),  // a name, of NAME PRECISION
    described("LINE CAP", "XX"),   // cap, dash cap
    described("LINE JOIN", "X"),
    described("LINE TYPE CONTINUATION", "X"),
    described("LINE TYPE INITIAL OFFSET", "R"),
    described("TEXT SCORE TYPE"),
    described("RESTRICTED TEXT TYPE", "X"),
    described("INTERPOLATED INTERIOR"),
    described("EDGE CAP", "XX"),
    described("EDGE JOIN", "X"),
    described("EDGE TYPE CONTINUATION", "X"),
    described("EDGE TYPE INITIAL OFFSET", "R"),
    described("SYMBOL LIBRARY INDEX", "X"),
    described("SYMBOL COLOUR", "O"),
    described("SYMBOL SIZE"),
    described("SYMBOL ORIENTATION"),
};

// Escape, external, segment and application structure elements.
const ElementDescription kEscapes[] = {described(nullptr), described("ESCAPE", "IK")};
const ElementDescription kExternals[] = {described(nullptr), described("MESSAGE", "ES"), described("APPLICATION DATA", "IK")};
// Rows without letters of their own take the default "K", so the tools see their parameters as raw
// bytes. CLIP INHERITANCE is the one described further.
const ElementDescription kSegments[] = {
    described(nullptr),
    described("COPY SEGMENT"),
    described("INHERITANCE FILTER"),
    described("CLIP INHERITANCE", "E"),
    described("SEGMENT TRANSFORMATION"),
    described("SEGMENT HIGHLIGHTING"),
    described("SEGMENT DISPLAY PRIORITY"),
    described("SEGMENT PICK PRIORITY"),
};
const ElementDescription kApplicationStructureDescriptors[] = {described(nullptr), described("APPLICATION STRUCTURE ATTRIBUTE")};

#undef DESCRIPTOR
#undef PICTURE

// Taking the array by reference lets the compiler deduce n, so the count follows the rows as they
// are added or removed. A pointer parameter would lose the length.
template <size_t n>
constexpr ElementClass class_of(const char* name, const ElementDescription (&rows)[n]) {
    return {name, rows, static_cast<uint16_t>(n)};
}

// Indexed by the class number of the command word. That field has 4 bits, so classes 10 to 15 can
// occur in a file and have no entry here.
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

// The array takes its size from its entries, while the loops below run to kElementClasses. The two
// must agree, or a loop would leave the array or miss a class.
static_assert(sizeof kElementTable / sizeof kElementTable[0] == kElementClasses, "one entry per class");

// Compares counts and nothing else. A forgotten or surplus row stops the build, but two rows
// exchanged within a table pass unnoticed, so the order needs checking by hand.
constexpr bool holds_every_element() {
    for (size_t i = 0; i < kElementClasses; ++i)
        if (kElementTable[i].count != kElementCounts[i]) return false;
    // A lower bound, because later versions add ids to the classes of version 1: the delimiters
    // have 24 rows against 6. The bound of 8 is the length of the version 1 list, which has no
    // entry for classes 8 and 9.
    for (size_t i = 0; i < 8; ++i)
        if (kElementTable[i].count < kVersion1ElementCounts[i]) return false;
    return true;
}
static_assert(holds_every_element(), "every element of versions 1 to 4 has a row");

// A struct around the array, because a function cannot return a bare array. Every pointer starts
// as null, which is what a code without a row keeps.
struct RowsByCode {
    const ElementDescription* row[kElementCodes] = {};
};

constexpr RowsByCode rows_by_code() {
    RowsByCode t;
    for (uint16_t c = 0; c < kElementClasses; ++c)
        for (uint16_t id = 0; id < kElementTable[c].count; ++id) t.row[element_code(c, id)] = &kElementTable[c].rows[id];
    // Class 5 with id 3 has the code 5 * 128 + 3 = 643, which receives the row of LINE WIDTH. Ids
    // must stay below 128 or they would run into the next class; the highest here is 51.
    // Unassigned ids below the count get a pointer to their nameless row, not null.
    return t;
}

constexpr RowsByCode kRowsByCode = rows_by_code();

}  // namespace

const ElementClass* find_element_class(uint16_t element_class) {
    // The class is unsigned, so the upper bound is the whole check.
    return element_class < sizeof kElementTable / sizeof kElementTable[0] ? &kElementTable[element_class] : nullptr;
}

// An id inside the table that no version assigns yields a row whose name and letters are null.
// Callers therefore have to test the name as well as the returned pointer.
const ElementDescription* find_element(uint16_t element_class, uint16_t element_id) {
    const ElementClass* c = find_element_class(element_class);
    // The null test comes first because the count is read through the same pointer.
    if (c == nullptr || element_id >= c->count) return nullptr;
    return &c->rows[element_id];
}

// A 4-bit class and a 7-bit id give at most 15 * 128 + 127 = 2047, the last slot. The bound
// matters for codes put together from larger numbers.
const ElementDescription* find_element_by_code(uint16_t code) { return code < kElementCodes ? kRowsByCode.row[code] : nullptr; }
