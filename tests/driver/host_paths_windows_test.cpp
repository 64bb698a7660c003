// The Windows host's paths at the system boundary: UTF-8 and UTF-16, separators and the long form.
#include <gtest/gtest.h>

#include <string>

#include "platform/windows_path.h"

namespace {

std::wstring host_form(const std::string& path) {
    static WidePath p;
    return to_host_path(path.c_str(), p) ? std::wstring(p.text) : L"<refused>";
}

TEST(HostWindowsPaths, Utf8AndUtf16RoundTrip) {
    // Two bytes, three bytes, a pair of surrogates, and a lone surrogate as NTFS may hold it.
    const wchar_t names[][6] = {{L'a', 0xE9, 0}, {0x56FE, L'.', L'c', 0}, {0xD83D, 0xDCC8, 0}, {L'x', 0xDC00, L'y', 0}};
    for (const auto& name : names) {
        char utf8[32];
        wchar_t back[16];
        ASSERT_TRUE(wide_to_utf8(name, utf8, sizeof utf8));
        ASSERT_TRUE(utf8_to_wide(utf8, back, 16));
        EXPECT_EQ(std::wstring(back), std::wstring(name));
    }
    char utf8[8];
    ASSERT_TRUE(wide_to_utf8(L"\xD83D\xDCC8", utf8, sizeof utf8));
    EXPECT_EQ(std::string(utf8), "\xF0\x9F\x93\x88");  // a pair is one four-byte character
}

TEST(HostWindowsPaths, InvalidOrOversizedTextIsRefused) {
    wchar_t out[8];
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\x80", "a\xC3", "\xFF"})
        EXPECT_FALSE(utf8_to_wide(bad, out, 8)) << bad;
    EXPECT_TRUE(utf8_to_wide("1234567", out, 8));
    EXPECT_FALSE(utf8_to_wide("12345678", out, 8));  // no room for the terminator
    char small[4];
    EXPECT_FALSE(wide_to_utf8(L"\x56FE", small, 3));
    EXPECT_TRUE(wide_to_utf8(L"\x56FE", small, 4));
}

TEST(HostWindowsPaths, SeparatorsAndTheLongForm) {
    EXPECT_EQ(host_form("dir/sub\\logo.cgm"), L"dir\\sub\\logo.cgm");
    EXPECT_EQ(host_form("C:logo.cgm"), L"C:logo.cgm");
    const std::string level(100, 'd');
    const std::string share_path = "//server/share/" + level + "/" + level + "/" + level;
    EXPECT_EQ(host_form(share_path).substr(0, 22), L"\\\\?\\UNC\\server\\share\\d");
    const std::string drive_path = "C:/" + level + "/./" + level + "/../" + level + "/x";
    std::wstring wide_level(100, L'd');
    EXPECT_EQ(host_form(drive_path), L"\\\\?\\C:\\" + wide_level + L"\\" + wide_level + L"\\x");
    // Relative: the full path resolves it, from the current directory.
    std::wstring relative = host_form(level + "/" + level + "/" + level);
    EXPECT_EQ(relative.substr(0, 4), L"\\\\?\\");
    EXPECT_EQ(relative.substr(relative.size() - 101), L"\\" + wide_level);
    // A device path is the caller's own choice and stays as it is.
    const std::string device = "\\\\?\\C:\\" + level + "\\" + level + "\\" + level;
    EXPECT_EQ(host_form(device), std::wstring(device.begin(), device.end()));
}

}  // namespace
