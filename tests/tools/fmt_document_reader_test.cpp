// The document reader's rules: a whole document, a run of records without the document's frame, and
// what drawport itself writes (the check that the damaged-file tests and the fuzz target apply).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmt_document_reader.h"
#include "tools/fmt_document_builder.h"

namespace {

FmtDocument read(const FmtBuilder& b, FmtReadRules rules) { return read_fmt_document(b.bytes().data(), b.size(), rules); }

FmtBuilder::Points points(int n) {
    FmtBuilder::Points p;
    for (int i = 0; i < n; ++i) p.emplace_back(i % 100, i / 100);
    return p;
}

}  // namespace

// Documents whose records each hold together, so that the plain rules read them whole, but which
// drawport never writes.
TEST(ToolsDocumentReader, ConvertedRulesRejectWhatTheConverterNeverWrites) {
    FmtBuilder other_object;
    other_object.header().shape(0, 0, points(2), 1, 1).end();
    std::vector<uint8_t> kind = other_object.bytes();
    kind[144 + 4] = 3;  // the object kind word of the shape
    const FmtBuilder header = FmtBuilder().header();
    std::vector<uint8_t> shorter = header.bytes();
    shorter[8] = static_cast<uint8_t>(shorter[8] - 2);  // the placement record's length word
    shorter.erase(shorter.begin() + 110, shorter.begin() + 112);
    FmtBuilder short_placement;
    short_placement.raw(shorter).end();
    FmtBuilder unknown_record;
    unknown_record.header().raw({0x42, 0x00, 0x00, 0x00}).end();
    FmtBuilder opening_and_end;
    std::vector<uint8_t> opening = header.bytes();
    opening.resize(6);  // the opening record alone
    opening_and_end.raw(opening).end();

    struct Case {
        const char* what;
        FmtBuilder doc;
        size_t offset;
        const char* reason;
    } cases[] = {
        {"a shape of one point", FmtBuilder().header().shape(0, 0, points(1), 1, 1).end(), 144, "shape record of 1 points"},
        {"a shape of 1025 points", FmtBuilder().header().shape(0, 0, points(1025), 1, 1).end(), 144, "1025 points"},
        {"a text of 257 bytes", FmtBuilder().header().text(0, 0, std::string(257, 'x')).end(), 144, "257 bytes"},
        {"an object of another kind", FmtBuilder().raw(kind), 144, "unknown object kind 3"},
        {"a placement record of another length", short_placement, 6, "header record 2"},
        {"a record of another type", unknown_record, 144, "unexpected record type 66"},
        {"the end record after the opening one", opening_and_end, 6, "header record 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(read(c.doc, FmtReadRules::document).damaged) << read(c.doc, FmtReadRules::document).damage;
        const std::string fault = converted_document_fault(c.doc.bytes().data(), c.doc.size());
        EXPECT_NE(fault.find(c.reason), std::string::npos) << fault;
        EXPECT_NE(fault.find("at offset " + std::to_string(c.offset)), std::string::npos) << fault;
    }
}

TEST(ToolsDocumentReader, ConvertedRulesAcceptTheLimits) {
    FmtBuilder doc;
    doc.header().shape(0, 0, points(2), 1, 1).shape(5, 5, points(1024), 2, 3).text(1, 2, std::string(256, 'y')).end();
    EXPECT_EQ(converted_document_fault(doc.bytes().data(), doc.size()), "");
    const FmtDocument read_back = read(doc, FmtReadRules::converted);
    ASSERT_EQ(read_back.records.size(), 7u);
    EXPECT_EQ(read_back.records[4].shape.relative.size(), 1024u);
    EXPECT_EQ(read_back.records[5].text.text, std::string(256, 'y'));
}

// Records as the writer puts them out, without the opening or the end record: read to the last
// whole record, a record cut short still reported.
TEST(ToolsDocumentReader, RecordsWithoutTheDocumentFrame) {
    FmtBuilder run;
    run.shape(10, 20, {{-1, -1}, {1, 1}}, 4, 5).end().text(3, 4, "ab");
    const FmtDocument whole = read(run, FmtReadRules::records);
    EXPECT_FALSE(whole.damaged) << whole.damage;
    ASSERT_EQ(whole.records.size(), 3u);
    EXPECT_EQ(whole.records[0].kind, FmtRecordKind::shape);
    EXPECT_EQ(whole.records[1].kind, FmtRecordKind::end);
    EXPECT_EQ(whole.records[2].text.text, "ab");
    EXPECT_TRUE(read(run, FmtReadRules::document).damaged);  // no opening record

    std::vector<uint8_t> cut_bytes = run.bytes();
    cut_bytes.pop_back();
    const FmtBuilder cut = FmtBuilder().raw(cut_bytes);
    const FmtDocument shorter = read(cut, FmtReadRules::records);
    EXPECT_TRUE(shorter.damaged);
    EXPECT_EQ(shorter.records.size(), 2u);
    EXPECT_EQ(shorter.damage_offset, whole.records[2].offset);
    EXPECT_TRUE(read(FmtBuilder(), FmtReadRules::records).records.empty());
    EXPECT_FALSE(read(FmtBuilder(), FmtReadRules::records).damaged);
}
