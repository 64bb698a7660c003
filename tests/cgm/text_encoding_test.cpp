// The encoding of a file's strings: Latin-1 declarations, escape sequences, and the decoding of
// one string into Unicode characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cgm/code_page_437.h"
#include "cgm/text_encoding.h"

namespace {

using Characters = std::vector<uint32_t>;
// Expected for bytes that are malformed under an escape's UTF-8 or UTF-16. The cases under the
// default rules never expect it, because there such bytes are read by a code page instead.
constexpr uint32_t kBad = kReplacementCharacter;

// The pointer is into the string's own buffer and is valid no longer than the string. The size is
// passed beside it, because some test strings hold NUL bytes.
const uint8_t* bytes_of(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Reads one string to its end. The encoding is taken by reference: an escape in the string changes
// e.escape, and callers check that state or decode the next string with it.
Characters decode(TextEncoding& e, const std::string& s) {
    TextDecoder d = start_decoding(e, bytes_of(s), static_cast<uint32_t>(s.size()));
    Characters out;
    uint32_t c = 0;
    while (next_character(d, c)) out.push_back(c);
    return out;
}

// The run's choice for undeclared strings reads only what neither a declaration, an escape nor
// well-formed UTF-8 claims.
TEST(CgmTextEncoding, UndeclaredTextFollowsTheRunsChoice) {
    // 0x9C cannot begin a UTF-8 sequence, so the pair fails the UTF-8 test and reaches the choice.
    const std::string pound_bytes = "\x9C\xA3";  // code page 437's "£", Latin-1's "£"
    struct Case {
        UndeclaredText choice;
        bool latin1_declared;
        std::string text;
        Characters expected;
    };
    const Case cases[] = {
        {UndeclaredText::cp437, false, pound_bytes, {0xA3, 0xFA}},
        {UndeclaredText::latin1, false, pound_bytes, {0xA3, 0xA3}},     // 0x9C, a control: code page 437
        {UndeclaredText::cp1252, false, pound_bytes, {0x153, 0xA3}},     // "œ"
        {UndeclaredText::cp437, true, pound_bytes, {0xA3, 0xA3}},      // the declaration wins
        {UndeclaredText::cp1252, true, pound_bytes, {0xA3, 0xA3}},
        {UndeclaredText::cp1252, false, "\xC2\xA3", {0xA3}},          // well-formed UTF-8 wins
        {UndeclaredText::latin1, false, "\x1B%G\xC2\xA3", {0xA3}},    // and so does an escape
    };
    for (const Case& c : cases) {
        TextEncoding e;
        e.undeclared = c.choice;
        e.latin1_declared = c.latin1_declared;
        EXPECT_EQ(decode(e, c.text), c.expected) << static_cast<int>(c.choice) << " " << c.latin1_declared;
    }
}

TEST(CgmTextEncoding, Latin1Declarations) {
    struct Case {
        int type;
        std::string tail;
        bool latin1;
    };
    // 4/1 is a column and row of the code table: 4 * 16 + 1 = 0x41, the letter A; 2/13 is 0x2D,
    // the minus sign. The match is exact: a trailing space or a missing column fails, and so does
    // a right tail with type 0 or 2.
    const Case cases[] = {
        {1, "A", true},           {1, "\x1B-A", true},  {1, "4/1", true},  {1, "2/13 4/1", true},
        {0, "A", false},          {2, "A", false},      {1, "B", false},   {1, "", false},
        {1, "A ", false},         {1, "/1", false},     {0, "4/1", false}, {1, "4/1 ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(declares_latin1(c.type, bytes_of(c.tail), static_cast<uint32_t>(c.tail.size())), c.latin1)
            << "type " << c.type << " tail '" << c.tail << "'";
}

TEST(CgmTextEncoding, CodePage437IsOneToOneWithoutBestFit) {
    // The round trip also proves that no two bytes share a character, since one of them would come
    // back as the other. The counter is an int because a uint8_t would wrap before 256.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(cp437_byte(cp437_character(static_cast<uint8_t>(b))), b) << b;
    EXPECT_EQ(cp437_byte(0x00B5), 0xE6);  // micro sign
    EXPECT_EQ(cp437_byte(0x00DF), 0xE1);  // sharp s
    EXPECT_EQ(cp437_byte(0x03A9), 0xEA);  // capital omega
    // Look-alikes are not folded: Greek mu (0x03BC) is refused though the micro sign is found, and
    // the ohm sign (0x2126) though omega is. 0x263A and 0x2302 fail too, so control bytes stand
    // for controls, not for their screen glyphs.
    for (uint32_t c : {0x263Au, 0x2302u, 0x03B2u, 0x03BCu, 0x2126u, 0x00A4u, 0xFFFDu, 0x110000u, 0xFFFFFFFFu})
        EXPECT_EQ(cp437_byte(c), -1) << std::hex << c;
}

// Strings without any escape, by what the file has declared and what the bytes are.
TEST(CgmTextEncoding, DefaultRules) {
    struct Case {
        const char* what;
        bool latin1;
        std::string bytes;
        Characters expected;
    };
    // One bad byte decides for the whole run: C3 A9 00 FF fails at FF, so C3 and A9 become 0x251C
    // and 0x2310, while C3 A9 00 C3 A9 gives 0xE9 twice. Some literals are split before a letter,
    // because a hex escape would swallow a hex digit that follows it.
    const Case cases[] = {
        {"code page 437", false, "a\x82\xF8", {'a', 0xE9, 0xB0}},
        {"undeclared UTF-8", false, "Gr\xC3\xB6\xC3\x9F" "e", {'G', 'r', 0xF6, 0xDF, 'e'}},
        {"undeclared bytes that are not UTF-8", false, "Gr\xF6\xDF" "e", {'G', 'r', 0xF7, 0x2580, 'e'}},
        {"four-byte UTF-8", false, "\xF0\x9F\x98\x80", {0x1F600}},
        {"UTF-8 test includes the bytes after a NUL", false, std::string("\xC3\xA9\0\xFF", 4), {0x251C, 0x2310, 0, 0xA0}},
        {"UTF-8 after a NUL still counts", false, std::string("\xC3\xA9\0\xC3\xA9", 5), {0xE9, 0, 0xE9}},
        {"overlong form", false, "\xC0\x80", {0x2514, 0xC7}},
        {"overlong three-byte form", false, "\xE0\x80\x80", {0x03B1, 0xC7, 0xC7}},
        {"surrogate", false, "\xED\xA0\x80", {0x03C6, 0xE1, 0xC7}},
        {"above U+10FFFF", false, "\xF4\x90\x80\x80", {0x2320, 0xC9, 0xC7, 0xC7}},
        {"ASCII only", false, "plain", {'p', 'l', 'a', 'i', 'n'}},
        {"declared Latin-1", true, "\xA0\xE9\xFF\x82\x9F" "a", {0xA0, 0xE9, 0xFF, 0xE9, 0x0192, 'a'}},
        {"declared Latin-1 is not tested for UTF-8", true, "\xC3\xA9", {0xC3, 0xA9}},
        {"an ESC that is no escape sequence", false, "\x1B%X\x1B" "A\x1B%/", {27, '%', 'X', 27, 'A', 27, '%', '/'}},
    };
    for (const Case& c : cases) {
        TextEncoding e;
        e.latin1_declared = c.latin1;
        EXPECT_EQ(decode(e, c.bytes), c.expected) << c.what;
        EXPECT_EQ(e.escape, TextEscape::none) << c.what;
    }
}

// Strings with escape sequences; each run between them is read by the rule then in force.
TEST(CgmTextEncoding, EscapesSplitStringsIntoRuns) {
    struct Case {
        const char* what;
        std::string bytes;
        Characters expected;
        TextEscape after;
    };
    // Strings with a NUL carry their length, as construction from a bare literal would stop there.
    // UTF-16 is big-endian: D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. An escape is
    // found at any byte offset, even inside a UTF-16 unit, and the half unit before it is dropped.
    // A cut UTF-8 sequence gives one kBad for each byte, so E2 82 at the end gives two.
    const Case cases[] = {
        {"ESC % G", "\xC3\x1B%G\xC3\xA9", {0x251C, 0xE9}, TextEscape::utf8},
        {"ESC % / I", "a\x1B%/I\xE2\x82\xAC", {'a', 0x20AC}, TextEscape::utf8},
        {"ESC % / L", std::string("\x1B%/L\0A\x30\x42", 8), {'A', 0x3042}, TextEscape::utf16},
        {"odd UTF-16 run drops its last byte", std::string("\x1B%/L\0A\x30", 7), {'A'}, TextEscape::utf16},
        {"odd UTF-16 run before an escape", std::string("\x1B%/L\0A\x30\x1B%@\x82", 11), {'A', 0xE9},
         TextEscape::none},
        {"surrogate pair", std::string("\x1B%/L\xD8\x3D\xDE\x00", 8), {0x1F600}, TextEscape::utf16},
        {"lone surrogates", std::string("\x1B%/L\xD8\x3D\0A\xDC\0\xD8\0", 12), {kBad, 'A', kBad, kBad},
         TextEscape::utf16},
        {"escape inside UTF-16 at an odd offset", std::string("\x1B%/L\0\x1B%G\xC3\xA9", 10), {0xE9},
         TextEscape::utf8},
        {"ESC % @ returns to the default rules", "\x1B%G\xC3\xA9\x1B%@\xC3\xA9\xFF", {0xE9, 0x251C, 0x2310, 0xA0},
         TextEscape::none},
        {"each run is tested for UTF-8 alone", "\xFF\x1B%@\xC3\xA9", {0xA0, 0xE9}, TextEscape::none},
        {"malformed UTF-8: each byte that begins no sequence", "\x1B%G\xC3" "A\x80\xE2\x82\xAC\xE2\x82",
         {kBad, 'A', kBad, 0x20AC, kBad, kBad}, TextEscape::utf8},
        {"a sequence does not run across an escape", "\x1B%G\xC3\x1B%G\xA9", {kBad, kBad}, TextEscape::utf8},
        {"escapes alone", "\x1B%/L\x1B%G", {}, TextEscape::utf8},
    };
    for (const Case& c : cases) {
        TextEncoding e;
        EXPECT_EQ(decode(e, c.bytes), c.expected) << c.what;
        EXPECT_EQ(e.escape, c.after) << c.what;
    }
}

TEST(CgmTextEncoding, EscapesLastForTheFile) {
    // One encoding serves all the calls below, so their order matters: each string starts in the
    // state the one before it left.
    TextEncoding e;
    e.latin1_declared = true;
    EXPECT_EQ(decode(e, "\x1B%/L"), Characters{});
    EXPECT_EQ(decode(e, std::string("\0A", 2)), Characters{'A'}) << "the next string is UTF-16";
    // 0xE9 stays 0xE9 only if latin1_declared outlived the escapes; code page 437 would give
    // 0x0398. The outer parentheses keep the macro from splitting its arguments at the comma in
    // the braces.
    EXPECT_EQ(decode(e, std::string("\0B\x1B%@\xE9", 6)), (Characters{'B', 0xE9}))
        << "back to the declared Latin-1";
    EXPECT_EQ(decode(e, "\xE9"), Characters{0xE9});
}

TEST(CgmTextEncoding, MetafileNameEscapes) {
    TextEncoding e;
    const std::string utf8 = "plot\x1B%/I";
    scan_escapes(e, bytes_of(utf8), static_cast<uint32_t>(utf8.size()));
    EXPECT_EQ(e.escape, TextEscape::utf8);
    // By the default rules a lone C3 would be 0x251C, so kBad shows that the scanned escape
    // governs later strings.
    EXPECT_EQ(decode(e, "\xC3"), Characters{kBad}) << "malformed, not code page 437";
    const std::string both = "\x1B%/L name \x1B%@";
    scan_escapes(e, bytes_of(both), static_cast<uint32_t>(both.size()));
    EXPECT_EQ(e.escape, TextEscape::none) << "the last escape wins";
    const std::string none = "\x1B%X \x1B%/";
    // Set to something other than none, so that a scan which reset the state would be noticed.
    e.escape = TextEscape::utf16;
    scan_escapes(e, bytes_of(none), static_cast<uint32_t>(none.size()));
    EXPECT_EQ(e.escape, TextEscape::utf16) << "no escape sequence, no change";
}

}  // namespace
