/*
 * Cuts clear text into tokens with one character of look-ahead over a block buffer that the
 * caller's pull function refills. next_token skips what lies between tokens and names the kind of
 * the next one, but leaves its first character in place; the caller must then use the matching
 * reader or take_token_character, or it gets the same answer again. These functions share the
 * cursor in ClearTextInput, which start_input must set up first. begins_clear_text stands apart:
 * it examines a plain buffer and touches no input state.
 */
#include "cgm/clear_text_lexer.h"

namespace {

// Gives the character at the cursor as 0 to 255, or -1 at the end. A refill overwrites the block
// from its start, so readers copy characters out as they go, and a token may run across two
// blocks.
int peek(ClearTextInput& in) {
    if (in.position >= in.end) {
        if (in.exhausted || in.pull == nullptr) return -1;
        in.position = 0;
        in.end = in.pull(in.context, in.text, kClearTextBlock);
        // Keeps the cursor inside text even when the source reports more bytes than it was
        // offered.
        if (in.end > kClearTextBlock) in.end = kClearTextBlock;
        if (in.end == 0) {
            // Remembered so that the source is not asked again after it has given 0 bytes.
            in.exhausted = true;
            return -1;
        }
    }
    return in.text[in.position];
}

void take(ClearTextInput& in) {
    // Does nothing at the end of a block, so a peek has to come first to load the next one.
    if (in.position < in.end) ++in.position;
}

// Format effectors and other control characters count as spaces, and so does the DOS end-of-file
// mark; a comma is a separator too (an omitted parameter has no binary form).
bool is_separator(int c) { return (c >= 0 && c <= ' ') || c == 0x7F || c == ','; }
bool is_null_character(int c) { return c == '_' || c == '$'; }
bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

int digit_value(int c) {
    if (is_digit(c)) return c - '0';
    c = upper(c);
    // 99 is above the highest base allowed, so the caller's one comparison with the base rejects
    // foreign characters as well.
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
}

// Appends a digit to the kept significant digits, or counts it in the exponent once 19 are kept.
void add_digit(DecimalNumber& d, int& kept, int digit, bool fraction) {
    // Leading zeros use none of the 19 places but still count after the point: 0.005 becomes
    // digits 5, exponent -3.
    if (kept == 0 && digit == 0) {
        if (fraction) --d.exponent;
        return;
    }
    // 19 digits stay below 10^19, which fits in 64 bits; a 20th might not.
    if (kept < 19) {
        d.digits = d.digits * 10 + static_cast<uint64_t>(digit);
        ++kept;
        if (fraction) --d.exponent;
    } else if (!fraction) {
        ++d.exponent;
    }
}

// A # tells the two forms apart: 16#FF gives 255, while 1.5E3 gives digits 15 and exponent -1 + 3
// = 2. Unless the result is ok, d may be half filled.
NumberRead parse_number(const char* text, int length, DecimalNumber& d, bool& integer_form) {
    int i = 0;
    d = DecimalNumber{};
    integer_form = true;
    if (i < length && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    const int body = i;
    int hash = -1;
    // The last # wins; an earlier one then fails the digit check on the base.
    for (int k = i; k < length; ++k)
        if (text[k] == '#') hash = k;
    if (hash >= 0) {
        uint32_t base = 0;
        for (int k = body; k < hash; ++k) {
            if (!is_digit(text[k])) return NumberRead::malformed;
            base = base * 10 + static_cast<uint32_t>(text[k] - '0');
            // Tested at each digit, so a long base cannot overflow.
            if (base > 16) return NumberRead::malformed;
        }
        if (base < 2 || hash + 1 >= length) return NumberRead::malformed;
        uint64_t value = 0;
        for (int k = hash + 1; k < length; ++k) {
            const int v = digit_value(text[k]);
            if (v >= static_cast<int>(base)) return NumberRead::malformed;
            value = value > (uint64_t{1} << 62) ? value : value * base + static_cast<uint64_t>(v);
        }
        // Beyond 19 digits the value is kept as 19 of them and a power of ten, as a decimal is.
        int shift = 0;
        while (value >= 10000000000000000000ull) {
            value /= 10;
            ++shift;
        }
        d.digits = value;
        d.exponent = shift;
        return NumberRead::ok;
    }
    int kept = 0, mantissa_digits = 0;
    bool point = false;
    for (; i < length && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            if (point) return NumberRead::malformed;
            point = true;
            integer_form = false;
            continue;
        }
        if (!is_digit(text[i])) return NumberRead::malformed;
        ++mantissa_digits;
        add_digit(d, kept, text[i] - '0', point);
    }
    // Turns away a lone sign, a lone point and E5, while .5 and 5. pass.
    if (mantissa_digits == 0) return NumberRead::malformed;
    if (i < length) {
        integer_form = false;
        ++i;
        bool negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i >= length) return NumberRead::malformed;
        int32_t exponent = 0;
        for (; i < length; ++i) {
            if (!is_digit(text[i])) return NumberRead::malformed;
            // Stops growing at six digits, well within 32 bits; later digits are still checked.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        d.exponent += negative ? -exponent : exponent;
    }
    // The sign is left alone, so -0.0 stays negative.
    if (d.digits == 0) d.exponent = 0;
    return NumberRead::ok;
}

}  // namespace

void start_input(ClearTextInput& in, PullText pull, void* context) {
    in.pull = pull;
    in.context = context;
    in.position = 0;
    in.end = 0;
    in.exhausted = false;
}

Token next_token(ClearTextInput& in) {
    for (;;) {
        const int c = peek(in);
        if (c < 0) return Token::end;
        if (is_separator(c) || is_null_character(c)) {
            take(in);
            continue;
        }
        if (c == '%') {
            take(in);
            int d;
            while ((d = peek(in)) >= 0 && d != '%') take(in);
            if (d < 0) return Token::damage;
            take(in);
            continue;
        }
        if (c == ';' || c == '/') return Token::terminator;
        if (c == '(') return Token::open;
        if (c == ')') return Token::close;
        if (c == '\'' || c == '"') return Token::string;
        if (is_digit(c) || c == '+' || c == '-' || c == '.') return Token::number;
        if (is_letter(c)) return Token::keyword;
        return Token::other;
    }
}

void take_token_character(ClearTextInput& in) { take(in); }

void read_keyword(ClearTextInput& in, char (&name)[kMaxKeyword + 1]) {
    int n = 0;
    for (int c = peek(in); c >= 0 && (is_letter(c) || is_digit(c) || is_null_character(c)); c = peek(in)) {
        take(in);
        if (!is_null_character(c) && n < kMaxKeyword) name[n++] = static_cast<char>(upper(c));
    }
    name[n] = '\0';
}

NumberRead read_number(ClearTextInput& in, DecimalNumber& number, bool& integer_form) {
    char text[kMaxNumberLength];
    int length = 0;
    bool too_long = false;
    int previous = 0;
    for (int c = peek(in);; c = peek(in)) {
        if (c < 0) break;
        const bool sign = c == '+' || c == '-';
        // A sign elsewhere ends the number, so 10-5 reads as 10 and then -5. Null characters do
        // not update previous, so 1E_-5 is still one number.
        const bool exponent_sign = sign && (length == 0 || upper(previous) == 'E');
        if (!(is_null_character(c) || is_letter(c) || is_digit(c) || c == '.' || c == '#' || exponent_sign)) break;
        // A sign after a digit of a based number's E is part of no number.
        take(in);
        if (is_null_character(c)) continue;
        // The excess is consumed too, so the next token starts after the whole number.
        if (length == kMaxNumberLength) {
            too_long = true;
            continue;
        }
        text[length++] = static_cast<char>(c);
        previous = c;
    }
    if (too_long) return NumberRead::too_long;
    return parse_number(text, length, number, integer_form);
}

bool read_string(ClearTextInput& in, uint8_t* destination, uint32_t capacity, uint32_t& length) {
    const int quote = peek(in);
    take(in);
    length = 0;
    for (;;) {
        const int c = peek(in);
        if (c < 0) return false;
        take(in);
        if (c == quote) {
            // Looking past the quote may load a new block; the end of the file here still closes
            // the string properly.
            if (peek(in) != quote) return true;
            take(in);
        }
        if (length < capacity) destination[length] = static_cast<uint8_t>(c);
        if (length < UINT32_MAX) ++length;
    }
}

bool begins_clear_text(const uint8_t* text, uint32_t size) {
    uint32_t i = 0;
    if (size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) i = 3;  // a UTF-8 byte order mark
    for (;;) {
        while (i < size && (is_separator(text[i]) || is_null_character(text[i]))) ++i;
        if (i < size && text[i] == '%') {
            ++i;
            while (i < size && text[i] != '%') ++i;
            if (i >= size) return false;
            ++i;
            continue;
        }
        break;
    }
    static const char kBegin[] = "BEGMF";
    int matched = 0;
    for (; i < size; ++i) {
        const int c = text[i];
        if (is_null_character(c)) continue;
        if (!(is_letter(c) || is_digit(c))) break;
        // A sixth character fails, which keeps BEGMFDEFAULTS from passing as BEGMF.
        if (matched == 5 || upper(c) != kBegin[matched]) return false;
        ++matched;
    }
    return matched == 5;
}
