#include "convert/element_table.h"

#include <cstddef>

#include "cgm/element_layouts.h"
#include "cgm/single_letter_store.h"
#include "convert/attribute_elements.h"
#include "convert/bezier_elements.h"
#include "convert/cell_array_elements.h"
#include "convert/circle_elements.h"
#include "convert/circular_arc_elements.h"
#include "convert/colour_elements.h"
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

// The elements framed inside it are decoded and run as the file's own are.
void replace_metafile_defaults(Session& s) { apply_metafile_defaults(s, run_element_row); }

// What an element's handler does where it only marks a pen changed (or there is none): such an
// element of a one-letter layout, or of VDC values alone, is all its stored values and its mark,
// which run_plain_attributes gives it without framing it. `other`: a handler that needs the element.
enum class PenMark : uint8_t { other, nothing, line, marker, text, fill };

struct HandlerRow {
    uint16_t element_class, element_id;
    ElementHandler handler;
    PenMark mark = PenMark::other;
};

constexpr ElementHandler marking_handler(PenMark m) {
    switch (m) {
        case PenMark::line: return mark_line_changed;
        case PenMark::marker: return mark_marker_changed;
        case PenMark::text: return mark_text_changed;
        case PenMark::fill: return mark_fill_changed;
        default: return nullptr;
    }
}

// An attribute whose handler marks a pen changed.
constexpr HandlerRow marking(uint16_t element_class, uint16_t element_id, PenMark m) {
    return {element_class, element_id, marking_handler(m), m};
}

// What the converter does with an element, after the decoder has stored what its layout stores.
// Every other element is passed over.
constexpr HandlerRow kHandlerRows[] = {
    {0, 1, begin_metafile},  // BEGIN METAFILE
    {0, 3, begin_picture},  // BEGIN PICTURE
    {0, 5, end_picture},  // END PICTURE
    {0, 8, begin_figure},  // BEGIN FIGURE
    {0, 9, end_figure},  // END FIGURE
    {1, 12, replace_metafile_defaults},  // METAFILE DEFAULTS REPLACEMENT
    {1, 14, apply_character_set_list},  // CHARACTER SET LIST
    {2, 6, apply_vdc_extent},  // VDC EXTENT
    {2, 7, apply_background_colour},  // BACKGROUND COLOUR
    {3, 10, new_region},  // NEW REGION
    {4, 1, convert_polyline},  // POLYLINE
    {4, 2, convert_disjoint_polyline},  // DISJOINT POLYLINE
    {4, 3, convert_polymarker},  // POLYMARKER
    {4, 4, convert_text},  // TEXT
    {4, 5, convert_restricted_text},  // RESTRICTED TEXT
    {4, 6, convert_append_text},  // APPEND TEXT
    {4, 7, convert_polygon},  // POLYGON
    {4, 8, convert_polygon_set},  // POLYGON SET
    {4, 9, convert_cell_array},  // CELL ARRAY
    {4, 11, convert_rectangle},  // RECTANGLE
    {4, 12, convert_circle},  // CIRCLE
    {4, 13, convert_circular_arc_3_point_open},  // CIRCULAR ARC 3 POINT
    {4, 14, convert_circular_arc_3_point_closed},  // CIRCULAR ARC 3 POINT CLOSE
    {4, 15, convert_circular_arc_centre_open},  // CIRCULAR ARC CENTRE
    {4, 16, convert_circular_arc_centre_closed},  // CIRCULAR ARC CENTRE CLOSE
    {4, 17, convert_ellipse},  // ELLIPSE
    {4, 18, convert_elliptical_arc_open},  // ELLIPTICAL ARC
    {4, 19, convert_elliptical_arc_closed},  // ELLIPTICAL ARC CLOSE
    {4, 20, convert_circular_arc_centre_reversed},  // CIRCULAR ARC CENTRE REVERSED
    {4, 26, convert_polybezier},  // POLYBEZIER
    marking(5, 1, PenMark::line),  // LINE BUNDLE INDEX
    marking(5, 2, PenMark::line),  // LINE TYPE
    marking(5, 3, PenMark::line),  // LINE WIDTH
    marking(5, 4, PenMark::line),  // LINE COLOUR
    marking(5, 5, PenMark::marker),  // MARKER BUNDLE INDEX
    marking(5, 6, PenMark::marker),  // MARKER TYPE
    marking(5, 7, PenMark::marker),  // MARKER SIZE
    marking(5, 8, PenMark::marker),  // MARKER COLOUR
    marking(5, 9, PenMark::text),  // TEXT BUNDLE INDEX
    marking(5, 10, PenMark::text),  // TEXT FONT INDEX
    marking(5, 11, PenMark::text),  // TEXT PRECISION
    marking(5, 12, PenMark::text),  // CHARACTER EXPANSION FACTOR
    marking(5, 13, PenMark::text),  // CHARACTER SPACING
    marking(5, 14, PenMark::text),  // TEXT COLOUR
    marking(5, 15, PenMark::text),  // CHARACTER HEIGHT
    marking(5, 16, PenMark::text),  // CHARACTER ORIENTATION
    marking(5, 17, PenMark::text),  // TEXT PATH
    {5, 18, apply_text_alignment},  // TEXT ALIGNMENT
    marking(5, 21, PenMark::fill),  // FILL BUNDLE INDEX
    marking(5, 22, PenMark::fill),  // INTERIOR STYLE
    marking(5, 23, PenMark::fill),  // FILL COLOUR
    marking(5, 24, PenMark::fill),  // HATCH INDEX
    marking(5, 25, PenMark::fill),  // PATTERN INDEX
    marking(5, 26, PenMark::fill),  // EDGE BUNDLE INDEX
    marking(5, 27, PenMark::fill),  // EDGE TYPE
    marking(5, 28, PenMark::fill),  // EDGE WIDTH
    marking(5, 29, PenMark::fill),  // EDGE COLOUR
    marking(5, 30, PenMark::fill),  // EDGE VISIBILITY
    {5, 34, apply_colour_table},  // COLOUR TABLE
    {5, 35, apply_aspect_source_flags},  // ASPECT SOURCE FLAGS
};

// By element code (class and id as the command word holds them): one look-up an element.
struct HandlerTable {
    ElementHandler at[kElementCodes] = {};
};

constexpr HandlerTable handler_table() {
    HandlerTable t;
    for (const HandlerRow& r : kHandlerRows) t.at[element_code(r.element_class, r.element_id)] = r.handler;
    return t;
}

constexpr bool handlers_within_the_classes() {
    for (const HandlerRow& r : kHandlerRows)
        if (r.element_class >= kElementClasses || r.element_id >= kElementCounts[r.element_class]) return false;
    for (uint16_t count : kElementCounts)
        if (count > kMostElementsOfAClass) return false;
    return true;
}
static_assert(handlers_within_the_classes(), "every handler belongs to an element of the table");

constexpr HandlerTable kHandlers = handler_table();

struct PenMarkTable {
    PenMark at[kElementCodes] = {};
};

constexpr PenMarkTable pen_mark_table() {
    PenMarkTable t;
    for (PenMark& m : t.at) m = PenMark::nothing;
    for (const HandlerRow& r : kHandlerRows) t.at[element_code(r.element_class, r.element_id)] = r.mark;
    return t;
}

constexpr PenMarkTable kPenMarks = pen_mark_table();

void mark_pen(ResolvedPens& r, PenMark m) {
    switch (m) {
        case PenMark::line: r.line_changed = true; break;
        case PenMark::marker: r.marker_changed = true; break;
        case PenMark::text: r.text_changed = true; break;
        case PenMark::fill: r.fill_changed = true; break;
        default: break;
    }
}

}  // namespace

void run_plain_attributes(Session& s) {
    Decoder& d = s.decoder;
    MetafileReader& r = d.reader;
    const uint8_t* const buffer = r.buffer;
    const uint32_t end = r.end_of_data;
    uint32_t at = r.read_position;
    // A short-form header and its parameters and pad, whole in the block; the long form's length
    // of 31 fits no one-letter value and stops the run.
    while (end - at >= 4) {
        const uint8_t* p = buffer + at;
        const uint16_t code = static_cast<uint16_t>(p[0] << 3 | p[1] >> 5);
        const uint32_t length = p[1] & 0x1Fu;
        const uint32_t span = 2 + length + (length & 1u);
        if (span > end - at) break;
        const PenMark mark = kPenMarks.at[code];
        if (mark == PenMark::other) break;
        const ElementDescription* row = find_element_by_code(code);
        if (row == nullptr || !store_single_from(d, row->layout, p + 2, length)) break;
        mark_pen(s.resolved_pens, mark);
        at += span;
    }
    r.read_position = at;
}

ElementHandler element_handler(uint16_t element_class, uint16_t element_id) {
    if (element_class >= kElementClasses || element_id >= kMostElementsOfAClass) return nullptr;
    return kHandlers.at[element_code(element_class, element_id)];
}

void run_element_row(Session& s) {
    Decoder& d = s.decoder;
    const ElementHeader& h = d.header;
    if (h.element_class >= 16 || h.element_id >= 128) return;  // not framed from a command word
    const uint16_t code = element_code(h.element_class, h.element_id);
    const ElementDescription* row = find_element_by_code(code);
    if (row == nullptr) return;
    if (row->layout.record != StateRecord::none) decode_parameters(d, row->layout);  // else the handler reads them
    if (const ElementHandler handler = kHandlers.at[code]) handler(s);
}
