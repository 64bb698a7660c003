// Characters into the graph's character set, and whole strings decoded into the text buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cgm/code_page_437.h"
#include "cgm/text_encoding.h"
#include "convert/text_characters.h"
#include "fmt/character_table.h"

namespace {

std::string append(TextEncoding& e, const std::string& raw, uint16_t room) {
    uint8_t out[300];
    std::memset(out, 0xEE, sizeof out);
    const uint16_t n = append_graph_text(e, reinterpret_cast<const uint8_t*>(raw.data()),
                                         static_cast<uint32_t>(raw.size()), out, room);
    EXPECT_LE(n, room);
    EXPECT_EQ(out[n], 0xEE) << "nothing written past the characters appended";
    return std::string(reinterpret_cast<const char*>(out), n);
}

std::string repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

TEST(ConvertTextCharacters, CharactersThroughCodePage437) {
    struct Case {
        uint32_t character;
        uint8_t graph;
    };
    const Case cases[] = {
        {'A', 'A'},     {0x7F, 0x7F},   {27, 27},       {0xE9, 233},    {0xFC, 252},    {0xB0, 176},
        {0xB1, 177},    {0xB5, 181},    {0xDF, 223},    {0xB2, 178},    {0x03C0, 173},  {0x2500, 6},
        {0x03A9, 153},  {0x2126, 153},  {0x263A, 153},  {0x03BC, 153},  {0x3042, 153},  {0x1F600, 153},
        {0xFFFD, 153},  {0x80, 153},    {0xA4, 153},
    };
    for (const Case& c : cases) EXPECT_EQ(graph_character(c.character), c.graph) << std::hex << c.character;
}

// A code page 437 byte decoded and brought into the graph's set gives what the CharacterTable gives.
TEST(ConvertTextCharacters, CodePage437RoundTripMatchesTheCharacterTable) {
    for (int b = 1; b < 256; ++b) {
        const uint8_t pc_byte = static_cast<uint8_t>(b);
        EXPECT_EQ(graph_character(cp437_character(pc_byte)), graph_byte(pc_byte)) << b;
    }
}

TEST(ConvertTextCharacters, StringsEndAtTheirNul) {
    TextEncoding e;
    EXPECT_EQ(append(e, std::string("a\x82\0b", 4), 256), "a\xE9");
    EXPECT_EQ(append(e, std::string("\x1B%/L\0A\0\0\0B", 10), 256), "A") << "a zero UTF-16 unit";
    TextEncoding fresh;
    EXPECT_EQ(append(fresh, "\xE6\x97\xA5\xE6\x9C\xAC", 256), "\x99\x99") << "one sign for each character";
}

// Plain ASCII strings of every length up to 40 are copied word by word: a NUL, ESC or byte above
// 127 at any place is found, the room cuts them, and what follows a NUL is not taken.
TEST(ConvertTextCharacters, PlainStringsOfEveryLengthAndPlace) {
    for (size_t length = 0; length <= 40; ++length) {
        const std::string plain = std::string("The quick brown fox jumps over the lazy dog").substr(0, length);
        for (uint16_t room : {uint16_t{0}, uint16_t{5}, uint16_t{256}}) {
            TextEncoding e;
            EXPECT_EQ(append(e, plain, room), plain.substr(0, room)) << length;
            for (size_t at = 0; at < length; ++at) {
                SCOPED_TRACE(std::to_string(length) + " bytes, " + std::to_string(at) + ", room " + std::to_string(room));
                std::string with_nul = plain, with_high = plain;
                with_nul[at] = '\0';
                with_high[at] = '\x82';  // code page 437: e acute
                EXPECT_EQ(append(e, with_nul, room), plain.substr(0, at < room ? at : room));
                std::string expected = plain;
                expected[at] = '\xE9';
                EXPECT_EQ(append(e, with_high, room), expected.substr(0, room));
            }
        }
    }
}

// Every escape of a string counts, also after its NUL and beyond the room.
TEST(ConvertTextCharacters, EscapesBeyondTheTextStillCount) {
    TextEncoding e;
    EXPECT_EQ(append(e, std::string("ab\0\x1B%/L", 7), 256), "ab");
    EXPECT_EQ(e.escape, TextEscape::utf16);
    EXPECT_EQ(append(e, std::string("\0a\0b\x1B%@", 7), 1), "a");
    EXPECT_EQ(e.escape, TextEscape::none);
    EXPECT_EQ(append(e, "\x1B%G", 0), "");
    EXPECT_EQ(e.escape, TextEscape::utf8);
}

// A string of plain ASCII is taken as it is; one byte above 127 or one ESC anywhere, at every
// position of a string read eight bytes at a time, sends it through the decoding instead.
TEST(ConvertTextCharacters, PlainAsciiIsTakenWholeAndAnyOtherByteIsDecoded) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        TextEncoding plain;
        EXPECT_EQ(append(plain, letters, 256), letters);
        EXPECT_EQ(append(plain, letters, 5), letters.substr(0, 5));

        std::string accented = letters;
        accented[at] = '\x82';  // code page 437 e acute
        std::string expected = letters;
        expected[at] = static_cast<char>(graph_byte(0x82));
        TextEncoding e;
        EXPECT_EQ(append(e, accented, 256), expected);

        std::string escaped = letters.substr(0, at) + "\x1B%G" + letters.substr(at);
        TextEncoding u;
        EXPECT_EQ(append(u, escaped, 256), letters);
        EXPECT_EQ(u.escape, TextEscape::utf8);
    }
}

// 300 characters of each encoding are cut to the room after decoding, whatever their byte count.
TEST(ConvertTextCharacters, LongTextsAreCutAfterDecoding) {
    struct Case {
        const char* what;
        bool latin1;
        std::string raw;
    };
    const Case cases[] = {
        {"code page 437", false, repeat("\x82", 300)},
        {"declared Latin-1", true, repeat("\xE9", 300)},
        {"undeclared UTF-8", false, repeat("\xC3\xA9", 300)},
        {"escaped UTF-8", false, "\x1B%/I" + repeat("\xC3\xA9", 300)},
        {"UTF-16", false, "\x1B%/L" + repeat(std::string("\0\xE9", 2), 300)},
    };
    for (const Case& c : cases) {
        for (uint16_t room : {uint16_t{256}, uint16_t{10}}) {
            TextEncoding e;
            e.latin1_declared = c.latin1;
            EXPECT_EQ(append(e, c.raw, room), std::string(room, '\xE9')) << c.what << ", room " << room;
        }
    }
}

}  // namespace
