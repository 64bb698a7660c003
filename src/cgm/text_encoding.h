// How a file's strings are encoded, as the file has said so far, and the decoding of one string
// into Unicode characters.
#pragma once
#include <cstdint>

// The encoding an escape sequence has put in force; `none` leaves it to the default rules.
enum class TextEscape : uint8_t { none, utf8, utf16 };

// How strings are read that the file does not declare and that are not well-formed UTF-8: the
// user's choice for the run.
enum class UndeclaredText : uint8_t { cp437, latin1, cp1252 };

// One per file: escapes in BEGIN METAFILE names and text strings carry on to every later string
// of the file, across its metafiles, and so does a Latin-1 declaration.
struct TextEncoding {
    TextEscape escape = TextEscape::none;
    bool latin1_declared = false;  // by CHARACTER SET LIST
    UndeclaredText undeclared = UndeclaredText::cp437;
};

// The character for bytes that do not decode: malformed UTF-8, lone surrogates.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Whether a CHARACTER SET LIST entry declares ISO 8859-1: a 96-character set (type 1) whose
// designation tail ends in the final byte 'A' (the tail "A", or a whole sequence ESC - A), or
// in the notation "4/1" that some producers write instead.
bool declares_latin1(int32_t set_type, const uint8_t* tail, uint32_t length);

// Applies the escapes a string holds without decoding it (BEGIN METAFILE's name).
void scan_escapes(TextEncoding& encoding, const uint8_t* bytes, uint32_t length);

// How one run of a string, between escapes, is read.
enum class RunRule : uint8_t { cp437, latin1, cp1252, utf8, utf16 };

// The well-formed UTF-8 sequence at `p` (RFC 3629): its length and character; 0 when none starts
// there.
uint32_t utf8_sequence(const uint8_t* p, uint32_t left, uint32_t& character);

// Decodes one string, character by character. The escapes met update the encoding as they are
// passed, so a string must be decoded to its end for the escapes after the text to count.
struct TextDecoder {
    TextEncoding* encoding = nullptr;
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    uint32_t position = 0;
    uint32_t run_end = 0;  // where the current run stops: the next escape, or the end
    RunRule rule = RunRule::cp437;
};

TextDecoder start_decoding(TextEncoding& encoding, const uint8_t* bytes, uint32_t length);

// The next character of the string; false once every byte has been passed.
bool next_character(TextDecoder& d, uint32_t& character);
