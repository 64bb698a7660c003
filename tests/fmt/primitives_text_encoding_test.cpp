// Text strings in the encoding the metafile declares: CHARACTER SET LIST, escape sequences in
// BEGIN METAFILE's name and in the strings, undeclared UTF-8, and the buffer's 256 characters.
#include <gtest/gtest.h>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

// Converts metafiles that declare their encoding in different ways and compares the bytes in the
// text records. The state comes from the character set list, from an escape in a metafile name or
// from one in an earlier string, and it carries on through the file. In the expected strings 0x99
// stands for a character without a counterpart, so a wrong decoding shows up as a different byte
// sequence.
constexpr int kCharacterSetList = 14;

// CHARACTER SET LIST entries: a set type and a designation tail each.
Params character_sets(std::initializer_list<std::pair<int, std::string>> entries) {
    Params p;
    for (const auto& [type, tail] : entries) p.i16(type).string(tail);
    return p;
}

// Reads each object record as a text, so the pictures given to it should draw nothing else.
std::vector<std::string> texts(Picture& p) {
    std::vector<std::string> out;
    for (const FmtRecord& r : objects(p)) out.push_back(text_of(r).text);
    return out;
}

std::string repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const std::string kLatin1 = "\xE9\xB0\xFC\x82\xA4";    // é ° ü, then a code page 437 é and ¤
const std::string kAsLatin1 = "\xE9\xB0\xFC\xE9\x99";  // ¤ has no counterpart
// In code page 437 the first three bytes are a Greek letter, a shade block and a superscript n,
// which have no counterpart; 0x82 is é and 0xA4 is ñ.
const std::string kAsCodePage437 = "\x99\x99\x99\xE9\xF1";

TEST(FmtPrimTextEncoding, CharacterSetListDeclaresLatin1) {
    struct Case {
        const char* what;
        Params sets;
        std::string expected;
    };
    // Only set type 1 with final byte A selects Latin-1. The tail 4/1 is column and row notation
    // for that byte: 4 * 16 + 1 = 0x41, the letter A.
    const Case cases[] = {
        {"tail 4/1, as plotutils writes it", character_sets({{0, "4/2"}, {1, "4/1"}}), kAsLatin1},
        {"final byte A", character_sets({{0, "B"}, {1, "A"}}), kAsLatin1},
        {"whole designation ESC - A", character_sets({{1, "\x1B-A"}}), kAsLatin1},
        {"a 94-character set", character_sets({{0, "A"}}), kAsCodePage437},
        {"another 96-character set", character_sets({{1, "B"}}), kAsCodePage437},
    };
    for (const Case& c : cases) {
        Picture p;
        p.descriptor(1, kCharacterSetList, c.sets.bytes).begin().el(4, kText, text_params(10, 10, true, kLatin1));
        EXPECT_EQ(texts(p), std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST(FmtPrimTextEncoding, UndeclaredStrings) {
    Picture p;
    // The literals are split before the e, because a hex escape would take it in as another digit.
    // The last string fails as UTF-8 at 0xFF, so its valid é is not kept either and three bytes
    // give three signs.
    p.begin()
        .el(4, kText, text_params(10, 10, true, "Gr\xC3\xB6\xC3\x9F" "e"))
        .el(4, kText, text_params(10, 10, true, "Gr\x94\xE1" "e"))
        .el(4, kText, text_params(10, 10, true, "\xC3\xA9\xFF"));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"Gr\xF6\xDF" "e", "Gr\xF6\xDF" "e", "\x99\x99\x99"}))
        << "UTF-8, then code page 437, then bytes that are not UTF-8 as a whole";
}

TEST(FmtPrimTextEncoding, EscapeInTheMetafileNameLastsForTheFile) {
    // ESC % / L selects UTF-16. The strings below hold zero bytes, so they are built with an
    // explicit length; otherwise they would end at the first zero.
    Picture p("\x1B%/Lname");
    p.begin()
        .el(4, kText, text_params(10, 10, true, std::string("\0A\x30\x42\0", 5)))
        .el(4, kText, text_params(10, 10, false, std::string("\0B\x1B%@", 5)))
        .el(4, kAppendText, append_params(true, "\x82"));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"A\x99", "B\xE9"}))
        << "UTF-16 with its odd byte dropped, then ESC % @ returns to code page 437";
}

TEST(FmtPrimTextEncoding, EscapeInAStringCountsForLaterStrings) {
    Picture p;
    // After the escape, a broken sequence costs only its own bytes. Without it, the second string
    // would fail as UTF-8 and be read wholly as code page 437.
    p.begin()
        .el(4, kText, text_params(10, 10, true, "a\x1B%/I\xC3\xA9\xC3"))
        .el(4, kText, text_params(10, 10, true, "\xE6\x97\xA5\xE2\x82"));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"a\xE9\x99", "\x99\x99\x99"}))
        << "a CJK character is one sign; each byte of a broken sequence is one";
}

// gnuplot writes several metafiles into one file: a later BEGIN METAFILE's name counts as the first's.
TEST(FmtPrimTextEncoding, EscapeInALaterMetafileName) {
    const std::string text = "\x82\xC3\xA9";  // not UTF-8 as a whole, UTF-8 after its first byte
    Picture p;
    // The same bytes tell the two states apart: code page 437 gives é and two signs, UTF-8 gives
    // one sign and then é. The class 0 elements between the texts end the first picture and
    // metafile and open the next.
    p.begin()
        .el(4, kText, text_params(10, 10, true, text))
        .el(0, 5)
        .el(0, 2)
        .el(0, 1, Params().string("second\x1B%/I"))
        .el(0, 3, Params().string("P"))
        .el(0, 4)
        .el(4, kText, text_params(10, 10, true, text));
    EXPECT_EQ(texts(p), (std::vector<std::string>{"\xE9\x99\x99", "\x99\xE9"}));
}

// State of one file does not reach the next; within a file it crosses metafiles.
TEST(FmtPrimTextEncoding, EncodingIsResetPerFile) {
    // Both files must go through this one session, or a leftover encoding could not show. The
    // helper texts is no use here, since it converts without it.
    auto s = fresh_session();
    Picture first;
    // The list declares Latin-1, then ESC % G switches to UTF-8. That string holds nothing else,
    // so its record is empty; the single é in the second metafile shows that UTF-8 is still in
    // force.
    first.descriptor(1, kCharacterSetList, character_sets({{1, "4/1"}}).bytes)
        .begin()
        .el(4, kText, text_params(10, 10, true, "\x1B%G"))
        .el(0, 2)
        .el(0, 1, Params().string("second"))
        .el(0, 3, Params().string("P"))
        .el(0, 4)
        .el(4, kText, text_params(10, 10, true, "\xC3\xA9"));
    Picture second;
    // Leftover Latin-1 would give kAsLatin1 and leftover UTF-8 five signs, so only a reset to code
    // page 437 matches.
    second.begin().el(4, kText, text_params(10, 10, true, kLatin1));
    auto text_records = [](const Bytes& document) {
        std::vector<std::string> out;
        for (const FmtRecord& r : object_records(document)) out.push_back(text_of(r).text);
        return out;
    };
    EXPECT_EQ(text_records(convert_with(*s, first.bytes())), (std::vector<std::string>{"", "\xE9"}));
    EXPECT_EQ(text_records(convert_with(*s, second.bytes())), std::vector<std::string>{kAsCodePage437});
}

// 300 characters of each encoding fill the buffer's 256; the element after them is read as usual.
TEST(FmtPrimTextEncoding, LongTextsAreCutAfterDecoding) {
    struct Case {
        const char* what;
        std::string name;
        Params sets;
        std::string text;
    };
    const Case cases[] = {
        {"code page 437", "T", Params(), repeat("\x82", 300)},
        {"declared Latin-1", "T", character_sets({{1, "4/1"}}), repeat("\xE9", 300)},
        {"undeclared UTF-8", "T", Params(), repeat("\xC3\xA9", 300)},
        {"escaped UTF-8", "\x1B%G", Params(), repeat("\xC3\xA9", 300)},
        {"UTF-16", "\x1B%/L", Params(), repeat(std::string("\0\xE9", 2), 300)},
    };
    for (const Case& c : cases) {
        Picture p(c.name);
        // An empty list is left out, so that the encoding stays undeclared.
        if (!c.sets.bytes.empty()) p.descriptor(1, kCharacterSetList, c.sets.bytes);
        // The first piece fills the buffer, so the appended bytes must add nothing. Cutting before
        // decoding would show in the two-byte encodings: 256 bytes would give only 128 characters.
        p.begin()
            .el(4, kText, text_params(10, 10, false, c.text))
            .el(4, kAppendText, append_params(true, c.text.substr(0, 2)))
            .el(5, kTextColour, colour_index(4))
            .el(4, kText, text_params(20, 20, true, c.text.substr(0, 2)));
        const auto r = objects(p);
        ASSERT_EQ(r.size(), 2u) << c.what;
        EXPECT_EQ(text_of(r[0]).text, std::string(256, '\xE9')) << c.what;
        EXPECT_EQ(text_of(r[1]).colour, 4) << c.what;
        // Two bytes are two characters in the single-byte encodings but one in the others, so only
        // the first is compared.
        EXPECT_EQ(text_of(r[1]).text.substr(0, 1), "\xE9") << c.what;
    }
}

}  // namespace
