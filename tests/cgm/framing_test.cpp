#include <cstdio>
#include <fstream>

#include "decoder_fixture.h"

namespace {

class CgmFraming : public DecoderTest {
protected:
    // Picture defaults, so that VDC values have their 16 bits (the run starts from zero precisions).
    void SetUp() override { s.decoder.picture = PictureState{}; }
};

const ListedElement kEndMetafile{0, 2};

TEST_F(CgmFraming, EmptyOrCutHeadersEndTheFileAndKeepThePreviousClassAndId) {
    struct Case {
        const char* name;
        Bytes bytes;
        ListedElement seen;  // class and id after the failed read
    };
    const Case cases[] = {
        {"empty file", {}, {7, 99}},
        {"one byte of a command word", {0x00}, {7, 99}},
        {"cut long-form word", {0x40, 0x3F, 0x00}, {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.decoder.header.element_class = 7;
        s.decoder.header.element_id = 99;
        feed(c.bytes);
        EXPECT_EQ(convert_next_element(s), -1);
        EXPECT_EQ((ListedElement{s.decoder.header.element_class, s.decoder.header.element_id}), c.seen);
        EXPECT_EQ(convert_next_element(s), -1);  // and again at the end
    }
}

TEST_F(CgmFraming, ShortFormConsumesItsPadByte) {
    // INTEGER PRECISION with three parameter bytes: "I" reads two, the third and the pad are skipped.
    CgmBuilder b;
    b.element(1, 4, Bytes{0x00, 0x20, 0x77}).element(1, 6, Params().i32(24)).end_metafile();
    open(b.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(consumed(), 6u);
    EXPECT_EQ(s.decoder.descriptor.integer_precision, 32);
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(s.decoder.descriptor.index_precision, 24);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
}

TEST_F(CgmFraming, ElementWithoutParameters) {
    inside({});
    EXPECT_FALSE(parameters_remain(s.decoder));
    EXPECT_EQ(next_parameter_byte(s.decoder), -1);
    EXPECT_EQ(read_parameter_bytes(s.decoder, nullptr, 10), 0);
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
}

// The data of a long-form element after its long-form word: a first partition of 5 bytes that
// announces another, the partition word for 4 bytes right behind it (no pad inside an element),
// those bytes, the pad that ends the element's 9 bytes, then END METAFILE.
Bytes partitions_5_and_4() { return {1, 2, 3, 4, 5, 0x00, 0x04, 6, 7, 8, 9, 0xEE, 0x00, 0x40}; }

TEST_F(CgmFraming, NextParameterByteCrossesPartitionsAndStopsAtTheEnd) {
    inside({}, partitions_5_and_4());
    s.decoder.header = ElementHeader{9, 0, 5, true, 5, true};
    for (int expected = 1; expected <= 9; ++expected) {
        ASSERT_TRUE(parameters_remain(s.decoder));
        EXPECT_EQ(next_parameter_byte(s.decoder), expected);
    }
    EXPECT_FALSE(parameters_remain(s.decoder));
    size_t at_end = consumed();
    EXPECT_EQ(at_end, 11u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(next_parameter_byte(s.decoder), -1);
    EXPECT_EQ(read_parameter_bytes(s.decoder, nullptr, 100), 0);
    EXPECT_EQ(consumed(), at_end);  // reads past the end do not move the file
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
}

TEST_F(CgmFraming, ReadParameterBytesTakesWholeRunsAcrossPartitions) {
    inside({}, partitions_5_and_4());
    s.decoder.header = ElementHeader{9, 0, 5, true, 5, true};
    uint8_t got[20] = {};
    EXPECT_EQ(read_parameter_bytes(s.decoder, got, 3), 3);
    EXPECT_EQ(read_parameter_bytes(s.decoder, got + 3, 20), 6);  // never beyond the element
    EXPECT_EQ(Bytes(got, got + 9), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(parameters_remain(s.decoder));
}

TEST_F(CgmFraming, LongFormElementIsConsumedWhole) {
    CgmBuilder b;
    b.partitioned(9, 1, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 4}).end_metafile();
    open(b.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(consumed(), 2u + 2 + 5 + 2 + 4 + 1);  // one pad, at the end
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));

    // Two odd partitions that add up to an even length: no pad at all.
    CgmBuilder even;
    even.partitioned(9, 1, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, {5, 3}).end_metafile();
    open(even.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(consumed(), 2u + 2 + 5 + 2 + 3);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
}

TEST_F(CgmFraming, LettersReadAcrossOddAndEmptyPartitions) {
    // CHARACTER ORIENTATION (two points) cut after 3 bytes, an empty partition, then the rest.
    Bytes points = Params().point(0x0102, -2).point(300, -400).bytes;
    CgmBuilder b;
    b.partitioned(5, 16, points, {3, 0, 5}).element(5, 17, Params().i16(2)).end_metafile();
    open(b.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    const int16_t* o = s.decoder.picture.character_orientation;
    EXPECT_EQ((std::vector<int>{o[0], o[1], o[2], o[3]}), (std::vector<int>{0x0102, -2, 300, -400}));
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(s.decoder.picture.text_path, 2);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
}

TEST_F(CgmFraming, EmptyPartitionKeepsParametersRemaining) {
    inside({}, {0xAA, 0x80, 0x00, 0x00, 0x01, 0xBB});
    s.decoder.header = ElementHeader{9, 0, 1, true, 1, true};
    EXPECT_EQ(next_parameter_byte(s.decoder), 0xAA);
    EXPECT_TRUE(parameters_remain(s.decoder));  // passes the empty partition
    EXPECT_EQ(next_parameter_byte(s.decoder), 0xBB);
    EXPECT_FALSE(parameters_remain(s.decoder));
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
    EXPECT_EQ(consumed(), data.size());
}

TEST_F(CgmFraming, ElementsWithoutDescriptorAreSkipped) {
    CgmBuilder b;
    b.element(9, 3, Bytes{1, 2, 3})              // class 9
        .element(5, 40, Bytes{1})                // beyond class 5's 36 ids
        .element(4, 20, Bytes{})                 // beyond class 4's 20 ids
        .element(15, 127, Bytes(40, 0x55), 16)   // long form over three partitions
        .element(4, 9, Bytes(10000, 0x11), 4000)  // a CELL ARRAY over partitions and buffers
        .element(5, 2, Params().i16(4))          // LINE TYPE
        .end_metafile();
    open(b.bytes());
    std::vector<ListedElement> expected = {{9, 3}, {5, 40}, {4, 20}, {15, 127}, {4, 9}, {5, 2}, kEndMetafile};
    EXPECT_EQ(list_elements(), expected);
    EXPECT_EQ(s.decoder.picture.line_type, 4);
    EXPECT_EQ(consumed(), data.size());
}

TEST_F(CgmFraming, CutFiles) {
    // Inside an element, known or not, the element counts as read and the next call ends.
    CgmBuilder unknown;
    unknown.element(9, 1, Bytes(20, 1));
    Bytes cut = unknown.bytes();
    cut.resize(10);
    feed(cut);
    EXPECT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(convert_next_element(s), -1);

    CgmBuilder known;
    known.element(5, 16, Params().point(5, 6).point(7, 8));
    cut = known.bytes();
    cut.resize(2 + 5);
    feed(cut);
    EXPECT_EQ(convert_next_element(s), 0);
    const int16_t* o = s.decoder.picture.character_orientation;
    EXPECT_EQ((std::vector<int>{o[0], o[1], o[2], o[3]}), (std::vector<int>{5, 6, 0x00FF, -1}));
    EXPECT_EQ(convert_next_element(s), -1);

    // A partition word that never comes.
    CgmBuilder partitioned;
    partitioned.partitioned(5, 16, Params().point(1, 2).point(3, 4).bytes, {3, 5});
    cut = partitioned.bytes();
    cut.resize(2 + 2 + 3 + 1);  // one byte of the partition word
    feed(cut);
    EXPECT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(o[1], 0x00FF);
    EXPECT_EQ(o[2], -1);
    EXPECT_EQ(convert_next_element(s), -1);
}

TEST_F(CgmFraming, CutFileEndsEveryLoopOverParameters) {
    // The element announces 30 bytes; the file holds 4.
    feed(Bytes{1, 2, 3, 4});
    s.decoder.header = ElementHeader{4, 1, 30, false, 30};
    uint8_t got[8] = {};
    EXPECT_EQ(read_parameter_bytes(s.decoder, got, 8), 4);
    EXPECT_EQ(s.decoder.header.remaining, 22);  // the bytes asked for count as taken
    EXPECT_EQ(read_parameter_bytes(s.decoder, nullptr, 100), 0);
    EXPECT_FALSE(parameters_remain(s.decoder));
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);  // nothing of the partition is left to skip

    feed(Bytes{1, 2});
    s.decoder.header = ElementHeader{4, 1, 30, false, 30};
    int reads = 0;
    while (parameters_remain(s.decoder) && reads < 100) {
        read_signed(s.decoder, 16, 16);
        ++reads;
    }
    EXPECT_EQ(reads, 15);
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
}

TEST_F(CgmFraming, ReadsPastTheElementGiveMissingBytesAndKeepTheNextElement) {
    // CHARACTER ORIENTATION with one point only: the second point is read from nothing.
    CgmBuilder b;
    b.element(5, 16, Params().point(10, 20)).element(5, 17, Params().i16(3)).end_metafile();
    open(b.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    const int16_t* o = s.decoder.picture.character_orientation;
    EXPECT_EQ((std::vector<int>{o[0], o[1], o[2], o[3]}), (std::vector<int>{10, 20, -1, -1}));
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(s.decoder.picture.text_path, 3);
}

TEST_F(CgmFraming, SkipIsDoneOnce) {
    // A handler that skips its element itself leaves the final skip nothing, pad included.
    feed(Bytes{7, 0xEE, 0x00, 0x40});
    s.decoder.header = ElementHeader{9, 0, 1, false, 1, true};
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
    EXPECT_EQ(skip_rest_of_element(s.decoder), 0);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
}

TEST_F(CgmFraming, ElementStraddlingTheBufferBoundary) {
    // Filler so that CHARACTER ORIENTATION's parameters begin two bytes before the first block's end.
    CgmBuilder b;
    pad_to(b, kReaderBufferSize - 4);
    b.element(5, 16, Params().point(0x1234, -0x1234).point(0x5678, -2)).end_metafile();
    open(b.bytes());
    const std::vector<ListedElement> listed = list_elements();
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(std::vector<ListedElement>(listed.end() - 3, listed.end()),
              (std::vector<ListedElement>{{9, 0}, {5, 16}, kEndMetafile}));
    const int16_t* o = s.decoder.picture.character_orientation;
    EXPECT_EQ((std::vector<int>{o[0], o[1], o[2], o[3]}), (std::vector<int>{0x1234, -0x1234, 0x5678, -2}));
}

TEST_F(CgmFraming, HeadersAndPadsAtEveryPlaceAroundTheBlocksEnd) {
    // An element passed over whole, a long-form element of odd partitions (header and length
    // words), an odd short one (its pad) and a short one, so that each header, length word, pad and
    // passed-over rest in turn ends the block or begins the next. Elements begin at even offsets.
    for (size_t before = 40; before >= 2; before -= 2) {
        SCOPED_TRACE(before);
        CgmBuilder b;
        pad_to(b, kReaderBufferSize - before);
        b.element(9, 2, Bytes(20, 0x33));
        b.element(5, 16, Params().point(0x1234, -0x1234).point(0x5678, -2), 5);  // partitions of 5
        b.element(5, 14, Bytes{0x07});                   // TEXT COLOUR, one byte and a pad
        b.element(5, 15, Params().i16(-300));            // CHARACTER HEIGHT
        b.element(9, 1, Bytes(40, 0x5A)).end_metafile();  // long form
        open(b.bytes());
        const std::vector<ListedElement> listed = list_elements();
        ASSERT_GE(listed.size(), 6u);
        EXPECT_EQ(std::vector<ListedElement>(listed.end() - 6, listed.end()),
                  (std::vector<ListedElement>{{9, 2}, {5, 16}, {5, 14}, {5, 15}, {9, 1}, kEndMetafile}));
        const PictureState& p = s.decoder.picture;
        EXPECT_EQ((std::vector<int>{p.character_orientation[0], p.character_orientation[1], p.character_orientation[2],
                                    p.character_orientation[3]}),
                  (std::vector<int>{0x1234, -0x1234, 0x5678, -2}));
        EXPECT_EQ(p.text_colour.value[0] & 0xFFFF, 7u);
        EXPECT_EQ(p.character_height, -300);
        EXPECT_EQ(consumed(), data.size());
    }
}

TEST_F(CgmFraming, RunsOfBytesRefillTheBuffer) {
    // One partition whose bytes run over the first block's end, read, skipped and read again there.
    CgmBuilder b;
    pad_to(b, kReaderBufferSize - 6000);
    Bytes params(9000);
    for (size_t i = 0; i < params.size(); ++i) params[i] = static_cast<uint8_t>(i * 7);
    b.element(9, 1, params);
    open(b.bytes());
    while (read_element(s.decoder) == 0 && s.decoder.header.element_id != 1) skip_rest_of_element(s.decoder);
    ASSERT_EQ(s.decoder.header.remaining, 9000);  // the parameters begin 5996 bytes before the block's end
    std::vector<uint8_t> got(params.size());
    EXPECT_EQ(read_parameter_bytes(s.decoder, got.data(), 4095), 4095);
    EXPECT_EQ(next_parameter_byte(s.decoder), params[4095]);
    EXPECT_EQ(read_parameter_bytes(s.decoder, nullptr, 1000), 1000);
    EXPECT_EQ(read_parameter_bytes(s.decoder, got.data() + 5096, 2000), 2000);  // crosses the block's end
    EXPECT_EQ(read_parameter_bytes(s.decoder, got.data() + 7096, 5000), 1904);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 4095), Bytes(params.begin(), params.begin() + 4095));
    EXPECT_EQ(Bytes(got.begin() + 5096, got.end()), Bytes(params.begin() + 5096, params.end()));
}

TEST_F(CgmFraming, OpeningAnotherSourceClosesTheFirst) {
    CgmBuilder first;
    first.element(9, 1, Bytes{1, 2}).element(9, 2);
    feed(first.bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    Bytes second = CgmBuilder().end_metafile().bytes();
    ASSERT_TRUE(open_metafile_memory(s.decoder.reader, second.data(), second.size()));
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{kEndMetafile}));
    close_metafile(s.decoder.reader);
    EXPECT_EQ(s.decoder.reader.handle, -1);
    EXPECT_EQ(convert_next_element(s), -1);
    close_metafile(s.decoder.reader);  // nothing open: nothing happens
}

TEST_F(CgmFraming, ReadsAFileThroughTheHost) {
    CgmBuilder b;
    b.begin_metafile("HOST").element(4, 9, Bytes(9000, 3), 3000).element(5, 2, Params().i16(5)).end_metafile();
    std::string path = ::testing::TempDir() + "cgm_framing_host.cgm";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.bytes().data()), static_cast<std::streamsize>(b.bytes().size()));
    }
    ASSERT_TRUE(open_metafile(s.decoder.reader, path.c_str()));
    EXPECT_GE(s.decoder.reader.handle, 0);
    EXPECT_EQ(list_elements(), (std::vector<ListedElement>{{0, 1}, {4, 9}, {5, 2}, kEndMetafile}));
    EXPECT_EQ(s.decoder.picture.line_type, 5);
    close_metafile(s.decoder.reader);
    EXPECT_EQ(s.decoder.reader.handle, -1);
    std::remove(path.c_str());

    EXPECT_FALSE(open_metafile(s.decoder.reader, path.c_str()));
    EXPECT_EQ(s.decoder.reader.handle, -1);
}

}  // namespace
