// The loader of the strings section, on program files built here: an image, then a section.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "driver/messages.h"
#include "driver/strings_section.h"
#include "support/scratch_directory.h"

namespace {

// Checks how load_strings_section finds and splits a section, on files made up in memory. Each
// case joins an image, the marker line and some text; load_file writes them to one scratch file,
// which the next case overwrites, and loads it over a table that already holds the built-in texts.
// Loaded keeps a second, untouched built-in table, so a test can tell replaced entries from kept
// ones. The marker line is entry 0, and the returned number counts the section's entries, which
// can differ from the table's count.
std::string scratch_file(const char* name) {
    static const ScratchDirectory dir("strings-loader-");
    return dir.at(name);
}

// An image of `size` bytes that holds nothing like a marker.
std::string image(size_t size) {
    std::string bytes;
    // The bytes run from 'a' to 'w' and start over, so no '<' can occur.
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>('a' + i % 23));
    return bytes;
}

struct Loaded {
    uint16_t result = 0;
    MessageTable table;
    MessageTable builtin;

    std::string at(uint16_t index) const {
        return index < table.count && table.entries[index] ? table.entries[index] : "<none>";
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> all;
        for (uint16_t i = 0; i < table.count; ++i) all.push_back(at(i));
        return all;
    }
    // Compares pointers, not characters: a section entry with the same wording as the built-in one
    // still counts as replaced.
    bool keeps_builtin(uint16_t index) const { return table.entries[index] == builtin.entries[index]; }
};

Loaded load_file(const std::string& bytes) {
    const std::string path = scratch_file("program");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the loader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Loaded loaded;
    load_builtin_messages(loaded.builtin);
    // The loader works on a filled table: what the section does not supply must still be the
    // built-in text.
    load_builtin_messages(loaded.table);
    loaded.result = load_strings_section(loaded.table, path.c_str());
    return loaded;
}

// The marker is spelt in two pieces here too, so that no binary holds it whole by accident.
const std::string kMarker = std::string("<") + "STRINGS>";

// Starting at 1 makes the text agree with the index, since the marker takes entry 0: line "m25" is
// expected at entry 25.
std::string numbered_lines(int first, int last, const char* line_end) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "m" + std::to_string(i) + line_end;
    return text;
}

}  // namespace

TEST(StringsLoader, FileWithoutSectionLeavesTableUntouched) {
    // No marker at all, an empty file, a marker cut off by the end of the file after eight
    // characters or after one, and a marker without its first character.
    for (const std::string& bytes : {image(5000), image(0), image(3000) + "<STRINGS",
                                     image(3000) + "<", image(100) + "STRINGS>\r\nx\r\n"}) {
        const Loaded l = load_file(bytes);
        EXPECT_EQ(l.result, 0u);
        EXPECT_EQ(l.table.count, l.builtin.count);
        // The range includes kMessageCapacity itself, the slot behind the last usable entry, which
        // must stay as it was too.
        for (uint16_t i = 0; i <= kMessageCapacity; ++i) EXPECT_TRUE(l.keeps_builtin(i)) << i;
    }
    MessageTable table;
    load_builtin_messages(table);
    EXPECT_EQ(load_strings_section(table, scratch_file("no-such-program").c_str()), 0u);
    EXPECT_EQ(load_strings_section(table, nullptr), 0u);
}

TEST(StringsLoader, LineFeedAloneEndsLinesLikeCarriageReturnLineFeed) {
    const std::string body = numbered_lines(1, 25, "\n");
    const Loaded lf = load_file(image(4000) + kMarker + "\n" + body + "\x1a");
    const Loaded crlf = load_file(image(4000) + kMarker + "\r\n" + numbered_lines(1, 25, "\r\n") + "\x1a");
    // The marker, 25 numbered lines and the empty entry after the last line end: 1 + 25 + 1 = 27.
    EXPECT_EQ(lf.result, 27u);
    EXPECT_EQ(lf.entries(), crlf.entries());
    EXPECT_EQ(lf.at(0), kMarker);
    EXPECT_EQ(lf.at(1), "m1");
    EXPECT_EQ(lf.at(25), "m25");
    EXPECT_EQ(lf.at(26), "");  // the last line end opens an empty entry
    EXPECT_EQ(lf.table.count, 27u);
}

TEST(StringsLoader, CommentLinesTakeNoIndex) {
    const Loaded l = load_file(image(3000) + kMarker + "\r\n;first\r\nm1\r\n;a\r\n;b\n;c\r\nm2\r\n" +
                               " ;not a comment\r\nm4;kept\r\n;\r\nm6\r\n;last comment\x1a");
    // A ';' opens a comment only in the first column. Behind a blank or inside a line it is plain
    // text and the line keeps its index.
    const std::vector<std::string> want = {kMarker, "m1", "m2", " ;not a comment", "m4;kept", "m6"};
    for (uint16_t i = 0; i < want.size(); ++i) EXPECT_EQ(l.at(i), want[i]) << i;
    // The comment behind the last line end takes the place of the empty entry that line end
    // would have opened.
    EXPECT_EQ(l.result, 6u);
    EXPECT_TRUE(l.keeps_builtin(6));
}

TEST(StringsLoader, CarriageReturnCutsTheEntryShort) {
    const Loaded l = load_file(image(2500) + kMarker + "\r\nbefore\rafter\r\nnext\r\r\r\n\x1a");
    // The rest of the line after the first CR is dropped, up to the LF that ends it, so "after" is
    // neither part of this entry nor an entry of its own.
    EXPECT_EQ(l.at(1), "before");
    EXPECT_EQ(l.at(2), "next");
    EXPECT_EQ(l.at(3), "");
    // The marker, "before", "next" and the empty entry opened by the last line end. The three CRs
    // before that LF add nothing.
    EXPECT_EQ(l.result, 4u);
}

TEST(StringsLoader, TextEnds) {
    struct Case {
        const char* name;
        std::string tail;
        uint16_t count;
        const char* last;
    };
    const Case cases[] = {
        {"line end then Ctrl-Z", "m1\r\nm2\r\n\x1a", 4, ""},
        {"last line before Ctrl-Z", "m1\r\nm2\x1a", 3, "m2"},
        {"last line at the end of the file", "m1\r\nm2", 3, "m2"},
        {"line end at the end of the file", "m1\r\nm2\r\n", 4, ""},
        {"NUL ends the text", std::string("m1\r\nm2", 6) + '\0' + "\r\nm3\r\n", 3, "m2"},
        {"Ctrl-Z ends the text", "m1\r\nm2\x1a\r\nm3\r\n\x1a", 3, "m2"},
    };
    for (const Case& c : cases) {
        const Loaded l = load_file(image(3000) + kMarker + "\r\n" + c.tail);
        EXPECT_EQ(l.result, c.count) << c.name;
        EXPECT_EQ(l.at(c.count - 1), c.last) << c.name;
        EXPECT_EQ(l.at(1), "m1") << c.name;
    }
    // Even without a line end the marker counts as entry 0. With one, as in the next case, an
    // empty entry 1 follows.
    const Loaded only_marker = load_file(image(3000) + kMarker);
    EXPECT_EQ(only_marker.result, 1u);
    EXPECT_EQ(only_marker.at(0), kMarker);
    const Loaded marker_line = load_file(image(3000) + kMarker + "\r\n\x1a");
    EXPECT_EQ(marker_line.result, 2u);
    EXPECT_EQ(marker_line.at(1), "");
}

TEST(StringsLoader, SectionMustLieInTheLastWindow) {
    const std::string marker_line = kMarker + "\r\n";
    // The marker line takes 11 bytes, nine for the marker and two for CR LF, so the section fills
    // the window exactly and its '<' is the window's first byte. One more byte pushes that '<'
    // out, and no section is found.
    const std::string fits(kSectionWindow - marker_line.size(), 'x');
    const Loaded exact = load_file(image(5000) + marker_line + fits);
    EXPECT_EQ(exact.result, 2u);
    EXPECT_EQ(exact.at(1), fits);

    const Loaded too_long = load_file(image(5000) + marker_line + fits + "x");
    EXPECT_EQ(too_long.result, 0u);
    EXPECT_TRUE(too_long.keeps_builtin(1));
    EXPECT_EQ(too_long.table.count, too_long.builtin.count);

    // A short file is read whole.
    const Loaded short_file = load_file(marker_line + "m1\r\n");
    EXPECT_EQ(short_file.result, 3u);
}

TEST(StringsLoader, StrayAnglesBeforeTheMarkerArePassedOver) {
    // A failed match may end on the '<' that starts the next try, as in "<STRINGS<STRINGS]", so
    // the loader must not skip that character.
    const Loaded l = load_file(image(3000) + "<<STRINGS<STRINGS]<" + kMarker + "\r\nm1\r\n\x1a");
    EXPECT_EQ(l.result, 3u);
    EXPECT_EQ(l.at(0), kMarker);
    EXPECT_EQ(l.at(1), "m1");
    // The first whole marker opens the section; a second one is an ordinary line.
    const Loaded twice = load_file(image(3000) + kMarker + "\r\n" + kMarker + "\r\n\x1a");
    EXPECT_EQ(twice.result, 3u);
    EXPECT_EQ(twice.at(1), kMarker);
}

TEST(StringsLoader, ShortSectionKeepsBuiltinEntriesAndUsage) {
    const Loaded ten = load_file(image(3000) + kMarker + "\r\n" + numbered_lines(1, 8, "\r\n") + "m9\x1a");
    // The marker and m1 to m9. The result counts these ten, while the table's own count stays that
    // of the built-in texts.
    EXPECT_EQ(ten.result, 10u);
    EXPECT_EQ(ten.at(4), "m4");
    EXPECT_EQ(ten.at(9), "m9");
    for (uint16_t i = 10; i < ten.builtin.count; ++i) EXPECT_TRUE(ten.keeps_builtin(i)) << i;
    EXPECT_EQ(ten.table.count, ten.builtin.count);

    // Entries 0 to 18: still the built-in usage text.
    const Loaded nineteen = load_file(image(3000) + kMarker + "\r\n" + numbered_lines(1, 17, "\r\n") + "m18\x1a");
    EXPECT_EQ(nineteen.result, 19u);
    EXPECT_EQ(nineteen.at(18), "m18");
    EXPECT_EQ(nineteen.table.count, nineteen.builtin.count);
    for (uint16_t i = msg_usage_first; i < nineteen.builtin.count; ++i) EXPECT_TRUE(nineteen.keeps_builtin(i)) << i;

    // An entry 19 replaces the whole usage text, however short.
    const Loaded twenty = load_file(image(3000) + kMarker + "\r\n" + numbered_lines(1, 18, "\r\n") + "m19\x1a");
    EXPECT_EQ(twenty.result, 20u);
    EXPECT_EQ(twenty.table.count, 20u);
    EXPECT_EQ(twenty.at(19), "m19");
    // The slot behind the new count is cleared, so built-in usage lines do not trail the replaced
    // text.
    EXPECT_EQ(twenty.table.entries[20], nullptr);
}

TEST(StringsLoader, EntriesBeyondTheTableAreIgnored) {
    const Loaded l = load_file(image(3000) + kMarker + "\n" + numbered_lines(1, 320, "\n") + "\x1a");
    EXPECT_EQ(l.result, kMessageCapacity);
    EXPECT_EQ(l.table.count, kMessageCapacity);
    // Entry 275 is the last one kept, so the table holds 276; the 321 lines offered, marker
    // included, are cut there and the result is capped likewise.
    EXPECT_EQ(l.at(kMessageCapacity - 1), "m275");
    EXPECT_EQ(l.table.entries[kMessageCapacity], nullptr);
}
