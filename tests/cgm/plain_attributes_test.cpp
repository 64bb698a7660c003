// Runs of plain attribute elements (one stored value, at most a pen marked changed) taken by the
// conversion loop without framing each: the state they leave is the element-by-element one.
#include <cstring>
#include <string>

#include "cgm/state_fields.h"
#include "decoder_fixture.h"

namespace {

struct Precisions {
    const char* name;
    int16_t colour_index, colour_selection, integer, index, vdc_type, vdc_integer, vdc_shift;
};

const Precisions kPrecisions[] = {
    {"usual", 8, 0, 16, 16, 0, 16, 0},
    {"16-bit colour indices", 16, 0, 16, 16, 0, 16, 0},
    {"32-bit colour indices", 32, 0, 16, 16, 0, 16, 0},
    {"direct colour", 8, 1, 16, 16, 0, 16, 0},
    {"32-bit integers and indices", 8, 0, 32, 32, 0, 16, 0},
    {"8-bit indices", 8, 0, 16, 8, 0, 16, 0},
    {"real VDC", 8, 0, 16, 16, 1, 16, 0},
    {"32-bit VDC shifted", 8, 0, 16, 16, 0, 32, 16},
    {"16-bit VDC shifted left", 8, 0, 16, 16, 0, 16, -2},
    {"16-bit VDC shifted right", 8, 0, 16, 16, 0, 16, 3},
};

// Two sessions: one runs the file as the conversion loop does, the other frames every element.
class PlainAttributes : public ::testing::Test {
protected:
    std::unique_ptr<Session> quick = fresh_session(), framed = fresh_session();
    Bytes data;

    static void open(Session& s, const Bytes& bytes, const Precisions& p) {
        ASSERT_TRUE(open_metafile_memory(s.decoder.reader, bytes.data(), bytes.size()));
        s.decoder.descriptor = DescriptorState{};
        s.decoder.picture = PictureState{};
        s.decoder.descriptor.colour_index_precision = p.colour_index;
        s.decoder.picture.colour_selection_mode = p.colour_selection;
        s.decoder.descriptor.integer_precision = p.integer;
        s.decoder.descriptor.index_precision = p.index;
        s.decoder.descriptor.vdc_type = p.vdc_type;
        s.decoder.picture.vdc_integer_precision = p.vdc_integer;
        s.decoder.picture.vdc_shift = p.vdc_shift;
        s.resolved_pens.line_changed = s.resolved_pens.marker_changed = false;
        s.resolved_pens.text_changed = s.resolved_pens.fill_changed = false;
    }

    void run_both(const Bytes& bytes, const Precisions& p) {
        data = bytes;
        open(*quick, data, p);
        open(*framed, data, p);
        do run_plain_attributes(*quick);
        while (convert_next_element(*quick) == 0);
        while (read_element(framed->decoder) == 0) {
            run_element_row(*framed);
            skip_rest_of_element(framed->decoder);
        }
    }

    static std::string field_bytes(Session& s, StateRecord record) {
        const uint8_t* base = record == StateRecord::descriptor ? reinterpret_cast<const uint8_t*>(&s.decoder.descriptor)
                                                                : reinterpret_cast<const uint8_t*>(&s.decoder.picture);
        const FieldList list = state_fields(record);
        std::string out;
        for (uint16_t i = 0; i < list.count; ++i) {
            const StateField& f = list.fields[i];
            const size_t size = f.kind == FieldKind::number ? sizeof(int16_t) : sizeof(ColourSpec);
            out.append(reinterpret_cast<const char*>(base + f.offset), size);
        }
        return out;
    }

    void expect_same_state() {
        EXPECT_EQ(field_bytes(*quick, StateRecord::descriptor), field_bytes(*framed, StateRecord::descriptor));
        EXPECT_EQ(field_bytes(*quick, StateRecord::picture), field_bytes(*framed, StateRecord::picture));
        const ResolvedPens& a = quick->resolved_pens;
        const ResolvedPens& b = framed->resolved_pens;
        EXPECT_EQ(a.line_changed, b.line_changed);
        EXPECT_EQ(a.marker_changed, b.marker_changed);
        EXPECT_EQ(a.text_changed, b.text_changed);
        EXPECT_EQ(a.fill_changed, b.fill_changed);
    }
};

// Every element of a one-letter layout or of VDC values alone with 0 to 10 parameter bytes (2 also
// in long form), then a NO-OP; under every set of precisions. The attributes come first, before the
// descriptor and control elements set precisions of their own.
Bytes every_plain_element(uint8_t seed, int colour_index_precision) {
    CgmBuilder b;
    uint32_t x = seed;
    for (uint16_t n = 0; n < kElementCodes; ++n) {
        const uint16_t code = static_cast<uint16_t>((n + element_code(5, 0)) % kElementCodes);
        const ElementDescription* row = find_element_by_code(code);
        if (row == nullptr || (row->layout.single == '\0' && row->layout.vdc_values == 0)) continue;
        // The values' own length last, so that the state shows how they were taken.
        const char letter = row->layout.single;
        const size_t own = letter == 'C' || letter == 'O' ? static_cast<size_t>(colour_index_precision / 8)
                           : letter == '\0'               ? 2u * row->layout.vdc_values
                                                          : 2;
        for (size_t length : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{6}, size_t{10}, size_t{2},
                              own}) {
            Bytes params;
            for (size_t i = 0; i < length; ++i) {
                x = x * 1103515245u + 12345u;
                params.push_back(static_cast<uint8_t>(x >> 16));
            }
            b.element(code >> 7, code & 127, params, params.size() == 2 ? 1 : 32767);  // long form once
            if (length == 2) b.element(code >> 7, code & 127, params);
        }
        b.element(0, 0);
    }
    return b.bytes();
}

TEST_F(PlainAttributes, EveryPlainElementStoresAsFramed) {
    for (const Precisions& p : kPrecisions) {
        for (uint8_t seed : {uint8_t{1}, uint8_t{77}, uint8_t{200}}) {
            SCOPED_TRACE(std::string(p.name) + ", seed " + std::to_string(seed));
            run_both(every_plain_element(seed, p.colour_index), p);
            expect_same_state();
        }
    }
}

// TEXT COLOUR, CHARACTER HEIGHT, CHARACTER ORIENTATION, LINE WIDTH and FILL COLOUR around the end of the reader's block,
// at every even place: the run stops before an element that crosses it.
TEST_F(PlainAttributes, RunsAcrossTheBlocksEnd) {
    for (size_t shift = 0; shift < 30; shift += 2) {
        SCOPED_TRACE(shift);
        CgmBuilder b;
        b.element(0, 0, Bytes(kReaderBufferSize - 30 + shift - 4, 0), 30000);
        for (int i = 0; i < 4; ++i) {
            b.element(5, 14, Params().i8(i + 3));
            b.element(5, 15, Params().i16(100 + i));
            b.element(5, 16, Params().point(i, 10).point(20, -i));
            b.element(5, 3, Params().i16(7 + i));
            b.element(5, 23, Params().i8(i + 9));
        }
        run_both(b.bytes(), kPrecisions[0]);
        expect_same_state();
        EXPECT_EQ(quick->decoder.picture.character_height, 103);
        EXPECT_EQ(quick->decoder.picture.character_orientation[3], -3);
    }
}

// The run takes what it can and leaves the rest where it stands.
TEST_F(PlainAttributes, StopsBeforeTheFirstOtherElement) {
    CgmBuilder b;
    b.element(0, 0).element(5, 14, Params().i8(5)).element(5, 15, Params().i16(321));
    b.element(5, 15, Params().i16(1).i16(2));
    data = b.bytes();
    open(*quick, data, kPrecisions[0]);
    ASSERT_EQ(convert_next_element(*quick), 0);  // the NO-OP, framed: the block is read
    run_plain_attributes(*quick);
    EXPECT_EQ(quick->decoder.reader.read_position, 10u);  // the height of 4 bytes is left to the framing
    EXPECT_EQ(quick->decoder.picture.text_colour.value[0] & 0xFFFFu, 5u);
    EXPECT_EQ(quick->decoder.picture.character_height, 321);
    EXPECT_TRUE(quick->resolved_pens.text_changed);
}

}  // namespace
