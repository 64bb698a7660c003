// Metafiles that end before their END METAFILE, and bytes behind an END METAFILE, through the real
// program: a cut file gives its document as far as it goes, then "Invalid metafile: " and exit
// code 2; what follows an END METAFILE is no damage unless it begins another metafile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "driver/program_runner.h"
#include "fmt_document_reader.h"
#include "support/convert.h"

namespace {

Bytes corpus_file(const char* name) {
    std::ifstream in(std::filesystem::path(DRAWPORT_CORPUS_DIR) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Bytes without a zero byte: they can never frame a BEGIN or END METAFILE (class 0 needs a zero
// first byte), so they neither open nor close a metafile.
Bytes random_bytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(1, 255);
    Bytes b(count);
    for (uint8_t& v : b) v = static_cast<uint8_t>(byte(generator));
    return b;
}

// Converts `cgm` as in.cgm, followed by a whole metafile; gives the run and in.cgm's document.
struct Converted {
    ProgramRun run;
    Bytes document;
    bool has_document;
};
Converted convert_in_a_batch(const ScratchDir& dir, const Bytes& cgm) {
    dir.write("in.cgm", cgm);
    std::filesystem::remove(dir.at("in.FMT"));
    Converted c;
    c.run = dir.run({"-f", "in.cgm", "next.cgm"});
    c.has_document = dir.exists("in.FMT");
    if (c.has_document) c.document = dir.read("in.FMT");
    return c;
}

TEST(CliCutFiles, EveryCutOfARealFileGivesItsDocumentThenInvalidMetafile) {
    const Bytes whole = corpus_file("plotutils-pic2plot-shapes-v3.cgm");
    ASSERT_GT(whole.size(), 100u);
    ScratchDir dir;
    dir.write("next.cgm", empty_metafile());
    // Every cut near both ends, a sample between them.
    for (size_t cut = 0; cut < whole.size(); cut += (cut < 24 || cut + 24 > whole.size()) ? 1 : 29) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        const std::string at = "cut at " + std::to_string(cut);
        Converted c = convert_in_a_batch(dir, part);
        EXPECT_EQ(c.run.exit_code, 2) << at;
        EXPECT_EQ(c.run.err, "drawport: Invalid metafile: in.cgm\n") << at;
        EXPECT_TRUE(dir.exists("next.FMT")) << at;  // the run went on
        ASSERT_EQ(c.has_document, cut >= 2) << at;  // from BEGIN METAFILE's header on
        if (!c.has_document) continue;
        EXPECT_EQ(c.document, convert(part, "in.FMT")) << at;
        EXPECT_EQ(converted_document_fault(c.document.data(), c.document.size()), "") << at;
    }
    Converted c = convert_in_a_batch(dir, whole);
    EXPECT_EQ(c.run.exit_code, 0) << c.run.err;
    EXPECT_EQ(c.run.err, "");
}

TEST(CliCutFiles, WhatFollowsEndMetafile) {
    const Bytes whole = corpus_file("pstoedit-xfig-canada-flag-v1.cgm");
    ASSERT_GT(whole.size(), 100u);
    const Bytes polyline = Bytes{0x40, 0x28, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04};
    const Bytes cut_polyline(polyline.begin(), polyline.begin() + 5);  // 3 of its 8 parameter bytes
    const Bytes begin_metafile = CgmBuilder().begin_metafile("NEXT").bytes();
    struct Case {
        const char* what;
        Bytes tail;
        bool damaged;
    };
    const Case cases[] = {
        {"zeros to a block of 2048", Bytes(2048 - whole.size() % 2048, 0), false},
        {"random bytes", random_bytes(3000, 17), false},
        {"a cut element", cut_polyline, false},
        {"a second whole metafile", whole, false},
        {"a second metafile cut short", Bytes(whole.begin(), whole.end() - 7), true},
        {"BEGIN METAFILE alone", begin_metafile, true},
        {"a whole element, then BEGIN METAFILE", joined(polyline, begin_metafile), true},
    };
    ScratchDir dir;
    dir.write("next.cgm", empty_metafile());
    for (const Case& c : cases) {
        const Bytes cgm = joined(whole, c.tail);
        Converted got = convert_in_a_batch(dir, cgm);
        EXPECT_EQ(got.run.exit_code, c.damaged ? 2 : 0) << c.what;
        EXPECT_EQ(got.run.err, c.damaged ? "drawport: Invalid metafile: in.cgm\n" : "") << c.what;
        // A second metafile's picture goes to a document of its own: the first is the first file's.
        const bool second_picture = c.tail.size() >= whole.size() / 2;
        EXPECT_EQ(got.document, convert(second_picture ? whole : cgm, "in.FMT")) << c.what;
    }
    // Zero padding draws nothing: the document is the unpadded file's.
    EXPECT_EQ(convert_in_a_batch(dir, joined(whole, Bytes(2048 - whole.size() % 2048, 0))).document,
              convert_in_a_batch(dir, whole).document);
}

// Random bytes behind BEGIN METAFILE never hold an END METAFILE: always cut short, and the
// document is well formed whatever they drew.
TEST(CliCutFiles, RandomBytesAfterAValidHeader) {
    const Bytes header = CgmBuilder().begin_metafile("RANDOM").element(1, 1, Params().i16(1)).bytes();
    ScratchDir dir;
    dir.write("next.cgm", empty_metafile());
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const Bytes cgm = joined(header, random_bytes(200 + seed * 700, seed));
        Converted got = convert_in_a_batch(dir, cgm);
        EXPECT_EQ(got.run.exit_code, 2) << seed;
        EXPECT_EQ(got.run.err, "drawport: Invalid metafile: in.cgm\n") << seed;
        ASSERT_TRUE(got.has_document) << seed;
        EXPECT_EQ(converted_document_fault(got.document.data(), got.document.size()), "") << seed;
    }
}

}  // namespace
