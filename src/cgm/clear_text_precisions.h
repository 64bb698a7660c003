// The precisions and modes that decide how a clear-text element's parameters are encoded in binary.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"  // RealPrecision

// As the decoder keeps them: the metafile's for the whole file, the picture's from each BEGIN
// PICTURE on.
struct ClearTextPrecisions {
    int16_t vdc_type = 0;
    int16_t integer_precision = 16;
    RealPrecision real_precision = {1, 16, 16};
    int16_t index_precision = 16;
    int16_t colour_precision = 8;
    int16_t colour_index_precision = 8;
    int16_t colour_selection_mode = 0;
    int16_t line_width_mode = 1;
    int16_t marker_size_mode = 1;
    int16_t edge_width_mode = 1;
    int16_t vdc_integer_precision = 16;
    RealPrecision vdc_real_precision = {1, 16, 16};
};
