// The decoder following a metafile on its own keeps, after every element, the state that a
// conversion's decoder has: descriptor, picture state and the reduction of VDC.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cgm/element_state.h"
#include "cgm/picture_defaults.h"
#include "cgm/state_fields.h"
#include "support/convert.h"

namespace {

Bytes load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where two states differ: the offset of the first field, or -1.
template <typename Record>
long first_difference(const Record& a, const Record& b, StateRecord record) {
    const FieldList list = state_fields(record);
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    for (uint16_t i = 0; i < list.count; ++i) {
        const StateField& f = list.fields[i];
        const size_t n = f.kind == FieldKind::colour ? sizeof(ColourSpec) : sizeof(int16_t);
        if (std::memcmp(pa + f.offset, pb + f.offset, n) != 0) return f.offset;
    }
    return -1;
}

bool drop(void*, const uint8_t*, size_t) { return true; }

// Converts `cgm` element by element beside a decoder that only follows it; both states compared
// after every element. The number of elements compared.
size_t compare_states(const Bytes& cgm) {
    auto s = fresh_session();
    auto follower = std::make_unique<Decoder>();
    auto defaults = std::make_unique<MetafileDefaults>();
    EXPECT_TRUE(open_metafile_memory(follower->reader, cgm.data(), cgm.size()));
    if (!start_memory_conversion(*s, cgm.data(), cgm.size(), "X.FMT", drop, nullptr)) return 0;
    size_t elements = 0;
    do {
        if (read_element(*follower) != 0) break;
        follow_element_state(*follower, *defaults);
        skip_rest_of_element(*follower);
        ++elements;
        SCOPED_TRACE("element " + std::to_string(elements));
        const Decoder& converting = s->decoder;
        EXPECT_EQ(follower->header.element_class, converting.header.element_class);
        EXPECT_EQ(follower->header.element_id, converting.header.element_id);
        EXPECT_EQ(first_difference(follower->descriptor, converting.descriptor, StateRecord::descriptor), -1);
        EXPECT_EQ(first_difference(follower->picture, converting.picture, StateRecord::picture), -1);
        EXPECT_EQ(0, std::memcmp(follower->picture.aspect_source_flags, converting.picture.aspect_source_flags,
                                 sizeof follower->picture.aspect_source_flags));
        if (::testing::Test::HasFailure()) break;
    } while (convert_next_element(*s) == 0);
    finish_memory_conversion(*s);
    return elements;
}

TEST(CgmElementState, FollowsEveryCorpusFileAsTheConversionDoes) {
    size_t files = 0;
    for (const char* folder : {"", "real-world"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DRAWPORT_CORPUS_DIR) / folder)) {
            if (entry.path().extension() != ".cgm") continue;
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_GT(compare_states(load(entry.path())), 1u);
            ++files;
        }
    }
    EXPECT_GT(files, 20u);
}

// A defaults replacement (precisions, an extent, aspect source flags and text alignment among its
// elements), a picture that changes them again, and a second metafile that starts afresh.
TEST(CgmElementState, FollowsDefaultsReplacementsAndPictures) {
    CgmBuilder contained;
    contained.element(3, 1, Params().i16(32))                                   // VDC INTEGER PRECISION 32
        .element(2, 6, Params().i32(-70000).i32(0).i32(70000).i32(140000))     // VDC EXTENT
        .element(2, 3, Params().i16(0))                                         // LINE WIDTH SPECIFICATION MODE
        .element(5, 35, Params().i16(0).i16(1).i16(17).i16(1))                 // ASPECT SOURCE FLAGS
        .element(5, 18, Params().i16(2).i16(3).raw({0, 0, 0, 0, 0, 0, 0, 0}))  // TEXT ALIGNMENT
        .element(0, 3, Params().string("ignored"));                              // no delimiter acts here
    CgmBuilder b;
    b.begin_metafile("A")
        .element(1, 3, Params().i16(0))          // VDC TYPE integer
        .element(1, 12, contained.bytes())       // METAFILE DEFAULTS REPLACEMENT
        .begin_picture("1")
        .element(5, 3, Params().i32(5000))       // LINE WIDTH, a 32-bit VDC
        .element(4, 1, Params().i32(80000).i32(-8).i32(0).i32(0))
        .begin_picture_body()
        .end_picture()
        .element(1, 3, Params().i16(1))          // VDC TYPE real
        .begin_picture("2")
        .end_picture()
        .end_metafile()
        .begin_metafile("B")
        .begin_picture("3")
        .end_picture()
        .end_metafile();
    EXPECT_EQ(compare_states(b.bytes()), 16u);
}

}  // namespace
