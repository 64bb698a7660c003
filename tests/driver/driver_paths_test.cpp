/*
 * Checks the small path and text helpers against tables of cases: splitting off a base name and
 * extension, adding a separator, spotting wildcards, comparing without case, matching a name to a
 * pattern, and expanding directives. The path tables change with _WIN32, since a backslash or a
 * drive colon ends a directory part only there. The table loops stream their case into the failure
 * message, so that a failing row can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/dialogue.h"
#include "platform/path_names.h"
#include "platform/host.h"

namespace {

struct PathCase {
    const char* path;
    const char* base;
    const char* extension;
};

TEST(DriverPaths, BaseNameAndExtension) {
    const PathCase cases[] = {
        {"LOGO.CGM", "LOGO.CGM", ".CGM"},
        {"dir/logo.cgm", "logo.cgm", ".cgm"},
        {"a/dir.x/FILE", "FILE", ""},  // a "." of a directory is no extension
        {"NAME.TAR.CGM", "NAME.TAR.CGM", ".CGM"},  // the last dot counts
        {"dir.v2/run.1.cgm", "run.1.cgm", ".cgm"},
        {".hidden", ".hidden", ""},  // a dot that begins the base name is part of it
        {"dir/.FMT", ".FMT", ""},
        {".hidden.cgm", ".hidden.cgm", ".cgm"},
        {"..x", "..x", ".x"},
        {"trailing.", "trailing.", "."},
        {"out/", "", ""},
        {"", "", ""},
#ifdef _WIN32
        {"A:\\DIR.X\\FILE", "FILE", ""},
        {"C:LOGO", "LOGO", ""},
        {"mixed\\and/both", "both", ""},
#else
        // Only "/" separates directories: ":" and "\\" belong to the name.
        {"A:\\DIR.X\\FILE", "A:\\DIR.X\\FILE", ".X\\FILE"},
        {"C:LOGO", "C:LOGO", ""},
        {"dir/12:30 report.cgm", "12:30 report.cgm", ".cgm"},
        {"mixed\\and/both", "both", ""},
        {"back\\slash", "back\\slash", ""},
#endif
    };
    for (const PathCase& c : cases) {
        // "No extension" has to come back as an empty string: EXPECT_STREQ holds a null pointer
        // and "" to be different.
        EXPECT_STREQ(base_name(c.path), c.base) << c.path;
        EXPECT_STREQ(extension_of(c.path), c.extension) << c.path;
    }
}

TEST(DriverPaths, AppendSeparatorOnlyWhereNeededAndWhereItFits) {
    struct SeparatorCase {
        const char* path;
        char separator;
        const char* joined;
    };
    // An empty path stays empty, because a lone "/" would turn the current directory into the
    // root.
    const SeparatorCase cases[] = {
        {"out", '/', "out/"}, {"out", '\\', "out\\"}, {"out/", '\\', "out/"}, {"", '/', ""},
#ifdef _WIN32
        {"out\\", '/', "out\\"}, {"C:", '\\', "C:"},
#else
        {"out\\", '/', "out\\/"}, {"C:", '/', "C:/"},
#endif
    };
    for (const SeparatorCase& c : cases) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s", c.path);
        EXPECT_TRUE(append_separator(buffer, sizeof buffer, c.separator));
        EXPECT_STREQ(buffer, c.joined) << c.path << " with " << c.separator;
    }
    // Four bytes hold "abc" and its terminator, so a separator has no room. The call must say so
    // and leave the text whole.
    char full[4] = "abc";
    EXPECT_FALSE(append_separator(full, sizeof full, '/'));
    EXPECT_STREQ(full, "abc");
}

TEST(DriverPaths, WildcardsAndCaseFreeComparison) {
    EXPECT_TRUE(has_wildcards("*.CGM"));
    EXPECT_TRUE(has_wildcards("LOG?"));
    EXPECT_FALSE(has_wildcards("dir.x/LOGO.CGM"));
    EXPECT_TRUE(same_text_ignoring_case(".fmt", ".FMT"));
    EXPECT_TRUE(same_text_ignoring_case(".FmT", ".fMt"));
    EXPECT_FALSE(same_text_ignoring_case(".FMT", ".FMT2"));
    EXPECT_FALSE(same_text_ignoring_case(".FM", ".FMT"));
    EXPECT_FALSE(same_text_ignoring_case("\xE9", "\xC9"));  // only ASCII letters fold
}

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(DriverWildcards, MatchesAsOnDos) {
    // The ".*" at the end of a pattern also matches no extension at all, hence "README" for "*.*"
    // and "logo" for "LOGO.*". "logos" fails, as its "s" stands where only a dot or the end may
    // follow.
    const MatchCase cases[] = {
        {"*.CGM", "logo.cgm", true},     {"*.CGM", "logo.cgm.bak", false}, {"*.cgm", "LOGO.CGM", true},
        {"LOGO.CGM", "logo.cgm", true},  {"LOGO.CGM", "logo.cgmx", false}, {"L?GO.*", "lOgo.fmt", true},
        {"L?GO.*", "lgo.fmt", false},    {"*.*", "README", true},          {"*.*", "a.b.c", true},
        {"LOGO.*", "logo", true},        {"LOGO.*", "logos", false},        {"*", "anything.x", true},
        {"a*b*c", "axxbyyc", true},      {"a*b*c", "axxbyy", false},       {"*.C?M", "x.cgm", true},
        {"", "x", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(host_match_name(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

// The formatter's directives, captured through a temporary file.
std::string formatted(const char* format, std::initializer_list<const char*> arguments) {
    FILE* f = std::tmpfile();
    std::vector<const char*> list(arguments);
    console_format(f, format, list.data(), static_cast<int>(list.size()));
    // Writing and reading share one stream, and the C library requires a reposition between the
    // two.
    std::rewind(f);
    std::string text;
    // The int keeps EOF apart from a byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

TEST(DriverConsoleFormat, Directives) {
    EXPECT_EQ(formatted("%s: %s%s\n", {"drawport", "File not found: ", "100%s.CGM"}),
              "drawport: File not found: 100%s.CGM\n");  // arguments are never formats
    // Arguments are strings even for %c, which shows the first character.
    EXPECT_EQ(formatted("[%c]", {"Yes"}), "[Y]");
    // "%%" gives one percent sign. An unknown directive loses its percent sign and keeps its
    // letter, so "%x" shows "x" and takes no argument.
    EXPECT_EQ(formatted("100%% %x", {}), "100% x");
    EXPECT_EQ(formatted("cut here%", {}), "cut here");
    EXPECT_EQ(formatted("%s and %s", {"one"}), "one and ");  // a missing argument shows nothing
    EXPECT_EQ(formatted("\ttab", {}), "\ttab");
}

}  // namespace
