// Several pictures in one metafile: each picture after the first gets a document of its own, named
// after the output with "-2", "-3", ... before the extension, with its own progress line and question.
#include <gtest/gtest.h>

#include "driver/program_runner.h"
#include "support/fmt_records.h"

namespace {

size_t shapes_in(const Bytes& doc) { return object_records(doc).size(); }

std::string graph_name(const Bytes& doc) { return std::string(doc.begin() + 10, doc.begin() + 26).c_str(); }

TEST(CliPictures, EachPictureItsOwnDocument) {
    const struct {
        int pictures;
        std::vector<std::string> documents;
    } cases[] = {
        {1, {"plot.FMT"}},
        {2, {"plot-2.FMT", "plot.FMT"}},
        {3, {"plot-2.FMT", "plot-3.FMT", "plot.FMT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        ScratchDir dir;
        dir.write("plot.cgm", metafile_of_pictures(c.pictures));
        ProgramRun run = dir.run({"plot.cgm"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string progress = "plot.cgm      -> plot.FMT\n";
        for (int k = 2; k <= c.pictures; ++k) progress += "plot.cgm      -> plot-" + std::to_string(k) + ".FMT\n";
        EXPECT_EQ(run.out, progress);
        std::vector<std::string> expected = c.documents;
        expected.push_back("plot.cgm");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dir.names(), expected);
        EXPECT_EQ(shapes_in(dir.read("plot.FMT")), 1u);
        EXPECT_EQ(graph_name(dir.read("plot.FMT")), "<PLOT>");
        for (int k = 2; k <= c.pictures; ++k) {
            const Bytes doc = dir.read("plot-" + std::to_string(k) + ".FMT");
            EXPECT_EQ(shapes_in(doc), static_cast<size_t>(k));
            EXPECT_EQ(graph_name(doc), "<PLOT-" + std::to_string(k) + ">");
        }
    }
}

// The graph name keeps a further picture's number within its 13 signs; a name beyond ASCII counts
// its characters, not its bytes.
TEST(CliPictures, GraphNamesKeepTheirNumber) {
    const struct {
        const char* input;
        std::vector<std::string> names;  // of documents 1, 2, 3
    } cases[] = {
        {"ABCDEFGHIJKL.cgm", {"<ABCDEFGHIJKL>", "<ABCDEFGHIJK-2>", "<ABCDEFGHIJK-3>"}},
        {"a-very-long-name-3pics.cgm", {"<A-VERY-LONG-N>", "<A-VERY-LONG-2>", "<A-VERY-LONG-3>"}},
        {"short.cgm", {"<SHORT>", "<SHORT-2>", "<SHORT-3>"}},
        {"\xC3\xA9t\xC3\xA9-\xC3\xA0-la-plage.cgm", {"<\xE9T\xE9-\xE0-LA-PLAG>", "<\xE9T\xE9-\xE0-LA-PL-2>", "<\xE9T\xE9-\xE0-LA-PL-3>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ScratchDir dir;
        dir.write(c.input, metafile_of_pictures(3));
        ProgramRun run = dir.run({c.input});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const std::string input = c.input;
        const std::string stem = input.substr(0, input.size() - 4);
        EXPECT_EQ(graph_name(dir.read(stem + ".FMT")), c.names[0]);
        EXPECT_EQ(graph_name(dir.read(stem + "-2.FMT")), c.names[1]);
        EXPECT_EQ(graph_name(dir.read(stem + "-3.FMT")), c.names[2]);
    }
}

TEST(CliPictures, OutputFileNamesTheDocuments) {
    ScratchDir dir;
    dir.write("plot.cgm", metafile_of_pictures(2));
    ProgramRun run = dir.run({"plot.cgm", "out.fmt"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"out-2.fmt", "out.fmt", "plot.cgm"}));
}

// A declined second document drops its picture and nothing else: the third still gets its question.
TEST(CliPictures, DeclinedDocumentDropsOnlyItsPicture) {
    ScratchDir dir;
    dir.write("plot.cgm", metafile_of_pictures(3));
    dir.write("plot.FMT", std::string("old 1"));
    dir.write("plot-2.FMT", std::string("old 2"));
    dir.write("plot-3.FMT", std::string("old 3"));
    ProgramRun run = dir.run({"plot.cgm"}, "YNY");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "plot.cgm      -> plot.FMT\nplot.cgm      -> plot-2.FMT\nplot.cgm      -> plot-3.FMT\n");
    EXPECT_NE(run.err.find("plot-2.FMT already exists"), std::string::npos) << run.err;
    EXPECT_EQ(shapes_in(dir.read("plot.FMT")), 1u);
    EXPECT_EQ(dir.read("plot-2.FMT"), Bytes({'o', 'l', 'd', ' ', '2'}));
    EXPECT_EQ(shapes_in(dir.read("plot-3.FMT")), 3u);
}

// Quit at the second question ends the run; the first document stays written.
TEST(CliPictures, QuitKeepsTheDocumentsWritten) {
    ScratchDir dir;
    dir.write("plot.cgm", metafile_of_pictures(3));
    dir.write("plot-2.FMT", std::string("old 2"));
    ProgramRun run = dir.run({"plot.cgm"}, "Q");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(shapes_in(dir.read("plot.FMT")), 1u);
    EXPECT_EQ(dir.read("plot-2.FMT"), Bytes({'o', 'l', 'd', ' ', '2'}));
    EXPECT_FALSE(dir.exists("plot-3.FMT"));
}

// A declined document's metafile is still read to its end, so what it leaves behind (here a text
// not yet finished) carries to the next file as a converted file's would.
TEST(CliPictures, DeclinedFileIsStillRead) {
    ScratchDir dir;
    auto text_file = [](int kind) {
        CgmBuilder b;
        b.begin_metafile("M").begin_picture("P").identity_extent().begin_picture_body();
        if (kind == 4) b.element(4, 4, Params().point(100, 100).i16(0).string("AB"));  // TEXT, not final
        else b.element(4, 6, Params().i16(1).string("CD"));                            // APPEND TEXT, final
        return b.end_picture().end_metafile().bytes();
    };
    dir.write("a.cgm", text_file(4));
    dir.write("b.cgm", text_file(6));
    dir.write("a.FMT", std::string("keep"));
    ProgramRun run = dir.run({"a.cgm", "b.cgm"}, "N");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.read("a.FMT"), Bytes({'k', 'e', 'e', 'p'}));
    auto texts = object_records(dir.read("b.FMT"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(text_of(texts[0]).text, "ABCD");
}

}  // namespace
