/*
 * Checks whole conversions held in memory, from metafile bytes built by CgmBuilder to the document
 * bytes that reach a sink. The conversion tests compare both the reported outcome and the bytes,
 * since a cut file still yields a complete document while input that opens no metafile yields
 * none. Several tests run more than one conversion through the same session, so range, writer and
 * decoder state carried from one document to the next would show as a difference. The last tests
 * replace the collecting sink with one that logs call sizes and can refuse a call, which exposes
 * when the writer flushes and how it treats a failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/convert.h"
#include "support/fmt_records.h"

namespace {

Bytes bare_metafile() { return CgmBuilder().begin_metafile("M").end_metafile().bytes(); }

// Builds the expected header directly, without running a conversion. The name must end in a
// four-character extension: for "LOGO.FMT" the length passed is 8 - 4 = 4, and a name shorter than
// four characters would wrap the unsigned subtraction. The range comes from the session, so pass
// the one the document was converted with.
Bytes header_of(const Session& s, const char* name) {
    const FmtDocumentHeader h = document_header(name, std::strlen(name) - 4, s.range);  // without ".FMT"
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&h);
    return Bytes(bytes, bytes + sizeof h);
}

TEST(FmtDocConvert, BareMetafileGivesHeaderAndEndRecord) {
    auto s = fresh_session();
    Bytes out;
    Bytes cgm = bare_metafile();
    EXPECT_EQ(convert_memory(*s, cgm.data(), cgm.size(), "LOGO.FMT", append_to_bytes, &out),
              ConversionOutcome::finished);
    // 144 bytes of header and 4 of end record; a metafile that draws nothing adds no record
    // between them.
    ASSERT_EQ(out.size(), 148u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(sizeof(FmtDocumentHeader))), header_of(*s, "LOGO.FMT"));
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), (Bytes{1, 0, 0, 0}));
    EXPECT_FALSE(s->writer.open);
}

TEST(FmtDocConvert, AnythingButBeginMetafileFirstWritesNothing) {
    const Bytes inputs[] = {
        {},
        {0x00},                                                      // ends inside the first header
        CgmBuilder().element(4, 1, Params().point(0, 0).point(1, 1)).end_metafile().bytes(),  // POLYLINE
        CgmBuilder().begin_picture("P").end_metafile().bytes(),
        CgmBuilder().end_metafile().begin_metafile().bytes(),
    };
    auto s = fresh_session();
    for (const Bytes& cgm : inputs) {
        Bytes out;
        EXPECT_EQ(convert_memory(*s, cgm.data(), cgm.size(), "X.FMT", append_to_bytes, &out),
                  ConversionOutcome::not_a_metafile);
        // Not even the header may reach the sink, so the first element has to be accepted before
        // any output is sent.
        EXPECT_TRUE(out.empty());
    }
    // The session still converts the next file normally.
    EXPECT_EQ(convert_with(*s, bare_metafile()).size(), 148u);
}

// The longer name goes first on purpose. "<EUROPE>" takes 8 bytes of the field and "<LOGO>" 6, so
// a field that was not cleared would still hold "E>" at bytes 16 and 17 of the second header.
TEST(FmtDocConvert, SecondDocumentOfASessionHasOnlyItsOwnName) {
    auto s = fresh_session();
    s->range = CellRange{1, 2, 2, 4};
    Bytes first = convert_with(*s, bare_metafile(), "EUROPE.FMT");
    Bytes second = convert_with(*s, bare_metafile(), "LOGO.FMT");
    ASSERT_EQ(second.size(), 148u);
    const Bytes field = {'<', 'L', 'O', 'G', 'O', '>', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(second.begin() + 10, second.begin() + 26), field);
    EXPECT_EQ(Bytes(second.begin() + 26, second.begin() + 34), (Bytes{1, 0, 2, 0, 2, 0, 4, 0}));
    // From byte 26 on, behind the name field, both documents must agree, which also shows that the
    // first conversion leaves the session's range unchanged.
    EXPECT_EQ(Bytes(first.begin() + 26, first.end()), Bytes(second.begin() + 26, second.end()));
}

// END METAFILE does not end the document: whatever follows it is read to the end of the file.
TEST(FmtDocConvert, ElementsBehindEndMetafileAreRead) {
    auto s = fresh_session();
    std::vector<int> seen;
    Bytes cgm = CgmBuilder().begin_metafile().end_metafile().begin_metafile("second").end_metafile().bytes();
    Bytes out;
    ASSERT_TRUE(start_memory_conversion(*s, cgm.data(), cgm.size(), "X.FMT", append_to_bytes, &out));
    // Starting the conversion already consumes BEGIN METAFILE, so its code is entered by hand; the
    // loop below sees the elements from the second one on.
    seen.push_back(0x001);
    // Zero means an element was read, and the decoder's header still describes it. Class and id
    // are packed as class << 8 | id, so END METAFILE, class 0 and id 2, gives 0x002.
    while (convert_next_element(*s) == 0)
        seen.push_back(s->decoder.header.element_class << 8 | s->decoder.header.element_id);
    EXPECT_EQ(finish_memory_conversion(*s), ConversionOutcome::finished);
    // The second BEGIN METAFILE adds no second header: the size is that of a single bare document.
    EXPECT_EQ(out.size(), 148u);
    EXPECT_EQ(seen, (std::vector<int>{0x001, 0x002, 0x001, 0x002}));
}

// A file that ends inside a metafile (its END METAFILE not read whole) is cut short, wherever the
// end falls; what follows a whole END METAFILE is no damage unless it opens another metafile.
TEST(FmtDocConvert, EndOfFileInsideAMetafileIsCutShort) {
    const Bytes polyline = CgmBuilder().element(4, 1, Params().point(0, 0).point(100, 100)).bytes();
    // Takes the builder by value and leaves the picture open after the polyline, so each case
    // chooses how the file goes on or where it breaks off.
    auto drawn = [&](CgmBuilder b) { return b.begin_picture().identity_extent().begin_picture_body().raw(polyline); };
    auto cut = [](Bytes b, size_t drop) { return Bytes(b.begin(), b.end() - static_cast<long>(drop)); };
    const Bytes whole = drawn(CgmBuilder().begin_metafile("M")).end_picture().end_metafile().bytes();
    struct Case {
        const char* what;
        Bytes cgm;
        ConversionOutcome outcome;
    };
    // The raw bytes are command words: 4 bits of class, 7 of id, 5 of length. 0x403F is class 4,
    // id 1 with length 31, which announces a long-form length word; 0x7FFF then claims 32767 bytes
    // where two follow. 0x0044 is END METAFILE with 4 parameter bytes but one present, so it is
    // not whole, while 0x0042 has both of its 2 bytes.
    const Case cases[] = {
        {"whole", whole, ConversionOutcome::finished},
        {"between elements", drawn(CgmBuilder().begin_metafile("M")).bytes(), ConversionOutcome::cut_short},
        {"inside an element", cut(drawn(CgmBuilder().begin_metafile("M")).bytes(), 3), ConversionOutcome::cut_short},
        {"inside END METAFILE's header", cut(whole, 1), ConversionOutcome::cut_short},
        {"inside BEGIN METAFILE", cut(CgmBuilder().begin_metafile("NAME").bytes(), 2), ConversionOutcome::cut_short},
        {"inside the long header of a length beyond the file",
         drawn(CgmBuilder().begin_metafile("M")).raw({0x40, 0x3F, 0x7F}).bytes(), ConversionOutcome::cut_short},
        {"a length beyond the file", drawn(CgmBuilder().begin_metafile("M")).raw({0x40, 0x3F, 0x7F, 0xFF, 0, 1}).bytes(),
         ConversionOutcome::cut_short},
        {"END METAFILE whose parameters run past the end", CgmBuilder().begin_metafile("M").raw({0x00, 0x44, 0x01}).bytes(),
         ConversionOutcome::cut_short},
        {"END METAFILE with parameters", CgmBuilder().begin_metafile("M").raw({0x00, 0x42, 0x01, 0x02}).bytes(),
         ConversionOutcome::finished},
        {"zeros behind END METAFILE", CgmBuilder().raw(whole).raw(Bytes(512 - whole.size() % 512, 0)).bytes(),
         ConversionOutcome::finished},
        {"an odd zero byte behind END METAFILE", CgmBuilder().raw(whole).raw({0}).bytes(), ConversionOutcome::finished},
        {"a cut element behind END METAFILE", CgmBuilder().raw(whole).raw(cut(polyline, 2)).bytes(),
         ConversionOutcome::finished},
        {"a length beyond the file behind END METAFILE", CgmBuilder().raw(whole).raw({0x40, 0x3F, 0x7F, 0xFF, 0, 1}).bytes(),
         ConversionOutcome::finished},
        {"a second whole metafile", CgmBuilder().raw(whole).raw(whole).bytes(), ConversionOutcome::finished},
        {"a second metafile cut short", CgmBuilder().raw(whole).raw(cut(whole, 2)).bytes(), ConversionOutcome::cut_short},
        {"BEGIN METAFILE behind filler", CgmBuilder().raw(whole).raw(polyline).begin_metafile().bytes(),
         ConversionOutcome::cut_short},
    };
    // One session serves all cases, so a case expected to finish right after a cut one also shows
    // that the open metafile was forgotten.
    auto s = fresh_session();
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(convert_memory(*s, c.cgm.data(), c.cgm.size(), "X.FMT", append_to_bytes, &out), c.outcome) << c.what;
        // Written as far as it goes: the header, what was drawn, the end record.
        ASSERT_GE(out.size(), 148u) << c.what;
        EXPECT_EQ(Bytes(out.end() - 4, out.end()), (Bytes{1, 0, 0, 0})) << c.what;
    }
    // The polyline before the cut is in the document, as in the whole file's.
    const Bytes into_end_picture = cut(drawn(CgmBuilder().begin_metafile("M")).end_picture().bytes(), 1);
    // The cut leaves one byte of END PICTURE's two-byte header, so the picture is never closed,
    // yet the document must equal the whole file's byte for byte.
    EXPECT_EQ(convert_with(*s, into_end_picture), convert_with(*s, whole));
    // Rules out that the two documents agree merely because neither holds the polyline.
    EXPECT_EQ(object_records(convert_with(*s, whole)).size(), 1u);
    // A cut file leaves nothing behind for the next one.
    Bytes out;
    EXPECT_EQ(convert_memory(*s, whole.data(), whole.size(), "X.FMT", append_to_bytes, &out), ConversionOutcome::finished);
}

struct SinkLog {
    std::vector<size_t> sizes;
    int fail_at = -1;  // index of the call that fails; -1 never
    bool keep_failing = false;
};

// The index is taken before the size is logged, so the first call is number 0. Refused calls are
// logged too, which lets a test count attempts and not just successes.
bool logging_sink(void* context, const uint8_t*, size_t size) {
    auto* log = static_cast<SinkLog*>(context);
    int index = static_cast<int>(log->sizes.size());
    log->sizes.push_back(size);
    return !(index == log->fail_at || (log->keep_failing && log->fail_at >= 0 && index > log->fail_at));
}

TEST(FmtDocConvert, RefusingSinkGivesNoFinishedDocument) {
    auto s = fresh_session();
    SinkLog log;
    log.fail_at = 0;
    Bytes cgm = bare_metafile();
    // Which failing outcome is reported is left open; the test demands only that a refused
    // document is not called finished.
    EXPECT_NE(convert_memory(*s, cgm.data(), cgm.size(), "X.FMT", logging_sink, &log), ConversionOutcome::finished);
    EXPECT_FALSE(s->writer.open);
    // The next document starts with a clear error indicator.
    Bytes out;
    EXPECT_EQ(convert_memory(*s, cgm.data(), cgm.size(), "X.FMT", append_to_bytes, &out),
              ConversionOutcome::finished);
    EXPECT_EQ(out.size(), 148u);
}

// The sink sees full buffers only; once a flush failed the document is lost and nothing more is sent.
TEST(FmtDocWriter, FullBuffersAndStickyError) {
    auto s = fresh_session();
    SinkLog log;
    open_writer(s->writer, logging_sink, &log);
    // This single byte puts the pairs out of step with the buffer. With kWriterBufferSize / 2
    // pairs behind it, the last pair finds one free place: its first byte completes the buffer,
    // its second starts the next one.
    write_byte(s->writer, 1);
    const uint8_t pair[2] = {1, 2};
    for (uint32_t i = 0; i < kWriterBufferSize / 2; ++i) write_block(s->writer, pair, sizeof pair);  // a pair straddles the flush
    const uint8_t block[300] = {};
    write_block(s->writer, block, sizeof block);
    EXPECT_TRUE(close_writer(s->writer));
    // That leftover byte and the block of 300 stay buffered until closing sends them as one short
    // call of 301 bytes.
    EXPECT_EQ(log.sizes, (std::vector<size_t>{kWriterBufferSize, 1 + 300}));

    SinkLog failing;
    failing.fail_at = 0;
    open_writer(s->writer, logging_sink, &failing);
    // Three buffers' worth needs several flushes. The sink refuses call 0 alone and would accept
    // later ones, so a writer that went on sending would show up as more than one logged call.
    Bytes big(3 * kWriterBufferSize, 7);
    write_block(s->writer, big.data(), big.size());
    EXPECT_FALSE(flush_writer(s->writer));
    write_byte(s->writer, 1);  // a later flush that would succeed does not clear it
    EXPECT_FALSE(close_writer(s->writer));
    EXPECT_EQ(failing.sizes.size(), 1u);
}

}  // namespace
