#include <cstddef>
#include <cstring>
#include <string>

#include "cgm/state_fields.h"
#include "decoder_fixture.h"

namespace {

class CgmFormat : public DecoderTest {
protected:
    void SetUp() override { s.decoder.picture = PictureState{}; }

    // Decodes `params` by `format` into the picture state from `field` on, as one element.
    void decode(const char* format, size_t field, const Bytes& params, StateRecord record = StateRecord::picture) {
        inside(params);
        decode_parameters(s.decoder, ElementLayout{format, record, static_cast<uint16_t>(field)});
    }
};

std::vector<int> values(const int16_t* first, size_t n) { return std::vector<int>(first, first + n); }

TEST_F(CgmFormat, TwoPointsFillFourFields) {
    decode("PP", offsetof(PictureState, character_orientation), Params().point(1, -2).point(3, -4).bytes);
    EXPECT_EQ(values(s.decoder.picture.character_orientation, 4), (std::vector<int>{1, -2, 3, -4}));
    EXPECT_EQ(s.decoder.picture.text_path, 0);
}

TEST_F(CgmFormat, CharacterOutsideTheLettersFillsNothing) {
    decode("X P", offsetof(PictureState, line_bundle_index), Params().i16(7).point(8, 9).bytes);
    EXPECT_EQ(s.decoder.picture.line_bundle_index, 7);
    EXPECT_EQ(s.decoder.picture.line_type, 8);
    EXPECT_EQ(s.decoder.picture.line_width, 9);
    EXPECT_FALSE(parameters_remain(s.decoder));
}

TEST_F(CgmFormat, NumberInAColourFieldFillsItsIndex) {
    decode("EEEE", offsetof(PictureState, line_bundle_index), Params().i16(1).i16(2).i16(3).i16(4).bytes);
    EXPECT_EQ(s.decoder.picture.line_bundle_index, 1);
    EXPECT_EQ(s.decoder.picture.line_type, 2);
    EXPECT_EQ(s.decoder.picture.line_width, 3);
    EXPECT_EQ(s.decoder.picture.line_colour.value[0] & 0xFFFF, 4u);  // a 16-bit value in a colour field
}

TEST_F(CgmFormat, LettersStopAtTheLastFieldOfThePictureState) {
    // From the first field on, one 16-bit value per field: the walk lands on every real field in
    // order, colours and the VDC reduction included, and ends at the record's last field.
    Params p;
    for (int i = 1; i <= 200; ++i) p.i16(i);
    FrameTransform before = s.transform;
    uint8_t flags[18];
    std::memset(flags, 0x5A, sizeof flags);
    std::memcpy(s.decoder.picture.aspect_source_flags, flags, sizeof flags);
    const std::string letters(200, 'E');
    decode(letters.c_str(), offsetof(PictureState, colour_selection_mode), p.bytes);

    FieldList fields = state_fields(StateRecord::picture);
    const PictureState& ps = s.decoder.picture;
    EXPECT_EQ(ps.colour_selection_mode, 1);
    EXPECT_EQ(values(ps.vdc_extent, 4), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(ps.background_colour.value[0], 9u);
    EXPECT_EQ(ps.background_colour.value[1], 100u);
    EXPECT_EQ(ps.vdc_integer_precision, 10);
    EXPECT_EQ(ps.line_colour.value[0], 17u);
    EXPECT_EQ(ps.edge_visibility, fields.count - 2);
    EXPECT_EQ(0, std::memcmp(ps.aspect_source_flags, flags, sizeof flags));  // bytes, not fields
    EXPECT_EQ(ps.vdc_shift, fields.count - 1);
    EXPECT_EQ(ps.vdc_exponent, fields.count);
    EXPECT_TRUE(parameters_remain(s.decoder));  // the rest of the element is left to the skip
    EXPECT_EQ(0, std::memcmp(&before, &s.transform, sizeof before));
}

TEST_F(CgmFormat, ColoursStopAtTheEndOfTheDescriptorState) {
    Params p;
    for (int i = 0; i < 30; ++i) p.i8(i);
    PictureState picture_before = s.decoder.picture;
    decode("DDDDDDDDDD", offsetof(DescriptorState, colour_value_extent), p.bytes, StateRecord::descriptor);
    const ColourSpec* extent = s.decoder.descriptor.colour_value_extent;
    EXPECT_EQ(std::vector<uint32_t>(extent[0].value, extent[0].value + 3), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(std::vector<uint32_t>(extent[1].value, extent[1].value + 3), (std::vector<uint32_t>{3, 4, 5}));
    EXPECT_EQ(s.decoder.header.remaining, 24);
    EXPECT_EQ(0, std::memcmp(&picture_before, &s.decoder.picture, sizeof picture_before));
}

TEST_F(CgmFormat, DirectColourEndsTheWalkOnANumberField) {
    decode("ED", offsetof(PictureState, colour_selection_mode), Params().i16(1).raw({9, 9, 9}).bytes);
    EXPECT_EQ(s.decoder.picture.colour_selection_mode, 1);
    EXPECT_EQ(s.decoder.picture.line_width_mode, 1);
    EXPECT_EQ(s.decoder.header.remaining, 3);  // nothing read for it
}

TEST_F(CgmFormat, PointStopsAtTheLastField) {
    // edge_visibility, then past the flag bytes vdc_shift and vdc_exponent: E then P fill all three.
    // (A shift of 0 leaves the VDC read after it as it is.)
    decode("EP", offsetof(PictureState, edge_visibility), Params().i16(1).point(0, 3).point(4, 5).bytes);
    EXPECT_EQ(s.decoder.picture.edge_visibility, 1);
    EXPECT_EQ(s.decoder.picture.vdc_shift, 0);
    EXPECT_EQ(s.decoder.picture.vdc_exponent, 3);
    EXPECT_EQ(s.decoder.header.remaining, 4);
    decode("PP", offsetof(PictureState, vdc_shift), Params().point(0, 7).point(8, 9).bytes);
    EXPECT_EQ(s.decoder.picture.vdc_shift, 0);
    EXPECT_EQ(s.decoder.picture.vdc_exponent, 7);
    EXPECT_EQ(s.decoder.header.remaining, 4);
}

TEST_F(CgmFormat, LettersWithoutARecordStoreNothing) {
    decode(nullptr, 0, Params().i16(3).bytes, StateRecord::none);
    decode("E", 0, Params().i16(3).bytes, StateRecord::none);
    EXPECT_EQ(s.decoder.header.remaining, 2);
}

TEST_F(CgmFormat, FieldListsHoldRealFieldsInOrder) {
    for (StateRecord d : {StateRecord::descriptor, StateRecord::picture}) {
        FieldList list = state_fields(d);
        size_t size = d == StateRecord::picture ? sizeof(PictureState) : sizeof(DescriptorState);
        ASSERT_GT(list.count, 0);
        for (uint16_t i = 0; i < list.count; ++i) {
            const StateField& f = list.fields[i];
            size_t width = f.kind == FieldKind::colour ? sizeof(ColourSpec) : sizeof(int16_t);
            size_t align = f.kind == FieldKind::colour ? alignof(ColourSpec) : alignof(int16_t);
            EXPECT_EQ(f.offset % align, 0u);
            EXPECT_LE(f.offset + width, size);
            if (i > 0) {
                const StateField& prev = list.fields[i - 1];
                EXPECT_GE(f.offset, prev.offset + (prev.kind == FieldKind::colour ? sizeof(ColourSpec) : 2u));
            }
        }
        EXPECT_EQ(field_index(list, list.fields[list.count - 1].offset), list.count - 1);
        EXPECT_EQ(field_index(list, 1), list.count);  // inside a field: none
    }
    EXPECT_EQ(state_fields(StateRecord::none).count, 0);
}

}  // namespace
