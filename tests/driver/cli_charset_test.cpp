// "--charset=NAME": the encoding of the strings a metafile does not declare, chosen for the run.
#include <gtest/gtest.h>

#include "driver/program_runner.h"
#include "support/fmt_records.h"

namespace {

// gnuplot writes its labels in Latin-1 without declaring it: "été über ß °C ± ©".
const std::string kLatin1Labels = std::string(DRAWPORT_SOURCE_DIR) + "/tests/corpus/gnuplot-labels-latin1.cgm";

std::string label_of(const Bytes& document) {
    for (const FmtRecord& r : object_records(document)) {
        if (!is_text(r)) continue;
        const std::string text = text_of(r).text;
        if (text.find("ber ") != std::string::npos) return text;
    }
    return "<no label>";
}

TEST(CliCharset, UndeclaredLabelsInTheChosenEncoding) {
    ScratchDir dir;
    dir.write("labels.cgm", read_whole(kLatin1Labels));
    struct Case {
        std::vector<std::string> arguments;
        std::string label;  // in the graph's character set; 0x99 is the "no counterpart" sign
    };
    const Case cases[] = {
        {{"-f", "labels.cgm"}, "\x99t\x99 \x99" "ber \x99 \x99" "C \x99 \x99"},  // code page 437, as before
        {{"-f", "--charset=cp437", "labels.cgm"}, "\x99t\x99 \x99" "ber \x99 \x99" "C \x99 \x99"},
        {{"--charset=latin1", "-f", "labels.cgm"}, "\xE8t\xE9 \xFC" "ber \xDF \xB0" "C \xB1 \x99"},
        {{"labels.cgm", "--charset=cp1252", "-f"}, "\xE8t\xE9 \xFC" "ber \xDF \xB0" "C \xB1 \x99"},
        {{"--charset=cp437", "labels.cgm", "--charset=latin1", "-f"}, "\xE8t\xE9 \xFC" "ber \xDF \xB0" "C \xB1 \x99"},
    };
    for (const Case& c : cases) {
        ProgramRun run = dir.run(c.arguments);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(label_of(dir.read("labels.FMT")), c.label) << c.arguments[1];
    }
}

// Windows Western differs from Latin-1 in 0x80..0x9F: 0x83 is "ƒ" (which the graph has), 0x80 the
// euro sign (which it has not); 0x81, undefined there, keeps code page 437's "ü", as Latin-1's
// controls do.
TEST(CliCharset, WindowsWesternPunctuation) {
    ScratchDir dir;
    CgmBuilder b;
    b.begin_metafile("M").begin_picture("P").identity_extent().begin_picture_body();
    b.element(4, 4, Params().point(0, 0).i16(1).string("\x83\xE9 \x80 \x81"));
    dir.write("w.cgm", b.end_picture().end_metafile().bytes());
    const struct {
        const char* charset;
        std::string text;
    } cases[] = {
        {"--charset=cp1252", "\xA0\xE9 \x99 \xFC"},
        {"--charset=latin1", "\xE2\xE9 \xC7 \xFC"},
    };
    for (const auto& c : cases) {
        ProgramRun run = dir.run({"-f", c.charset, "w.cgm"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string text;
        for (const FmtRecord& r : object_records(dir.read("w.FMT")))
            if (is_text(r)) text = text_of(r).text;
        EXPECT_EQ(text, c.text) << c.charset;
    }
}

TEST(CliCharset, UnknownNameIsAUsageError) {
    ScratchDir dir;
    dir.write("a.cgm", empty_metafile());
    for (const char* bad : {"--charset=LATIN1", "--charset=", "--charset", "--charset=utf8"}) {
        ProgramRun run = dir.run({"a.cgm", bad});
        EXPECT_EQ(run.exit_code, 9) << bad;
        EXPECT_EQ(run.err, kBuiltinUsage) << bad;
        EXPECT_FALSE(dir.exists("a.FMT")) << bad;
    }
}

}  // namespace
