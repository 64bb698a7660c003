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

struct HandlerRow {
    uint16_t element_class, element_id;
    ElementHandler handler;
};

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
    {5, 1, mark_line_changed},  // LINE BUNDLE INDEX
    {5, 2, mark_line_changed},  // LINE TYPE
    {5, 3, mark_line_changed},  // LINE WIDTH
    {5, 4, mark_line_changed},  // LINE COLOUR
    {5, 5, mark_marker_changed},  // MARKER BUNDLE INDEX
    {5, 6, mark_marker_changed},  // MARKER TYPE
    {5, 7, mark_marker_changed},  // MARKER SIZE
    {5, 8, mark_marker_changed},  // MARKER COLOUR
    {5, 9, mark_text_changed},  // TEXT BUNDLE INDEX
    {5, 10, mark_text_changed},  // TEXT FONT INDEX
    {5, 11, mark_text_changed},  // TEXT PRECISION
    {5, 12, mark_text_changed},  // CHARACTER EXPANSION FACTOR
    {5, 13, mark_text_changed},  // CHARACTER SPACING
    {5, 14, mark_text_changed},  // TEXT COLOUR
    {5, 15, mark_text_changed},  // CHARACTER HEIGHT
    {5, 16, mark_text_changed},  // CHARACTER ORIENTATION
    {5, 17, mark_text_changed},  // TEXT PATH
    {5, 18, apply_text_alignment},  // TEXT ALIGNMENT
    {5, 21, mark_fill_changed},  // FILL BUNDLE INDEX
    {5, 22, mark_fill_changed},  // INTERIOR STYLE
    {5, 23, mark_fill_changed},  // FILL COLOUR
    {5, 24, mark_fill_changed},  // HATCH INDEX
    {5, 25, mark_fill_changed},  // PATTERN INDEX
    {5, 26, mark_fill_changed},  // EDGE BUNDLE INDEX
    {5, 27, mark_fill_changed},  // EDGE TYPE
    {5, 28, mark_fill_changed},  // EDGE WIDTH
    {5, 29, mark_fill_changed},  // EDGE COLOUR
    {5, 30, mark_fill_changed},  // EDGE VISIBILITY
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

// What an element's handler does where it only marks a pen changed (or there is none): such an
// element of a one-letter layout is all its stored value and its mark, which
// run_plain_attributes gives it without framing it. `other`: a handler that needs the element.
enum class PenMark : uint8_t { other, nothing, line, marker, text, fill };

constexpr PenMark pen_mark(ElementHandler h) {
    if (h == nullptr) return PenMark::nothing;
    if (h == mark_line_changed) return PenMark::line;
    if (h == mark_marker_changed) return PenMark::marker;
    if (h == mark_text_changed) return PenMark::text;
    if (h == mark_fill_changed) return PenMark::fill;
    return PenMark::other;
}

struct PenMarkTable {
    PenMark at[kElementCodes] = {};
};

constexpr PenMarkTable pen_mark_table() {
    PenMarkTable t;
    for (uint16_t code = 0; code < kElementCodes; ++code) t.at[code] = pen_mark(kHandlers.at[code]);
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
