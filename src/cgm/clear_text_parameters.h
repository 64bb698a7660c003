// The parameters of a clear-text element written in their binary form, by the letters of the
// element's row (clear_text_elements.h) and for the elements that need more than letters.
#pragma once
#include <cstdint>

#include "cgm/clear_text_lexer.h"
#include "cgm/clear_text_output.h"
#include "cgm/clear_text_precisions.h"

// One element being encoded: its text, the precisions in force and where its binary form goes.
struct ElementEncoding {
    ClearTextInput& input;
    const ClearTextPrecisions& now;
    BinaryOutput& w;
    bool incremental = false;  // the points after the first are offsets from the one before
    bool have_point = false;
    int64_t point[2] = {0, 0};
    int16_t enumeration = 0;  // the last enumeration written
};

// The token for the next parameter: ok, done at the terminator, damage at the end of the file.
ParameterOutcome parameter_token(ElementEncoding& e, Token& t);
ParameterOutcome take_decimal(ElementEncoding& e, DecimalNumber& d);
ParameterOutcome take_integer(ElementEncoding& e, int64_t& v);
// An enumeration: a keyword of list `list`, or its number.
ParameterOutcome take_enumeration(ElementEncoding& e, char list, int64_t& value);
// The parameters by letters, up to the end of the letters or to the terminator.
ParameterOutcome put_letters(ElementEncoding& e, const char* letters);
// INTEGER, INDEX and VDC INTEGER PRECISION give a range, the binary form the bits that hold it.
ParameterOutcome put_integer_range(ElementEncoding& e, int16_t& bits);
// COLOUR (INDEX) PRECISION gives a maximum.
ParameterOutcome put_maximum(ElementEncoding& e, int16_t& bits);
// REAL and VDC REAL PRECISION give a range and digits.
ParameterOutcome put_real_range(ElementEncoding& e, RealPrecision& p);
ParameterOutcome put_asf_pairs(ElementEncoding& e);
// Passes over tokens up to and with the terminator; false when the file ends or is damaged first.
bool skip_to_terminator(ClearTextInput& in);
