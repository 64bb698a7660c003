#include <filesystem>
#include <fstream>
#include <iterator>

#include "decoder_fixture.h"

namespace {

using CgmCorpus = DecoderTest;

Bytes load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every element of every real metafile is framed to the last byte: pictures open and close in
// pairs and the file ends with END METAFILE (and the NO-OPs that fill a last block).
TEST_F(CgmCorpus, EveryFileFramesToItsEnd) {
    int files = 0;
    std::vector<std::filesystem::path> paths;
    for (const char* folder : {"", "real-world"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DRAWPORT_CORPUS_DIR) / folder))
            if (entry.path().extension() == ".cgm") paths.push_back(entry.path());
    for (const std::filesystem::path& path : paths) {
        SCOPED_TRACE(path.filename().string());
        ++files;
        open(load(path));
        std::vector<ListedElement> listed = list_elements();
        while (!listed.empty() && listed.back() == ListedElement{0, 0}) listed.pop_back();
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front(), (ListedElement{0, 1}));
        EXPECT_EQ(listed.back(), (ListedElement{0, 2}));
        long pictures = 0;
        for (const ListedElement& e : listed) {
            if (e == ListedElement{0, 3}) ++pictures;
            if (e == ListedElement{0, 5}) --pictures;
        }
        EXPECT_EQ(pictures, 0);
        EXPECT_EQ(consumed(), data.size());
    }
    EXPECT_GT(files, 40);
}

}  // namespace

namespace {

// Damaged input: every call of read_element takes at least its two header bytes, so a file of n
// bytes ends after at most n / 2 + 1 calls, whatever the elements hold and whatever precisions
// they declare.
TEST_F(CgmCorpus, DamagedFilesEndWithinTheirLength) {
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int file = 0; file < 300; ++file) {
        Bytes bytes(static_cast<size_t>(next()) * 8 + next());
        for (uint8_t& b : bytes) b = next();
        // Mostly known classes and plausible lengths, so that handlers and letters get to run.
        for (size_t at = 0; at + 1 < bytes.size(); at += 2 + (bytes[at + 1] & 0x0F)) {
            bytes[at] = static_cast<uint8_t>((bytes[at] & 0x7F) % 0x60);
        }
        SCOPED_TRACE(file);
        s.decoder.picture = (file % 2) ? PictureState{} : zero_picture_state();
        open(bytes);
        size_t calls = 0;
        while (calls <= bytes.size() / 2 + 1 && convert_next_element(s) == 0) ++calls;
        EXPECT_LE(calls, bytes.size() / 2);
        EXPECT_EQ(convert_next_element(s), -1);
    }
}

}  // namespace
