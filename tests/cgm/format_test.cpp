/*
 * Tests how a format string of letters turns an element's parameter bytes into fields of the
 * descriptor or picture state. The fixture lays the bytes out as one element, hands
 * decode_parameters a format, a record and a starting offset, and the tests then look at the
 * fields and at header.remaining. The walk moves through the record's field list, so the tests fix
 * where it stops: at the last field, at a field of the wrong kind, or at once without a record.
 * The last test holds the one-letter shortcut of the element table to the results of that walk.
 */
#include <cstddef>
#include <cstring>
#include <string>

#include "cgm/state_field_lists.h"
#include "cgm/state_fields.h"
#include "decoder_fixture.h"

namespace {

class CgmFormat : public DecoderTest {
protected:
    // Starts from picture defaults, under which a VDC takes 16 bits; the byte counts expected
    // below rest on that.
    void SetUp() override { s.decoder.picture = PictureState{}; }

    // Decodes `params` by `format` into the picture state from `field` on, as one element.
    void decode(const char* format, size_t field, const Bytes& params, StateRecord record = StateRecord::picture) {
        // Only the reader and the element header are set anew here. The records keep what an
        // earlier decode in the same test stored, precisions and modes included.
        inside(params);
        decode_parameters(s.decoder, ElementLayout{format, record, static_cast<uint16_t>(field)});
    }
};

std::vector<int> values(const int16_t* first, size_t n) { return std::vector<int>(first, first + n); }

// Two points are four 16-bit values, 8 bytes. text_path still being 0 shows that no fifth value
// was stored.
TEST_F(CgmFormat, TwoPointsFillFourFields) {
    decode("PP", offsetof(PictureState, character_orientation), Params().point(1, -2).point(3, -4).bytes);
    EXPECT_EQ(values(s.decoder.picture.character_orientation, 4), (std::vector<int>{1, -2, 3, -4}));
    EXPECT_EQ(s.decoder.picture.text_path, 0);
}

// The format has three characters, yet the 6 bytes hold three values and P takes two of them, so
// one character takes neither a field nor bytes. If a field were passed over for it, 8 would land
// in line_width instead of line_type.
TEST_F(CgmFormat, CharacterOutsideTheLettersFillsNothing) {
    decode("X P", offsetof(PictureState, line_bundle_index), Params().i16(7).point(8, 9).bytes);
    EXPECT_EQ(s.decoder.picture.line_bundle_index, 7);
    EXPECT_EQ(s.decoder.picture.line_type, 8);
    EXPECT_EQ(s.decoder.picture.line_width, 9);
    EXPECT_FALSE(parameters_remain(s.decoder));
}

// The fourth E meets line_colour, a colour field, and still reads a 16-bit number, which goes to
// value[0]. The mask keeps the comparison to the low 16 bits.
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
    // The value names its field: field n of the list, counted from 0, receives n + 1. A field
    // skipped or filled twice would shift each number after it. 200 is more than the list has
    // fields, so letters and bytes are both left over at the end.
    for (int i = 1; i <= 200; ++i) p.i16(i);
    FrameTransform before = s.transform;
    uint8_t flags[18];
    std::memset(flags, 0x5A, sizeof flags);
    // The flags sit between edge_visibility and vdc_shift but are in no field list; the pattern
    // would show a walk that went by bytes instead of fields.
    std::memcpy(s.decoder.picture.aspect_source_flags, flags, sizeof flags);
    const std::string letters(200, 'E');
    decode(letters.c_str(), offsetof(PictureState, colour_selection_mode), p.bytes);

    FieldList fields = state_fields(StateRecord::picture);
    const PictureState& ps = s.decoder.picture;
    EXPECT_EQ(ps.colour_selection_mode, 1);
    EXPECT_EQ(values(ps.vdc_extent, 4), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(ps.background_colour.value[0], 9u);
    // A number fills value[0] alone. The next value, 10, goes to the next field, so value[1] keeps
    // the 100 it had.
    EXPECT_EQ(ps.background_colour.value[1], 100u);
    EXPECT_EQ(ps.vdc_integer_precision, 10);
    EXPECT_EQ(ps.line_colour.value[0], 17u);
    // The last three fields hold the last three numbers stored: with count fields these are count
    // - 2, count - 1 and count.
    EXPECT_EQ(ps.edge_visibility, fields.count - 2);
    EXPECT_EQ(0, std::memcmp(ps.aspect_source_flags, flags, sizeof flags));  // bytes, not fields
    EXPECT_EQ(ps.vdc_shift, fields.count - 1);
    EXPECT_EQ(ps.vdc_exponent, fields.count);
    EXPECT_TRUE(parameters_remain(s.decoder));  // the rest of the element is left to the skip
    // Storing vdc_shift and vdc_exponent through letters changes the picture state only; the
    // session's transform stays as it was.
    EXPECT_EQ(0, std::memcmp(&before, &s.transform, sizeof before));
}

// Each D takes three one-byte components here. The extent's two colours are the last fields, so
// two letters use 6 of the 30 bytes, 24 remain, and the other eight letters store nothing, in the
// picture state either.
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

// E takes 2 of the 5 bytes and moves on to line_width_mode, a number field. A direct colour cannot
// go there, so the walk ends before reading: the mode keeps its 1 and the three 9s remain.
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
    // The first P fills the last two fields, and the second finds none left, so it takes no bytes
    // and 4 of the 8 remain.
    decode("PP", offsetof(PictureState, vdc_shift), Params().point(0, 7).point(8, 9).bytes);
    EXPECT_EQ(s.decoder.picture.vdc_shift, 0);
    EXPECT_EQ(s.decoder.picture.vdc_exponent, 7);
    EXPECT_EQ(s.decoder.header.remaining, 4);
}

// StateRecord::none has an empty field list, so E has nowhere to store and reads nothing. A null
// format has to be accepted as well.
TEST_F(CgmFormat, LettersWithoutARecordStoreNothing) {
    decode(nullptr, 0, Params().i16(3).bytes, StateRecord::none);
    decode("E", 0, Params().i16(3).bytes, StateRecord::none);
    EXPECT_EQ(s.decoder.header.remaining, 2);
}

// The walk stores by these offsets, so each field must be aligned, lie inside its record and begin
// no earlier than the end of the one before. Gaps are allowed, as for the aspect source flags.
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
        // The list's count doubles as the answer for "no field begins here", so callers must
        // compare with it before indexing.
        EXPECT_EQ(field_index(list, 1), list.count);  // inside a field: none
    }
    EXPECT_EQ(state_fields(StateRecord::none).count, 0);
}

// Each field of both records as bytes, so that two decodings can be compared field by field.
std::vector<uint8_t> field_bytes(const Decoder& d) {
    std::vector<uint8_t> out;
    for (StateRecord r : {StateRecord::descriptor, StateRecord::picture}) {
        // The records are unrelated types; going through const void* gives both branches of the
        // conditional one type.
        const auto* base = reinterpret_cast<const uint8_t*>(r == StateRecord::picture
                                                                ? static_cast<const void*>(&d.picture)
                                                                : static_cast<const void*>(&d.descriptor));
        const FieldList list = state_fields(r);
        for (uint16_t i = 0; i < list.count; ++i) {
            const size_t width = list.fields[i].kind == FieldKind::colour ? sizeof(ColourSpec) : 2;
            // Copies fields only. Padding and the flag bytes between fields stay out, so they
            // cannot make two equal decodings differ.
            out.insert(out.end(), base + list.fields[i].offset, base + list.fields[i].offset + width);
        }
    }
    return out;
}

// Layouts of one letter are stored without the letter walk: for every such row of the table, under
// the precisions and modes that change how the letter reads, with whole and cut parameters, the
// records and the bytes left are the walk's.
TEST_F(CgmFormat, OneLetterLayoutsStoreAsTheWalk) {
    struct Setting {
        const char* name;
        void (*apply)(Decoder&);
    };
    const Setting settings[] = {
        {"defaults", [](Decoder&) {}},
        {"16-bit colour indices", [](Decoder& d) { d.descriptor.colour_index_precision = 16; }},
        {"32-bit integers and indices", [](Decoder& d) { d.descriptor.integer_precision = d.descriptor.index_precision = 32; }},
        {"8-bit integers", [](Decoder& d) { d.descriptor.integer_precision = d.descriptor.index_precision = 8; }},
        {"direct colour", [](Decoder& d) { d.picture.colour_selection_mode = 1; }},
        {"widths and sizes as VDC", [](Decoder& d) { d.picture.line_width_mode = d.picture.marker_size_mode = d.picture.edge_width_mode = 0; }},
        {"32-bit VDC", [](Decoder& d) { d.picture.vdc_integer_precision = 32; }},
        {"VDC shifted", [](Decoder& d) { d.picture.vdc_shift = 3; }},
        {"real VDC", [](Decoder& d) { d.descriptor.vdc_type = 1; }},
    };
    // From no bytes to six: a 16-bit value is missing, cut, whole, or followed by spare bytes, and
    // a 32-bit one is whole only in the last two. Some begin with the high bit set, so sign
    // extension is compared too.
    const Bytes inputs[] = {{}, {0xC1}, {0x81, 0x02}, {0xFE, 0x23, 0x45, 0x67}, {0x7F, 0xFF, 0x12, 0x34, 0x56, 0x78}};
    int rows = 0;
    for (uint16_t cls = 0; cls < kElementClasses; ++cls) {
        for (uint16_t id = 0; id < kElementCounts[cls]; ++id) {
            const ElementDescription* row = find_element(cls, id);
            if (row == nullptr || row->layout.single == '\0') continue;
            ++rows;
            // A copy, so the table's row stays as it is. Clearing single sends decode_parameters
            // through the letter walk.
            ElementLayout walked = row->layout;
            walked.single = '\0';
            for (const Setting& setting : settings) {
                for (const Bytes& input : inputs) {
                    SCOPED_TRACE(std::string(row->name) + ", " + setting.name + ", " + std::to_string(input.size()) + " bytes");
                    std::vector<uint8_t> results[2];
                    uint16_t left[2] = {};
                    // Round 0 uses the shortcut, round 1 the walk. Both records are reset in each
                    // round and the setting applied afterwards, because the decoded value may
                    // itself be a precision or mode that changes later reads.
                    for (int k = 0; k < 2; ++k) {
                        s.decoder.descriptor = DescriptorState{};
                        s.decoder.picture = PictureState{};
                        setting.apply(s.decoder);
                        // The two bytes behind the element would turn up in the result if one of
                        // the two ways read past the element's end.
                        inside(input, Bytes{0xAA, 0xBB});
                        decode_parameters(s.decoder, k == 0 ? row->layout : walked);
                        results[k] = field_bytes(s.decoder);
                        left[k] = s.decoder.header.remaining;
                    }
                    EXPECT_EQ(results[0], results[1]);
                    EXPECT_EQ(left[0], left[1]);
                }
            }
        }
    }
    EXPECT_GE(rows, 20);  // the attributes of one value and the descriptors of one precision
    // A letter aimed at a field of the other kind, several letters, a point: the walk's.
    EXPECT_EQ(state_field_list::single_letter("O", StateRecord::picture, offsetof(PictureState, character_height)), 0);
    EXPECT_EQ(state_field_list::single_letter("V", StateRecord::picture, offsetof(PictureState, text_colour)), 0);
    EXPECT_EQ(state_field_list::single_letter("EII", StateRecord::picture, offsetof(PictureState, vdc_real_precision)), 0);
    EXPECT_EQ(state_field_list::single_letter("P", StateRecord::picture, offsetof(PictureState, vdc_extent)), 0);
    EXPECT_EQ(state_field_list::single_letter("V", StateRecord::picture, 1), 0);  // inside a field
    // The letter itself comes back when it fits the field; 0 in the cases above means that the
    // walk must do the storing.
    EXPECT_EQ(state_field_list::single_letter("V", StateRecord::picture, offsetof(PictureState, character_height)), 'V');
}

}  // namespace
