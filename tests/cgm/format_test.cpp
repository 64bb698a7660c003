#include <cstddef>
#include <cstring>

#include "cgm/state_fields.h"
#include "decoder_fixture.h"

namespace {

class CgmFormat : public DecoderTest {
protected:
    void SetUp() override { s.picture = PictureState{}; }

    static inline int handler_runs = 0;
    static void count_run(Session&) { ++handler_runs; }

    // Decodes `params` by `format` into the picture state from `field` on, as one element.
    void decode(const char* format, size_t field, const Bytes& params, Destination record = Destination::picture) {
        handler_runs = 0;
        inside(params);
        ElementDescriptor d{format, count_run, record, static_cast<uint16_t>(field)};
        decode_parameters(s, d);
        EXPECT_EQ(handler_runs, 1) << "the handler runs once, after the letters";
    }
};

std::vector<int> values(const int16_t* first, size_t n) { return std::vector<int>(first, first + n); }

TEST_F(CgmFormat, TwoPointsFillFourFields) {
    decode("PP", offsetof(PictureState, character_orientation), Params().point(1, -2).point(3, -4).bytes);
    EXPECT_EQ(values(s.picture.character_orientation, 4), (std::vector<int>{1, -2, 3, -4}));
    EXPECT_EQ(s.picture.text_path, 0);
}

TEST_F(CgmFormat, CharacterOutsideTheLettersFillsNothing) {
    decode("X P", offsetof(PictureState, line_bundle_index), Params().i16(7).point(8, 9).bytes);
    EXPECT_EQ(s.picture.line_bundle_index, 7);
    EXPECT_EQ(s.picture.line_type, 8);
    EXPECT_EQ(s.picture.line_width, 9);
    EXPECT_FALSE(parameters_remain(s));
}

TEST_F(CgmFormat, RepeatGroupFillsFollowingFieldsUntilTheParametersEnd) {
    // An index and three points from CHARACTER HEIGHT on.
    Bytes params = Params().i16(5).point(10, 11).point(12, 13).point(14, 15).bytes;
    decode("X+P*", offsetof(PictureState, character_height), params);
    EXPECT_EQ(s.picture.character_height, 5);
    EXPECT_EQ(values(s.picture.character_orientation, 4), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(s.picture.text_path, 14);
    EXPECT_EQ(s.picture.text_alignment[0], 15);
    EXPECT_EQ(s.picture.text_alignment[1], 0);  // no fourth point
}

TEST_F(CgmFormat, RepeatWithoutMarkStartsAgainAtTheBeginning) {
    decode("EE*", offsetof(PictureState, line_bundle_index), Params().i16(1).i16(2).i16(3).i16(4).bytes);
    EXPECT_EQ(s.picture.line_bundle_index, 1);
    EXPECT_EQ(s.picture.line_type, 2);
    EXPECT_EQ(s.picture.line_width, 3);
    EXPECT_EQ(s.picture.line_colour.value[0] & 0xFFFF, 4u);  // a 16-bit value in a colour field
}

TEST_F(CgmFormat, GroupThatFillsNothingDoesNotRepeatForEver) {
    const char* formats[] = {"*", "+*", "E+ *", "+Q*"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        decode(format, offsetof(PictureState, line_type), Params().i16(6).i16(7).bytes);
    }
}

TEST_F(CgmFormat, RepeatStopsAtTheLastFieldOfThePictureState) {
    // From the first field on, one 16-bit value per field: the walk lands on every real field in
    // order, colours and the changed flags included, and ends at the record's last field.
    Params p;
    for (int i = 1; i <= 200; ++i) p.i16(i);
    FrameTransform before = s.transform;
    uint8_t flags[18];
    std::memset(flags, 0x5A, sizeof flags);
    std::memcpy(s.picture.aspect_source_flags, flags, sizeof flags);
    decode("+E*", offsetof(PictureState, colour_selection_mode), p.bytes);

    FieldList fields = state_fields(Destination::picture);
    const PictureState& ps = s.picture;
    EXPECT_EQ(ps.colour_selection_mode, 1);
    EXPECT_EQ(values(ps.vdc_extent, 4), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(ps.background_colour.value[0], 9u);
    EXPECT_EQ(ps.background_colour.value[1], 100u);
    EXPECT_EQ(ps.vdc_integer_precision, 10);
    EXPECT_EQ(ps.line_colour.value[0], 17u);
    EXPECT_EQ(ps.edge_visibility, fields.count - 6);
    EXPECT_EQ(0, std::memcmp(ps.aspect_source_flags, flags, sizeof flags));  // bytes, not fields
    EXPECT_EQ(ps.vdc_shift, fields.count - 5);
    EXPECT_EQ(ps.fill_attributes_changed, fields.count);
    EXPECT_TRUE(parameters_remain(s));  // the rest of the element is left to the skip
    EXPECT_EQ(0, std::memcmp(&before, &s.transform, sizeof before));
}

TEST_F(CgmFormat, ColoursStopAtTheEndOfTheDescriptorState) {
    Params p;
    for (int i = 0; i < 30; ++i) p.i8(i);
    PictureState picture_before = s.picture;
    decode("+D*", offsetof(DescriptorState, colour_value_extent), p.bytes, Destination::descriptor);
    const ColourSpec* extent = s.descriptor.colour_value_extent;
    EXPECT_EQ(std::vector<uint32_t>(extent[0].value, extent[0].value + 3), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(std::vector<uint32_t>(extent[1].value, extent[1].value + 3), (std::vector<uint32_t>{3, 4, 5}));
    EXPECT_EQ(s.header.remaining, 24);
    EXPECT_EQ(0, std::memcmp(&picture_before, &s.picture, sizeof picture_before));
}

TEST_F(CgmFormat, DirectColourEndsTheWalkOnANumberField) {
    decode("ED", offsetof(PictureState, colour_selection_mode), Params().i16(1).raw({9, 9, 9}).bytes);
    EXPECT_EQ(s.picture.colour_selection_mode, 1);
    EXPECT_EQ(s.picture.line_width_mode, 1);
    EXPECT_EQ(s.header.remaining, 3);  // nothing read for it
}

TEST_F(CgmFormat, PointStopsAtTheLastField) {
    decode("EP", offsetof(PictureState, marker_attributes_changed) - 2,
           Params().i16(1).point(2, 3).point(4, 5).bytes);
    // line_attributes_changed, marker_, text_, fill_: E then P fill the first three; "EP" ends.
    EXPECT_EQ(s.picture.line_attributes_changed, 1);
    EXPECT_EQ(s.picture.marker_attributes_changed, 2);
    EXPECT_EQ(s.picture.text_attributes_changed, 3);
    decode("+P*", offsetof(PictureState, text_attributes_changed), Params().point(6, 7).point(8, 9).bytes);
    EXPECT_EQ(s.picture.text_attributes_changed, 6);
    EXPECT_EQ(s.picture.fill_attributes_changed, 7);
    EXPECT_EQ(s.header.remaining, 4);
}

TEST_F(CgmFormat, NoFormatOnlyRunsTheHandler) {
    decode(nullptr, 0, Params().i16(3).bytes, Destination::none);
    decode("E", 0, Params().i16(3).bytes, Destination::none);
    EXPECT_EQ(s.header.remaining, 2);
}

TEST_F(CgmFormat, FieldListsHoldRealFieldsInOrder) {
    for (Destination d : {Destination::descriptor, Destination::picture}) {
        FieldList list = state_fields(d);
        size_t size = d == Destination::picture ? sizeof(PictureState) : sizeof(DescriptorState);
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
    EXPECT_EQ(state_fields(Destination::none).count, 0);
}

}  // namespace
