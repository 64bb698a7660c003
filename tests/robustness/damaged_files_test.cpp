// Damaged and hostile metafiles: each must convert without a crash, out-of-bounds access or hang,
// within a time proportional to its size.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fmt_document_reader.h"
#include "support/convert.h"
#include "support/fmt_records.h"

namespace {

// Feeds cut, contradictory and oversized metafiles to the converter and checks what can be
// demanded of any input: it returns in time, and whatever document it wrote is well formed. Inputs
// come from real files or from a common preamble that the tests extend with bad elements, and all
// of them pass through convert_timed. Tests that convert many files in one session also show that
// what one damaged file leaves behind does not spoil the next. Where a test needs a document to
// exist, it checks the size or records itself, because convert_timed accepts empty output.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts and checks the time, a generous bound that still catches quadratic work and hangs, also
// under the sanitizers; and that any document that came out is well formed.
Bytes convert_timed(Session& s, const Bytes& cgm, const std::string& what, ConversionOutcome* outcome = nullptr) {
    auto start = std::chrono::steady_clock::now();
    Bytes out;
    ConversionOutcome got = convert_memory(s, cgm.data(), cgm.size(), "TEST.FMT", append_to_bytes, &out);
    if (outcome != nullptr) *outcome = got;
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Half a second plus 1 ms for each full 1000 bytes: a file of 300000 bytes may take 800 ms.
    auto bound = std::chrono::milliseconds(500 + static_cast<long>(cgm.size() / 1000));
    EXPECT_LE(took.count(), bound.count()) << what << ": " << cgm.size() << " bytes";
    if (!out.empty()) {
        EXPECT_EQ(converted_document_fault(out.data(), out.size()), "") << what;
    }
    return out;
}

// The same in a fresh run.
Bytes convert_timed(const Bytes& cgm, const std::string& what) {
    auto s = fresh_session();
    return convert_timed(*s, cgm, what);
}

// Leaves the metafile descriptor open, so callers can still add class 1 elements before the first
// picture.
CgmBuilder preamble() {
    CgmBuilder b;
    b.begin_metafile("damaged").element(1, 1, Params().i16(1));
    return b;
}

// Works on its own copy of the builder. Elements 1 to 19 of class 4 all get the same 12 points,
// whether or not that suits their parameter layout; the TEXT after them is properly formed, so the
// bad ones must not stop the reading.
Bytes with_primitives(CgmBuilder b) {
    b.begin_picture().begin_picture_body();
    Params points;
    for (int i = 0; i < 12; ++i) points.point(i * 1000, 32767 - i * 1000);
    for (int id = 1; id <= 19; ++id) b.element(4, id, points);
    b.element(4, 4, Params().point(5, 5).i16(1).string("text"));
    b.end_picture().end_metafile();
    return b.bytes();
}

}  // namespace

TEST(RobustnessDamaged, EveryCutOfARealMetafile) {
    for (const char* name : {"pstoedit-xfig-canada-flag-v1.cgm", "ncarg-pgkex13.cgm", "plotutils-pic2plot-shapes-v3.cgm"}) {
        Bytes whole = read_file(std::filesystem::path(DRAWPORT_CORPUS_DIR) / name);
        ASSERT_FALSE(whole.empty()) << name;
        // The files end with their END METAFILE: a cut behind BEGIN METAFILE's header is cut short.
        const size_t first_header = (whole[1] & 0x1F) == 31 ? 4 : 2;
        auto s = fresh_session();
        // Runs up to and including the full size, so the last round converts the undamaged file.
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
            // Every document that comes out of a cut file is whole: convert_timed checks it.
            ConversionOutcome outcome;
            const std::string what = std::string(name) + " cut at " + std::to_string(cut);
            Bytes out = convert_timed(*s, part, what, &outcome);
            EXPECT_EQ(outcome, cut < first_header      ? ConversionOutcome::not_a_metafile
                               : cut == whole.size() ? ConversionOutcome::finished
                                                     : ConversionOutcome::cut_short)
                << what;
            // A document is due as soon as the first header is complete, even if nothing follows
            // it.
            EXPECT_EQ(out.empty(), cut < first_header) << what;
        }
    }
}

TEST(RobustnessDamaged, LengthsThatLie) {
    // 32767 is the largest length that leaves the top bit of the length word clear; that bit would
    // announce another partition. With 1 and 2 the partition is instead shorter than the four
    // bytes behind it, and the rest is read as further input.
    for (int length : {1, 2, 30, 200, 32767}) {
        CgmBuilder b = preamble();
        b.begin_picture();
        // A long-form POLYLINE whose partition claims more bytes than the file holds.
        b.raw({0x40, 0x3F, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 0, 1, 0, 2});
        Bytes out = convert_timed(b.bytes(), "partition of " + std::to_string(length));
        ASSERT_GE(out.size(), 148u) << length;
    }
}

TEST(RobustnessDamaged, PartitionsThatNeverEnd) {
    CgmBuilder b = preamble();
    b.begin_picture();
    b.raw({0x40, 0x3F});  // POLYLINE, long form
    for (int i = 0; i < 20000; ++i) b.raw({0x80, 0x00});  // empty partitions, each promising another
    convert_timed(b.bytes(), "empty partitions");
    CgmBuilder c = preamble();
    c.begin_picture();
    c.raw({0x40, 0x3F});
    // Each partition holds one point, (1, 2), and announces a successor; the file ends with that
    // promise open.
    for (int i = 0; i < 5000; ++i) c.raw({0x80, 0x04, 0x00, 0x01, 0x00, 0x02});
    convert_timed(c.bytes(), "short partitions");
}

TEST(RobustnessDamaged, ExtremePrecisions) {
    const int descriptor_precisions[] = {4, 6, 7, 8};  // INTEGER, INDEX, COLOUR, COLOUR INDEX PRECISION
    for (int bits : {0, 1, 63, 255, -8, -32768, 32767}) {
        for (int id : descriptor_precisions) {
            CgmBuilder b = preamble();
            b.element(1, id, Params().i16(bits));
            Bytes out = convert_timed(with_primitives(b), "precision " + std::to_string(bits) + " of element 1/" + std::to_string(id));
            EXPECT_GE(out.size(), 148u);
        }
        // Unlike the files above, this one also ends without END PICTURE and END METAFILE.
        CgmBuilder v = preamble();
        v.begin_picture().element(3, 1, Params().i16(bits));  // VDC INTEGER PRECISION inside the picture
        Params points;
        for (int i = 0; i < 40; ++i) points.i16(i * 37);
        for (int id = 1; id <= 19; ++id) v.element(4, id, points);
        convert_timed(v.bytes(), "VDC integer precision " + std::to_string(bits));
    }
}

// 5 forms, 14 whole parts, 9 fractions and 2 coordinate types make 1260 files. Valid combinations
// are among them, such as 0/9/23 for 32-bit floating point and 1/16/16 for 32-bit fixed point.
TEST(RobustnessDamaged, RealPrecisionsOfEveryForm) {
    for (int form : {0, 1, 2, -1, 255}) {
        for (int whole : {0, 1, 8, 9, 11, 16, 23, 31, 32, 33, 52, 63, 255, -5}) {
            for (int fraction : {0, 7, 9, 16, 23, 32, 40, 52, 255}) {
                for (int vdc_type : {0, 1}) {
                    CgmBuilder b = preamble();
                    b.element(1, 3, Params().i16(vdc_type));
                    b.element(1, 5, Params().i16(form).i16(whole).i16(fraction));
                    b.begin_picture();
                    // The same triple is set for ordinary reals above and for real coordinates
                    // here, so both ways of decoding meet it.
                    b.element(3, 2, Params().i16(form).i16(whole).i16(fraction));
                    Params reals;
                    // 0x3F800000 is 1.0 as a 32-bit float and 16256 as 16.16 fixed point; the step
                    // changes both halves of the word. Other precisions split the same 64 bytes
                    // differently.
                    for (int i = 0; i < 16; ++i) reals.i32(0x3F800000 + i * 0x10001);
                    b.element(2, 6, reals);
                    b.element(5, 12, reals).element(5, 3, reals);
                    for (int id = 1; id <= 19; ++id) b.element(4, id, reals);
                    convert_timed(b.bytes(), "real precision " + std::to_string(form) + "/" + std::to_string(whole) +
                                                 "/" + std::to_string(fraction));
                }
            }
        }
    }
}

TEST(RobustnessDamaged, ZeroWidthExtents) {
    // No area, no width, no height, no area at the lowest coordinate, and last the full 16-bit
    // range with x reversed, 65535 units wide.
    for (auto e : {std::array{0, 0, 0, 0}, std::array{5, 0, 5, 100}, std::array{0, 7, 100, 7},
                   std::array{-32768, -32768, -32768, -32768}, std::array{32767, -32768, -32768, 32767}}) {
        CgmBuilder b = preamble();
        b.begin_picture().vdc_extent(e[0], e[1], e[2], e[3]);
        // Mode 0 makes the line width absolute, so 160 is in coordinate units and has to be scaled
        // by the degenerate extent, as does the character height of 100.
        b.element(2, 3, Params().i16(0)).element(5, 3, Params().i16(160));
        b.element(5, 15, Params().i16(100));
        b.element(4, 4, Params().point(1, 1).i16(1).string("zero"));
        for (int id = 1; id <= 19; ++id) b.element(4, id, Params().point(0, 0).point(10, 10).point(20, 0).i16(100));
        Bytes out = convert_timed(b.bytes(), "extent " + std::to_string(e[0]) + "," + std::to_string(e[1]) + " " +
                                                 std::to_string(e[2]) + "," + std::to_string(e[3]));
        EXPECT_GE(out.size(), 148u);
    }
}

TEST(RobustnessDamaged, ManyPicturesWithoutEnd) {
    CgmBuilder b = preamble();
    for (int i = 0; i < 100000; ++i) b.element(0, 3);
    b.element(4, 4, Params().point(1, 1).i16(1).string("deep"));
    // Ten more ends than beginnings, so the line below comes after surplus END PICTUREs.
    for (int i = 0; i < 100010; ++i) b.element(0, 5);
    b.element(4, 1, Params().point(0, 0).point(100, 100));
    auto s = fresh_session();
    Bytes out = convert_timed(*s, b.bytes(), "100000 BEGIN PICTURE");
    auto records = object_records(out);
    // One record each for the text and the line: neither the unclosed pictures nor the surplus
    // ends may swallow a primitive.
    ASSERT_EQ(records.size(), 2u);
}

TEST(RobustnessDamaged, HugePolygonSet) {
    CgmBuilder b = preamble();
    b.begin_picture().element(5, 22, Params().i16(1));
    Params set;
    // The products need LL: 49999 * 104729 exceeds 32 bits. The flags cycle through 0 to 3, where
    // 2 and 3 close a polygon, so polygons of three points alternate with polygons of a single
    // point.
    for (int i = 0; i < 50000; ++i) set.point(static_cast<int>((i * 7919LL) % 32768), static_cast<int>((i * 104729LL) % 32768)).i16(i % 4);
    b.element(4, 8, set, 32000);
    auto s = fresh_session();
    convert_timed(*s, b.bytes(), "POLYGON SET of 50000 points");
}

TEST(RobustnessDamaged, CorpusAndRegressionFiles) {
    auto s = fresh_session();
    for (const char* dir : {DRAWPORT_CORPUS_DIR, DRAWPORT_SOURCE_DIR "/fuzz/regressions", DRAWPORT_SOURCE_DIR "/fuzz/corpus"}) {
        // Visits only the top level of each folder; a folder that does not exist throws and fails
        // the test.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
            if (entry.path().extension() == ".md") continue;
            convert_timed(*s, read_file(entry.path()), entry.path().filename().string());
        }
    }
}
