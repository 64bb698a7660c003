/*
 * Runs small metafiles through convert_next_element and checks what they leave in the descriptor
 * state, the picture state, the transform stack and the marks for changed pens. The later tests
 * check the element table that drives this: which ids have a row, a name, a parameter format and a
 * handler. The tests use open() for a metafile of its own and feed() to hand further elements to
 * the same session, whose state carries over. Elements act in file order, so a precision applies
 * only to what comes after it.
 */
#include <functional>

#include "decoder_fixture.h"

namespace {

using CgmState = DecoderTest;

// A metafile's opening: BEGIN METAFILE and the descriptor elements in `descriptors`.
CgmBuilder metafile_with(const std::function<void(CgmBuilder&)>& descriptors) {
    CgmBuilder b;
    b.begin_metafile("STATE");
    descriptors(b);
    return b;
}

// Stops at the first nonzero result, whatever its reason, so the callers judge a run by the state
// it leaves. The limit ends the test should the conversion never report an end.
void read_all(Session& s) {
    for (int n = 0; n < 100000 && convert_next_element(s) == 0; ++n) {
    }
}

// No descriptor element sets a precision here, so each parameter below is read correctly only if
// its default is in force. Widths are scaled by default and are stored times 128: 1.5 becomes 192
// and the factor 0.25 becomes 32. The height is an integer VDC and is stored unscaled, with its
// sign.
TEST_F(CgmState, FileWithoutPrecisionsUsesTheDefaults) {
    CgmBuilder b;
    b.begin_metafile()
        .begin_picture()
        .element(5, 1, Params().i16(300))                 // LINE BUNDLE INDEX: 16-bit index
        .element(5, 4, Params().i8(6))                    // LINE COLOUR: 8-bit colour index
        .element(5, 3, Params().fixed16(1, 0x8000))        // LINE WIDTH: scaled, 16+16 real
        .element(5, 15, Params().i16(-1234))              // CHARACTER HEIGHT: 16-bit integer VDC
        .element(5, 12, Params().fixed16(0, 0x4000))       // CHARACTER EXPANSION FACTOR: 0.25
        .end_metafile();
    open(b.bytes());
    read_all(s);
    EXPECT_EQ(s.decoder.descriptor.vdc_type, 0);
    EXPECT_EQ(s.decoder.descriptor.integer_precision, 16);
    EXPECT_EQ(s.decoder.descriptor.real_precision.form, 1);
    EXPECT_EQ(s.decoder.descriptor.real_precision.whole_width, 16);
    EXPECT_EQ(s.decoder.descriptor.real_precision.fraction_width, 16);
    EXPECT_EQ(s.decoder.descriptor.index_precision, 16);
    EXPECT_EQ(s.decoder.descriptor.colour_precision, 8);
    EXPECT_EQ(s.decoder.descriptor.colour_index_precision, 8);
    EXPECT_EQ(s.decoder.descriptor.colour_value_extent[1].value[2], 100u);
    EXPECT_EQ(s.decoder.picture.line_bundle_index, 300);
    EXPECT_EQ(s.decoder.picture.line_colour.value[0], 6u);
    EXPECT_EQ(s.decoder.picture.line_width, 192);
    EXPECT_EQ(s.decoder.picture.character_height, -1234);
    EXPECT_EQ(s.decoder.picture.character_expansion, 32);
}

TEST_F(CgmState, DescriptorElementsSetThePrecisionsForWhatFollows) {
    CgmBuilder b = metafile_with([](CgmBuilder& m) {
        // The order is part of the test. INTEGER PRECISION is itself still read with 16 bits, and
        // from then on integer parameters take 32, as the precisions below do. The form in REAL
        // PRECISION is an enumerated value and stays at 16 bits, so that element mixes both sizes.
        // The colour extent comes after COLOUR PRECISION and therefore has components of 16 bits.
        m.element(1, 3, Params().i16(1))                        // VDC TYPE real
            .element(1, 4, Params().i16(32))                    // INTEGER PRECISION 32
            .element(1, 5, Params().i16(0).i32(9).i32(23))      // REAL PRECISION: form 16 bits, widths 32
            .element(1, 6, Params().i32(8))                     // INDEX PRECISION 8
            .element(1, 7, Params().i32(16))                    // COLOUR PRECISION 16
            .element(1, 8, Params().i32(0x10010))               // COLOUR INDEX PRECISION: low 16 bits
            .element(1, 10, Params().i16(1).i16(2).i16(3).i16(0x4000).i16(0x8000).i16(0xFFFF));
    });
    // The integer precision set in the descriptor governs control elements too. The width 0x10008
    // is cut to its low 16 bits, which gives 8.
    b.element(3, 2, Params().i16(0).i32(0x10008).i32(24));  // VDC REAL PRECISION under integers of 32
    open(b.bytes());
    read_all(s);
    const DescriptorState& d = s.decoder.descriptor;
    EXPECT_EQ(d.vdc_type, 1);
    EXPECT_EQ(d.integer_precision, 32);
    EXPECT_EQ(d.real_precision.form, 0);
    EXPECT_EQ(d.real_precision.whole_width, 9);
    EXPECT_EQ(d.real_precision.fraction_width, 23);
    EXPECT_EQ(d.index_precision, 8);
    EXPECT_EQ(d.colour_precision, 16);
    EXPECT_EQ(d.colour_index_precision, 16);
    EXPECT_EQ(std::vector<uint32_t>(d.colour_value_extent[0].value, d.colour_value_extent[0].value + 3),
              (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(std::vector<uint32_t>(d.colour_value_extent[1].value, d.colour_value_extent[1].value + 3),
              (std::vector<uint32_t>{0x4000, 0x8000, 0xFFFF}));
    EXPECT_EQ(s.decoder.picture.vdc_real_precision.form, 0);
    EXPECT_EQ(s.decoder.picture.vdc_real_precision.whole_width, 8);
    EXPECT_EQ(s.decoder.picture.vdc_real_precision.fraction_width, 24);
}

// The defaults are put in place by BEGIN PICTURE and not by the start of the session, which leaves
// the picture state zero. The first picture moves several fields off their defaults, and the
// second BEGIN PICTURE has to bring them back.
TEST_F(CgmState, PictureDefaultsComeBackWithEveryPicture) {
    EXPECT_EQ(s.decoder.picture.line_width, 0);  // the run starts from zero
    EXPECT_FALSE(s.resolved_pens.line_changed);
    CgmBuilder b;
    b.begin_metafile()
        .begin_picture()
        .element(5, 3, Params().fixed16(2, 0))   // LINE WIDTH 2.0, scaled
        .element(2, 2, Params().i16(1))          // COLOUR SELECTION MODE direct
        .element(3, 1, Params().i16(32))         // VDC INTEGER PRECISION 32
        .element(5, 22, Params().i16(2))         // INTERIOR STYLE
        .end_picture();
    open(b.bytes());
    read_all(s);
    EXPECT_EQ(s.decoder.picture.line_width, 256);
    EXPECT_EQ(s.decoder.picture.colour_selection_mode, 1);
    // LINE WIDTH and INTERIOR STYLE have marked these two groups. They are cleared so that a mark
    // found on them later can only come from the next BEGIN PICTURE.
    s.resolved_pens.line_changed = false;
    s.resolved_pens.fill_changed = false;

    feed(CgmBuilder().begin_picture().bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    const PictureState defaults;
    // The default width is the factor 1.0 in scaled mode, stored as 1.0 * 128.
    EXPECT_EQ(s.decoder.picture.line_width, 128);
    EXPECT_EQ(s.decoder.picture.colour_selection_mode, 0);
    EXPECT_EQ(s.decoder.picture.vdc_integer_precision, 16);
    EXPECT_EQ(s.decoder.picture.interior_style, 0);
    EXPECT_EQ(s.decoder.picture.character_height, defaults.character_height);
    EXPECT_EQ(s.decoder.picture.line_colour.value[0], 1u);
    EXPECT_EQ(s.decoder.picture.background_colour.value[2], 100u);
    for (bool changed : {s.resolved_pens.line_changed, s.resolved_pens.marker_changed, s.resolved_pens.text_changed,
                         s.resolved_pens.fill_changed}) {
        EXPECT_TRUE(changed);
    }
}

// The attributes are still readable after END PICTURE; resetting them is left to the next BEGIN
// PICTURE.
TEST_F(CgmState, EndPictureLeavesThePictureState) {
    CgmBuilder b;
    b.begin_picture().element(5, 6, Params().i16(5)).end_picture();
    feed(b.bytes());
    read_all(s);
    EXPECT_EQ(s.decoder.picture.marker_type, 5);
}

// BEGIN PICTURE twice saves two transforms; the END PICTURE that finds none saved changes nothing.
TEST_F(CgmState, PicturesWithoutTheirEndAndAnEndWithoutItsPicture) {
    CgmBuilder b;
    b.begin_metafile().begin_picture().begin_picture();
    open(b.bytes());
    read_all(s);
    EXPECT_EQ(s.transform_stack.depth, 2);

    // The stack outlives the change of input, so these two ends take back the two transforms that
    // the previous metafile saved.
    CgmBuilder ends;
    ends.end_picture().end_picture();
    feed(ends.bytes());
    read_all(s);
    EXPECT_EQ(s.transform_stack.depth, 0);
    s.transform.scale_xx = 12345;  // neither the saved identity nor anything else may come back
    s.transform.offset_y = 678;
    s.decoder.picture.marker_type = 4;
    feed(CgmBuilder().end_picture().bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(s.transform_stack.depth, 0);
    EXPECT_EQ(s.transform.scale_xx, 12345);
    EXPECT_EQ(s.transform.offset_y, 678);
    EXPECT_EQ(s.decoder.picture.marker_type, 4);
}

// The same element is read in two ways. In absolute mode its parameter is a VDC value and is
// stored as it is, 40. In scaled mode it is a real and is stored times 128, so 0.5 becomes 64. The
// mode has to come before the width, since it decides how the width's bytes are read.
TEST_F(CgmState, ScaledAndAbsoluteWidths) {
    struct Case {
        int mode_id;    // class 2 id of the mode element
        int width_id;   // class 5 id of the width or size element
        int16_t PictureState::*field;
    };
    const Case cases[] = {{3, 3, &PictureState::line_width},
                          {4, 7, &PictureState::marker_size},
                          {5, 28, &PictureState::edge_width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width_id);
        CgmBuilder b;
        b.begin_picture()
            .element(2, c.mode_id, Params().i16(0))          // absolute
            .element(5, c.width_id, Params().i16(40));       // a VDC value
        feed(b.bytes());
        read_all(s);
        EXPECT_EQ(s.decoder.picture.*c.field, 40);

        // There is no BEGIN PICTURE this time, so the mode is still absolute from the elements
        // above and has to be switched by the mode element itself.
        CgmBuilder scaled;
        scaled.element(2, c.mode_id, Params().i16(1)).element(5, c.width_id, Params().fixed16(0, 0x8000));
        feed(scaled.bytes());
        read_all(s);
        EXPECT_EQ(s.decoder.picture.*c.field, 64);
    }
}

// One ColourSpec holds either three direct components or an index in the first of them. An index
// written over a direct colour leaves the other two components alone: the marker colour 1, 2, 3
// followed by index 100 reads 100, 2, 3. Code that uses a colour must therefore go by the
// selection mode and not by the unused components.
TEST_F(CgmState, IndexedAndDirectColours) {
    CgmBuilder b;
    b.begin_picture()
        .element(2, 2, Params().i16(1))                   // direct
        .element(5, 4, Params().raw({0xFF, 0x80, 0x00}))   // LINE COLOUR
        .element(5, 8, Params().raw({1, 2, 3}))            // MARKER COLOUR
        .element(2, 7, Params().raw({10, 20, 30}))         // BACKGROUND COLOUR is always direct
        .element(2, 2, Params().i16(0))                   // indexed
        .element(5, 8, Params().i8(100))                  // MARKER COLOUR over the direct one
        .element(5, 14, Params().i8(3))                   // TEXT COLOUR
        .element(5, 23, Params().i8(4))                   // FILL COLOUR
        .element(5, 29, Params().i8(5));                  // EDGE COLOUR
    feed(b.bytes());
    read_all(s);
    auto rgb = [](const ColourSpec& c) { return std::vector<uint32_t>(c.value, c.value + 3); };
    EXPECT_EQ(rgb(s.decoder.picture.line_colour), (std::vector<uint32_t>{255, 128, 0}));
    EXPECT_EQ(rgb(s.decoder.picture.background_colour), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(rgb(s.decoder.picture.marker_colour), (std::vector<uint32_t>{100, 2, 3}));
    EXPECT_EQ(rgb(s.decoder.picture.text_colour), (std::vector<uint32_t>{3, 0, 0}));
    EXPECT_EQ(rgb(s.decoder.picture.fill_colour), (std::vector<uint32_t>{4, 0, 0}));
    EXPECT_EQ(rgb(s.decoder.picture.edge_colour), (std::vector<uint32_t>{5, 0, 0}));

    // An index replaces the low 16 bits of the first component only.
    s.decoder.descriptor.colour_precision = 32;
    // The precisions are written into the descriptor directly and stay in force, because feed()
    // does not start the descriptor again.
    s.decoder.descriptor.colour_index_precision = 16;
    CgmBuilder wide;
    wide.element(2, 2, Params().i16(1))
        .element(5, 4, Params().i32(0x00120034).i32(7).i32(9))
        .element(2, 2, Params().i16(0))
        .element(5, 4, Params().i16(0xFFFE));
    feed(wide.bytes());
    read_all(s);
    EXPECT_EQ(rgb(s.decoder.picture.line_colour), (std::vector<uint32_t>{0x0012FFFE, 7, 9}));
}

// A mark tells that the pen of a group has to be worked out again, so an attribute that fails to
// set it would leave later output with the old pen. The parameters suit the default precisions:
// one byte for a colour index, two for an index or an integer VDC, four for a scaled width or
// factor.
TEST_F(CgmState, AttributeElementsMarkTheirGroup) {
    struct Case {
        int id;
        Bytes params;
        int group;  // 0 line, 1 marker, 2 text, 3 fill, -1 none
    };
    const Case cases[] = {
        {1, {0, 1}, 0}, {2, {0, 1}, 0}, {3, {0, 1, 0, 0}, 0}, {4, {1}, 0},
        {5, {0, 1}, 1}, {6, {0, 1}, 1}, {7, {0, 1, 0, 0}, 1}, {8, {1}, 1},
        {9, {0, 1}, 2}, {10, {0, 1}, 2}, {11, {0, 1}, 2}, {12, {0, 1, 0, 0}, 2}, {13, {0, 1, 0, 0}, 2},
        {14, {1}, 2}, {15, {0, 1}, 2}, {16, {0, 0, 0, 1, 0, 1, 0, 0}, 2}, {17, {0, 1}, 2},
        {18, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
        {21, {0, 1}, 3}, {22, {0, 1}, 3}, {23, {1}, 3}, {24, {0, 1}, 3}, {25, {0, 1}, 3}, {26, {0, 1}, 3},
        {27, {0, 1}, 3}, {28, {0, 1, 0, 0}, 3}, {29, {1}, 3}, {30, {0, 1}, 3},
        {19, {0, 1}, -1}, {31, {0, 1, 0, 1}, -1}, {34, {0, 0, 1, 2, 3}, -1}, {35, {0, 0, 0, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every case starts from the defaults, so that a value stored by an earlier element cannot
        // alter how this one is read. The widths in the table depend on this, as they are given as
        // reals for the scaled mode.
        s.decoder.picture = PictureState{};
        s.resolved_pens.line_changed = false;
        s.resolved_pens.marker_changed = false;
        s.resolved_pens.text_changed = false;
        s.resolved_pens.fill_changed = false;
        CgmBuilder b;
        b.element(5, c.id, c.params);
        feed(b.bytes());
        ASSERT_EQ(convert_next_element(s), 0);
        const bool changed[4] = {s.resolved_pens.line_changed, s.resolved_pens.marker_changed,
                                 s.resolved_pens.text_changed, s.resolved_pens.fill_changed};
        // All four groups are compared, so marking one group too many fails as well. The group -1
        // equals no g and thus demands that nothing is marked.
        for (int g = 0; g < 4; ++g) EXPECT_EQ(changed[g], g == c.group) << "group " << g;
    }
}

// A stream may begin in the middle of a metafile. The width of 128 shows that the handler of BEGIN
// PICTURE ran, because the field is zero before it.
TEST_F(CgmState, FirstElementRunsItsHandlerEvenWhenItIsNotBeginMetafile) {
    feed(CgmBuilder().begin_picture().bytes());
    ASSERT_EQ(convert_next_element(s), 0);
    EXPECT_EQ(s.decoder.header.element_class, 0);
    EXPECT_EQ(s.decoder.header.element_id, 3);
    EXPECT_EQ(s.decoder.picture.line_width, 128);
}

// Precisions belong to one metafile. If those of the first file stayed, the three colour bytes of
// the second would be taken as 16-bit components and everything after them would be misread.
TEST_F(CgmState, SecondFileStartsAgainFromTheDefaultPrecisions) {
    CgmBuilder first = metafile_with([](CgmBuilder& m) {
        m.element(1, 7, Params().i16(16)).element(1, 4, Params().i16(8)).element(1, 3, Params().i16(1));
    });
    open(first.bytes());
    read_all(s);
    EXPECT_EQ(s.decoder.descriptor.colour_precision, 16);
    s.decoder.picture.line_width = 999;  // the picture state is not the file's

    CgmBuilder second;
    // BACKGROUND COLOUR is given as three components although no element has selected direct
    // colour, so this also shows that it does not follow the selection mode.
    second.begin_metafile().element(2, 7, Params().raw({1, 2, 3}));
    open(second.bytes());
    // Checked before anything is read, so it is opening the file that must leave the picture state
    // alone.
    EXPECT_EQ(s.decoder.picture.line_width, 999);
    read_all(s);
    EXPECT_EQ(s.decoder.descriptor.colour_precision, 8);
    EXPECT_EQ(s.decoder.descriptor.integer_precision, 16);
    EXPECT_EQ(s.decoder.descriptor.vdc_type, 0);
    EXPECT_EQ(s.decoder.picture.background_colour.value[0], 1u);
    EXPECT_EQ(s.decoder.picture.background_colour.value[2], 3u);
}

TEST_F(CgmState, TableCountsPerClass) {
    // Versions 1 to 4: classes 0..9 with one past their highest id.
    const uint16_t counts[] = {24, 25, 21, 21, 30, 52, 2, 3, 8, 2};
    // An element header has 4 bits for the class and 7 for the id, so these two loops cover every
    // code that a file can contain, including the classes 10 to 15, which have no rows.
    for (uint16_t cls = 0; cls < 16; ++cls) {
        uint16_t count = cls < 10 ? counts[cls] : 0;
        for (uint16_t id = 0; id < 128; ++id) {
            EXPECT_EQ(find_element(cls, id) != nullptr, id < count) << cls << "/" << id;
        }
    }
    // Every named element describes its parameters, and the rows that store them have letters
    // to store; every handler the primitives need is wired, and only to elements with a name.
    for (uint16_t cls = 0; cls < 10; ++cls) {
        for (uint16_t id = 0; id < counts[cls]; ++id) {
            const ElementDescription* row = find_element(cls, id);
            // A row without a name is an id that is not assigned. It must have no format either,
            // and a named row must have one, even if that is an empty string for an element
            // without parameters.
            EXPECT_EQ(row->name != nullptr, row->layout.format != nullptr) << cls << "/" << id;
            // A row that names a state record stores its parameters through its format letters, so
            // an empty format would store nothing.
            if (row->layout.record != StateRecord::none) {
                EXPECT_NE(row->layout.format[0], '\0') << cls << "/" << id;
            }
        }
        // The last id of every class is assigned: the counts are not padded.
        EXPECT_NE(find_element(cls, static_cast<uint16_t>(counts[cls] - 1))->name, nullptr) << cls;
    }
    // Handlers are looked up apart from the rows, so the two can drift apart. This asks for every
    // code in turn and requires a named row wherever a handler exists.
    for (uint16_t cls = 0; cls < 16; ++cls) {
        for (uint16_t id = 0; id < 128; ++id) {
            if (element_handler(cls, id) != nullptr) {
                EXPECT_NE(find_element(cls, id)->name, nullptr) << cls << "/" << id;
            }
        }
    }
    // These primitives have to be drawn and so need a handler. Id 10, the generalized drawing
    // primitive, is left out of the list and is expected to have none, like id 27 further down.
    for (const uint16_t id : std::initializer_list<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 26}) {
        EXPECT_NE(element_handler(4, id), nullptr) << id;
    }
    EXPECT_EQ(element_handler(4, 10), nullptr);
    EXPECT_NE(element_handler(0, 1), nullptr) << "BEGIN METAFILE's name may hold an escape";
    EXPECT_NE(element_handler(1, 14), nullptr) << "CHARACTER SET LIST may declare Latin-1";
    EXPECT_EQ(element_handler(4, 27), nullptr);
    EXPECT_NE(element_handler(0, 8), nullptr);
    EXPECT_NE(element_handler(0, 9), nullptr);
    EXPECT_NE(element_handler(3, 10), nullptr);
}

TEST_F(CgmState, StandardNamesOfLaterVersions) {
    struct Case {
        uint16_t element_class, element_id;
        const char* name;
    };
    const Case named[] = {
        {0, 8, "BEGIN FIGURE"},     {0, 9, "END FIGURE"},
        {0, 23, "END APPLICATION STRUCTURE"},
        {1, 16, "NAME PRECISION"},  {1, 24, "PICTURE DIRECTORY"},
        {2, 8, "DEVICE VIEWPORT"},  {2, 20, "APPLICATION STRUCTURE DIRECTORY"},
        {3, 10, "NEW REGION"},      {3, 17, "PROTECTION REGION INDICATOR"},
        {3, 20, "TRANSPARENT CELL COLOUR"},
        {4, 9, "CELL ARRAY"},       {4, 20, "CIRCULAR ARC CENTRE REVERSED"},
        {4, 26, "POLYBEZIER"},      {4, 29, "TILE"},
        {5, 36, "PICK IDENTIFIER"}, {5, 51, "SYMBOL ORIENTATION"},
        {8, 1, "COPY SEGMENT"},     {8, 7, "SEGMENT PICK PRIORITY"},
        {9, 1, "APPLICATION STRUCTURE ATTRIBUTE"},
    };
    for (const Case& c : named) {
        const ElementDescription* row = find_element(c.element_class, c.element_id);
        // The row and its name are asserted separately and in this order, since both are
        // dereferenced next: an id past the table has no row, while an unassigned id within it has
        // a row whose name is null.
        ASSERT_NE(row, nullptr) << c.element_class << "/" << c.element_id;
        ASSERT_NE(row->name, nullptr) << c.element_class << "/" << c.element_id;
        EXPECT_STREQ(row->name, c.name);
    }
    // Ids that no version assigns keep a row without a name.
    const Case unassigned[] = {{0, 10, nullptr}, {0, 12, nullptr}, {3, 13, nullptr}, {3, 16, nullptr}};
    // These ids lie below the counts of their classes, so a row exists and can be dereferenced;
    // only its name is missing.
    for (const Case& c : unassigned) EXPECT_EQ(find_element(c.element_class, c.element_id)->name, nullptr);
}

}  // namespace
