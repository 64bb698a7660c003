// The attribute mapping functions on a fresh session: colours, widths, sizes, fonts, styles, bundles.
#include <gtest/gtest.h>

#include <cstring>

#include "support/convert.h"

namespace {

// A session as a picture sees it: per-file colour table, BEGIN PICTURE defaults, and an extent
// 4095 units high.
std::unique_ptr<Session> picture_session() {
    auto s = fresh_session();
    reset_colour_table(s->colours);
    s->decoder.picture = PictureState{};
    // The resolvers skip a group whose flag is false and clear the flag once they have run.
    // Without these four marks the first resolve call in a test would leave the pens as they were.
    s->resolved_pens.line_changed = s->resolved_pens.marker_changed = true;  // as BEGIN PICTURE marks them
    s->resolved_pens.text_changed = s->resolved_pens.fill_changed = true;
    // The array holds two corners as x, y, x, y, so the height comes from elements 1 and 3. Here y
    // runs downwards, from 4095 to 0.
    s->decoder.picture.vdc_extent[0] = 0;
    s->decoder.picture.vdc_extent[1] = 4095;
    s->decoder.picture.vdc_extent[2] = 4095;
    s->decoder.picture.vdc_extent[3] = 0;
    return s;
}

// The cast through uint16_t keeps a negative index to 16 bits: -1 is stored as 65535 and not as
// 4294967295. The index sits in the first component and the other two stay 0.
ColourSpec index_spec(int i) { return ColourSpec{{static_cast<uint32_t>(static_cast<uint16_t>(i)), 0, 0}}; }

TEST(FmtAttrColour, DirectColoursUnderExtent255) {
    auto s = picture_session();
    // Mode 1 makes colour_code read the spec as three components. The picture defaults leave it
    // reading an index, as the table tests below rely on.
    s->decoder.picture.colour_selection_mode = 1;
    s->decoder.descriptor.colour_value_extent[1] = ColourSpec{{255, 255, 255}};
    // A code is the sum of 4 for red, 2 for green and 1 for blue. Two pairs sit close to a limit:
    // grey 38 is 14.9 per cent of 255 and turns black while 40, at 15.7, turns white; beside full
    // red, green 95 (37.3 per cent) is dropped while 96 (37.6) counts and gives 4 + 2 = 6.
    struct Case { int r, g, b, code; } cases[] = {
        {255, 0, 0, 4}, {255, 255, 255, 7}, {38, 38, 38, 0}, {40, 40, 40, 7}, {255, 96, 0, 6}, {255, 95, 0, 4},
        {0, 0, 255, 1}, {0, 200, 220, 3}, {230, 230, 220, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, c.r, c.g, c.b), c.code) << c.r << "," << c.g << "," << c.b;
        // The same colour goes in once as three integers and once as a ColourSpec. Both ways must
        // give the same code.
        EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, ColourSpec{{uint32_t(c.r), uint32_t(c.g), uint32_t(c.b)}}), c.code);
    }
    EXPECT_FALSE(s->colours.codes_valid) << "direct colours leave the indexed codes alone";
}

// Extents beyond 16 bits: 0..65535 (colour precision 16, as plotutils and pstoedit write) and the
// whole of 32 bits. The distance and the extent are taken whole, not as their low 16 bits.
TEST(FmtAttrColour, DirectColoursUnderExtentsBeyondSixteenBits) {
    auto s = picture_session();
    s->decoder.picture.colour_selection_mode = 1;
    // The fields are unsigned 32-bit because the largest extents do not fit an int. The low 16
    // bits of 0x80000000 are 0, so a cut extent would have no width at all, and 65535 held as a
    // signed 16-bit value would be -1.
    struct Case {
        uint32_t max, r, g, b;
        int code;
    } cases[] = {
        {65535, 65535, 0, 0, 4},
        {65535, 40000, 65535, 40000, 2},  // pale green: 61, 100, 61 per cent
        {65535, 65535, 42000, 0, 6},      // orange: 100, 64, 0
        {65535, 32768, 32768, 65535, 1},  // 50, 50, 100
        {65535, 9000, 9000, 9000, 0},     // 14 per cent
        {65535, 65535, 65535, 60000, 7},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0, 6},
        {0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 1},
        {0x80000000u, 0x7FFFFFFFu, 0x80000000u, 0x10000000u, 6},
    };
    // A component is not judged by a fixed limit of its own. Red at 61 per cent is dropped from
    // the pale green, whose green is 100, yet green at 64 per cent counts in the orange, whose
    // blue is 0.
    for (const Case& c : cases) {
        s->decoder.descriptor.colour_value_extent[1] = ColourSpec{{c.max, c.max, c.max}};
        EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, ColourSpec{{c.r, c.g, c.b}}), c.code) << c.max << ": " << c.r << "," << c.g << "," << c.b;
    }
}

TEST(FmtAttrColour, DirectColoursMeasuredFromTheExtentMinimum) {
    auto s = picture_session();
    s->decoder.picture.colour_selection_mode = 1;
    // Element 0 is the minimum and element 1 the maximum. With 100..200 a component of 100 is 0
    // per cent and 200 is 100 per cent, so (200, 100, 100) is pure red. Measured from 0 instead,
    // (100, 100, 100) would be a mid grey and not black.
    s->decoder.descriptor.colour_value_extent[0] = ColourSpec{{100, 100, 100}};
    s->decoder.descriptor.colour_value_extent[1] = ColourSpec{{200, 200, 200}};
    EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, 100, 100, 100), 0);
    EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, 200, 100, 100), 4);
    EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, 50, 50, 50), 0) << "below the minimum is negative, so dark";
}

TEST(FmtAttrColour, DegenerateExtentSaturatesWithoutFault) {
    auto s = picture_session();
    s->decoder.picture.colour_selection_mode = 1;
    // Maximum and minimum are now both 0, which leaves a width of zero to divide by. A component
    // at the minimum must still count as dark and one above it as full, hence 0 for black and 7
    // for (5, 5, 5).
    s->decoder.descriptor.colour_value_extent[1] = ColourSpec{{0, 0, 0}};
    EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, 0, 0, 0), 0);
    EXPECT_EQ(direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, 5, 5, 5), 7);
    // Each channel gets a different extreme width, and the values include -1 and the smallest
    // 32-bit integer once cast. Just the range 0..7 is checked, because the point is that the
    // arithmetic neither faults nor leaves the code range.
    s->decoder.descriptor.colour_value_extent[1] = ColourSpec{{0xFFFFFFFFu, 0x80000000u, 7}};
    for (uint32_t v : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        int16_t code = direct_colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, static_cast<int32_t>(v), 3, static_cast<int32_t>(v));
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 7);
    }
}

TEST(FmtAttrColour, DefaultTableAndIndexWrapping) {
    auto s = picture_session();
    // Several entries share a code, for example 4 and 6 both give 4, so a code does not identify
    // its entry. Other tests in this file take their expected colours from this row.
    const int16_t expected[16] = {0, 0, 1, 2, 4, 6, 4, 5, 3, 6, 5, 0, 1, 3, 5, 7};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(i)), expected[i]) << "index " << i;
    EXPECT_TRUE(s->colours.codes_valid);
    // An index with no entry of its own is reduced modulo 16 to a result that is not negative: 17
    // gives 1, -1 gives 15 and -12 gives 4. The C++ remainder alone would leave -1 and -12, which
    // lie before the table.
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(-1)), 7) << "entry 15";
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(17)), 0) << "entry 1";
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(18)), 1) << "entry 2";
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(-32768)), 0) << "entry 0";
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(-12)), 4) << "entry 4";
}

TEST(FmtAttrColour, IndexedCodesAreComputedOncePerFile) {
    auto s = picture_session();
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(4)), 4);
    // Red drops from 87 to 0 and blue rises to 100. A lookup that mapped the entry again would now
    // return 1, as the last check of this test does after the reset.
    s->colours.entries[4][0] = 0;
    s->colours.entries[4][2] = 100;
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(4)), 4) << "a later change of the entry does not reach the code";
    reset_colour_table(s->colours);
    EXPECT_FALSE(s->colours.codes_valid);
    // -1 marks a code that has not been computed yet. The reset restores the entries as well, so
    // the same edit has to be made again below before the next lookup.
    EXPECT_EQ(s->colours.codes[4], -1);
    EXPECT_EQ(s->colours.entries[4][0], 87);
    s->colours.entries[4][0] = 0;
    s->colours.entries[4][2] = 100;
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(4)), 1) << "the next file maps its own entries";
}

TEST(FmtAttrColour, AllBlackAndWhiteCodesStayAsComputed) {
    auto s = picture_session();
    for (auto& e : s->colours.entries) e[0] = e[1] = e[2] = 0;
    // 100 is the maximum of the default extent, so entry 3 is full white among black entries and
    // the sixteen codes are all 0 or 7.
    s->colours.entries[3][0] = s->colours.entries[3][1] = s->colours.entries[3][2] = 100;
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(2)), 0);
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(3)), 7);
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(4)), 0) << "no default colours put in place of black and white";
    s->colours.entries[20][0] = 100;
    // Without this mark index 20 would count as unset and fall back to entry 4, giving 0. Its code
    // is worked out at its own first use, although the first sixteen are already fixed.
    s->colours.set_by_table[20] = true;
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(20)), 4) << "an entry beyond the sixteen is no part of the rule";
    // 36 is reduced modulo 16 straight to 4. Taking off 16 once would land on entry 20, which is
    // set, and give 4 instead of 0.
    EXPECT_EQ(colour_code(s->colours, s->decoder.descriptor, s->decoder.picture, index_spec(36)), 0) << "entry 4";
}

TEST(FmtAttrWidth, ScaledAndAbsoluteWidthCodes) {
    auto s = picture_session();
    // Scaled and absolute widths need separate rows because the same number means different
    // things: 128 scaled is still code 0, while 160 absolute is already 4 on a height of 4095.
    // Very large widths stay at 4.
    struct Case { int16_t w; bool scaled; int16_t code; } cases[] = {
        {128, true, 0}, {256, true, 0}, {320, true, 1}, {640, true, 2}, {1280, true, 4}, {32767, true, 4},
        {1, false, 0}, {2, false, 0}, {39, false, 1}, {80, false, 2}, {160, false, 4}, {30000, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line_width_code(s->decoder.picture, c.w, c.scaled), c.code) << c.w << (c.scaled ? " scaled" : " absolute");
}

TEST(FmtAttrWidth, ZeroHeightExtentGivesTheWidestCodeAndLargestSize) {
    auto s = picture_session();
    // Equal y values make the height 0. Width 1 keeps code 0 even then, while width 2 goes to the
    // top code and a size to the largest 16-bit value.
    s->decoder.picture.vdc_extent[1] = s->decoder.picture.vdc_extent[3] = 100;
    EXPECT_EQ(line_width_code(s->decoder.picture, 1, false), 0);
    EXPECT_EQ(line_width_code(s->decoder.picture, 2, false), 4);
    EXPECT_EQ(type_size(s->decoder.picture, 10, false), 32767);
}

TEST(FmtAttrWidth, ExtentHeightIsTakenWhicheverWayUp) {
    auto s = picture_session();
    // With the corners swapped a plain subtraction changes sign. The results must equal those for
    // the other direction, 2 for width 80 and 769 for size 163.
    s->decoder.picture.vdc_extent[1] = 0;
    s->decoder.picture.vdc_extent[3] = 4095;
    EXPECT_EQ(line_width_code(s->decoder.picture, 80, false), 2);
    EXPECT_EQ(type_size(s->decoder.picture, 163, false), 769);
}

TEST(FmtAttrSize, TypeSizes) {
    auto s = picture_session();
    // On a height of 4095 an absolute size is multiplied by 448 / 95 and rounded: 163 x 448 / 95 =
    // 768.7, so 769.
    EXPECT_EQ(type_size(s->decoder.picture, 163, false), 769);
    EXPECT_EQ(type_size(s->decoder.picture, -163, false), 769) << "sizes are magnitudes";
    EXPECT_EQ(type_size(s->decoder.picture, 0, false), 0);
    // Scaled: 1.0 is 4095 / 100 frame units, 40 after the shift; 40 x 448 / 95 = 188.6.
    EXPECT_EQ(type_size(s->decoder.picture, 128, true), 189);
    // 32767 x 448 / 95 is about 154500, beyond 16 bits, so the result stops at 32767 and does not
    // wrap.
    EXPECT_EQ(type_size(s->decoder.picture, 32767, false), 32767);
}

TEST(FmtAttrFont, ChoiceByNearestNominalHeight) {
    // For sizes from 0 up the scale is size x 256 / nominal height, rounded, so 256 means
    // unscaled. Size 640 is exactly the height of font 5. Size 448 lies midway between 384 (font
    // 3) and 512 (font 4); it goes to font 3 with 448 x 256 / 384 = 298.7, so 299, and 449 goes to
    // font 4 with 224.5, so 225.
    struct Case { int16_t size, font, width_scale; } cases[] = {
        {769, 0, 256}, {768, 0, 256}, {640, 5, 256}, {1000, 1, 286}, {20000, 2, 3333}, {0, 3, 0},
        {300, 3, 200}, {32767, 2, 5461},
        // Ties between neighbouring heights go to the font that comes first in the table.
        {448, 3, 299}, {449, 4, 225}, {576, 4, 288}, {577, 5, 231}, {703, 5, 281}, {704, 0, 235},
        {832, 0, 277}, {833, 1, 238}, {1216, 1, 347}, {1217, 2, 203}, {-32768, 3, -32767},
    };
    for (const Case& c : cases) {
        const FontChoice choice = choose_font(c.size);
        EXPECT_EQ(choice.font, c.font) << "size " << c.size;
        EXPECT_EQ(choice.width_scale, c.width_scale) << "size " << c.size;
        // Both scales are equal, so a character keeps its proportions at any of these sizes.
        EXPECT_EQ(choice.height_scale, c.width_scale) << "size " << c.size;
    }
}

TEST(FmtAttrLineStyle, LineTypesAreLimitedToTheTable) {
    auto s = picture_session();
    // Types 1 to 5 give 0, 1, 2, 5 and 4, so the style is not simply the type less one. The
    // negative types tried give 1, while 0 and the types above 5 give 0.
    struct Case { int16_t type, style; } cases[] = {
        {-3, 1}, {9, 0}, {4, 5}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 0}, {-32768, 1}, {32767, 0},
    };
    for (const Case& c : cases) {
        s->decoder.picture.line_type = c.type;
        s->decoder.picture.edge_type = c.type;
        // The resolvers clear these flags, so they must be set again in each round. Otherwise
        // every later case would be compared with the styles of the first.
        s->resolved_pens.line_changed = true;
        s->resolved_pens.fill_changed = true;
        resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
        resolve_fill_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
        EXPECT_EQ(s->resolved_pens.line_style, c.style) << "line type " << c.type;
        EXPECT_EQ(s->resolved_pens.edge_style, c.style) << "edge type " << c.type;
    }
}

TEST(FmtAttrBundle, AspectSourceFlagsSelectBundleEntries) {
    auto s = picture_session();
    // Index 4 has code 4, which no case below expects. A line colour of 4 would therefore show
    // that the flag was ignored.
    s->decoder.picture.line_colour = index_spec(4);
    s->decoder.picture.line_width = 1280;
    // Flag 0 sends the line type to the bundle and flag 2 the colour. Flag 1, for the width, stays
    // 0 at first, so 1280 still gives code 4.
    s->decoder.picture.aspect_source_flags[0] = 1;
    s->decoder.picture.aspect_source_flags[2] = 1;
    // The bundle index is reduced modulo 5 to 0..4, and negative values wrap upwards: 5 and -5
    // give entry 0, -1 gives 4, and -32768 leaves -3 and so gives 2. In these cases the colour is
    // the entry plus one.
    struct Case { int16_t index, style, colour; } cases[] = {
        {5, 0, 1}, {1, 1, 2}, {-1, 4, 5}, {-5, 0, 1}, {-32768, 2, 3},
    };
    for (const Case& c : cases) {
        s->decoder.picture.line_bundle_index = c.index;
        s->resolved_pens.line_changed = true;
        resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
        EXPECT_EQ(s->resolved_pens.line_style, c.style) << "bundle " << c.index;
        EXPECT_EQ(s->resolved_pens.line_colour, c.colour) << "bundle " << c.index;
        EXPECT_EQ(s->resolved_pens.line_width, 4) << "width stays individual";
    }
    s->decoder.picture.aspect_source_flags[1] = 1;
    s->resolved_pens.line_changed = true;
    resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_EQ(s->resolved_pens.line_width, 0) << "a bundled width is always the thinnest";
}

TEST(FmtAttrBundle, FillEdgeMarkerAndTextBundles) {
    auto s = picture_session();
    s->decoder.picture.fill_bundle_index = 4;
    s->decoder.picture.edge_bundle_index = 3;
    s->decoder.picture.marker_bundle_index = 2;
    // 9 lies beyond the five entries and wraps to entry 4, whose text colour is 5.
    s->decoder.picture.text_bundle_index = 9;
    // Taken individually this width would give code 4, so the 0 expected below shows that the
    // bundled width was used.
    s->decoder.picture.edge_width = 1280;
    // 0x80 has to select the bundle just as 1 does in the test above: a flag counts when it is not
    // zero.
    for (int f : {3, 5, 10, 11, 12, 15, 16, 17}) s->decoder.picture.aspect_source_flags[f] = 0x80;
    resolve_fill_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_marker_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_text_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_EQ(s->resolved_pens.interior_style, 3);
    EXPECT_EQ(s->resolved_pens.fill_colour, 3);
    EXPECT_EQ(s->resolved_pens.edge_style, 5);
    EXPECT_EQ(s->resolved_pens.edge_colour, 4);
    EXPECT_EQ(s->resolved_pens.edge_width, 0);
    EXPECT_EQ(s->resolved_pens.marker_type, 3);
    EXPECT_EQ(s->resolved_pens.marker_colour, 3);
    EXPECT_EQ(s->resolved_pens.text_colour, 5);
}

TEST(FmtAttrBundle, IndividualValuesWhenFlagsAreZero) {
    auto s = picture_session();
    s->decoder.picture.interior_style = 1;
    s->decoder.picture.fill_colour = index_spec(5);
    s->decoder.picture.edge_colour = index_spec(8);
    s->decoder.picture.edge_type = 3;
    // The edge width is read as a scaled one: 640 scaled gives 2, whereas an absolute width of 160
    // would already give 4.
    s->decoder.picture.edge_width = 640;
    s->decoder.picture.edge_visibility = 1;
    s->decoder.picture.marker_type = 4;
    s->decoder.picture.marker_colour = index_spec(15);
    s->decoder.picture.marker_size = 256;
    s->decoder.picture.text_colour = index_spec(9);
    // The character height is absolute and so gives 769 like the size 163 above, while the marker
    // size of 256 is taken as scaled.
    s->decoder.picture.character_height = 163;
    resolve_fill_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_marker_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_text_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_EQ(s->resolved_pens.interior_style, 1);
    EXPECT_EQ(s->resolved_pens.fill_colour, 6);
    EXPECT_EQ(s->resolved_pens.edge_colour, 3);
    EXPECT_EQ(s->resolved_pens.edge_style, 2);
    EXPECT_EQ(s->resolved_pens.edge_width, 2);
    EXPECT_EQ(s->resolved_pens.edge_visible, 1);
    EXPECT_EQ(s->resolved_pens.marker_type, 4);
    EXPECT_EQ(s->resolved_pens.marker_colour, 7);
    EXPECT_EQ(s->resolved_pens.marker_size, type_size(s->decoder.picture, 256, true));
    EXPECT_EQ(s->resolved_pens.text_colour, 6);
    EXPECT_EQ(s->resolved_pens.character_size, 769);
}

TEST(FmtAttrBundle, ResolversWorkOnlyWhenTheirGroupChanged) {
    auto s = picture_session();
    // These first calls use up the flags set by picture_session, so that the changes below are
    // made with no group marked.
    resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_fill_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_FALSE(s->resolved_pens.line_changed);
    EXPECT_FALSE(s->resolved_pens.fill_changed);
    // Changing the picture state alone does not reach the pens. Code that changes an aspect must
    // also mark its group, or drawing goes on with the old values.
    s->decoder.picture.line_type = 2;
    s->decoder.picture.interior_style = 1;
    resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    resolve_fill_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_EQ(s->resolved_pens.line_style, 0) << "no flag, no recomputation";
    EXPECT_EQ(s->resolved_pens.interior_style, 0);
    // Only the line group is marked. The interior style already waiting in the picture state must
    // not slip through with it.
    s->resolved_pens.line_changed = true;
    resolve_line_pen(s->resolved_pens, s->colours, s->decoder.descriptor, s->decoder.picture);
    EXPECT_EQ(s->resolved_pens.line_style, 1);
    EXPECT_EQ(s->resolved_pens.interior_style, 0) << "other groups keep their values";
}

TEST(FmtAttrText, TranslateThroughTheCharacterTable) {
    // The bytes are unsigned because the upper half, 128 to 255, would be negative as signed
    // characters and could not index a table. The closing 0 is written out and counted by sizeof,
    // so the loop also checks that a terminator stays 0.
    const uint8_t text[] = {130, 65, 225, 0x84, 0xC4, 0xF1, 0x7F, 0xFF, 0};
    const uint8_t expected[] = {233, 65, 223, 228, 6, 177, 0x7F, 153, 0};
    for (size_t i = 0; i < sizeof text; ++i) EXPECT_EQ(graph_byte(text[i]), expected[i]) << i;
}

}  // namespace
