// The characters of a clear-text metafile (ISO/IEC 8632-4) as tokens: separators and comments
// passed over, keywords in upper case without their null characters, numbers as decimals, strings
// with their doubled quotes undone. The text comes in blocks from the caller's source.
#pragma once
#include <cstdint>

#include "cgm/clear_text_numbers.h"

constexpr uint32_t kClearTextBlock = 64 * 1024;
constexpr int kMaxKeyword = 31;      // longer names are kept to this many characters
constexpr int kMaxNumberLength = 64;  // characters of one number, null characters not counted

// The next block of the source into `destination`: the bytes given, 0 at its end.
using PullText = uint32_t (*)(void* context, uint8_t* destination, uint32_t capacity);

struct ClearTextInput {
    PullText pull = nullptr;
    void* context = nullptr;
    uint32_t position = 0;
    uint32_t end = 0;
    bool exhausted = false;
    uint8_t text[kClearTextBlock] = {};
};

// What the next token is, by its first character. Separators, commas and comments before it are
// passed over; `damage` is a comment the end of the file cuts.
enum class Token : uint8_t { end, damage, terminator, open, close, string, number, keyword, other };

void start_input(ClearTextInput& in, PullText pull, void* context);
Token next_token(ClearTextInput& in);
// Passes over the character of a terminator, parenthesis or other token that next_token found.
void take_token_character(ClearTextInput& in);

// The keyword at hand, upper case, without null characters, at most kMaxKeyword characters.
void read_keyword(ClearTextInput& in, char (&name)[kMaxKeyword + 1]);

enum class NumberRead : uint8_t { ok, malformed, too_long };
// The number at hand. `integer_form` says it has no decimal point and no exponent.
NumberRead read_number(ClearTextInput& in, DecimalNumber& number, bool& integer_form);

// The string at hand into destination (at most `capacity` bytes; the rest is counted, not kept).
// False when the end of the file comes before its closing quote.
bool read_string(ClearTextInput& in, uint8_t* destination, uint32_t capacity, uint32_t& length);

// True when the text begins, after separators and comments, with the keyword BEGMF.
bool begins_clear_text(const uint8_t* text, uint32_t size);
