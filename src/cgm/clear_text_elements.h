// The element names of the clear-text encoding, the binary class and id each becomes, and the
// parameters it holds in the order the binary form stores them.
#pragma once
#include <cstdint>

// What an element does beyond writing its parameters, or how it writes them.
enum class ClearTextRole : uint8_t {
    plain,
    read_over,  // parameters not carried over: the binary element holds none
    vdc_type,
    integer_precision,
    real_precision,
    index_precision,
    colour_precision,
    colour_index_precision,
    vdc_integer_precision,
    vdc_real_precision,
    colour_mode,
    line_width_mode,
    marker_size_mode,
    edge_width_mode,
    begin_metafile,
    begin_picture,
    begin_defaults,
    end_defaults,
    incremental,  // points after the first are offsets from the one before
    aspect_source_flags,
    cell_array,
};

// Parameter letters: I integer, X index, C colour index, K colour (index or direct by the colour
// selection mode), D direct colour, R real, V VDC, P point (optionally in parentheses), L M W a
// line width, marker size or edge width (VDC or real by its specification mode), S string, E
// enumeration followed by the letter of its keyword list. "+" starts the group that a final "*"
// repeats up to the terminator (the whole list when no "+" came).
struct ClearTextElement {
    const char* name;
    uint8_t element_class;
    uint8_t element_id;
    const char* letters;
    ClearTextRole role;
};

// The element of that name (upper case, without null characters), or null.
const ClearTextElement* find_clear_text_element(const char* name);

// The value of an enumeration keyword in list `list` ('a'..'z'), or -1.
int16_t clear_text_enumeration(char list, const char* keyword);

// The type numbers that an aspect source flag name stands for: how many (0 for an unknown name),
// from `first` on.
int asf_types(const char* keyword, int16_t& first);
