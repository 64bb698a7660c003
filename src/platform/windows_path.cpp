// Windows host: UTF-8 and UTF-16, and the long form of a path.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "platform/windows_path.h"

namespace {

// Below this length every Win32 call takes a path as it is; CreateDirectoryW stops 12 short of
// MAX_PATH, which is the lowest of the classic limits.
constexpr size_t kClassicLimit = MAX_PATH - 12;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The lead byte gives the sequence length and the top bits of the code point, and each
// continuation byte adds six more. On false, `out` may hold an unterminated part of the result.
bool utf8_to_wide(const char* text, wchar_t* out, size_t capacity) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = 0;
    auto put = [&](uint32_t unit) {
        // One place stays reserved for the terminator.
        if (n + 1 >= capacity) return false;
        out[n++] = static_cast<wchar_t>(unit);
        return true;
    };
    while (*s != 0) {
        uint32_t c = *s;
        uint32_t code;
        size_t length;
        if (c < 0x80) {
            code = c;
            // 0xC0 and 0xC1 could only begin overlong forms, so the overlong test below needs just
            // lengths 3 and 4.
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            code = c & 0x1F;
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            code = c & 0x0F;
            length = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            code = c & 0x07;
            length = 4;
        } else {
            return false;
        }
        for (size_t i = 1; i < length; ++i) {
            // The terminating zero is no continuation byte, so a sequence cut short by the text's
            // end fails here before anything beyond it is read.
            if (!is_continuation(s[i])) return false;
            code = (code << 6) | (s[i] & 0x3Fu);
        }
        // Overlong forms and code points beyond Unicode are refused; surrogates are not (see the header).
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
        s += length;
        if (code < 0x10000) {
            if (!put(code)) return false;
        } else {
            // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
            code -= 0x10000;
            if (!put(0xD800 + (code >> 10)) || !put(0xDC00 + (code & 0x3FF))) return false;
        }
    }
    // Reached only with empty text and a capacity of 0, as `put` keeps n below the capacity.
    if (n >= capacity) return false;
    out[n] = L'\0';
    return true;
}

bool wide_to_utf8(const wchar_t* text, char* out, size_t capacity) {
    size_t n = 0;
    auto put = [&](uint32_t byte) {
        if (n + 1 >= capacity) return false;
        out[n++] = static_cast<char>(static_cast<unsigned char>(byte));
        return true;
    };
    for (const wchar_t* w = text; *w != L'\0'; ++w) {
        uint32_t c = static_cast<uint16_t>(*w);
        // At the last unit this reads the terminator, which matches no low surrogate.
        uint32_t next = static_cast<uint16_t>(w[1]);
        bool ok;
        if (c < 0x80) {
            ok = put(c);
        } else if (c < 0x800) {
            ok = put(0xC0 | (c >> 6)) && put(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            // D83D DE00 gives 0x1F600, written as F0 9F 98 80.
            uint32_t code = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++w;
            ok = put(0xF0 | (code >> 18)) && put(0x80 | ((code >> 12) & 0x3F)) && put(0x80 | ((code >> 6) & 0x3F)) &&
                 put(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate lands here too: D800 becomes ED A0 80, which utf8_to_wide turns
            // back into D800.
            ok = put(0xE0 | (c >> 12)) && put(0x80 | ((c >> 6) & 0x3F)) && put(0x80 | (c & 0x3F));
        }
        if (!ok) return false;
    }
    if (n >= capacity) return false;
    out[n] = '\0';
    return true;
}

bool to_host_path(const char* path, WidePath& out) {
    if (!utf8_to_wide(path, out.text, kWidePathCapacity)) return false;
    // Done before the prefix test, so that "//?/" is recognised as well; behind "\\?\" Windows no
    // longer converts "/" itself.
    for (wchar_t* c = out.text; *c != L'\0'; ++c)
        if (*c == L'/') *c = L'\\';
    size_t length = std::wcslen(out.text);
    bool already_device_form = length >= 4 && out.text[0] == L'\\' && out.text[1] == L'\\' &&
                               (out.text[2] == L'?' || out.text[2] == L'.') && out.text[3] == L'\\';
    // 247 characters pass unchanged, 248 go on. A path that already has a device prefix must not
    // get a second one.
    if (length < kClassicLimit || already_device_form) return true;

    // The "\\?\" form takes no relative parts and no "." or "..": the full path resolves them.
    static WidePath full;  // only the program's own thread converts paths
    DWORD got = GetFullPathNameW(out.text, kWidePathCapacity, full.text, nullptr);
    // When the buffer is too small, the call returns the size it needs, hence the upper test.
    if (got == 0 || got >= kWidePathCapacity) return false;
    bool share = full.text[0] == L'\\' && full.text[1] == L'\\';
    const wchar_t* prefix = share ? L"\\\\?\\UNC\\" : L"\\\\?\\";
    // "\\server\share\x" loses its two leading backslashes and becomes "\\?\UNC\server\share\x".
    const wchar_t* rest = share ? full.text + 2 : full.text;
    size_t prefix_length = std::wcslen(prefix), rest_length = std::wcslen(rest);
    if (prefix_length + rest_length + 1 > kWidePathCapacity) return false;
    std::wmemcpy(out.text, prefix, prefix_length);
    std::wmemcpy(out.text + prefix_length, rest, rest_length + 1);
    return true;
}
