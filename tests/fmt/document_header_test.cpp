#include <gtest/gtest.h>

#include <cstring>

#include "convert/conversion.h"
#include "support/convert.h"

namespace {

// The header a document named `output_path` gets, through the conversion of a bare metafile.
Bytes header_for(Session& s, const char* output_path) {
    Bytes doc = convert_with(s, CgmBuilder().begin_metafile("M").end_metafile().bytes(), output_path);
    return Bytes(doc.begin(), doc.begin() + static_cast<long>(sizeof(FmtDocumentHeader)));
}

Bytes slice(const Bytes& b, size_t from, size_t count) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

Bytes name_field(const char* text) {
    Bytes f(16, 0);
    std::memcpy(f.data(), text, std::strlen(text));
    return f;
}

TEST(FmtDocHeader, FixedRecordsAroundNameAndDefaultRange) {
    auto s = fresh_session();
    Bytes h = header_for(*s, "pictures/logo.fmt");
    EXPECT_EQ(slice(h, 0, 10), (Bytes{0x00, 0x00, 0x02, 0x00, 0x06, 0x80, 0xB7, 0x00, 0x68, 0x00}));
    EXPECT_EQ(slice(h, 10, 16), name_field("<LOGO>"));
    EXPECT_EQ(slice(h, 26, 8), (Bytes{0, 0, 0, 0, 7, 0, 19, 0}));
    EXPECT_EQ(slice(h, 34, 4), (Bytes{1, 0, 3, 0}));
    EXPECT_EQ(slice(h, 38, 76), Bytes(76, 0));
    EXPECT_EQ(slice(h, 114, 30), (Bytes{0xC0, 0x00, 0x1A, 0x00, 0, 0, 100, 0, 100, 0, 0, 0, 1, 0, 2, 0,
                                        3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 3, 0, 0xFF, 0xFF}));
    // Only the name field differs from the template for the default range.
    const FmtDocumentHeader t = fmt_header_template();
    const uint8_t* template_bytes = reinterpret_cast<const uint8_t*>(&t);
    EXPECT_EQ(slice(h, 26, 118), Bytes(template_bytes + 26, template_bytes + sizeof t));
}

TEST(FmtDocHeader, RangeFieldsInTheirOrder) {
    auto s = fresh_session();
    s->range = CellRange{1, 2, 2, 4};  // B3..C5
    EXPECT_EQ(slice(header_for(*s, "LOGO.FMT"), 26, 8), (Bytes{1, 0, 2, 0, 2, 0, 4, 0}));
    s->range = CellRange{255, 8191, 0x1234, 0};
    EXPECT_EQ(slice(header_for(*s, "LOGO.FMT"), 26, 8), (Bytes{0xFF, 0, 0xFF, 0x1F, 0x34, 0x12, 0, 0}));
}

TEST(FmtDocHeader, GraphNameFromTheOutputPath) {
    struct Case {
        const char* output_path;
        const char* field;
    };
    const Case cases[] = {
#ifdef _WIN32
        {"C:\\FMTS\\LOGO.FMT", "<LOGO>"},
#else
        {"C:\\FMTS\\LOGO.FMT", "<C:\\FMTS\\LOGO>"},  // only "/" separates directories
#endif
        {"out/Mixed_case-9.fmt", "<MIXED_CASE-9>"},
        {"dir.x/noext", "<NOEXT>"},                  // the extension is looked for in the base name only
        {"a/name.tar.fmt", "<NAME.TAR>"},            // from the last dot
        {"run.1.FMT", "<RUN.1>"},
        {"ABCDEFGHIJKLMNOPQRS.FMT", "<ABCDEFGHIJKLM>"},  // cut to 13 characters
        {"ABCDEFGHIJKLM.FMT", "<ABCDEFGHIJKLM>"},
        {"dir/.hidden", "<.HIDDEN>"},                // a leading dot belongs to the name
        {".hidden.fmt", "<.HIDDEN>"},
    };
    auto s = fresh_session();
    for (const Case& c : cases) EXPECT_EQ(slice(header_for(*s, c.output_path), 10, 16), name_field(c.field)) << c.output_path;
}

// Characters beyond ASCII are one sign each, in the graph's set (the "no counterpart" sign 153
// where it has none, and for each byte that is no UTF-8); only ASCII letters are upper-cased.
TEST(FmtDocHeader, GraphNameSignsPerCharacter) {
    struct Case {
        const char* output_path;
        Bytes field;
    };
    const Case cases[] = {
        {"caf\xC3\xA9.fmt", {'<', 'C', 'A', 'F', 233, '>'}},                  // é in the graph's set
        {"\xE2\x82\xAC-\xE4\xB8\xAD.fmt", {'<', 153, '-', 153, '>'}},            // € and 中 have none
        {"latin\xE9.fmt", {'<', 'L', 'A', 'T', 'I', 'N', 153, '>'}},           // a byte that is no UTF-8
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xxxxxxx.fmt",                 // 14 characters, 21 bytes
         {'<', 233, 233, 233, 233, 233, 233, 233, 'X', 'X', 'X', 'X', 'X', 'X', '>'}},
    };
    auto s = fresh_session();
    for (const Case& c : cases) {
        Bytes field = c.field;
        field.resize(16, 0);
        EXPECT_EQ(slice(header_for(*s, c.output_path), 10, 16), field) << c.output_path;
    }
}

// A further picture's "-k" survives the 13-sign limit: the name before it is cut instead.
TEST(FmtDocHeader, GraphNameKeepsTheDocumentNumber) {
    struct Case {
        const char* name;
        uint32_t number;
        const char* signs;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKL.FMT", 1, "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKL-2.FMT", 2, "ABCDEFGHIJK-2"},
        {"dir/a-very-long-name-3pics-12.FMT", 12, "a-very-lon-12"},
        {"short-3.FMT", 3, "short-3"},           // nothing cut
        {"plot-2.FMT", 1, "plot-2"},             // a first document's name is only cut at the end
        {"a-very-long-name-2.FMT", 1, "a-very-long-n"},
    };
    for (const Case& c : cases) {
        uint8_t signs[kGraphNameLength];
        const size_t length = graph_name(c.name, c.number, signs);
        EXPECT_EQ(std::string(signs, signs + length), c.signs) << c.name;
    }
}

}  // namespace
