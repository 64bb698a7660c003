// A clear-text metafile read as its binary encoding: each clear-text element becomes the binary
// element that a writer of the binary form would write under the precisions in force, so that the
// framing and the decoding above take both encodings alike.
#pragma once
#include <cstdint>

#include "cgm/clear_text_lexer.h"
#include "cgm/clear_text_precisions.h"

// Room kept at the end of the output block for the partition words of the longest element.
constexpr uint32_t kFramingReserve = 4096;

struct ClearTextSource {
    ClearTextInput input;
    ClearTextPrecisions now;
    ClearTextPrecisions picture_defaults;  // what BEGIN PICTURE restores: the defaults replacement's, from BEGMF on
    bool finished = false;                 // the end of the file, or damage, was reached
    bool in_defaults = false;              // between BEGMFDEFAULTS and ENDMFDEFAULTS
    uint32_t defaults_start = 0;           // where the defaults replacement element's header lies
};

void start_clear_text(ClearTextSource& s, PullText pull, void* context);
// The next element (a defaults replacement with its contents) in binary encoding into `out`;
// the bytes written, 0 at the end of the file. A damaged or overlong element ends the text: it is
// written as a binary element cut by the end of the file.
uint32_t encode_clear_text(ClearTextSource& s, uint8_t* out, uint32_t capacity);
