// METAFILE DEFAULTS REPLACEMENT: its elements, framed inside its parameters, give every later picture
// of the metafile its start; replacements accumulate, a new metafile starts from the fixed defaults.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fmt/primitives_picture.h"

namespace {

using namespace picture;

enum : int { kIndexPrecision = 6, kDefaultsReplacement = 12 };     // class 1
enum : int { kLineWidthMode = 3, kVdcExtent = 6 };                 // class 2
enum : int { kVdcIntegerPrecision = 1 };                           // class 3

using Elements = std::function<void(CgmBuilder&)>;

Bytes elements(const Elements& add) {
    CgmBuilder b;
    add(b);
    return b.bytes();
}

// A picture: BEGIN PICTURE, `start` (elements of its descriptor and body), BEGIN PICTURE BODY, `body`.
void add_picture(CgmBuilder& b, const Elements& start, const Elements& body) {
    b.begin_picture("P");
    start(b);
    b.begin_picture_body();
    body(b);
    b.end_picture();
}

const Elements kNothing = [](CgmBuilder&) {};

// Two pictures of `body` in a metafile whose descriptor holds `contained` as one replacement.
Bytes replaced(const Elements& contained, const Elements& body) {
    CgmBuilder b;
    b.begin_metafile("T").element(1, kDefaultsReplacement, elements(contained));
    add_picture(b, kNothing, body);
    add_picture(b, kNothing, body);
    b.end_metafile();
    return b.bytes();
}

// The same with `contained` at the start of each picture instead.
Bytes in_each_picture(const Elements& contained, const Elements& body) {
    CgmBuilder b;
    b.begin_metafile("T");
    add_picture(b, contained, body);
    add_picture(b, contained, body);
    b.end_metafile();
    return b.bytes();
}

std::vector<Bytes> object_bytes(const Bytes& cgm) {
    std::vector<Bytes> out;
    for (const FmtRecord& r : object_records(convert(cgm))) out.push_back(r.data);
    return out;
}

const Elements kShapes = [](CgmBuilder& b) {
    b.element(4, kPolyline, points({{10, 20}, {30000, 25000}, {-5, 7}}));
    b.element(4, kPolygon, points({{100, 100}, {20000, 100}, {20000, 9000}}));
    b.element(4, kText, text_params(1000, 2000, true, "Label"));
};

// The same at 32-bit VDC.
const Elements kShapes32 = [](CgmBuilder& b) {
    b.element(4, kPolyline, Params().i32(10).i32(20).i32(39000).i32(25000).i32(-5).i32(7));
    b.element(4, kPolygon, Params().i32(100).i32(100).i32(20000).i32(100).i32(20000).i32(29000));
    b.element(4, kText, Params().i32(1000).i32(2000).i16(1).string("Label"));
};

// Whatever the replacement holds acts in every picture as it would at the picture's start.
TEST(FmtMetafileDefaults, ContainedElementsActAsAtTheStartOfEveryPicture) {
    struct Case {
        const char* name;
        Elements contained;
        const Elements& body = kShapes;
    } cases[] = {
        // The precision inside governs the VDC EXTENT that follows inside, and the pictures' points.
        {"32-bit VDC and their extent",
         [](CgmBuilder& b) {
             b.element(3, kVdcIntegerPrecision, Params().i16(32));
             b.element(2, kVdcExtent, Params().i32(0).i32(0).i32(40000).i32(30000));
         },
         kShapes32},
        {"an extent with its y axis down", [](CgmBuilder& b) { b.vdc_extent(0, 0, 32000, 32000); }},
        {"solid fills in a table's colours",
         [](CgmBuilder& b) {
             b.element(5, kColourTable, Params().i8(2).raw({100, 50, 0, 0, 80, 100}));
             b.element(5, kInteriorStyle, Params().i16(1));
             b.element(5, kFillColour, colour_index(3));
             b.element(5, kLineColour, colour_index(2));
         }},
        {"absolute line widths, text alignment and height",
         [](CgmBuilder& b) {
             b.element(2, kLineWidthMode, Params().i16(0));
             b.element(5, kLineWidth, Params().i16(300));
             b.element(5, kTextAlignment, Params().i16(2).i16(0).fixed16(0, 0).fixed16(0, 0));
             b.element(5, kCharacterHeight, Params().i16(900));
             b.element(5, kLineType, index16(3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = object_bytes(in_each_picture(c.contained, c.body));
        ASSERT_EQ(expected.size(), 6u);
        EXPECT_EQ(object_bytes(replaced(c.contained, c.body)), expected);
    }
}

// A VDC EXTENT in the picture replaces the defaults' extent; the next picture has it again.
TEST(FmtMetafileDefaults, PictureExtentReplacesTheDefaultExtent) {
    const Elements contained = [](CgmBuilder& b) { b.vdc_extent(0, 0, 8000, 8000); };
    const Elements own = [](CgmBuilder& b) { b.vdc_extent(0, 0, 32000, 32000); };
    CgmBuilder b;
    b.begin_metafile("T").element(1, kDefaultsReplacement, elements(contained));
    add_picture(b, own, kShapes);
    add_picture(b, kNothing, kShapes);
    b.end_metafile();

    CgmBuilder reference;
    reference.begin_metafile("T");
    add_picture(reference, own, kShapes);
    add_picture(reference, contained, kShapes);
    reference.end_metafile();
    EXPECT_EQ(object_bytes(b.bytes()), object_bytes(reference.bytes()));
}

// Replacements build on each other; a picture's own attributes last for that picture; a second
// metafile in the file starts from the fixed defaults again.
TEST(FmtMetafileDefaults, ReplacementsAccumulateAndANewMetafileStartsAfresh) {
    const Elements line_type = [](CgmBuilder& b) { b.element(5, kLineType, index16(2)); };
    const Elements line_colour = [](CgmBuilder& b) { b.element(5, kLineColour, colour_index(4)); };
    const Elements thick = [](CgmBuilder& b) { b.element(5, kLineWidth, Params().fixed16(3, 0)); };
    const Elements line = [](CgmBuilder& b) { b.element(4, kPolyline, points({{0, 0}, {20000, 10000}})); };

    CgmBuilder b;
    b.begin_metafile("A").element(1, kDefaultsReplacement, elements(line_type));
    b.element(1, kDefaultsReplacement, elements(line_colour));
    add_picture(b, thick, line);
    add_picture(b, kNothing, line);
    b.end_metafile();
    b.begin_metafile("B");
    add_picture(b, kNothing, line);
    b.end_metafile();

    CgmBuilder reference;
    reference.begin_metafile("A");
    add_picture(reference, [&](CgmBuilder& r) { line_type(r); line_colour(r); thick(r); }, line);
    add_picture(reference, [&](CgmBuilder& r) { line_type(r); line_colour(r); }, line);
    reference.end_metafile();
    reference.begin_metafile("B");
    add_picture(reference, kNothing, line);
    reference.end_metafile();

    const auto got = object_bytes(b.bytes());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got, object_bytes(reference.bytes()));
    EXPECT_NE(got[1], got[2]);
}

// Elements of other classes are read over, a replacement inside one among them; the contents are
// framed as a file is, partitions and pads included, and the element behind the replacement is
// framed right however long the replacement is (only its first 64 KiB are contents).
TEST(FmtMetafileDefaults, OnlyPictureDescriptorControlAndAttributeElementsAct) {
    const Elements contained = [](CgmBuilder& b) {
        b.element(1, kIndexPrecision, Params().i16(8));                             // descriptor: read over
        b.element(5, kLineType, index16(2));                                         // so 16 bits
        b.element(4, kPolyline, points({{0, 0}, {9000, 9000}}));                  // primitive: read over
        b.element(1, kDefaultsReplacement, elements([](CgmBuilder& n) { n.element(5, kLineType, index16(4)); }));
        b.element(9, 1, Bytes{1, 2, 3});                                          // unknown, odd: pad
        b.partitioned(5, kLineColour, colour_index(3), {0, 1});                   // odd, in two partitions
        b.element(5, kLineWidth, Params().fixed16(2, 0x8000));
    };
    const Elements reference_start = [](CgmBuilder& b) {
        b.element(5, kLineType, index16(2));
        b.element(5, kLineColour, colour_index(3));
        b.element(5, kLineWidth, Params().fixed16(2, 0x8000));
    };
    const Elements line = [](CgmBuilder& b) { b.element(4, kPolyline, points({{0, 0}, {20000, 10000}})); };
    const auto expected = object_bytes(in_each_picture(reference_start, line));
    EXPECT_EQ(object_bytes(replaced(contained, line)), expected);

    // Beyond 64 KiB of contents (a long unknown element inside), in partitions: passed over.
    const Elements long_contents = [&](CgmBuilder& b) {
        contained(b);
        b.element(9, 2, Bytes(70000, 0x11), 30001);
    };
    CgmBuilder b;
    b.begin_metafile("T").element(1, kDefaultsReplacement, elements(long_contents), 20001);
    add_picture(b, kNothing, line);
    add_picture(b, kNothing, line);
    b.end_metafile();
    EXPECT_EQ(object_bytes(b.bytes()), expected);
}

// Contents that end inside an element: it runs with what it has (missing bytes read as 0xFF, as
// anywhere) and ends them; a header cut short does not run.
TEST(FmtMetafileDefaults, ContentsCutInsideAnElement) {
    const Elements line = [](CgmBuilder& b) { b.element(4, kPolyline, points({{0, 0}, {20000, 10000}})); };
    const Bytes type = elements([](CgmBuilder& b) { b.element(5, kLineType, index16(2)); });
    struct Case {
        const char* name;
        Bytes contents;
        Elements reference_start;
    } cases[] = {
        {"LINE WIDTH's second half missing",
         [&] {
             Bytes c = type;
             Bytes width = elements([](CgmBuilder& b) { b.element(5, kLineWidth, Params().fixed16(2, 0)); });
             c.insert(c.end(), width.begin(), width.end() - 2);
             return c;
         }(),
         [](CgmBuilder& b) {
             b.element(5, kLineType, index16(2));
             b.element(5, kLineWidth, Params().fixed16(2, 0xFFFF));
         }},
        {"one byte of a command word",
         [&] {
             Bytes c = type;
             c.push_back(0x50);
             return c;
         }(),
         [](CgmBuilder& b) { b.element(5, kLineType, index16(2)); }},
        {"a long-form word cut", [&] {
             Bytes c = type;
             c.insert(c.end(), {0x50, 0x7F, 0x00});
             return c;
         }(),
         [](CgmBuilder& b) { b.element(5, kLineType, index16(2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CgmBuilder b;
        b.begin_metafile("T").element(1, kDefaultsReplacement, c.contents);
        add_picture(b, kNothing, line);
        b.end_metafile();
        CgmBuilder reference;
        reference.begin_metafile("T");
        add_picture(reference, c.reference_start, line);
        reference.end_metafile();
        EXPECT_EQ(object_bytes(b.bytes()), object_bytes(reference.bytes()));
    }
}

}  // namespace
