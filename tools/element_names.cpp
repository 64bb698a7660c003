/*
 * Turns the class and id numbers of an element into text by plain array indexing. Each class has
 * an array of names whose positions are the ids, and kClasses gathers these arrays, with their
 * lengths and class names, in order of class number. Both lookups check their numbers against the
 * array sizes before indexing. The tables are constant, so there is no setup and the returned
 * pointers stay valid for the whole run.
 */
#include "element_names.h"

#include "cgm/element_table.h"

#include <cstddef>

namespace {

// This class has a name at id 0. The other arrays hold nullptr there, which keeps their first name
// at id 1.
const char* const kDelimiters[] = {"NO-OP", "BEGIN METAFILE", "END METAFILE", "BEGIN PICTURE", "BEGIN PICTURE BODY",
                                   "END PICTURE"};

// Four entries to a row, so the rows begin at ids 0, 4, 8 and 12. An entry added or dropped in the
// middle would shift the names of all later ids.
const char* const kMetafileDescriptors[] = {
    nullptr,          "METAFILE VERSION",       "METAFILE DESCRIPTION",         "VDC TYPE",
    "INTEGER PRECISION", "REAL PRECISION",     "INDEX PRECISION",              "COLOUR PRECISION",
    "COLOUR INDEX PRECISION", "MAXIMUM COLOUR INDEX", "COLOUR VALUE EXTENT",  "METAFILE ELEMENT LIST",
    "METAFILE DEFAULTS REPLACEMENT", "FONT LIST", "CHARACTER SET LIST",        "CHARACTER CODING ANNOUNCER",
};

const char* const kPictureDescriptors[] = {
    nullptr,
    "SCALING MODE",
    "COLOUR SELECTION MODE",
    "LINE WIDTH SPECIFICATION MODE",
    "MARKER SIZE SPECIFICATION MODE",
    "EDGE WIDTH SPECIFICATION MODE",
    "VDC EXTENT",
    "BACKGROUND COLOUR",
};

const char* const kControls[] = {nullptr,        "VDC INTEGER PRECISION", "VDC REAL PRECISION", "AUXILIARY COLOUR",
                                 "TRANSPARENCY", "CLIP RECTANGLE",        "CLIP INDICATOR"};

const char* const kPrimitives[] = {
    nullptr,
    "POLYLINE",
    "DISJOINT POLYLINE",
    "POLYMARKER",
    "TEXT",
    "RESTRICTED TEXT",
    "APPEND TEXT",
    "POLYGON",
    "POLYGON SET",
    "CELL ARRAY",
    "GENERALIZED DRAWING PRIMITIVE",
    "RECTANGLE",
    "CIRCLE",
    "CIRCULAR ARC 3 POINT",
    "CIRCULAR ARC 3 POINT CLOSE",
    "CIRCULAR ARC CENTRE",
    "CIRCULAR ARC CENTRE CLOSE",
    "ELLIPSE",
    "ELLIPTICAL ARC",
    "ELLIPTICAL ARC CLOSE",
};

const char* const kAttributes[] = {
    nullptr,
    "LINE BUNDLE INDEX",
    "LINE TYPE",
    "LINE WIDTH",
    "LINE COLOUR",
    "MARKER BUNDLE INDEX",
    "MARKER TYPE",
    "MARKER SIZE",
    "MARKER COLOUR",
    "TEXT BUNDLE INDEX",
    "TEXT FONT INDEX",
    "TEXT PRECISION",
    "CHARACTER EXPANSION FACTOR",
    "CHARACTER SPACING",
    "TEXT COLOUR",
    "CHARACTER HEIGHT",
    "CHARACTER ORIENTATION",
    "TEXT PATH",
    "TEXT ALIGNMENT",
    "CHARACTER SET INDEX",
    "ALTERNATE CHARACTER SET INDEX",
    "FILL BUNDLE INDEX",
    "INTERIOR STYLE",
    "FILL COLOUR",
    "HATCH INDEX",
    "PATTERN INDEX",
    "EDGE BUNDLE INDEX",
    "EDGE TYPE",
    "EDGE WIDTH",
    "EDGE COLOUR",
    "EDGE VISIBILITY",
    "FILL REFERENCE POINT",
    "PATTERN TABLE",
    "PATTERN SIZE",
    "COLOUR TABLE",
    "ASPECT SOURCE FLAGS",
};

const char* const kEscapes[] = {nullptr, "ESCAPE"};
const char* const kExternals[] = {nullptr, "MESSAGE", "APPLICATION DATA"};

struct NameTable {
    const char* class_name;
    const char* const* names;
    size_t count;
};

// Deduces the length from the array itself, so count follows when a name is added.
template <size_t n>
constexpr NameTable table(const char* class_name, const char* const (&names)[n]) {
    return {class_name, names, n};
}

// The position is the class number: "Graphical primitive" must stay at 4 for (4, 1) to give
// "POLYLINE".
constexpr NameTable kClasses[] = {
    table("Delimiter", kDelimiters),      table("Metafile descriptor", kMetafileDescriptors),
    table("Picture descriptor", kPictureDescriptors), table("Control", kControls),
    table("Graphical primitive", kPrimitives), table("Attribute", kAttributes),
    table("Escape", kEscapes),            table("External", kExternals),
};

// Evaluated at compile time, so tables that do not pass this check stop the build.
static_assert(holds_version1_elements(kClasses));

}  // namespace

// nullptr comes from three cases: a class past the table, an id past its array, or an empty slot
// such as (4, 0). Class 5 has 36 entries, so id 35 gives "ASPECT SOURCE FLAGS" and id 36 gives
// nullptr.
const char* element_name(uint16_t element_class, uint16_t element_id) {
    if (element_class >= sizeof kClasses / sizeof kClasses[0]) return nullptr;
    const NameTable& t = kClasses[element_class];
    return element_id < t.count ? t.names[element_id] : nullptr;
}

const char* element_class_name(uint16_t element_class) {
    return element_class < sizeof kClasses / sizeof kClasses[0] ? kClasses[element_class].class_name : nullptr;
}
