/*
 * Checks text records at two levels. write_text_object is given an anchor and writes it with the
 * placement's matrix, while write_text_at first works out the anchor from the session's placement
 * and transform. The results are read back from memory as raw bytes, as words at fixed offsets, or
 * as a decoded TextView.
 */
#include "convert/text_elements.h"
#include "fmt/text_record.h"

#include "records_fixture.h"

namespace {

using FmtRecordText = RecordsFixture;

const uint8_t* bytes_of(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

TEST_F(FmtRecordText, WholeRecordFieldByField) {
    s->text_placement = TextPlacement{0x00012345, -1, 0x7FFF0000, 0x00008000, 0, 0};
    write_text_object(s->writer, s->text_placement, 9, 100, 200, 5, 2, bytes_of("AB"));
    const Bytes& doc = written();
    // Matrix values are written low word first and each word low byte first, so 0x00012345 becomes
    // 45 23 01 00. The document is 59 bytes: 4 of type and length, then the 55 counted.
    const Bytes expected = {
        0xBF, 0x00, 55, 0x00, 7, 0,                                     // type, length 53 + 2, kind
        0x45, 0x23, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                 // m0, m1 low word first
        0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00,                 // m2, m3
        0, 0, 100, 0, 0, 0, 200, 0,                                     // anchor with zero fractions
        0, 0, 0, 0, 4, 6, 0, 0,                                         // zero long, 4, 6, zero word
        0xFF, 5, 0xFF, 0xFF, 0, 0, 0, 0,                                // no outline, colour, not filled
        9, 2, 0, 0, 0, 0, 0, 0, 0, 0,                                   // font, alignment, four zero words
        'A', 'B', 0,
    };
    EXPECT_EQ(doc, expected);
}

TEST_F(FmtRecordText, EmptyTextAndMarkerLengths) {
    s->text_placement = TextPlacement{};
    write_text_object(s->writer, s->text_placement, 1, 10, 10, 0, 0, bytes_of(""));
    write_text_object(s->writer, s->text_placement, 1, 10, 10, 0, 0, bytes_of("*"));
    auto all = records();
    ASSERT_EQ(all.size(), 2u);
    // The 53 bytes already include the closing NUL, so an empty text still ends in one.
    EXPECT_EQ(all[0].data.size(), 53u);
    EXPECT_EQ(all[0].data.back(), 0);
    EXPECT_EQ(all[1].data.size(), 54u);
    // Each record adds its four bytes of type and length: 53 + 4 and 54 + 4.
    EXPECT_EQ(written().size(), 57u + 58u);
}

TEST_F(FmtRecordText, ResetGivesIdentityMatrix) {
    s->text_placement = TextPlacement{1, 2, 3, 4, 5 << 16, 6 << 16};
    s->text_placement = TextPlacement{};
    write_text_object(s->writer, s->text_placement, 0, 7, 8, 0, 0, bytes_of("x"));
    FmtRecord r = only_record();
    // One is 65536 in 16.16 fixed point, so low word first it reads 0, 1. The first and last
    // matrix values are one, the middle two zero.
    const uint16_t words[8] = {0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(record_word(r, 2 + 2 * static_cast<size_t>(i)), words[i]) << i;
}

// The anchor (0, 0) stands for the placement's position (its integer parts); both go through the transform.
TEST_F(FmtRecordText, AnchorIsMappedAndZeroTakesThePlacement) {
    s->transform.offset_x = 100 << 16;
    s->transform.offset_y = -50 * 65536;
    // The position is (300.75, -20). The fraction 0xC000 is dropped, so the mapped anchor is (300
    // + 100, -20 - 50) = (400, -70).
    s->text_placement = TextPlacement{65536, 0, 0, 65536, (300 << 16) | 0xC000, -(20 << 16)};
    write_text_at(*s, 0, 0, 0, 0, 0, bytes_of("p"), 1);
    write_text_at(*s, 0, 40, 0, 0, 0, bytes_of("q"), 1);  // only (0, 0) is replaced
    s->text_placement = TextPlacement{};
    // With the placement reset its position is zero too, so only the transform's offset remains:
    // (100, -50).
    write_text_at(*s, 0, 0, 0, 0, 0, bytes_of("r"), 1);
    auto all = records();
    ASSERT_EQ(all.size(), 3u);
    TextView p = text_of(all[0]), q = text_of(all[1]), r = text_of(all[2]);
    EXPECT_EQ(p.anchor_x, 400);
    EXPECT_EQ(p.anchor_y, -70);
    EXPECT_EQ(q.anchor_x, 140);
    EXPECT_EQ(q.anchor_y, -50);
    EXPECT_EQ(r.anchor_x, 100);
    EXPECT_EQ(r.anchor_y, -50);
    EXPECT_EQ(p.text, "p");
}

}  // namespace
