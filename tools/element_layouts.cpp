#include "element_layouts.h"

#include "cgm/element_table.h"

#include <cstddef>

namespace {

const char* const kDelimiters[] = {"K", "S", "", "S", "", ""};
const char* const kMetafileDescriptors[] = {
    nullptr, "I", "S", "E", "I", "EII", "I", "I", "I", "C", "DD", "I+XX*", "K", "S*", "ES*", "E",
};
const char* const kPictureDescriptors[] = {nullptr, "ER", "E", "E", "E", "E", "PP", "D"};
const char* const kControls[] = {nullptr, "I", "EII", "O", "E", "PP", "E"};
const char* const kPrimitives[] = {
    nullptr,
    "P*",       // POLYLINE
    "P*",       // DISJOINT POLYLINE
    "P*",       // POLYMARKER
    "PES",      // TEXT: position, final flag, string
    "PPES",     // RESTRICTED TEXT: delta width and height, position, final flag, string
    "ES",       // APPEND TEXT
    "P*",       // POLYGON
    "PE*",      // POLYGON SET: point and edge flag
    "PPPIIIEK", // CELL ARRAY: corners, counts, local colour precision, mode, cells
    "IK",       // GENERALIZED DRAWING PRIMITIVE
    "PP",       // RECTANGLE
    "PV",       // CIRCLE: centre, radius
    "PPP",      // CIRCULAR ARC 3 POINT
    "PPPE",     // CIRCULAR ARC 3 POINT CLOSE
    "PPPV",     // CIRCULAR ARC CENTRE: centre, start and end vectors, radius
    "PPPVE",    // CIRCULAR ARC CENTRE CLOSE
    "PPP",      // ELLIPSE: centre, two conjugate diameter ends
    "PPPPP",    // ELLIPTICAL ARC: as ELLIPSE, start and end vectors
    "PPPPPE",   // ELLIPTICAL ARC CLOSE
};
const char* const kAttributes[] = {
    nullptr, "X", "X", "L", "O", "X", "X", "M", "O", "X", "X", "E", "R", "R", "O", "V", "PP", "E",
    "EERR",  // TEXT ALIGNMENT: horizontal, vertical, continuous horizontal and vertical
    "X", "X", "X", "E", "O", "X", "X", "X", "X", "W", "O", "E", "P",
    "XIIIK",  // PATTERN TABLE
    "PP",     // PATTERN SIZE
    "U+D*",   // COLOUR TABLE: starting index, colours
    "EE*",    // ASPECT SOURCE FLAGS: flag number and value
};
const char* const kEscapes[] = {nullptr, "IK"};
const char* const kExternals[] = {nullptr, "ES", "IK"};

struct LayoutTable {
    const char* const* layouts;
    size_t count;
};

template <size_t n>
constexpr LayoutTable table(const char* const (&layouts)[n]) {
    return {layouts, n};
}

constexpr LayoutTable kClasses[] = {
    table(kDelimiters), table(kMetafileDescriptors), table(kPictureDescriptors), table(kControls),
    table(kPrimitives), table(kAttributes),          table(kEscapes),            table(kExternals),
};

static_assert(holds_version1_elements(kClasses));

}  // namespace

const char* element_layout(uint16_t element_class, uint16_t element_id) {
    if (element_class >= sizeof kClasses / sizeof kClasses[0]) return nullptr;
    const LayoutTable& t = kClasses[element_class];
    return element_id < t.count ? t.layouts[element_id] : nullptr;
}
