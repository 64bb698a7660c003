// Values that metafile descriptor, picture descriptor, control and attribute elements set.
#pragma once
#include <cstdint>

struct RealPrecision {
    int16_t form = 0;  // 0 floating point, 1 fixed point
    int16_t whole_width = 0;
    int16_t fraction_width = 0;
};

struct RealValue {
    bool negative = false;
    int16_t exponent = 0;
    uint32_t mantissa = 0;  // value = mantissa * 2^(exponent - 32)
};

// A colour parameter slot: an index in the low 16 bits of value[0], or red, green, blue.
struct ColourSpec {
    uint32_t value[3] = {0, 0, 0};
};

struct DescriptorState {
    int16_t vdc_type = 0;
    int16_t integer_precision = 16;
    RealPrecision real_precision = {1, 16, 16};
    int16_t index_precision = 16;
    int16_t colour_precision = 8;
    int16_t colour_index_precision = 8;
    ColourSpec colour_value_extent[2] = {{{0, 0, 0}}, {{100, 100, 100}}};
};

// Default member values are the BEGIN PICTURE defaults; the run starts from all zero (zero_picture_state).
struct PictureState {
    int16_t colour_selection_mode = 0;
    int16_t line_width_mode = 1;
    int16_t marker_size_mode = 1;
    int16_t edge_width_mode = 1;
    int16_t vdc_extent[4] = {0, 0, 32767, 32767};
    ColourSpec background_colour = {{100, 100, 100}};
    int16_t vdc_integer_precision = 16;
    RealPrecision vdc_real_precision = {1, 16, 16};
    int16_t line_bundle_index = 1;
    int16_t line_type = 1;
    int16_t line_width = 128;
    ColourSpec line_colour = {{1, 0, 0}};
    int16_t marker_bundle_index = 1;
    int16_t marker_type = 3;
    int16_t marker_size = 128;
    ColourSpec marker_colour = {{1, 0, 0}};
    int16_t text_bundle_index = 1;
    int16_t character_expansion = 128;
    ColourSpec text_colour = {{1, 0, 0}};
    int16_t character_height = 327;
    int16_t character_orientation[4] = {0, 327, 327, 0};
    int16_t text_path = 0;
    int16_t text_alignment[2] = {0, 0};
    int16_t fill_bundle_index = 1;
    int16_t interior_style = 0;
    ColourSpec fill_colour = {{1, 0, 0}};
    int16_t edge_bundle_index = 1;
    int16_t edge_type = 1;
    int16_t edge_width = 128;
    ColourSpec edge_colour = {{1, 0, 0}};
    int16_t edge_visibility = 0;
    uint8_t aspect_source_flags[18] = {};
    int16_t vdc_shift = 0;     // integer VDC: the right shift that brings them to 16 bits
    int16_t vdc_exponent = 1;  // real VDC: the exponent of the 16-bit unit
};

// The state before the first BEGIN PICTURE of a run: every field zero.
PictureState zero_picture_state();
